#pragma once
// A program run as a child process the way a user runs it, timed from the
// start to its end, with its peak resident size and processor time. The size is taken by
// /usr/bin/time, which forks the program from its own small process: a
// program started straight from the benchmark would carry the benchmark's
// own peak (its address space until the exec) in its figure.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

struct Run {
  bool ok = false;  // ended with status 0
  double ms = 0;
  double peak_mb = 0;
  double cpu_ms = 0;  // user and system time: steadier than the wall time on a busy machine
};

// Runs argv (a path, or a name looked up on the PATH) under /usr/bin/time in folder with standard input from
// in_file (or /dev/null), standard output into out_file and standard error
// into out_file.err; waits for it.
inline Run run_child(const std::vector<std::string>& argv, const std::string& folder, const std::string& in_file,
                     const std::string& out_file) {
  const std::string peak_file = out_file + ".peak";
  std::vector<std::string> command = {"/usr/bin/time", "-f", "%M %U %S", "-o", peak_file};
  command.insert(command.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_file.empty() ? "/dev/null" : in_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (out_file + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  Run run;
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return run;
  run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  double kilobytes = 0, user = 0, system = 0;
  std::ifstream(peak_file) >> kilobytes >> user >> system;
  run.peak_mb = kilobytes / 1024.0;
  run.cpu_ms = (user + system) * 1000;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// With KOSTRA_BENCH_BEFORE=FOLDER (a build of an earlier version: its kostra
// and vendix), the benchmarks run that version's program beside this one's,
// in the same run, and count its figures too. "" when unset.
inline std::string program_before(const std::string& program) {
  const char* folder = std::getenv("KOSTRA_BENCH_BEFORE");
  if (folder == nullptr || *folder == '\0') return {};
  return std::string(folder) + "/" + program.substr(program.rfind('/') + 1);
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace bench_support
