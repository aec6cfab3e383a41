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

}  // namespace kostra::commands
