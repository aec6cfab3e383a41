#pragma once
// kostra cost-history [--since DATE] [--item N] [--top N] [--data PATH]
//
// The changes of ingredient costs that COSTHIST.DTA holds, newest first, and
// then the price movers: the menu items whose food cost % rose most over the
// period, costed with every ingredient at its cost when the period began
// against the costs of today.
#include <optional>
#include <string>

#include "cli/command_line.h"

namespace kostra::commands {

struct CostHistoryOptions {
  std::optional<std::string> since;  // mm-dd-yyyy (given so or as yyyy-mm-dd), the first day counted
  std::optional<int> item;
  int top = 10;
  std::optional<std::string> data;
};

void add_cost_history(cli::Program& program, CostHistoryOptions& options, const cli::CommandIo& io);
int cost_history(const CostHistoryOptions& options, const cli::CommandIo& io);

}  // namespace kostra::commands
