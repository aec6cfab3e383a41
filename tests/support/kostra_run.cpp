/*
 * Runs the real main program over a fresh KostraState with no-sync file syncs; run reports true
 * when the screens return by themselves, false when RunEnded ends them.
 */
#include "tests/support/kostra_run.h"

#include "tests/support/no_sync_env.h"

namespace testing_support {

KostraRun::KostraRun() : state_(std::make_unique<kostra::KostraState>(services(), drives())) {
  state_->files.use_env(no_sync_env());
}

KostraRun::~KostraRun() { state_->close_all(); }

bool KostraRun::run(kostra::Next first) {
  try {
    console::run_screens(*state_, first);
    return true;
  } catch (const console::RunEnded&) {
    return false;
  }
}

bool KostraRun::run_keys(std::string_view script) {
  keys().type(script);
  return run();
}

}  // namespace testing_support
