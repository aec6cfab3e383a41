#include "console/launcher.h"

#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace console {
namespace {

// The folder the running program was started from, empty when unknown.
std::string own_folder() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer)) return {};
  const std::string path(buffer, static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

}  // namespace

void ExecLauncher::replace_with(const std::string& program_name) {
  // A bare file name only: a path would let the name choose another folder.
  if (program_name.empty() || program_name.find('/') != std::string::npos) return;

  std::vector<std::string> places{"./" + program_name};
  if (const std::string folder = own_folder(); !folder.empty()) places.push_back(folder + program_name);

  // The program gets its own name as argv[0] and no arguments. A place where
  // the file is missing or will not run is passed over; execv returns only
  // on failure.
  std::string argv0 = program_name;
  char* const argv[] = {argv0.data(), nullptr};
  for (const std::string& path : places) {
    if (access(path.c_str(), X_OK) != 0) continue;
    execv(path.c_str(), argv);
  }
}

}  // namespace console
