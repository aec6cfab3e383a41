#pragma once
// The commands of the main program: `kostra COMMAND ...` runs one and ends;
// `kostra` alone starts the screens.
#include "cli/command_line.h"

namespace kostra::commands {

// Parses the command line (program name first) and runs the command; the
// answer is the exit status.
int run(int argc, const char* const* argv, const cli::CommandIo& io);

}  // namespace kostra::commands
