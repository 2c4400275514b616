#pragma once
// The signals with which the system asks a program to end (SIGTERM at shutdown, SIGHUP when the
// session or its terminal goes, SIGINT for Ctrl+C in a terminal) end it at once by default, and what
// was not written yet is lost. Here they reach the program's event loop instead, as a call on the
// UI thread, which can write what is unwritten before the program ends.

#include <functional>

class QObject;

// From now on each of these signals calls `beenden` on the UI thread with the signal's number (also
// while a modal window runs its own loop). `beenden` ends the program; endeDurchSignal does that as
// the signal itself would have. `kontext` owns the notifier: with it, the signals go to
// `beenden` no more and end the program by default again.
void beiBeendenSignal(QObject* kontext, std::function<void(int signal)> beenden);

// Ends the process through `signal` with its default action, as if no handler had been there.
[[noreturn]] void endeDurchSignal(int signal);
