#include "console/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace console {
namespace {

// The one piece of state shared with the signal handler. A handler may only
// store into a volatile sig_atomic_t, so this cannot live in a run-wide
// struct; it holds the number of the signal that asked the run to stop.
volatile std::sig_atomic_t requested_stop = 0;

void note_stop_request(int signal_number) { requested_stop = signal_number; }

}  // namespace

void install_stop_signals() {
  struct sigaction action {};
  action.sa_handler = note_stop_request;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a key read blocked in the kernel returns at once, so the
  // request is seen without waiting for the next wake-up.
  action.sa_flags = 0;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal_number, &action, nullptr);
}

int stop_signal() { return requested_stop; }

}  // namespace console
