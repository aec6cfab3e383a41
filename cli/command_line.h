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
// command line is wrong. A wrong command line is answered as git answers it:
// an unknown command or option is named, with the nearest one when one is
// close, and the help to read:
//
//   kostra: 'exprot' is not a command; see kostra --help
//   The most similar command is 'export'.
//
// Help text is wrapped to the width the program is given (the terminal's).
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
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
  int help_width = 80;  // columns the help text is wrapped to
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
  int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, int help_width = 80);
  CLI::App& app() { return *app_; }

 private:
  // The first fault an unknown command or option makes, as the lines to
  // show; empty when every word is known (CLI11 then checks the rest).
  std::string unknown_words(int argc, const char* const* argv, CLI::App*& command) const;

  std::unique_ptr<CLI::App> app_;
  std::vector<std::pair<CLI::App*, std::function<int()>>> commands_;
};

// --data PATH on a command: the data location for this one run, in place of
// the one LOCDTA.CFG names.
void add_data_option(CLI::App& command, std::optional<std::string>& data);

// A date option: yyyy-mm-dd (ISO 8601) or mm-dd-yyyy as the screens write it,
// a real calendar day either way. The value is kept as mm-dd-yyyy, the form
// the records hold.
CLI::Option* add_date_option(CLI::App& command, const std::string& name, std::optional<std::string>& date,
                             const std::string& description);
// The date as mm-dd-yyyy, nullopt when the text is no such date.
std::optional<std::string> record_date(std::string_view yyyy_mm_dd_or_mm_dd_yyyy);

// Where a command takes a FILE, "-" is standard input, read as a stream; its
// name in messages is this.
inline constexpr const char* standard_input_name = "<stdin>";
bool is_standard_input(const std::string& file);
// What a command says when two of its files are both "-".
inline constexpr const char* standard_input_once =
    "standard input (-) can be read only once: give the other file by its name";

// Help text with each line longer than width broken between words; a
// continuation starts under the description it continues.
std::string wrap_help(const std::string& text, int width);

// Of the candidates, the one nearest to typed (a few typing slips at most),
// or an empty text when none is near.
std::string nearest(const std::string& typed, const std::vector<std::string>& candidates);

}  // namespace cli
