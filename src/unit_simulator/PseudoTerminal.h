#pragma once

#include <QByteArray>
#include <QString>

// A raw pseudo-terminal pair: the master end plays a serial device, and the
// slave end's device file is what a serial link opens. Both ends are
// non-blocking. The slave is held open here too, so the master never sees a
// hang-up when the link closes its side, and its input can be counted.
class PseudoTerminal {
  public:
    PseudoTerminal();  // throws std::runtime_error when none can be had
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int Master() const { return master_; }
    int Slave() const { return slave_; }
    QString SlavePath() const { return slavePath_; }

    // Whether `fd` is someone else's descriptor of the slave device: the
    // link's, not the one held here.
    bool IsLinkDescriptor(int fd) const;
    // Bytes waiting in the slave's input, not yet read by the link.
    int InputWaiting() const;
    // Throws away everything the link has written.
    void DrainLinkOutput();
    // Writes up to `size` bytes to the master and waits (a second at most,
    // never that long in practice) until they are in the slave's input, since
    // the terminal moves them there on its own time. Returns how many went
    // out, -1 when none could.
    qint64 Send(const char* data, qint64 size);

  private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};
