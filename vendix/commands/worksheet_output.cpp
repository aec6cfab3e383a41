/*
 * Renders a menu engineering Worksheet three ways: as 80-column text blocks, as CSV rows and as
 * one JSON document. Each text block is one analysis, with the flagged lines in a block of their
 * own. Line places text at fixed columns, and Figures sends each number through a console picture
 * into a set width, marking any that do not fit. Every block owns one Figures, so only a block
 * that showed a mark carries the note explaining it. The CSV and JSON forms give figures exactly
 * and turn names and departments from record text into UTF-8.
 */
#include "vendix/commands/worksheet_output.h"

#include <algorithm>

#include "cli/figures.h"
#include "cli/json.h"
#include "cli/text.h"
#include "console/picture.h"
#include "store/record_bytes.h"
#include "vendix/mix_columns.h"

namespace vendix::commands {
namespace {

// What the worksheet shows for a figure too wide for its column: "%", the
// pictures' overflow sign, then "#" to the column's last position. The text
// form keeps its 80 columns whatever the files hold; CSV and JSON carry every
// figure whole.
constexpr char overflow_fill = '#';
// Starts with the same "%###" the overflow mark shows, so a reader can match the two.
constexpr std::string_view overflow_note = "%### a figure too wide for its column: --format csv or json gives it whole";

// A text line built by placing fields at columns (from 1). A field never
// reaches left of column 1: text too wide for its place starts there.
class Line {
 public:
  Line& at(int column, std::string_view text) {
    // A column below 1 is clamped to 1.
    const auto start = static_cast<std::size_t>(std::max(column, 1) - 1);
    // The line is padded with blanks up to the field's end, and the field then overwrites whatever
    // already stands there, so the later call wins. For example, at(6, "abc") on an empty line
    // gives five blanks and then "abc".
    if (text_.size() < start + text.size()) text_.resize(start + text.size(), ' ');
    text_.replace(start, text.size(), text);
    return *this;
  }
  // Text that ends in column last.
  Line& right(int last, std::string_view text) { return at(last - static_cast<int>(text.size()) + 1, text); }
  // Trailing blanks are dropped, so the padding never reaches the output.
  std::string str() const { return store::trim_right(text_); }

 private:
  std::string text_;
};

// Figures through their pictures into columns of a set width; remembers
// whether any of them did not fit, so the block can say what the mark means.
class Figures {
 public:
  // The pictured value right-aligned in columns first to last; the overflow
  // mark when it is wider. Values that are not numbers or infinite show as
  // the pictures write them ("%NAN", "%INF", "%-INF").
  std::string fit(std::string_view picture, float value, int first, int last) {
    // The width is always at least 1, even for a range given backwards.
    const auto width = static_cast<std::size_t>(std::max(last - first + 1, 1));
    std::string text = console::format_using(picture, value);
    // The picture's leading padding is removed so that the width test measures only the figure.
    text.erase(0, text.find_first_not_of(' '));  // the picture's own padding
    // Right-aligned in the range: a 5-character figure in columns 41 to 46 (width 6) gets one
    // blank before it.
    if (text.size() <= width) return std::string(width - text.size(), ' ') + text;
    marked_ = true;
    // Exactly width characters, so the columns to its right do not move. Width 6 gives "%#####".
    return "%" + std::string(width - 1, overflow_fill);
  }
  bool marked() const { return marked_; }

