#pragma once
// Starting the other program of the system in place of this one.
#include <string>

namespace console {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Replaces the running program with the named one. Returns only when the
  // start failed (the program was not found or could not run).
  virtual void replace_with(const std::string& program_name) = 0;
};

// Looks for the program in the current directory first, then beside the
// running program, and execs it.
class ExecLauncher : public Launcher {
 public:
  void replace_with(const std::string& program_name) override;
};

}  // namespace console
