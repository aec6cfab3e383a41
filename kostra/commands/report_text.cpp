#include "kostra/commands/report_text.h"

#include "cli/figures.h"
#include "console/cp437.h"
#include "store/record_bytes.h"

namespace kostra::commands {

std::string name_column(std::string_view stored_name, std::size_t width) {
  return console::cp437_to_utf8(store::fit(store::trim_right(stored_name), width));
}

std::string right(std::string_view text, std::size_t width) {
  return text.size() >= width ? std::string(text) : std::string(width - text.size(), ' ') + std::string(text);
}

std::string figure_column(double value, int places, std::size_t width) {
  return right(cli::fixed_figure(value, places), width);
}

std::string change_percent(float old_value, float new_value) {
  if (old_value == 0.0f) return "new";
  double pct = (static_cast<double>(new_value) - old_value) / old_value * 100.0;
  std::string text = cli::fixed_figure(pct, 1);
  if (pct >= 0 && text.front() != '-') text = "+" + text;
  return text + "%";
}

std::string cost_change_headings() {
  return right("NO", 3) + "  " + name_column("NAME", 20) + "  " + right("OLD COST", 10) + "  " + right("NEW COST", 10) +
         "  " + right("CHANGE", 8);
}

std::string cost_change_columns(int number, std::string_view stored_name, float old_cost, float new_cost) {
  return right(std::to_string(number), 3) + "  " + name_column(stored_name, 20) + "  " + figure_column(old_cost, 2, 10) +
         "  " + figure_column(new_cost, 2, 10) + "  " + right(change_percent(old_cost, new_cost), 8);
}

}  // namespace kostra::commands
