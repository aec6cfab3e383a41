/*
 * Turns every live ingredient, recipe or menu item into CSV rows or JSON objects, one record at a
 * time. Each kind of record has a Row type that reads and costs the record when it is built, and a
 * table of Columns that turns the row into JSON values. record_json builds one object per record,
 * with a "lines" array when the row has costed lines. The CSV writer reads its cells back out of
 * that same object, so both formats come from one set of values. write_export picks the kind,
 * export_text gathers the pieces into one string, and export_records opens the data read-only and
 * sends the text to standard output or writes it whole to a file after checking the name.
 */
#include "kostra/commands/export.h"

#include "cli/csv.h"
#include "cli/data_location.h"
#include "cli/figures.h"
#include "cli/text.h"
#include "store/costing.h"
#include "store/numbering.h"
#include "store/data_folder.h"
#include "store/whole_file.h"

namespace kostra::commands {
namespace {

using cli::Json;

// Stored text is turned into JSON through cli::record_text, the same conversion the other columns'
// names take.
Json text(std::string_view stored) { return cli::record_text(stored); }
// A stored date that cli::iso_date turns into an empty string becomes JSON null, which cell()
// writes as an empty CSV cell.
Json date(std::string_view stored) {
  std::string iso = cli::iso_date(stored);
  return iso.empty() ? Json(nullptr) : Json(iso);
}

// A field of the export: its JSON key, its CSV header and its value in a row.
template <class Row>
struct Column {
  // csv_row finds each cell again in the record's JSON by this key, so two columns with one key
  // would both show the later value.
  const char* key;
  const char* header;
  // A plain function pointer: the capture-less lambdas of the tables convert to it.
  Json (*value)(const Row&);
};

// The lines of a record in the CSV: how many numbered sets of columns, and
// whether they say which kind of item each line names (menu lines name
// recipes too; recipe lines only ingredients).
struct LineLayout {
  // 0 for inventory, which has no lines; for recipes and menu items it is the type's max_lines, so
  // every export of one kind has the same header whatever its records hold.
  int count;
  bool with_kind;
};

// Only the "kind" column is ever dropped, and only when the layout says the lines need not name
// their kind; the test is by key, so renaming that key in line_columns would show the column in
// every export.
bool line_column_shown(const char* key, bool with_kind) { return with_kind || std::string_view(key) != "kind"; }

const std::vector<Column<store::CostedLine>> line_columns = {
    {"kind", "kind",
     [](const store::CostedLine& l) -> Json {
       // Any kind other than ingredient or recipe is written as "none".
       return l.kind == store::LineRefKind::Ingredient ? "ingredient"
              : l.kind == store::LineRefKind::Recipe   ? "recipe"
                                                       : "none";
     }},
    {"item", "item",
     [](const store::CostedLine& l) -> Json {
       // Recipe references are held shifted by store::recipe_reference_offset, so the offset is
       // taken off to give the recipe's own number; an ingredient's reference is written as held.
       return l.kind == store::LineRefKind::Recipe ? l.reference - store::recipe_reference_offset : l.reference;
     }},
    {"name", "name", [](const store::CostedLine& l) { return text(l.name); }},
    {"qty", "qty", [](const store::CostedLine& l) { return cli::json_figure(l.qty); }},
    {"unit", "unit", [](const store::CostedLine& l) { return text(l.use_unit); }},
    {"cost_per_measure", "cost per measure",
     [](const store::CostedLine& l) { return cli::json_figure(l.cost_per_measure); }},
    {"cost", "cost", [](const store::CostedLine& l) { return cli::json_figure(l.line_cost); }},
};

// The costs of one export: each ingredient is read once and each recipe a
// menu item names costed once, however many records name them.
struct ExportCosting {
  // Built once per export in write_records and handed to every Row, so what one record reads or
  // costs is reused by the next.
  explicit ExportCosting(const store::DataFiles& files) : ingredients(files.inv) {}
  store::IngredientsOfOnePass ingredients;
  store::RecipeCostCache recipes;
};

// Each kind of record with the figures the costing chain derives from it.
struct IngredientRow {
  // An ingredient needs no costing, so the shared costing is ignored; the parameter is there only
  // because write_records builds every Row the same way.
  IngredientRow(const store::DataFiles& files, long n, ExportCosting&) : number(n), r(files.ingredient(n)) {}
  long number;
  store::Ingredient r;
};

struct RecipeRow {
  // The recipe is costed against the export's one-pass ingredient source, and its costed lines
  // become the record's "lines".
  RecipeRow(const store::DataFiles& files, long n, ExportCosting& costing)
      : number(n), r(files.recipe(n)), c(store::cost_recipe(r, costing.ingredients.source())) {}
  // record_json looks for costed_lines() to add a "lines" array; IngredientRow has none, so
  // inventory records carry no lines.
  const std::vector<store::CostedLine>& costed_lines() const { return c.lines; }
  long number;
  store::Recipe r;
  store::RecipeCosting c;
};

struct MenuRow {
  // Members are initialised in declaration order, so m must stay declared before f and f before p:
  // the menu item is read, then costed through the shared recipe cache, then priced from its total
  // food cost and its stored price and desired gross profit in dollars and percent.
  MenuRow(const store::DataFiles& files, long n, ExportCosting& costing)
      : number(n),
        m(files.menu_item(n)),
        f(store::cost_menu_item(m, files, costing.recipes)),
        p(store::price_menu_item(f.total_food_cost, m.price(), m.desired_gp(), m.desired_gp_pct())) {}
  const std::vector<store::CostedLine>& costed_lines() const { return f.lines; }
  long number;
  store::MenuItem m;
  store::MenuFigures f;
  store::MenuPricing p;
};

// The order of each table is the order of its columns in the CSV; cost_per_use_unit is the one
// figure derived from an ingredient, worked out per row from the record.
const std::vector<Column<IngredientRow>> inventory_columns = {
    {"number", "number", [](const IngredientRow& x) -> Json { return x.number; }},
    {"name", "name", [](const IngredientRow& x) { return text(x.r.name()); }},
    {"dept", "dept", [](const IngredientRow& x) { return text(x.r.dept()); }},
    {"purchase_unit", "purchase unit", [](const IngredientRow& x) { return text(x.r.purchase_unit()); }},
    {"pack_count", "pack count", [](const IngredientRow& x) { return cli::json_figure(x.r.pack_count()); }},
    {"pack_unit", "pack unit", [](const IngredientRow& x) { return text(x.r.pack_unit()); }},
    {"cost", "cost", [](const IngredientRow& x) { return cli::json_figure(x.r.cost()); }},
    {"cost_date", "cost date", [](const IngredientRow& x) { return date(x.r.cost_date()); }},
    {"use_unit", "use unit", [](const IngredientRow& x) { return text(x.r.use_unit()); }},
    {"yield", "yield", [](const IngredientRow& x) { return cli::json_figure(x.r.yield()); }},
    {"cost_per_use_unit", "cost per use unit",
     [](const IngredientRow& x) { return cli::json_figure(store::cost_per_use_unit(x.r)); }},
};
const std::vector<Column<RecipeRow>> recipe_columns = {
    {"number", "number", [](const RecipeRow& x) -> Json { return x.number; }},
    {"name", "name", [](const RecipeRow& x) { return text(x.r.name()); }},
    {"use_unit", "use unit", [](const RecipeRow& x) { return text(x.r.use_unit()); }},
    {"yield", "yield", [](const RecipeRow& x) { return cli::json_figure(x.r.yield()); }},
    {"batch_cost", "batch cost", [](const RecipeRow& x) { return cli::json_figure(x.c.batch_cost); }},
    {"cost_per_measure", "cost per measure", [](const RecipeRow& x) { return cli::json_figure(x.c.cost_per_measure); }},
};
const std::vector<Column<MenuRow>> menu_columns = {
    {"number", "number", [](const MenuRow& x) -> Json { return x.number; }},
    {"name", "name", [](const MenuRow& x) { return text(x.m.name()); }},
    {"dept", "dept", [](const MenuRow& x) { return text(x.m.dept()); }},
    {"price", "price", [](const MenuRow& x) { return cli::json_figure(x.m.price()); }},
    {"desired_gp", "desired gross profit", [](const MenuRow& x) { return cli::json_figure(x.m.desired_gp()); }},
    {"desired_gp_pct", "desired gross profit %",
     [](const MenuRow& x) { return cli::json_figure(x.m.desired_gp_pct()); }},
    {"price_date", "price date", [](const MenuRow& x) { return date(x.m.price_date()); }},
    {"total_food_cost", "total food cost", [](const MenuRow& x) { return cli::json_figure(x.f.total_food_cost); }},
    {"food_cost_pct", "food cost %", [](const MenuRow& x) { return cli::json_figure(x.p.food_cost_pct); }},
    {"gross_profit", "gross profit", [](const MenuRow& x) { return cli::json_figure(x.p.gross_profit); }},
    {"required_price_by_gp", "required price by gross profit",
     [](const MenuRow& x) { return cli::json_figure(x.p.required_by_dollars); }},
    {"required_price_by_gp_pct", "required price by gross profit %",
     [](const MenuRow& x) { return cli::json_figure(x.p.required_by_pct); }},
};

// with_kind matters only for line columns, since no record table has a "kind" key, so the default
// of true keeps all of a record's columns.
template <class Row>
Json object_of(const Row& row, const std::vector<Column<Row>>& columns, bool with_kind = true) {
  Json j = Json::object();
  for (const Column<Row>& c : columns)
    if (line_column_shown(c.key, with_kind)) j[c.key] = c.value(row);
  return j;
}

// A record with its lines as JSON.
template <class Row>
Json record_json(const Row& row, const std::vector<Column<Row>>& columns, LineLayout lines) {
  Json j = object_of(row, columns);
  // Decided when the template is compiled: only rows with costed_lines() get a "lines" array, so
  // inventory objects have none, and csv_row with a line count of 0 never reads it.
  if constexpr (requires { row.costed_lines(); }) {
    j["lines"] = Json::array();
    for (const store::CostedLine& line : row.costed_lines())
      j["lines"].push_back(object_of(line, line_columns, lines.with_kind));
  }
  return j;
}

// Turns a JSON value back into a CSV cell: null to empty, strings as they stand, floating figures
// read as a float through cli::exact_figure so that they read back as the same single, and
// anything else, such as integers, as JSON writes it.
std::string cell(const Json& v) {
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_float()) return cli::exact_figure(v.get<float>());
  return v.dump();
}

template <class Row>
std::string csv_header(const std::vector<Column<Row>>& columns, LineLayout lines) {
  std::vector<std::string> header;
  for (const Column<Row>& c : columns) header.push_back(c.header);
  for (int k = 1; k <= lines.count; ++k)
    for (const Column<store::CostedLine>& c : line_columns)
      if (line_column_shown(c.key, lines.with_kind)) header.push_back("line " + std::to_string(k) + " " + c.header);
  return cli::csv_line(header);
}

template <class Row>
std::string csv_row(const Json& r, const std::vector<Column<Row>>& columns, LineLayout lines) {
  std::vector<std::string> row;
  for (const Column<Row>& c : columns) row.push_back(cell(r[c.key]));
  // Every record gets count sets of line cells, empty past its last line, so each row has as many
  // cells as the header.
  for (int k = 0; k < lines.count; ++k)
    for (const Column<store::CostedLine>& c : line_columns) {
      if (!line_column_shown(c.key, lines.with_kind)) continue;
      const Json& record_lines = r["lines"];
      row.push_back(static_cast<std::size_t>(k) < record_lines.size()
                        ? cell(record_lines[static_cast<std::size_t>(k)][c.key])
                        : std::string());
    }
  return cli::csv_line(row);
}

// Every live record of one kind, in number order, handed to `out` a record
// at a time: the export is never held whole. The JSON is the array as
// nlohmann-json writes it with an indent of 2, each record written as an
// object at the array's depth.
template <class Row>
void write_records(const store::DataFiles& files, const store::ItemFile& file, const std::vector<Column<Row>>& columns,
                   LineLayout lines, const std::string& format, const ExportSink& out) {
  // Any format but "json" is written as CSV; add_export admits only csv and json.
  const bool json = format == "json";
  if (!json) out(csv_header(columns, lines));
  ExportCosting costing(files);
  bool first = true;
  // Walks the live numbers in order, so deleted slots are passed over.
  for (std::optional<long> n = file.first_live(); n; n = file.next_live_after(*n)) {
    const Row row(files, *n, costing);
    const Json j = record_json(row, columns, lines);
    if (!json) {
      out(csv_row(j, columns, lines));
      continue;
    }
    // Every line of a record gets two more spaces of indent, so the record sits inside the array.
    // The opening bracket comes with the first record, and each later record starts with a comma.
    std::string text = first ? "[\n  " : ",\n  ";
    for (char c : j.dump(2)) {
      text += c;
      if (c == '\n') text += "  ";  // a string's own line breaks are written \n: these are the layout's
    }
    out(text);
    first = false;
  }
  // With no records the output is "[]"; otherwise the array is closed after the last record, which
  // has no comma after it.
  if (json) out(first ? "[]\n" : "\n]\n");
}

}  // namespace