 private:
  bool marked_ = false;
};

// A department of blanks is shown as "(no department)" rather than an empty label.
std::string dept_label(const Analysis& a) {
  if (a.whole_mix) return "All departments";
  const std::string name = store::trim_right(a.dept);
  return name.empty() ? "(no department)" : "Department: " + name;
}

std::string number_text(int n) { return std::to_string(n); }
// Upper case for the text form; CSV and JSON pass it through lower().
std::string rating(bool high) { return high ? "HIGH" : "LOW"; }

// Columns of the item table: number, name, sold, mix %, food cost, price,
// margin, class.
void item_table(TextBlock& out, const Analysis& a, Figures& f) {
  // The header, the dash rule and each row's fit ranges share one set of columns; for example,
  // Sold sits in 32 to 39 under 8 dashes. A change to one column must be made in all three places.
  out.push_back(Line().right(39, "Number").right(46, "Menu").right(53, "Food").right(68, "Margin").str());
  out.push_back(Line()
                    .right(4, "No.")
                    .at(6, "Menu Item Name")
                    .right(39, "Sold")
                    .right(46, "Mix %")
                    .right(53, "Cost")
                    .right(60, "Price")
                    .right(68, "(CM)")
                    .at(70, "Class")
                    .str());
  out.push_back("---- ------------------------- -------- ------ ------ ------ ------- ---------");
  for (const EngineeredItem& e : a.items)
    out.push_back(Line()
                      .right(4, number_text(e.number))
                      .at(6, e.name)
                      .at(32, f.fit("#####.##", e.sold, 32, 39))
                      .at(41, f.fit("###.##", e.menu_mix_pct, 41, 46))
                      .at(48, f.fit("##.###", e.food_cost, 48, 53))
                      .at(55, f.fit("###.##", e.price, 55, 60))
                      .at(62, f.fit("###.###", e.margin, 62, 68))
                      .at(70, class_name(e.menu_class))
                      .str());
}

// Columns of the totals table: number, name, total food cost, total revenue,
// total margin and the two ratings.
void totals_table(TextBlock& out, const Analysis& a, Figures& f) {
  // The rule's groups match the rows' ranges: food cost 32 to 42, revenue 44 to 53, margin 55 to
  // 65, and the ratings at 67 and 74.
  out.push_back(Line().right(42, "Total").right(53, "Total").right(65, "Total").at(67, "Margin").at(74, "Mix").str());
  out.push_back(Line()
                    .right(4, "No.")
                    .at(6, "Menu Item Name")
                    .right(42, "Food Cost")
                    .right(53, "Revenue")
                    .right(65, "Margin")
                    .at(67, "Rating")
                    .at(74, "Rating")
                    .str());
  out.push_back("---- ------------------------- ----------- ---------- ----------- ------ ------");
  for (const EngineeredItem& e : a.items)
    out.push_back(Line()
                      .right(4, number_text(e.number))
                      .at(6, e.name)
                      .at(32, f.fit(pic_mix_cost, e.total_food_cost, 32, 42))
                      .at(44, f.fit(pic_revenue, e.total_revenue, 44, 53))
                      .at(55, f.fit(pic_mix_cost, e.total_margin, 55, 65))
                      .at(67, rating(e.high_margin))
                      .at(74, rating(e.high_popularity))
                      .str());
}

// Two labelled figures a row: the left one ends in column 38, the right one
// in column 78; a figure may take the room up to two blanks after its label.
void summary(TextBlock& out, const Analysis& a, Figures& f) {
  struct Figure {
    std::string_view picture;
    float value;
  };
  // The left label stands at column 1 and its figure may start two blanks after it. The right
  // label starts at 42, and its figure ends at 78 less the unit's width. With "Food cost %" (11
  // characters), the right figure may take columns 55 to 78.
  auto pair = [&](std::string_view l1, Figure v1, std::string_view l2, Figure v2, std::string_view unit = {}) {
    // Two blanks at least between a label and its figure, so that a mark
    // never reads as part of the label ("Food cost %").
    const int left_from = static_cast<int>(l1.size()) + 3;
    const int right_from = 42 + static_cast<int>(l2.size()) + 2;
    const int right_last = 78 - static_cast<int>(unit.size());
    out.push_back(Line()
                      .at(1, l1)
                      .right(38, f.fit(v1.picture, v1.value, left_from, 38))
                      .at(42, l2)
                      .right(right_last, f.fit(v2.picture, v2.value, right_from, right_last))
                      .at(right_last + 1, unit)
                      .str());
  };
  pair("Items sold", {pic_revenue, a.items_sold}, "Revenue", {pic_revenue, a.revenue});
  pair("Food cost", {pic_mix_cost, a.food_cost}, "Food cost %", {"###.##", a.food_cost_pct});
  pair("Contribution margin", {pic_mix_cost, a.margin}, "Average margin (CM / sold)",
       {"###,###.###", a.average_margin});
  const std::string count = number_text(static_cast<int>(a.items.size()));
  // The threshold takes columns 70 to 76, and " %" puts the sign in column 78, in line with the
  // figures above.
  out.push_back(Line()
                    .at(1, "Items in the analysis")
                    .right(38, count)
                    .at(42, "Popularity threshold (70%)")
                    .right(76, f.fit("###.##", a.popularity_threshold_pct, 70, 76))
                    .at(77, " %")
                    .str());
}

void actions(TextBlock& out) {
  // The same class texts as the CSV and JSON action fields, in the order Star, Plowhorse, Puzzle,
  // Dog.
  for (MenuClass c : {MenuClass::Star, MenuClass::Plowhorse, MenuClass::Puzzle, MenuClass::Dog})
    out.push_back(Line().at(1, class_name(c)).at(12, class_action(c)).str());
}

// Margin up, popularity across: PUZZLE and STAR above, DOG and PLOWHORSE
// below, each quadrant naming its items.
void quadrants(TextBlock& out, const Analysis& a) {
  // The borders fall at columns 8, 44 and 80, with 35 dashes between each pair. Quadrant text
  // starts at 10 and at 46, one column inside each left border.
  constexpr int left = 9, right = 45, width = 35;
  const std::string rule = "       +" + std::string(width, '-') + "+" + std::string(width, '-') + "+";
  auto names_in = [&](MenuClass c) {
    // The class name comes first as the quadrant's heading; "(none)" fills a class with no items,
    // so every quadrant shows at least two rows.
    std::vector<std::string> names{std::string(class_name(c))};
    for (const EngineeredItem& e : a.items)
      if (e.menu_class == c) names.push_back(Line().right(4, number_text(e.number)).at(6, e.name).str());
    if (names.size() == 1) names.push_back("  (none)");
    return names;
  };
  auto half = [&](std::string_view label, MenuClass low_pop, MenuClass high_pop) {
    const auto l = names_in(low_pop), r = names_in(high_pop);
    // Each half is as tall as its longer list. The side label stands on the first row and "MARGIN"
    // on the second, which gives "HIGH"/"LOW" over "MARGIN".
    for (std::size_t k = 0; k < std::max(l.size(), r.size()); ++k) {
      Line row;
      if (k == 0) row.at(1, label);
      if (k == 1) row.at(1, "MARGIN");
      // The borders are placed before the names, so an item text that reached a border would
      // overwrite it; a 4-digit number and a 25-character name end at column 39.
      row.at(8, "|").at(44, "|").at(80, "|");
      if (k < l.size()) row.at(left + 1, l[k]);
      if (k < r.size()) row.at(right + 1, r[k]);
      out.push_back(row.str());
    }
  };
  out.push_back(Line().at(19, "LOW POPULARITY").at(54, "HIGH POPULARITY").str());
  out.push_back(rule);
  half("HIGH", MenuClass::Puzzle, MenuClass::Star);
  out.push_back(rule);
  half("LOW", MenuClass::Dog, MenuClass::Plowhorse);
  out.push_back(rule);
}

TextBlock analysis_text(const Analysis& a, const WorksheetHeading& h) {
  // The sections run in order: heading, item table, totals table, summary, actions and quadrant
  // chart, and the note closes the block only if a figure overflowed.
  TextBlock out;
  // The date is right-aligned to end at column 80.
  out.push_back(Line()
                    .at(1, "MENU ENGINEERING WORKSHEET")
                    .at(45, "Mix: " + h.mix_name)
                    .right(80, "Date: " + store::short_date(h.date))
                    .str());
  out.push_back(dept_label(a));
  out.push_back("");
  Figures figures;
  item_table(out, a, figures);
  out.push_back("");
  totals_table(out, a, figures);
  out.push_back("");
  summary(out, a, figures);
  out.push_back("");
  actions(out);
  out.push_back("");
  quadrants(out, a);
  if (figures.marked()) {
    out.push_back("");
    out.push_back(std::string(overflow_note));
  }
  return out;
}

// Each flagged line takes two rows: its figures in columns under the header, then the flag text.
TextBlock flagged_text(const Worksheet& sheet, const WorksheetHeading& h) {
  TextBlock out;
  Figures figures;
  out.push_back(Line().at(1, "LINES LEFT OUT OF THE WORKSHEET").at(45, "Mix: " + h.mix_name).str());
  out.push_back("");
  out.push_back(Line().right(5, "Line").right(12, "Qty").right(17, "No.").at(19, "Menu Item Name as entered").str());
  out.push_back("----- ------ ---- -------------------------");
  for (const FlaggedLine& f : sheet.flagged) {
    out.push_back(Line()
                      .right(5, number_text(f.line))
                      .at(7, figures.fit(pic_qty, f.qty, 7, 12))
                      .right(17, number_text(f.menu_no))
                      .at(19, f.name)
                      .str());
    // The flag text and its column come from vendix/mix_columns.h.
    out.push_back(Line().at(column::flagged, flagged_line_text).str());
  }
  if (figures.marked()) {
    out.push_back("");
    out.push_back(std::string(overflow_note));
  }
  return out;
}

// Figures given whole, with no picture and no column width, for CSV and JSON.
std::string figure_text(float value) { return cli::exact_figure(value); }
// Record text turned into UTF-8 by cli::record_text, for the CSV and JSON forms.
std::string utf8(std::string_view cp437) { return cli::record_text(cp437); }

// "ALL" marks the whole mix in the department field.
std::string dept_field(const Analysis& a) { return a.whole_mix ? "ALL" : utf8(a.dept); }

std::string lower(std::string_view s) {
  std::string out(s);
  // Each char is passed to std::tolower as unsigned char, so bytes above 127 do not give a
  // negative argument. HIGH becomes "high".
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::vector<TextBlock> worksheet_text(const Worksheet& sheet, const WorksheetHeading& heading) {
  // One block per analysis, then the flagged block if there are flagged lines. Only when both are
  // absent does a single block say there is nothing to analyse.
  std::vector<TextBlock> blocks;
  for (const Analysis& a : sheet.analyses) blocks.push_back(analysis_text(a, heading));
  if (!sheet.flagged.empty()) blocks.push_back(flagged_text(sheet, heading));
  if (blocks.empty())
    blocks.push_back({Line().at(1, "MENU ENGINEERING WORKSHEET").at(45, "Mix: " + heading.mix_name).str(), "",
                      "The mix has no line to analyse."});
  return blocks;
}

// Every row has the header's 20 fields, with empty strings where a kind has no value. For each
// analysis, its item rows come before its total row, and flagged rows come last.
std::vector<std::vector<std::string>> worksheet_csv_rows(const Worksheet& sheet) {
  std::vector<std::vector<std::string>> rows;
  rows.push_back({"kind",
                  "department",
                  "number",
                  "name",
                  "sold",
                  "menu_mix_pct",
                  "food_cost",
                  "price",
                  "contribution_margin",
                  "total_food_cost",
                  "total_revenue",
                  "total_contribution_margin",
                  "margin_rating",
                  "popularity_rating",
                  "class",
                  "action",
                  "food_cost_pct",
                  "average_contribution_margin",
                  "popularity_threshold_pct",
                  "line"});
  for (const Analysis& a : sheet.analyses) {
    // Item rows repeat their analysis's average margin and popularity threshold, but leave
    // food_cost_pct empty, since that figure belongs to the total row only.
    for (const EngineeredItem& e : a.items)
      rows.push_back({"item",
                      dept_field(a),
                      number_text(e.number),
                      utf8(e.name),
                      figure_text(e.sold),
                      figure_text(e.menu_mix_pct),
                      figure_text(e.food_cost),
                      figure_text(e.price),
                      figure_text(e.margin),
                      figure_text(e.total_food_cost),
                      figure_text(e.total_revenue),
                      figure_text(e.total_margin),
                      lower(rating(e.high_margin)),
                      lower(rating(e.high_popularity)),
                      std::string(class_name(e.menu_class)),
                      std::string(class_action(e.menu_class)),
                      "",
                      figure_text(a.average_margin),
                      figure_text(a.popularity_threshold_pct),
                      ""});
    // The total row reuses the item columns: sold holds items sold, and the total columns hold the
    // analysis's food cost, revenue and margin.
    rows.push_back({"total",
                    dept_field(a),
                    "",
                    "",
                    figure_text(a.items_sold),
                    "",
                    "",
                    "",
                    "",
                    figure_text(a.food_cost),
                    figure_text(a.revenue),
                    figure_text(a.margin),
                    "",
                    "",
                    "",
                    "",
                    figure_text(a.food_cost_pct),
                    figure_text(a.average_margin),
                    figure_text(a.popularity_threshold_pct),
                    ""});
  }
  // A flagged row puts its quantity under sold and its record number in the last column, "line".
  for (const FlaggedLine& f : sheet.flagged)
    rows.push_back({"flagged",
                    "",
                    number_text(f.menu_no),
                    utf8(f.name),
                    figure_text(f.qty),
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    number_text(f.line)});
  return rows;
}

std::string worksheet_json(const Worksheet& sheet, const WorksheetHeading& heading) {
  using json = cli::Json;
  json analyses = json::array();
  for (const Analysis& a : sheet.analyses) {
    json items = json::array();
    for (const EngineeredItem& e : a.items)
      items.push_back({{"number", e.number},
                       {"name", utf8(e.name)},
                       {"sold", cli::json_figure(e.sold)},
                       {"menu_mix_pct", cli::json_figure(e.menu_mix_pct)},
                       {"food_cost", cli::json_figure(e.food_cost)},
                       {"price", cli::json_figure(e.price)},
                       {"contribution_margin", cli::json_figure(e.margin)},
                       {"total_food_cost", cli::json_figure(e.total_food_cost)},
                       {"total_revenue", cli::json_figure(e.total_revenue)},
                       {"total_contribution_margin", cli::json_figure(e.total_margin)},
                       {"margin_rating", lower(rating(e.high_margin))},
                       {"popularity_rating", lower(rating(e.high_popularity))},
                       {"class", std::string(class_name(e.menu_class))},
                       {"action", std::string(class_action(e.menu_class))}});
    // items_in_analysis is the count of the analysis's items; the other totals are its figures,
    // given exactly.
    analyses.push_back({{"department", dept_field(a)},
                        {"items", std::move(items)},
                        {"totals",
                         {{"items_in_analysis", a.items.size()},
                          {"items_sold", cli::json_figure(a.items_sold)},
                          {"revenue", cli::json_figure(a.revenue)},
                          {"food_cost", cli::json_figure(a.food_cost)},
                          {"food_cost_pct", cli::json_figure(a.food_cost_pct)},
                          {"contribution_margin", cli::json_figure(a.margin)},
                          {"average_contribution_margin", cli::json_figure(a.average_margin)},
                          {"popularity_threshold_pct", cli::json_figure(a.popularity_threshold_pct)}}}});
  }
  json flagged = json::array();
  for (const FlaggedLine& f : sheet.flagged)
    flagged.push_back(
        {{"line", f.line}, {"quantity", cli::json_figure(f.qty)}, {"number", f.menu_no}, {"name", utf8(f.name)}});
  // Indented by 2 and ended with a newline; the mix name passes through utf8 like every other text
  // field.
  json doc = {{"mix", utf8(heading.mix_name)},
              {"date", cli::iso_date(heading.date)},
              {"analyses", std::move(analyses)},
              {"flagged_lines", std::move(flagged)}};
  return doc.dump(2) + "\n";
}

}  // namespace vendix::commands
