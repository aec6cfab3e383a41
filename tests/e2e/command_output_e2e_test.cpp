// A command's output is part of its result. The real programs, with their
// standard output sent to a pipe whose reader has gone, or to a file on a
// disk that fills up (a file size limit stands in for the full disk), and
// with --output on such a disk: status 1 and a message naming where the
// output went, never status 0, never a death by SIGPIPE, never a cut file
// left looking whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "kostra-output-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Ended {
  int status = -1;  // as waitpid gives it
  std::string err;
};

// Runs PROGRAM ARGS in folder with standard output on out_fd (closed in the
// parent afterwards) and, when file_limit > 0, files limited to that many
// bytes (SIGXFSZ ignored, so a write past it fails with EFBIG as on a full
// disk).
Ended run(const std::string& folder, const std::string& program, const std::vector<std::string>& args, int out_fd,
          rlim_t file_limit = 0) {
  const std::string err_path = folder + "/../" + fs::path(folder).filename().string() + ".err";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err_fd, 2);
    ::dup2(out_fd, 1);
    if (file_limit > 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{file_limit, file_limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<std::string> all = {program_path(program)};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(121);
  }
  ::close(out_fd);
  Ended e;
  ::waitpid(pid, &e.status, 0);
  e.err = read_file(err_path);
  fs::remove(err_path);
  return e;
}

// A data folder with the sample restaurant: its exports and worksheets are
// larger than a pipe holds.
void sample_restaurant(const std::string& folder) {
  const int null_fd = ::open("/dev/null", O_WRONLY);
  const Ended made = run(folder, "kostra", {"sample-data", "."}, null_fd);
  ASSERT_TRUE(WIFEXITED(made.status) && WEXITSTATUS(made.status) == 0) << made.err;
}

bool exited_with(const Ended& e, int status) { return WIFEXITED(e.status) && WEXITSTATUS(e.status) == status; }

TEST(CommandOutput, APipeWhoseReaderHasGoneIsAFailureNamedAsSuch) {
  Folder folder;
  sample_restaurant(folder.path);
  const struct {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {
      {"kostra", {"export", "menu"}},
      {"kostra", {"export", "recipes", "--format", "json"}},
      {"kostra", {"cost-history"}},
      {"vendix", {"engineer", "WEEK1"}},
      {"vendix", {"engineer", "WEEK1", "--format", "csv"}},
      {"kostra", {"--help"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args[0]);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);  // the reader is gone before the first byte
    const Ended e = run(folder.path, c.program, c.args, fds[1]);
    EXPECT_TRUE(exited_with(e, 1)) << "status " << e.status << ": " << e.err;
    EXPECT_EQ(e.err, std::string(c.program) + ": standard output: Broken pipe; the output is not whole\n");
  }
}

TEST(CommandOutput, AFullDiskUnderStandardOutputIsAFailureNamingTheFile) {
  Folder folder;
  sample_restaurant(folder.path);
  const std::string out_path = folder.path + "/menu.csv";
  const int out_fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(out_fd, 0);
  const Ended e = run(folder.path, "kostra", {"export", "menu"}, out_fd, 4096);
  EXPECT_TRUE(exited_with(e, 1)) << "status " << e.status << ": " << e.err;
  EXPECT_EQ(e.err, "kostra: standard output (" + fs::canonical(out_path).string() +
                       "): File too large; the output is not whole\n");
}

TEST(CommandOutput, AFullDiskUnderOutputLeavesTheOldFileAndNoPart) {
  Folder folder;
  sample_restaurant(folder.path);
  const std::string old_text = "number,name\n1,OLD EXPORT\n";
  std::ofstream(folder.path + "/menu.csv") << old_text;
  const int null_fd = ::open("/dev/null", O_WRONLY);
  const Ended e = run(folder.path, "kostra", {"export", "menu", "--output", "menu.csv"}, null_fd, 4096);
  EXPECT_TRUE(exited_with(e, 1)) << "status " << e.status << ": " << e.err;
  EXPECT_EQ(e.err.rfind("menu.csv: File too large", 0), 0u) << e.err;
  EXPECT_EQ(read_file(folder.path + "/menu.csv"), old_text);
  for (const auto& entry : fs::directory_iterator(folder.path))
    EXPECT_EQ(entry.path().filename().string().find(".kostra-write"), std::string::npos) << entry.path();
}

TEST(CommandOutput, AWholeOutputIsStatusZero) {
  Folder folder;
  sample_restaurant(folder.path);
  const std::string out_path = folder.path + "/menu.csv";
  const int out_fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const Ended e = run(folder.path, "kostra", {"export", "menu"}, out_fd);
  EXPECT_TRUE(exited_with(e, 0)) << "status " << e.status << ": " << e.err;
  EXPECT_EQ(e.err, "");
  EXPECT_EQ(read_file(out_path).rfind("number,name,dept,", 0), 0u);
}

}  // namespace
}  // namespace e2e
