#include "kostra/commands/export.h"

#include "cli/csv.h"
#include "cli/data_location.h"
#include "cli/figures.h"
#include "cli/text.h"
#include "store/costing.h"
#include "store/numbering.h"
#include "store/whole_file.h"

namespace kostra::commands {
namespace {

using cli::Json;

// A field of the export: its JSON key and its CSV header.
struct Column {
  const char* key;
  const char* header;
};

const std::vector<Column> inventory_columns = {
    {"number", "number"},       {"name", "name"},         {"dept", "dept"},
    {"purchase_unit", "purchase unit"}, {"pack_count", "pack count"}, {"pack_unit", "pack unit"},
    {"cost", "cost"},           {"cost_date", "cost date"}, {"use_unit", "use unit"},
    {"yield", "yield"},         {"cost_per_use_unit", "cost per use unit"},
};
const std::vector<Column> recipe_columns = {
    {"number", "number"},         {"name", "name"},           {"use_unit", "use unit"},
    {"yield", "yield"},           {"batch_cost", "batch cost"}, {"cost_per_measure", "cost per measure"},
};
const std::vector<Column> menu_columns = {
    {"number", "number"},
    {"name", "name"},
    {"dept", "dept"},
    {"price", "price"},
    {"desired_gp", "desired gross profit"},
    {"desired_gp_pct", "desired gross profit %"},
    {"price_date", "price date"},
    {"total_food_cost", "total food cost"},
    {"food_cost_pct", "food cost %"},
    {"gross_profit", "gross profit"},
    {"required_price_by_gp", "required price by gross profit"},
    {"required_price_by_gp_pct", "required price by gross profit %"},
};
// Ingredient lines: the kind only for menu items, which name recipes too.
const std::vector<Column> line_columns = {
    {"kind", "kind"}, {"item", "item"}, {"name", "name"}, {"qty", "qty"},
    {"unit", "unit"}, {"cost_per_measure", "cost per measure"}, {"cost", "cost"},
};

Json text(std::string_view stored) { return cli::record_text(stored); }
Json date(std::string_view stored) {
  std::string iso = cli::iso_date(stored);
  return iso.empty() ? Json(nullptr) : Json(iso);
}

Json line_json(const store::CostedLine& line, bool with_kind) {
  Json j = Json::object();
  if (with_kind) {
    j["kind"] = line.kind == store::LineRefKind::Ingredient ? "ingredient"
                : line.kind == store::LineRefKind::Recipe   ? "recipe"
                                                            : "none";
  }
  int item = line.kind == store::LineRefKind::Recipe ? line.reference - store::recipe_reference_offset : line.reference;
  j["item"] = item;
  j["name"] = text(line.name);
  j["qty"] = cli::json_figure(line.qty);
  j["unit"] = text(line.use_unit);
  j["cost_per_measure"] = cli::json_figure(line.cost_per_measure);
  j["cost"] = cli::json_figure(line.line_cost);
  return j;
}

Json inventory_json(const store::DataFiles& files) {
  Json all = Json::array();
  store::ItemFile inv = store::ingredients_of(files.inv);
  for (std::optional<long> n = inv.first_live(); n; n = inv.next_live_after(*n)) {
    store::Ingredient r = files.ingredient(*n);
    Json j = Json::object();
    j["number"] = *n;
    j["name"] = text(r.name());
    j["dept"] = text(r.dept());
    j["purchase_unit"] = text(r.purchase_unit());
    j["pack_count"] = cli::json_figure(r.pack_count());
    j["pack_unit"] = text(r.pack_unit());
    j["cost"] = cli::json_figure(r.cost());
    j["cost_date"] = date(r.cost_date());
    j["use_unit"] = text(r.use_unit());
    j["yield"] = cli::json_figure(r.yield());
    j["cost_per_use_unit"] = cli::json_figure(store::cost_per_use_unit(r));
    all.push_back(std::move(j));
  }
  return all;
}

Json recipes_json(const store::DataFiles& files) {
  Json all = Json::array();
  store::ItemFile rcp = store::recipes_of(files.rcp);
  for (std::optional<long> n = rcp.first_live(); n; n = rcp.next_live_after(*n)) {
    store::Recipe r = files.recipe(*n);
    store::RecipeCosting c = store::cost_recipe(r, files.inv);
    Json j = Json::object();
    j["number"] = *n;
    j["name"] = text(r.name());
    j["use_unit"] = text(r.use_unit());
    j["yield"] = cli::json_figure(r.yield());
    j["batch_cost"] = cli::json_figure(c.batch_cost);
    j["cost_per_measure"] = cli::json_figure(c.cost_per_measure);
    j["lines"] = Json::array();
    for (const store::CostedLine& line : c.lines) j["lines"].push_back(line_json(line, false));
    all.push_back(std::move(j));
  }
  return all;
}

Json menu_json(const store::DataFiles& files) {
  Json all = Json::array();
  store::ItemFile menu = store::menu_items_of(files.menu);
  for (std::optional<long> n = menu.first_live(); n; n = menu.next_live_after(*n)) {
    store::MenuItem m = files.menu_item(*n);
    store::MenuFigures f = store::cost_menu_item(m, files);
    store::MenuPricing p = store::price_menu_item(f.total_food_cost, m.price(), m.desired_gp(), m.desired_gp_pct());
    Json j = Json::object();
    j["number"] = *n;
    j["name"] = text(m.name());
    j["dept"] = text(m.dept());
    j["price"] = cli::json_figure(m.price());
    j["desired_gp"] = cli::json_figure(m.desired_gp());
    j["desired_gp_pct"] = cli::json_figure(m.desired_gp_pct());
    j["price_date"] = date(m.price_date());
    j["total_food_cost"] = cli::json_figure(f.total_food_cost);
    j["food_cost_pct"] = cli::json_figure(p.food_cost_pct);
    j["gross_profit"] = cli::json_figure(p.gross_profit);
    j["required_price_by_gp"] = cli::json_figure(p.required_by_dollars);
    j["required_price_by_gp_pct"] = cli::json_figure(p.required_by_pct);
    j["lines"] = Json::array();
    for (const store::CostedLine& line : f.lines) j["lines"].push_back(line_json(line, true));
    all.push_back(std::move(j));
  }
  return all;
}

std::string cell(const Json& v) {
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_float()) return cli::exact_figure(v.get<float>());
  return v.dump();
}

std::string csv_of(const Json& records, const std::vector<Column>& columns, int max_lines, bool lines_with_kind) {
  std::vector<std::string> header;
  for (const Column& c : columns) header.push_back(c.header);
  for (int k = 1; k <= max_lines; ++k)
    for (const Column& c : line_columns)
      if (lines_with_kind || std::string_view(c.key) != "kind")
        header.push_back("line " + std::to_string(k) + " " + c.header);
  std::string out = cli::csv_line(header);
  for (const Json& r : records) {
    std::vector<std::string> row;
    for (const Column& c : columns) row.push_back(cell(r[c.key]));
    for (int k = 0; k < max_lines; ++k)
      for (const Column& c : line_columns) {
        if (!lines_with_kind && std::string_view(c.key) == "kind") continue;
        const Json& lines = r["lines"];
        row.push_back(static_cast<std::size_t>(k) < lines.size() ? cell(lines[static_cast<std::size_t>(k)][c.key])
                                                                 : std::string());
      }
    out += cli::csv_line(row);
  }
  return out;
}

}  // namespace

