#pragma once

#include <QByteArray>
#include <functional>

#include "ScriptedClock.h"
#include "ScriptedLine.h"
#include "unit_link/MessageSink.h"
#include "unit_link/frmTavo.h"

// The first two bytes of a link fuzz input: how the unit's bytes arrive.
struct LinkTiming {
    bool NearMidnight = false;  // the clock starts half a second before midnight
    int PieceSize = 0;          // bytes per piece; 0 for as many as the line takes

    static LinkTiming FromBytes(std::uint8_t flags, std::uint8_t pieceSize);
};

// One pseudo-terminal for the whole fuzzing process, and a fresh link on it
// for every input.
class LinkHarness {
  public:
    static LinkHarness& Instance();

    // Opens a new link on the line, with the unit sending `script`, runs
    // `body` on it and closes it again.
    void Run(const QByteArray& script, LinkTiming timing,
             const std::function<void(frmTavo&)>& body);

  private:
    LinkHarness();

    class SilentMessages final : public MessageSink {
      public:
        void ShowMessage(const QString&, const QString&) override {}
    };

    ScriptedLine line_;
    ScriptedClock clock_;
    SilentMessages messages_;
};
