// A command given on the command line runs and ends without taking the
// terminal: no screen is drawn, the line settings stay as they were, and the
// answer is the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "pty_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* program;
  std::vector<std::string> args;
  int status;
  const char* first_line;
};

TEST(CommandsOnTerminal, RunAndEndLeavingTheTerminalAlone) {
  const Case cases[] = {
      {"kostra", {"--version"}, 0, "kostra "},
      {"vendix", {"--version"}, 0, "vendix "},
      {"kostra", {"export", "inventory"}, 1, "no data files in the current folder"},
      {"kostra", {"no-such-command"}, 2, "kostra: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args[0]);
    PtySession session(program_path(c.program), c.args);
    std::optional<int> status = session.wait_exit();
    ASSERT_TRUE(status.has_value()) << session.screen_dump();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.status) << *status;
    EXPECT_EQ(session.row_text(1).rfind(c.first_line, 0), 0u) << session.screen_dump();
    termios modes = session.terminal_modes();
    EXPECT_NE(modes.c_lflag & ECHO, 0u);
    EXPECT_NE(modes.c_lflag & ICANON, 0u);
    EXPECT_FALSE(session.on_alternate_screen());
    EXPECT_TRUE(session.cursor_visible());
    // Nothing was created: not LOCDTA.CFG, not a data file.
    EXPECT_TRUE(fs::is_empty(session.folder()));
  }
}

}  // namespace
}  // namespace e2e
