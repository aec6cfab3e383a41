// Whether the screens can run: a terminal on both standard input and output
// and a TERM that terminfo knows and that can place the cursor.
#include "console/terminal_check.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

TEST(TerminalCheck, OneLineNamingWhatIsMissing) {
  const struct {
    const char* name;
    bool input, output;
    const char* term;
    const char* says;  // empty: the screens can run
  } cases[] = {
      {"a real terminal", true, true, "xterm-256color", ""},
      {"the linux console", true, true, "linux", ""},
      {"input from a pipe", false, true, "xterm", "standard input is not one"},
      {"output to a pipe", true, false, "xterm", "standard output is not one"},
      {"a cron job", false, false, "xterm", "standard input and output are not one"},
      {"TERM unset", true, true, nullptr, "TERM is not set"},
      {"TERM empty", true, true, "", "TERM is empty"},
      {"TERM dumb", true, true, "dumb", "TERM is \"dumb\""},
      {"TERM unknown", true, true, "no-such-terminal-kostra",
       "TERM \"no-such-terminal-kostra\" is unknown to terminfo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = screen_terminal_problem("vendix", c.input, c.output, c.term);
    if (*c.says == '\0') {
      EXPECT_EQ(line, "");
      continue;
    }
    EXPECT_EQ(line.rfind("vendix: the screens need a terminal", 0), 0u) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_NE(line.find("`vendix --help`"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace console
