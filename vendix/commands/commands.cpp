/*
 * Builds the vendix command-line program, adds its import-sales and engineer commands, runs the
 * one named in the arguments and returns its exit status through cli::checked_output, which also
 * gets the output and error streams.
 */
#include "vendix/commands/commands.h"

#include "cli/output.h"
#include "vendix/commands/sales_commands.h"

namespace vendix::commands {

int run(int argc, const char* const* argv, const cli::CommandIo& io) {
  // With no printer given, a printout goes to the one this SettingPrinterFactory picks under the
  // name vendix.
  console::SettingPrinterFactory printers("vendix");
  return run(argc, argv, io, printers);
}

int run(int argc, const char* const* argv, const cli::CommandIo& io, console::PrinterFactory& printers) {
  cli::Program program("vendix",
                       "VENDIX sales mix. Without a command the screens start; with one, the command runs and the "
                       "program ends.");
  add_import_sales(program, io);
  add_engineer(program, io, printers);
  return cli::checked_output(program.run(argc, argv, io.out, io.err, io.help_width), io.out, io.err, "vendix");
}

}  // namespace vendix::commands
