#pragma once
// The command-line conventions of both programs' commands.
//
//   cli::Program program("kostra", "Food costing: ...");
//   Options o;
//   CLI::App& cmd = program.add_command("export", "Writes ...", [&] { return run_export(o, io); });
//   cmd.add_option("what", o.what, "...")->required();
//   cli::add_data_option(cmd, o.data);
//   return program.run(argc, argv, std::cout, std::cerr);
//
// Every program answers --help and --version; every command answers --help.
// Results go to standard output, messages and errors to standard error. Exit
// status: 0 done, 1 the input or the data is wrong (nothing written), 2 the
// command line is wrong.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "console/clock.h"
#include "store/dos_path.h"

namespace cli {

enum ExitStatus : int { exit_ok = 0, exit_bad_input = 1, exit_bad_usage = 2 };

// What a command meets in its surroundings. main() gives the real streams and
// clock; tests give string streams, a fixed date and a C: drive of their own.
struct CommandIo {
  std::ostream& out;
  std::ostream& err;
  const console::Clock& clock;
  store::DosDrives drives{};
};

// Something wrong with an input: shown as "FILE:LINE: what is wrong", or
// "FILE: what" when no line applies, or just "what" when no file does.
struct Problem {
  std::string file;
  long line = 0;
  std::string what;
};
std::string to_text(const Problem& p);
// Each problem on a line of its own.
void report(std::ostream& err, const std::vector<Problem>& problems);

// A program's command line, built on CLI11.
class Program {
 public:
  Program(std::string name, std::string description);
  // Adds a command; run is called when the command line chooses it, and its
  // answer is the exit status. Options go on the returned app.
  CLI::App& add_command(const std::string& name, const std::string& description, std::function<int()> run);
  // Parses the command line and runs the command it names. --help and
  // --version print to out and give 0; a wrong command line prints the fault
  // and a hint to err and gives 2.
  int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
  CLI::App& app() { return *app_; }

 private:
  std::unique_ptr<CLI::App> app_;
  std::vector<std::pair<CLI::App*, std::function<int()>>> commands_;
};

// --data PATH on a command: the data location for this one run, in place of
// the one LOCDTA.CFG names.
void add_data_option(CLI::App& command, std::optional<std::string>& data);

}  // namespace cli
