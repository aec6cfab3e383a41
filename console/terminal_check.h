#pragma once
// Whether the screens can run here. They need a terminal on both standard
// input and standard output, and a TERM that terminfo knows and that can
// place the cursor. Started from a cron job or a pipe, or with TERM unset,
// empty, "dumb" or unknown, the programs say so in one line on standard
// error and end at once instead of waiting for keys that never come.
#include <string>
#include <string_view>

namespace console {

// What is missing, as the one line to show (without its line end), or empty
// when the screens can run. `program` names the program in the line.
std::string screen_terminal_problem(std::string_view program, bool input_is_terminal, bool output_is_terminal,
                                    const char* term);
// The same for this process: its standard input and output and its TERM.
std::string screen_terminal_problem(std::string_view program);

// The columns a command's help text is wrapped to: the width of the terminal
// standard output is, or 80 when it is not one (a pipe, a file).
int help_columns();

}  // namespace console
