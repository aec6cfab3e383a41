// The settings of the real programs: no terminal (or no usable TERM) ends
// them at once with one line on standard error; drive letters mapped by
// KOSTRA_DRIVES hold in both programs and across the hand-over.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "pty_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct Ended {
  int status = -1;  // wait status, -1 when the program did not end in time
  std::string out, err;
};

// Runs a program with standard input from /dev/null and its output and
// errors into files, so that it has no terminal at all, as from cron.
Ended run_without_terminal(const std::string& program) {
  const fs::path folder = fs::temp_directory_path() / ("kostra-e2e-noterm-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string out = (folder / "out").string(), err = (folder / "err").string();
  std::string name = fs::path(program).filename().string();
  std::string term = "TERM=xterm-256color";
  char* const argv[] = {name.data(), nullptr};
  char* const envp[] = {term.data(), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || o < 0 || e < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    execve(program.c_str(), argv, envp);
    _exit(127);
  }
  Ended ended;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) {
      ended.status = status;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended.status == -1) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  ended.out = slurp(out);
  ended.err = slurp(err);
  fs::remove_all(folder);
  return ended;
}

TEST(NoTerminal, BothProgramsSayItInOneLineAndEndWithStatusTwo) {
  for (const char* program : {"kostra", "vendix"}) {
    SCOPED_TRACE(program);
    const Ended ended = run_without_terminal(program_path(program));
    ASSERT_NE(ended.status, -1) << "still waiting after 5 seconds";
    EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 2);
    const std::string start = std::string(program) + ": the screens need a terminal";
    EXPECT_EQ(ended.err.rfind(start, 0), 0u) << ended.err;
    EXPECT_NE(ended.err.find(std::string("`") + program + " --help`"), std::string::npos) << ended.err;
    EXPECT_EQ(ended.err.find('\n'), ended.err.size() - 1) << "one line: " << ended.err;
    EXPECT_EQ(ended.out, "");
  }
}

TEST(NoTerminal, UnusableTermIsNamed) {
  const struct {
    const char* program;
    const char* term;
    const char* names;
  } cases[] = {{"kostra", "dumb", "\"dumb\""},
               {"vendix", "dumb", "\"dumb\""},
               {"kostra", "", "TERM is empty"},
               {"kostra", "no-such-terminal-kostra", "\"no-such-terminal-kostra\""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " with TERM=" + c.term);
    SessionOptions options;
    options.term = c.term;
    PtySession session(program_path(c.program), options);
    const std::optional<int> status = session.wait_exit();
    ASSERT_TRUE(status.has_value()) << session.screen_dump();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2);
    const std::string screen = session.screen_dump();
    EXPECT_EQ(session.row_text(1).rfind(std::string(c.program) + ": the screens need a terminal", 0), 0u) << screen;
    std::string joined;  // the line runs over the 80 columns of the emulator
    for (int row = 1; row <= 3; ++row) {
      std::string text = session.row_text(row);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      joined += text;
    }
    EXPECT_NE(joined.find(c.names), std::string::npos) << screen;
  }
}

// A mapped drive A: holds the data set on the data-path screen: LOCDTA.CFG
// keeps "A:\", the data files are made in A:'s folder, and the sales-mix
// program started by the hand-over opens them there too.
TEST(MappedDrives, FollowedByBothProgramsAcrossTheHandOver) {
  const fs::path usb = fs::temp_directory_path() / ("kostra-e2e-usb-" + std::to_string(getpid()));
  fs::create_directories(usb);
  {
    SessionOptions options;
    options.extra_environment = {"KOSTRA_DRIVES=A=" + usb.string()};
    PtySession session(program_path("kostra"), options);
    for (const char* name : {"kostra", "vendix"})
      fs::copy_file(program_path(name), session.folder() / name, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
    session.type(" ");
    ASSERT_TRUE(session.wait_for_text(7, 27, "********** MAIN MENU **********")) << session.screen_dump();
    session.type("DC");
    ASSERT_TRUE(session.wait_for_text(12, 30, "Examples:")) << session.screen_dump();
    session.type("A:\\");
    session.enter();
    ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
    for (const char* name : {"INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA"})
      EXPECT_TRUE(fs::exists(usb / name)) << name;
    std::ifstream cfg(session.folder() / "LOCDTA.CFG", std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(cfg)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, "A:\\" + std::string(73, ' '));

    session.type(" ");
    ASSERT_TRUE(session.wait_for_text(7, 27, "********** MAIN MENU **********")) << session.screen_dump();
    session.type("S");
    // Without the mapping the sales-mix program could not open its data on A:.
    EXPECT_TRUE(session.wait_for_text(12, 29, "F -- Select a VENDIX File")) << session.screen_dump();
  }
  fs::remove_all(usb);
}

TEST(MappedDrives, AMalformedSettingStopsTheProgramWithOneLine) {
  for (const char* program : {"kostra", "vendix"}) {
    SCOPED_TRACE(program);
    SessionOptions options;
    options.extra_environment = {"KOSTRA_DRIVES=A=/media/usb,B"};
    PtySession session(program_path(program), options);
    const std::optional<int> status = session.wait_exit();
    ASSERT_TRUE(status.has_value()) << session.screen_dump();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2);
    EXPECT_EQ(session.row_text(1).rfind(std::string(program) + ": KOSTRA_DRIVES: \"B\"", 0), 0u)
        << session.screen_dump();
  }
}

}  // namespace
}  // namespace e2e
