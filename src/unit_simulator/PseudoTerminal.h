#pragma once

#include <QByteArray>
#include <QString>

// A raw pseudo-terminal pair: the master end plays a serial device, and the
// slave end's device file is what a serial link opens. Both ends are
// non-blocking. The slave is held open here too, so the master never sees a
// hang-up when the link closes its side.
class PseudoTerminal {
  public:
    PseudoTerminal();  // throws std::runtime_error when none can be had
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int Master() const { return master_; }
    int Slave() const { return slave_; }
    QString SlavePath() const { return slavePath_; }

  private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};
