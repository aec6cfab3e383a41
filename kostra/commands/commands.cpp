/*
 * Builds the kostra command line, registers the import-costs, cost-history, export and sample-data
 * commands, each with an options struct held in this frame, and runs the parse. The status it
 * returns goes through cli::checked_output with both streams before it becomes the exit status.
 */
#include "kostra/commands/commands.h"

#include "cli/output.h"
#include "kostra/commands/cost_history.h"
#include "kostra/commands/export.h"
#include "kostra/commands/import_costs.h"
#include "kostra/commands/sample_data.h"

namespace kostra::commands {

int run(int argc, const char* const* argv, const cli::CommandIo& io) {
  cli::Program program("kostra",
                       "KOSTRA food costing. Without a command the screens start; with one, the command runs and "
                       "the program ends.");
  // add_cost_history's callback captures its options by reference, so these options must stay in
  // this frame until program.run returns.
  ImportCostsOptions import_options;
  add_import_costs(program, import_options, io);
  CostHistoryOptions history_options;
  add_cost_history(program, history_options, io);
  ExportOptions export_options;
  add_export(program, export_options, io);
  SampleDataOptions sample_options;
  add_sample_data(program, sample_options, io);
  return cli::checked_output(program.run(argc, argv, io.out, io.err, io.help_width), io.out, io.err, "kostra");
}

}  // namespace kostra::commands
