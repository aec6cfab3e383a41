// The main program on data it cannot lock or cannot write: no locks is said
// once, on row 25 of the title screen, which still waits for its key; a
// read-only folder is said as such on the data path screen.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/fault_env.h"
#include "tests/support/kostra_run.h"

namespace {

using testing_support::KostraRun;

const std::string no_locks = "NO FILE LOCKS ON THIS DRIVE - USE ONE TERMINAL AT A TIME";

TEST(DataAccess, NoLocksIsSaidOnRow25OfTheTitle) {
  for (int lock_error : {0, ENOLCK, ENOSYS}) {
    SCOPED_TRACE(lock_error);
    KostraRun run;
    auto env = std::make_shared<testing_support::FaultEnv>();
    env->lock_error = lock_error;
    run.state().files.use_env(env);
    bool said = false;
    int keys = 0;
    run.keys().set_key_observer([&](const console::ScreenModel& m) {
      if (keys++ == 0) said = m.text_at(25, 13, static_cast<int>(no_locks.size())) == no_locks;
    });
    run.run_keys(" ");
    EXPECT_EQ(said, lock_error != 0);
    EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********")) << run.screen().dump();
  }
}

TEST(DataAccess, AReadOnlyFolderIsSaidSo) {
  const struct {
    int error;
    const char* text;
    int col;
  } cases[] = {{EROFS, "Data drive\\path is read-only.  Give one KOSTRA may write to.", 10},
               {ENOENT, "Invalid data drive\\path specification or unavailable drive.", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    KostraRun run;
    auto env = std::make_shared<testing_support::FaultEnv>();
    const int error = c.error;
    env->on_op = [error](testing_support::Op op, const std::string& path) {
      return op == testing_support::Op::open && path.find("INV.DTA") != std::string::npos ? error : 0;
    };
    run.state().files.use_env(env);
    bool seen = false;
    const std::string text = c.text;
    run.keys().set_key_observer(
        [&](const console::ScreenModel& m) { seen |= m.text_at(23, c.col, static_cast<int>(text.size())) == text; });
    run.run_keys(" ");
    EXPECT_TRUE(seen);
  }
}

}  // namespace
