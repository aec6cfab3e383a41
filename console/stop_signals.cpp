#include "console/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace console {
namespace {

// The state shared with the signal handlers. A handler may only store into a
// volatile sig_atomic_t (and write to a pipe), so this cannot live in a
// run-wide struct: the number of the signal that asked the run to stop, the
// note of a window size change, and the pipe that wakes the key read.
volatile std::sig_atomic_t requested_stop = 0;
volatile std::sig_atomic_t window_resized = 0;
volatile std::sig_atomic_t wake_read_end = -1;
volatile std::sig_atomic_t wake_write_end = -1;

void wake_the_key_read() {
  const int saved_errno = errno;
  if (wake_write_end >= 0) {
    const char byte = 0;
    // Non-blocking: a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t ignored = write(wake_write_end, &byte, 1);
  }
  errno = saved_errno;
}

void note_stop_request(int signal_number) {
  requested_stop = signal_number;
  wake_the_key_read();
}

void note_window_size_change(int) {
  window_resized = 1;
  wake_the_key_read();
}

void install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_stop_signals() {
  if (wake_read_end < 0) {
    // Close-on-exec: the programs start each other in their own place, and
    // each makes its own pipe.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
      wake_read_end = ends[0];
      wake_write_end = ends[1];
    }
  }
  // No SA_RESTART for a stop: a call blocked in the kernel returns at once.
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) install(signal_number, note_stop_request, 0);
  // A new window size must not break off a write to the terminal.
  install(SIGWINCH, note_window_size_change, SA_RESTART);
}

int stop_signal() { return requested_stop; }

bool take_window_size_change() {
  if (window_resized == 0) return false;
  window_resized = 0;
  return true;
}

int signal_wake_fd() { return wake_read_end; }

}  // namespace console
