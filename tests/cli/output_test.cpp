// A command's exit status takes in whether its output was written whole.
#include "cli/output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>

#include "console/standard_output.h"

namespace {

TEST(CheckedOutput, AWholeOutputKeepsTheCommandsStatus) {
  for (int status : {0, 1, 2}) {
    SCOPED_TRACE(status);
    std::ostringstream out, err;
    out << "results\n";
    EXPECT_EQ(cli::checked_output(status, out, err, "kostra"), status);
    EXPECT_EQ(err.str(), "");
  }
}

TEST(CheckedOutput, AFailedWriteIsStatusOneWithAMessage) {
  struct Case {
    int status, expected;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(cli::checked_output(c.status, out, err, "vendix"), c.expected);
    EXPECT_EQ(err.str(), "vendix: standard output: the write failed; the output is not whole\n");
  }
}

// A pipe whose reader has gone: the write fails with EPIPE and the program
// lives on to say so (SIGPIPE would end it silently, this test with it).
TEST(CheckedOutput, APipeWithoutAReaderIsNamedWithItsReason) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  {
    console::StandardOutputBuffer buffer(fds[1]);
    std::ostream out(&buffer);
    std::ostringstream err;
    out << std::string(100000, 'x');
    EXPECT_EQ(cli::checked_output(0, out, err, "kostra"), 1);
    EXPECT_EQ(buffer.error(), EPIPE);
    EXPECT_EQ(err.str(), "kostra: standard output: Broken pipe; the output is not whole\n");
  }
  ::close(fds[1]);
}

}  // namespace
