/*
 * Builds the program's command line on CLI11: Program holds the top app and each command with its
 * run function. run first walks argv itself through unknown_words, rejecting an unknown command or
 * option and suggesting the nearest known name by counting typing slips. Only then does CLI11
 * parse; help, version and parse errors become wrapped output and exit codes, and the parsed
 * command's run is called. The remaining helpers wrap help text by display columns, add date
 * options that store mm-dd-yyyy, and print a Problem.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "cli/figures.h"
#include "cli/version.h"
#include "store/status.h"

namespace cli {
namespace {

// Typing slips between two words: letters put in, left out, changed or two
// swapped (the restricted Damerau-Levenshtein distance).
std::size_t slips_between(const std::string& a, const std::string& b) {
  // d[i][j] holds the slips between the first i letters of a and the first j of b; row and column
  // zero count pure insertions or deletions.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // An adjacent swap costs one: "form" against "from" at i = j = 3 finds r-o crossed with o-r
      // and takes d[1][1] + 1 = 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// Columns a line of help takes (UTF-8 continuation bytes take none).
std::size_t columns_of(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// Where the text of a help line starts that a continuation lines up under:
// after the option or command column ("  --data TEXT      Data location ..."),
// else after the leading blanks.
std::size_t continuation_column(const std::string& line, std::size_t width) {
  std::size_t lead = line.find_first_not_of(' ');
  if (lead == std::string::npos) return 0;
  // The first double blank after the lead ends the option column: in "  --data TEXT      Data
  // location" the lead is 2 and the text starts at 19, which is used if it lies within half the
  // width.
  std::size_t gap = line.find("  ", lead);
  if (gap != std::string::npos) {
    std::size_t text = line.find_first_not_of(' ', gap);
    if (text != std::string::npos && text <= width / 2) return text;
  }
  // Too deep a text column falls back to the lead, and too deep a lead falls back to no indent at
  // all.
  return lead <= width / 2 ? lead : 0;
}

std::string wrap_line(const std::string& line, std::size_t width) {
  if (columns_of(line) <= width) return line + "\n";
  const std::size_t indent = continuation_column(line, width);
  // The leading part up to the indent is kept as it stands, and words are taken from there on.
  std::string out = line.substr(0, indent);
  std::size_t used = columns_of(out);
  std::size_t pos = indent;
  bool first_word = true;  // a word too long for any line still gets one
  while (pos < line.size()) {
    std::size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(start, end - start);
    const std::size_t gap = start - pos;  // the blanks as the line had them
    // A word that would pass the width starts a new line indented to the column, dropping its gap;
    // the first word always stays, so a word longer than any line is still printed.
    if (!first_word && used + gap + columns_of(word) > width) {
      out += "\n" + std::string(indent, ' ');
      used = indent;
      out += word;
      used += columns_of(word);
    } else {
      out += std::string(gap, ' ') + word;
      used += gap + columns_of(word);
    }
    first_word = false;
    pos = end;
  }
  return out + "\n";
}

bool looks_like_option(const std::string& arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;                            // "-" alone is standard input
  return !(std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.');  // a negative figure
}

// The names an app's options answer to, with their dashes.
std::vector<std::string> option_names(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* opt : app.get_options()) {
    for (const std::string& l : opt->get_lnames()) names.push_back("--" + l);
    for (const std::string& sn : opt->get_snames()) names.push_back("-" + sn);
  }
  return names;
}

const CLI::Option* option_named(const CLI::App& app, const std::string& name) {
  for (const CLI::Option* opt : app.get_options()) {
    for (const std::string& l : opt->get_lnames())
      if (name == "--" + l) return opt;
    for (const std::string& sn : opt->get_snames())
      if (name == "-" + sn) return opt;
  }
  return nullptr;
}

}  // namespace

std::string nearest(const std::string& typed, const std::vector<std::string>& candidates) {
  std::string best;
  std::size_t best_slips = 0;
  for (const std::string& c : candidates) {
    const std::size_t slips = slips_between(typed, c);
    // Ties keep the earlier candidate; with no candidates the answer is empty.
    if (best.empty() || slips < best_slips) {
      best = c;
      best_slips = slips;
    }
  }
  // Near: a slip or two, fewer than a third of the word; or the word begun.
  const bool begun = !best.empty() && typed.size() >= 3 && best.rfind(typed, 0) == 0;
  // allowed is the typed length / 3, held between 1 and 2: "--dta" (5 letters) allows 1 and a
  // 9-letter word allows 2. "--da" is 2 slips from "--data" yet is still accepted as begun.
  const std::size_t allowed = std::min<std::size_t>(2, std::max<std::size_t>(1, typed.size() / 3));
  return !best.empty() && (best_slips <= allowed || begun) ? best : std::string();
}

std::string wrap_help(const std::string& text, int width) {
  // Widths below 40 are raised to 40.
  const auto columns = static_cast<std::size_t>(std::max(width, 40));
  std::string out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) out += wrap_line(line, columns);
  // Each wrapped line ends in a newline, so one is dropped when the text did not end with one.
  if (!text.empty() && text.back() != '\n' && !out.empty()) out.pop_back();
  return out;
}

std::optional<std::string> record_date(std::string_view text) {
  std::string mm_dd_yyyy(text);
  // Only the yyyy-mm-dd shape is rearranged, moving the year to the end; any other text goes to
  // date_order as typed.
  if (text.size() == 10 && text[4] == '-' && text[7] == '-')  // yyyy-mm-dd
    mm_dd_yyyy =
        std::string(text.substr(5, 2)) + "-" + std::string(text.substr(8, 2)) + "-" + std::string(text.substr(0, 4));
  if (!date_order(mm_dd_yyyy)) return std::nullopt;
  return mm_dd_yyyy;
}

CLI::Option* add_date_option(CLI::App& command, const std::string& name, std::optional<std::string>& date,
                             const std::string& description) {
  CLI::Validator date_check(
      [](std::string& value) {
        std::optional<std::string> held = record_date(value);
        if (!held) return "'" + value + "' is not a date: write yyyy-mm-dd or mm-dd-yyyy";
        // The value is rewritten in place, so the option stores the mm-dd-yyyy form; an empty
        // answer is CLI11's sign of a valid value.
        value = *held;
        return std::string();
      },
      "DATE");
  return command.add_option(name, date, description + " (yyyy-mm-dd or mm-dd-yyyy)")->transform(date_check);
}

bool is_standard_input(const std::string& file) { return file == "-"; }

std::string to_text(const Problem& p) {
  std::string out;
  if (!p.file.empty()) {
    out = p.file;
    // The line appears only when positive, and file and line only with a file, giving "FILE:LINE:
    // what", "FILE: what" or just "what".
    if (p.line > 0) out += ":" + std::to_string(p.line);
    out += ": ";
  }
  return out + p.what;
}

void report(std::ostream& err, const std::vector<Problem>& problems) {
  for (const Problem& p : problems) err << to_text(p) << '\n';
}

Program::Program(std::string name, std::string description)
    : app_(std::make_unique<CLI::App>(std::move(description), std::move(name))) {
  app_->set_version_flag("--version", app_->get_name() + " " + program_version, "Show the version and end");
  // Exactly one command must be named; naming none raises the RequiredError that run words as "a
  // command is needed".
  app_->require_subcommand(1);
  app_->fallthrough(false);
}

CLI::App& Program::add_command(const std::string& name, const std::string& description, std::function<int()> run) {
  CLI::App* command = app_->add_subcommand(name, description);
  commands_.emplace_back(command, std::move(run));
  return *command;
}

std::string Program::unknown_words(int argc, const char* const* argv, CLI::App*& command) const {
  const std::string program = app_->get_name();
  std::vector<std::string> command_names;
  for (const auto& entry : commands_) command_names.push_back(entry.first->get_name());
  int i = 1;
  // Before the command, only --help, -h and --version pass; any other option-like word is
  // reported, with its "=value" cut off for the suggestion.
  for (; i < argc && command == nullptr; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "--version") continue;
    if (looks_like_option(arg)) {
      std::string line = program + ": unknown option '" + arg + "'; see " + program + " --help\n";
      const std::string near = nearest(arg.substr(0, arg.find('=')), option_names(*app_));
      return near.empty() ? line : line + "The most similar option is '" + near + "'.\n";
    }
    for (const auto& entry : commands_)
      if (entry.first->get_name() == arg) command = entry.first;
    // The first plain word must be a command, so a file named before the command is reported as
    // not a command.
    if (command == nullptr) {
      std::string line = program + ": '" + arg + "' is not a command; see " + program + " --help\n";
      const std::string near = nearest(arg, command_names);
      return near.empty() ? line : line + "The most similar command is '" + near + "'.\n";
    }
  }
  // With no command named, CLI11's parse in run reports what is missing.
  if (command == nullptr) return {};
  const std::string where = program + " " + command->get_name();
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") break;  // the rest are files and values, whatever they look like
    if (!looks_like_option(arg) || arg == "--help" || arg == "-h") continue;
    // Long names end at "=" and short names are their first two characters: "--data=X" gives
    // "--data", and "-fNAME" gives "-f".
    const std::string name = arg.substr(0, arg.rfind("--", 0) == 0 ? arg.find('=') : 2);
    const CLI::Option* opt = option_named(*command, name);
    if (opt == nullptr) {
      std::string line = where + ": unknown option '" + name + "'; see " + where + " --help\n";
      const std::string near = nearest(name, option_names(*command));
      return near.empty() ? line : line + "The most similar option is '" + near + "'.\n";
    }
    // An option's value is the next word unless it came with "=" or after a short name.
    const bool value_attached = name.size() < arg.size();
    // The skipped value word is not checked as an option, so in "--data -x" the "-x" passes here
    // as the value.
    if (opt->get_type_size_min() > 0 && !value_attached) ++i;
  }
  return {};
}

int Program::run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, int help_width) {
  CLI::App* named = nullptr;  // the command the command line names
  // Unknown words are answered before CLI11 parses, so its own parse errors never meet them.
  if (const std::string unknown = unknown_words(argc, argv, named); !unknown.empty()) {
    err << unknown;
    return exit_bad_usage;
  }
  const std::string where = named == nullptr ? app_->get_name() : app_->get_name() + " " + named->get_name();
  try {
    app_->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << wrap_help(app_->help(), help_width);
    return exit_ok;
  } catch (const CLI::CallForAllHelp&) {
    out << wrap_help(app_->help("", CLI::AppFormatMode::All), help_width);
    return exit_ok;
  } catch (const CLI::CallForVersion& e) {
    app_->exit(e, out, err);
    return exit_ok;
  } catch (const CLI::RequiredError& e) {
    // A RequiredError with no command named comes from the one command that is required.
    if (named == nullptr) {
      err << where << ": a command is needed; see " << where << " --help\n";
    } else {
      err << where << ": " << e.what() << "; see " << where << " --help\n";
    }
    return exit_bad_usage;
  } catch (const CLI::ParseError& e) {
    // The hint names the program, or the command that was being read.
    err << where << ": " << e.what() << "; see " << where << " --help\n";
    return exit_bad_usage;
  }
  // The parsed command's run gives the exit code; a ReadFailure thrown from it becomes
  // exit_bad_input.
  for (auto& [command, run] : commands_) {
    if (!command->parsed()) continue;
    try {
      return run();
    } catch (const store::ReadFailure& failure) {
      // A record the disk could not read is never taken for an empty one:
      // the command stops before it writes anything more.
      err << failure.status().message() << " (the disk could not be read; nothing more was written)\n";
      return exit_bad_input;
    }
  }
  // Reached only when no command was parsed.
  return exit_bad_usage;
}

void add_data_option(CLI::App& command, std::optional<std::string>& data) {
  command.add_option("--data", data,
                     "Data location for this run (a folder, or a drive and path such as C:\\KOSTRA\\DATA\\); "
                     "otherwise the one LOCDTA.CFG in the current folder names");
}

}  // namespace cli
