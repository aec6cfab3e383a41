#pragma once
// Ending a run cleanly when the user or the system asks the program to stop,
// and noticing when the terminal window changes size.
//
// SIGINT, SIGTERM, SIGHUP and SIGQUIT do not kill the program: they only note
// the request. SIGWINCH notes a new window size. Each handler also writes a
// byte into a pipe whose read end the key read of the real terminal waits on
// beside the keyboard, so a signal wakes the waiting read at once; the read
// then throws RunEnded (which unwinds every screen, closing the files on the
// way, so the terminal can be restored) or draws the screen at the new size.
namespace console {

// Installs the handlers and makes the pipe. Call it once at the start of
// main(), before the terminal is taken: curses only installs its own handlers
// for signals that still have their default action, so it leaves these alone.
void install_stop_signals();

// The signal that asked the run to stop, 0 while none has.
int stop_signal();

// True once after each change of the window size.
bool take_window_size_change();

// The read end of the pipe the handlers write to (non-blocking), -1 before
// install_stop_signals(). Read it empty before looking at the requests.
int signal_wake_fd();

}  // namespace console
