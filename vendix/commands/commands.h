#pragma once
// The commands of the sales-mix program: `vendix COMMAND ...` runs one and
// ends; `vendix` alone starts the screens.
#include "cli/command_line.h"
#include "console/printer.h"

namespace vendix::commands {

// Parses the command line (program name first) and runs the command; the
// answer is the exit status. A printout goes to the printer the
// KOSTRA_PRINTER setting names.
int run(int argc, const char* const* argv, const cli::CommandIo& io);
// The same with the printer given (tests).
int run(int argc, const char* const* argv, const cli::CommandIo& io, console::PrinterFactory& printers);

}  // namespace vendix::commands
