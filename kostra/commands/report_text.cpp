/*
 * Formats the cells of the commands' text tables: names converted from code page 437 to UTF-8,
 * text and figures right-aligned to a fixed width, and cost changes as signed percentages. A cell
 * wider than its column becomes the overflow mark, and overflow_note scans a finished table for
 * that mark to add one line explaining it.
 */
#include "kostra/commands/report_text.h"

#include <cmath>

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

namespace {

// A figure that is not a number, as the print pictures write it.
std::string not_a_figure(double value) {
  if (std::isnan(value)) return "%NAN";
  return value < 0 ? "%-INF" : "%INF";
}

}  // namespace

// The fill count is clamped, so a width of 0 still gives a lone "%"; for example "12345.67" in 7
// columns gives "%" followed by six "#".
std::string fit_column(std::string text, std::size_t width) {
  if (text.size() <= width) return right(text, width);
  return "%" + std::string(width > 0 ? width - 1 : 0, overflow_fill);
}

std::string figure_column(double value, int places, std::size_t width) {
  // Non-finite values also pass through fit_column, so "%-INF" in a column narrower than five
  // becomes the overflow mark.
  if (!std::isfinite(value)) return fit_column(not_a_figure(value), width);
  return fit_column(cli::fixed_figure(value, places), width);
}

// An old cost of 0 gives "new" instead of dividing by zero; 2.00 to 2.20 gives +10.0%, and no
// change gives "+0.0%".
std::string change_percent(float old_value, float new_value) {
  if (old_value == 0.0f) return "new";
  double pct =
      (static_cast<double>(new_value) - static_cast<double>(old_value)) / static_cast<double>(old_value) * 100.0;
  if (!std::isfinite(pct)) return not_a_figure(pct);
  std::string text = cli::fixed_figure(pct, 1);
  if (pct >= 0 && text.front() != '-') text = "+" + text;
  return text + "%";
}

std::string overflow_note(std::string_view table) {
  // Searching for "%" followed by the fill rather than "%" alone keeps "%NAN", "%INF" and "%-INF"
  // from bringing in the note.
  if (table.find(std::string("%") + overflow_fill) == std::string_view::npos) return {};
  return "%### a figure too wide for its column: kostra export gives the figures whole\n";
}

std::string cost_change_headings() {
  return right("NO", 3) + "  " + name_column("NAME", 20) + "  " + right("OLD COST", 10) + "  " + right("NEW COST", 10) +
         "  " + right("CHANGE", 8);
}

std::string cost_change_columns(int number, std::string_view stored_name, float old_cost, float new_cost) {
  return right(std::to_string(number), 3) + "  " + name_column(stored_name, 20) + "  " +
         figure_column(old_cost, 2, 10) + "  " + figure_column(new_cost, 2, 10) + "  " +
         fit_column(change_percent(old_cost, new_cost), 8);
}

}  // namespace kostra::commands
