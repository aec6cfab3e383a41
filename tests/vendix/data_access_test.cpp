// The sales-mix program on data it cannot lock or cannot write: no locks is
// said once on row 25 as it starts and the menu works as ever; a read-only
// folder is said as such, not as an invalid location.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/fault_env.h"
#include "tests/support/vendix_run.h"

namespace {

using testing_support::VendixRun;

constexpr int bright = 15;

TEST(DataAccess, NoLocksIsSaidOnceOnRow25) {
  const struct {
    int lock_error;
    bool said;
  } cases[] = {{0, false}, {ENOLCK, true}, {EOPNOTSUPP, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lock_error);
    VendixRun run;
    auto env = std::make_shared<testing_support::FaultEnv>();
    env->lock_error = c.lock_error;
    run.state().files.use_env(env);
    run.run_keys("");
    EXPECT_TRUE(run.shows(10, 27, "********** MAIN MENU **********", bright));
    EXPECT_EQ(run.shows(25, 13, "NO FILE LOCKS ON THIS DRIVE - USE ONE TERMINAL AT A TIME", bright), c.said)
        << run.row(25);
  }
}

TEST(DataAccess, AReadOnlyFolderIsSaidSo) {
  const struct {
    int error;
    const char* text;
  } cases[] = {{EROFS, "Data drive\\path is read-only. Use KOSTRA to define data location."},
               {EACCES, "Data drive\\path is read-only. Use KOSTRA to define data location."},
               {ENOENT, "Invalid data drive\\path. Use KOSTRA to define data location."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    VendixRun run;
    auto env = std::make_shared<testing_support::FaultEnv>();
    const int error = c.error;
    env->on_op = [error](testing_support::Op op, const std::string& path) {
      return op == testing_support::Op::open && path.find("INV.DTA") != std::string::npos ? error : 0;
    };
    run.state().files.use_env(env);
    EXPECT_TRUE(run.run_keys(""));
    EXPECT_TRUE(run.shows(12, 10, c.text, bright)) << run.row(12);
  }
}

}  // namespace
