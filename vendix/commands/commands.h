#pragma once
// The commands of the sales-mix program: `vendix COMMAND ...` runs one and
// ends; `vendix` alone starts the screens.
#include "cli/command_line.h"

namespace vendix::commands {

// Parses the command line (program name first) and runs the command; the
// answer is the exit status.
int run(int argc, const char* const* argv, const cli::CommandIo& io);

}  // namespace vendix::commands