void write_export(const store::DataFiles& files, const std::string& what, const std::string& format,
                  const ExportSink& out) {
  // Inventory records have no lines, so no line columns are written.
  if (what == "inventory")
    return write_records(files, store::ingredients_of(files.inv), inventory_columns, {0, false}, format, out);
  if (what == "recipes")
    return write_records(files, store::recipes_of(files.rcp), recipe_columns, {store::Recipe::max_lines, false}, format,
                         out);
  // Any other value of what exports menu items, whose lines name their kind because they may name
  // recipes as well as ingredients.
  write_records(files, store::menu_items_of(files.menu), menu_columns, {store::MenuItem::max_lines, true}, format, out);
}

std::string export_text(const store::DataFiles& files, const std::string& what, const std::string& format) {
  std::string text;
  // Collects the streamed pieces into one string, for a writer that needs the whole text before it
  // writes.
  write_export(files, what, format, [&text](std::string_view piece) { text += piece; });
  return text;
}

void add_export(cli::Program& program, ExportOptions& o, const cli::CommandIo& io) {
  // o and io are captured by reference, so both must outlive the program's run of the command.
  CLI::App& cmd = program.add_command(
      "export",
      "Writes every live ingredient, recipe or menu item with its stored fields and derived figures, as CSV (one "
      "row per record, lines in numbered columns) or JSON.",
      [&o, &io] { return export_records(o, io); });
  cmd.add_option("what", o.what, "inventory, recipes or menu")
      ->required()
      ->check(CLI::IsMember({"inventory", "recipes", "menu"}));
  cmd.add_option("--format", o.format, "csv (the default) or json (null where a figure is not a number)")
      ->check(CLI::IsMember({"csv", "json"}));
  cmd.add_option("--output", o.output,
                 "Write to this file instead of standard output (a regular file or a new name, written beside and "
                 "renamed over it so a failed write leaves it as it was; never a symbolic link, a device, a FIFO or "
                 "a data file)");
  cli::add_data_option(cmd, o.data);
}