std::string export_text(const store::DataFiles& files, const std::string& what, const std::string& format) {
  Json records = what == "inventory" ? inventory_json(files) : what == "recipes" ? recipes_json(files) : menu_json(files);
  if (format == "json") return records.dump(2) + "\n";
  if (what == "inventory") return csv_of(records, inventory_columns, 0, false);
  if (what == "recipes") return csv_of(records, recipe_columns, store::Recipe::max_lines, false);
  return csv_of(records, menu_columns, store::MenuItem::max_lines, true);
}

void add_export(cli::Program& program, ExportOptions& o, const cli::CommandIo& io) {
  CLI::App& cmd = program.add_command(
      "export",
      "Writes every live ingredient, recipe or menu item with its stored fields and derived figures, as CSV (one "
      "row per record, lines in numbered columns) or JSON.",
      [&o, &io] { return export_records(o, io); });
  cmd.add_option("what", o.what, "inventory, recipes or menu")
      ->required()
      ->check(CLI::IsMember({"inventory", "recipes", "menu"}));
  cmd.add_option("--format", o.format, "csv (the default) or json")->check(CLI::IsMember({"csv", "json"}));
  cmd.add_option("--output", o.output, "Write to this file instead of standard output");
  cli::add_data_option(cmd, o.data);
}

int export_records(const ExportOptions& o, const cli::CommandIo& io) {
  store::DataFiles files(io.drives);
  if (std::optional<cli::Problem> p = cli::open_data(o.data, files)) {
    cli::report(io.err, {*p});
    return cli::exit_bad_input;
  }
  std::string text = export_text(files, o.what, o.format);
  if (!o.output) {
    io.out << text;
    return cli::exit_ok;
  }
  store::Status written = store::write_whole_file(*o.output, text);
  if (!written.ok()) {
    io.err << written.message() << "\n";
    return cli::exit_bad_input;
  }
  return cli::exit_ok;
}

}  // namespace kostra::commands
