#pragma once
// Text tables of the commands: 80 columns, names padded as the screens show
// them (code page 437 in the records, UTF-8 on the way out).
#include <optional>
#include <string>
#include <string_view>

namespace kostra::commands {

// A record's name cut or padded to width characters, as UTF-8.
std::string name_column(std::string_view stored_name, std::size_t width);
// A figure with places decimals, right-aligned in width columns. The tables
// keep their columns whatever the files hold: a figure wider than its column
// is marked "%" and "#" to its width (the print pictures' overflow sign), one
// that is not a number or infinite is "%NAN", "%INF" or "%-INF".
inline constexpr char overflow_fill = '#';
std::string figure_column(double value, int places, std::size_t width);
// Text right-aligned in width columns, or the overflow mark when it is wider.
std::string fit_column(std::string text, std::size_t width);
// A line that says what the overflow mark means, when the table holds one;
// empty otherwise.
std::string overflow_note(std::string_view table);
// Text right-aligned in width columns.
std::string right(std::string_view text, std::size_t width);
// The change from old to new in percent with one decimal and a sign
// ("+10.0%"); "new" when there was no old cost.
std::string change_percent(float old_value, float new_value);

// The columns of an ingredient's cost change that the cost tables share:
// number, name, old cost, new cost and the change in percent; and their
// headings.
std::string cost_change_headings();
std::string cost_change_columns(int number, std::string_view stored_name, float old_cost, float new_cost);

}  // namespace kostra::commands
