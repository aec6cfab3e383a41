// Whether the screens can run here.
#include "console/terminal_check.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace console {
namespace {

// True when terminfo has an entry for the name that can place the cursor.
bool terminfo_can_address_cursor(const char* term, bool& known) {
  int status = 0;
  // Without a file descriptor of its own setupterm only reads the entry.
  if (setupterm(term, -1, &status) != OK) {
    // An unknown name, or no terminfo database, ends here; known makes the caller say "unknown to
    // terminfo" rather than "cannot place the cursor".
    known = false;
    return false;
  }
  known = true;
  const char* cup = tigetstr(const_cast<char*>("cup"));
  // tigetstr answers (char*)-1 when "cup" is not a string capability and null when the entry lacks
  // it; either way the cursor cannot be placed.
  const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  // Frees the terminal that setupterm made current for this check.
  del_curterm(cur_term);
  return addressable;
}

}  // namespace

std::string screen_terminal_problem(std::string_view program, bool input_is_terminal, bool output_is_terminal,
                                    const char* term) {
  const std::string name(program);
  const std::string commands = "; commands such as `" + name + " --help` run without one";
  const std::string need = name + ": the screens need a terminal";
  if (!input_is_terminal || !output_is_terminal) {
    // Both streams are named when neither is a terminal, otherwise only the one that is not.
    const char* which = !input_is_terminal && !output_is_terminal ? "standard input and output are not one"
                        : !input_is_terminal                      ? "standard input is not one"
                                                                  : "standard output is not one";
    return need + ", and " + which + commands;
  }
  if (term == nullptr) return need + ", and TERM is not set" + commands;
  const std::string value(term);
  if (value.empty()) return need + ", and TERM is empty" + commands;
  bool known = false;
  // "dumb" is refused without asking terminfo, which leaves known false; that is why the test
  // below checks for "dumb" first.
  const bool addressable = value != "dumb" && terminfo_can_address_cursor(term, known);
  if (value == "dumb" || (known && !addressable))
    return need + " that can place the cursor, and TERM is \"" + value + "\"" + commands;
  // For example, TERM="xterm" with a "cup" entry passes every test and gets the empty answer.
  if (!known) return need + ", and TERM \"" + value + "\" is unknown to terminfo" + commands;
  return {};
}

std::string screen_terminal_problem(std::string_view program) {
  return screen_terminal_problem(program, isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1, std::getenv("TERM"));
}

int help_columns() {
  winsize size{};
  if (::isatty(STDOUT_FILENO) == 1 && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return size.ws_col;
  // 80 also covers a terminal that reports zero columns.
  return 80;
}

}  // namespace console
