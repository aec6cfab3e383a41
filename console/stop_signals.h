#pragma once
// Ending a run cleanly when the user or the system asks the program to stop.
//
// SIGINT, SIGTERM, SIGHUP and SIGQUIT do not kill the program: they only note
// the request. The key read of the real terminal wakes up regularly, sees it
// and throws RunEnded, which unwinds every screen (closing the files on the
// way) so the terminal can be restored before the program ends.
namespace console {

// Installs the handlers. Call it once at the start of main(), before the
// terminal is taken: curses only installs its own handlers for signals that
// still have their default action, so it leaves these alone.
void install_stop_signals();

// The signal that asked the run to stop, 0 while none has.
int stop_signal();

}  // namespace console