int export_records(const ExportOptions& o, const cli::CommandIo& io) {
  store::DataFiles files(io.drives);
  // The data must exist and is opened read-only; if it cannot be opened, the run ends with the
  // bad-input status before anything is written.
  if (std::optional<cli::Problem> p = cli::open_data(o.data, files, cli::DataFilesWanted::MustExist,
                                                     cli::DataFilesOf::MainProgram, cli::DataAccess::ReadOnly)) {
    cli::report(io.err, {*p});
    return cli::exit_bad_input;
  }
  // Without --output the export goes to standard output a record at a time, never held whole.
  if (!o.output) {
    write_export(files, o.what, o.format, [&io](std::string_view piece) {
      io.out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    return cli::exit_ok;
  }
  // The file is written whole beside the old one and renamed over it.
  const std::string text = export_text(files, o.what, o.format);
  // Only a regular file or a new name, and never a data file: the data
  // folder is the one this run reads.
  const store::HostPath data_folder = files.host_path("");
  if (std::optional<std::string> refused =
          store::output_refusal(*o.output, data_folder.error == 0 ? data_folder.path : std::string("."))) {
    io.err << *o.output << ": " << *refused << "; nothing was written\n";
    return cli::exit_bad_input;
  }
  // Any failure of the write is reported with its message and ends the run with the bad-input
  // status.
  store::Status written = store::write_whole_file(*o.output, text);
  if (!written.ok()) {
    io.err << written.message() << "\n";
    return cli::exit_bad_input;
  }
  return cli::exit_ok;
}

}  // namespace kostra::commands
