#pragma once
// The two commands on a sales mix: importing a point-of-sale export as a mix
// file, and the menu engineering worksheet of a mix.
#include "cli/command_line.h"
#include "console/printer.h"

namespace vendix::commands {

// vendix import-sales FILE.csv MIXNAME [--replace] [--column F=H]... [--map FILE] [--skip-unknown]
void add_import_sales(cli::Program& program, const cli::CommandIo& io);
// vendix engineer MIXNAME [--department NAME | --all] [--format text|csv|json] [--print]
void add_engineer(cli::Program& program, const cli::CommandIo& io, console::PrinterFactory& printers);

}  // namespace vendix::commands
