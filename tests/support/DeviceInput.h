#pragma once

#include <QtGlobal>

class PseudoTerminal;

// What a test or fuzzing harness does at the device's end of a pseudo-terminal:
// plays the unit's bytes into the link's input and looks at that input.

// Whether `fd` is someone else's descriptor of the terminal's device: the
// link's, not the one the terminal holds.
bool IsLinkDescriptor(const PseudoTerminal& pty, int fd);

// Bytes waiting in the device's input, not yet read by the link.
int InputWaiting(const PseudoTerminal& pty);

// Throws away everything the link has written.
void DrainLinkOutput(const PseudoTerminal& pty);

// Writes up to `size` bytes towards the link and waits (a second at most,
// never that long in practice) until they are in the device's input, since
// the terminal moves them there on its own time. Returns how many went out,
// -1 when none could.
qint64 SendToLink(const PseudoTerminal& pty, const char* data, qint64 size);
