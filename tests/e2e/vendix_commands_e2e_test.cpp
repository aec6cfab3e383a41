// vendix with a command on its command line, in a real terminal: it runs the
// command, writes its lines like any command-line program and ends, leaving
// the terminal's modes and screen as they were.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "pty_session.h"

namespace e2e {
namespace {

bool line_settings_intact(const termios& modes) { return (modes.c_lflag & ECHO) != 0 && (modes.c_lflag & ICANON) != 0; }

TEST(VendixCommands, RunWithoutTakingTheTerminal) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    int status;
    std::string first_row;
  } cases[] = {
      {"the version", {"--version"}, 0, "vendix 1.1.0"},
      {"a command on an empty folder", {"engineer", "JUNE"}, 1, "no data files in the current folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PtySession session(program_path("vendix"), c.args);
    const auto status = session.wait_exit();
    ASSERT_TRUE(status.has_value()) << session.screen_dump();
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), c.status);
    EXPECT_EQ(session.row_text(1).substr(0, c.first_row.size()), c.first_row) << session.screen_dump();
    EXPECT_FALSE(session.on_alternate_screen());
    EXPECT_TRUE(line_settings_intact(session.terminal_modes()));
    EXPECT_TRUE(session.cursor_visible());
    // The screens' start-up would have made the data files.
    EXPECT_FALSE(std::filesystem::exists(session.folder() / "MENU2.DTA"));
  }
}

}  // namespace
}  // namespace e2e
