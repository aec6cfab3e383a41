/*
 * Writes the built-in sample restaurant as record files into a folder, for the sample-data
 * command. write_sample_data first turns down a folder it cannot read or one that already holds
 * data files; write_records then fills the files in dependency order: departments, ingredients,
 * recipes, menu items, mix files and cost history, each later file naming numbers given out
 * earlier. SampleFolder opens each file on first use, ignores every write after the first failure
 * and, at finish, deletes the files it created when anything failed. Dates are month-day-year text
 * counted back from today.
 */
#include "kostra/commands/sample_data.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

#include "kostra/commands/sample_restaurant.h"
#include "store/cost_history.h"
#include "store/data_folder.h"
#include "store/mix_files.h"
#include "store/numbering.h"
#include "store/record_file.h"
#include "store/records.h"

namespace kostra::commands {
namespace {

// Cost and price dates of records that no price change has touched since.
constexpr int days_since_stock_take = 30;

// The files of one sample folder, each opened when first written. Remembers
// the first failure and what it created, so that a failed run leaves nothing.
class SampleFolder {
 public:
  explicit SampleFolder(std::string folder) : folder_(std::move(folder)) {}

  // Opens a file at most once and keeps it in files_, so the returned pointer lives as long as the
  // folder. A failed open is recorded and the unopened file is still returned, so callers check
  // failed() before using it.
  store::RecordFile* file(const std::string& name, std::size_t length) {
    auto& slot = files_[name];
    if (!slot) {
      slot = std::make_unique<store::RecordFile>(length);
      const std::string path = folder_ + "/" + name;
      // Only paths that opened go on the list that finish deletes from.
      if (const store::Status opened = slot->open(path); !opened.ok())
        fail(opened);
      else
        created_.push_back(path);
    }
    return slot.get();
  }

  // After any failure each later write does nothing, so the caller's loops can run on without
  // adding data; the second check catches a failure in opening this very file.
  template <class Record>
  void write(const std::string& name, long n, const Record& record) {
    if (!outcome_.ok()) return;
    store::RecordFile* f = file(name, Record::length);
    if (!outcome_.ok()) return;
    if (const store::Status written = f->write_record(n, record); !written.ok()) fail(written);
  }

  // Closes every file; after a failure, removes what this run created.
  SampleOutcome finish() {
    // A failed close counts like a failed write, so it too causes the run's files to be removed.
    for (auto& [name, f] : files_)
      if (const store::Status closed = f->close(); !closed.ok()) fail(closed);
    // Deletion errors are ignored; the outcome already reports the first failure.
    if (!outcome_.ok())
      for (const std::string& path : created_) (void)store::delete_file(path);
    return outcome_;
  }

  bool failed() const { return !outcome_.ok(); }

 private:
  // Keeps the first failure's file and error and ignores any later one.
  void fail(const store::Status& failure) {
    if (!outcome_.ok()) return;
    outcome_.result = SampleOutcome::Result::WriteFailed;
    outcome_.failed_file = failure.file();
    outcome_.error = failure.error();
  }

  std::string folder_;
  // Keyed by file name so that each file is opened once however many records go to it; finish
  // closes them in name order.
  std::map<std::string, std::unique_ptr<store::RecordFile>> files_;
  std::vector<std::string> created_;
  SampleOutcome outcome_;
};

// Looks up the number a named record was given earlier in the run. A name the sample does not
// define is an error in the sample data itself, so it throws logic_error instead of being reported
// as bad input.
template <class Map>
int number_of(const Map& numbers, const std::string& name) {
  auto it = numbers.find(name);
  if (it == numbers.end()) throw std::logic_error("sample restaurant names an unknown record: " + name);
  return it->second;
}

// Order matters: recipe lines need ingredient numbers, menu lines need ingredient numbers or
// recipe references, and mix lines need menu numbers, so each map is filled before a later loop
// reads it.
void write_records(SampleFolder& out, const SampleRestaurant& sample, std::string_view today) {
  const std::string stock_take = days_before(today, days_since_stock_take);

  store::InventoryDepartments idept;
  store::MenuDepartments mdept;
  // Both department files hold six names in the single record numbered 1; the sample's lists are
  // indexed from 0 and must hold at least six names each.
  for (int k = 1; k <= 6; ++k) {
    idept.set_name(k, sample.inventory_departments[static_cast<std::size_t>(k - 1)]);
    mdept.set_name(k, sample.menu_departments[static_cast<std::size_t>(k - 1)]);
  }
  out.write("IDEPT.DTA", 1, idept);
  out.write("DEPART.DTA", 1, mdept);

  // An ingredient's cost date is the day of its last price change.
  std::map<std::string, std::string> cost_dates;
  // When one ingredient has several changes the last one listed wins, as later entries overwrite
  // the map.
  for (const SampleCostChange& change : sample.cost_changes)
    cost_dates[change.ingredient] = days_before(today, change.days_ago);

  std::map<std::string, int> ingredient_numbers;
  store::RecordFile* inv = out.file("INV.DTA", store::Ingredient::length);
  for (const SampleIngredient& s : sample.ingredients) {
    // Checked before first_free because inv may be a file that never opened.
    if (out.failed()) return;
    // The first free slot is asked for afresh for each ingredient, so numbers follow the sample's
    // order; the number is also stored inside the record.
    const long n = store::ingredients_of(*inv).first_free();
    store::Ingredient r;
    r.set_item_no(static_cast<std::int16_t>(n));
    r.set_name(s.name);
    r.set_dept(s.dept);
    r.set_purchase_unit(s.purchase_unit);
    r.set_pack_count(s.pack_count);
    r.set_pack_unit(s.pack_unit);
    r.set_cost(s.cost);
    r.set_use_unit(s.use_unit);
    r.set_yield(s.yield);
    auto dated = cost_dates.find(s.name);
    r.set_cost_date(dated != cost_dates.end() ? dated->second : stock_take);
    out.write("INV.DTA", n, r);
    ingredient_numbers[s.name] = static_cast<int>(n);
  }

  std::map<std::string, int> recipe_references;
  store::RecordFile* rcp = out.file("RECIPE2.DTA", store::Recipe::length);
  for (const SampleRecipe& s : sample.recipes) {
    if (out.failed()) return;
    const long n = store::recipes_of(*rcp).first_free();
    store::Recipe r;
    // A recipe's reference is its slot plus recipe_reference_offset; the same value is stored as
    // its number and later written into menu lines.
    r.set_number(static_cast<std::int16_t>(n + store::recipe_reference_offset));
    r.set_name(s.name);
    // Recipe lines are numbered from 1 in the order the sample lists them.
    int k = 0;
    for (const SampleRecipeLine& line : s.lines) {
      ++k;
      r.set_line_item(k, static_cast<std::int16_t>(number_of(ingredient_numbers, line.ingredient)));
      r.set_line_qty(k, line.qty);
    }
    r.set_use_unit(s.use_unit);
    r.set_yield(s.yield);
    out.write("RECIPE2.DTA", n, r);
    recipe_references[s.name] = static_cast<int>(n) + store::recipe_reference_offset;
  }

  std::map<std::string, int> menu_numbers;
  store::RecordFile* menu = out.file("MENU2.DTA", store::MenuItem::length);
  for (const SampleMenuItem& s : sample.menu_items) {
    if (out.failed()) return;
    const long n = store::menu_items_of(*menu).first_free();
    store::MenuItem r;
    r.set_number(static_cast<std::int16_t>(n));
    r.set_name(s.name);
    int i = 0;
    for (const SampleMenuLine& line : s.lines) {
      ++i;
      // A menu line names a recipe or an ingredient: recipes resolve to their offset reference,
      // ingredients to their plain number.
      const int reference = line.kind == SampleMenuLine::Kind::Recipe ? number_of(recipe_references, line.name)
                                                                      : number_of(ingredient_numbers, line.name);
      r.set_line_item(i, static_cast<std::int16_t>(reference));
      r.set_line_qty(i, line.qty);
    }
    r.set_price(s.price);
    r.set_desired_gp(s.desired_gp);
    r.set_desired_gp_pct(s.desired_gp_pct);
    r.set_dept(s.dept);
    // Every menu item gets the stock-take day as its price date.
    r.set_price_date(stock_take);
    out.write("MENU2.DTA", n, r);
    menu_numbers[s.name] = static_cast<int>(n);
  }

  // Mix lines as the sheet writes them: quantity, menu item number and the
  // item's name as it stands in its record.
  for (const SampleMix& mix : sample.mixes) {
    // Each mix file numbers its lines from 1 afresh; its file name is the mix name plus ".MIX",
    // e.g. WEEK1.MIX.
    long n = 0;
    for (const SampleMixLine& s : mix.lines) {
      store::MixLine line;
      line.set_qty(s.qty);
      line.set_menu_no(static_cast<std::int16_t>(number_of(menu_numbers, s.menu_item)));
      // The name written is the same sample string that set_name got for that menu item.
      line.set_menu_name(s.menu_item);
      out.write(mix.name + ".MIX", ++n, line);
    }
  }

  // Cost-history records are numbered from 1 in listed order, each dated days_ago before today,
  // matching the ingredient cost dates set above.
  long n = 0;
  for (const SampleCostChange& change : sample.cost_changes)
    out.write(
        store::cost_history_file_name, ++n,
        store::make_cost_change(number_of(ingredient_numbers, change.ingredient), days_before(today, change.days_ago),
                                change.old_cost, change.new_cost, change.source));
}

// Comma-separated; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

// The callback captures o and io by reference, so both must outlive the program's run of the
// command.
void add_sample_data(cli::Program& program, SampleDataOptions& o, const cli::CommandIo& io) {
  CLI::App& cmd = program.add_command(
      "sample-data",
      "Writes a sample restaurant to try the system on into DIR, an existing folder that holds no data files: "
      "ingredients, batch recipes, menu items, two weeks of sales (mix files WEEK1 and WEEK2) and a few cost "
      "changes. A folder that holds data files is left as it is.",
      [&o, &io] { return sample_data(o, io); });
  cmd.add_option("dir", o.folder, "The folder to write into (start the programs there to use it)")->required();
}

// Each failure writes one report to err and returns exit_bad_input; the success summary takes its
// counts from sample_restaurant() and not from the written files.
int sample_data(const SampleDataOptions& o, const cli::CommandIo& io) {
  const SampleOutcome outcome = write_sample_data(o.folder, io.clock.today());
  switch (outcome.result) {
    case SampleOutcome::Result::Written:
      break;
    case SampleOutcome::Result::FolderUnreadable:
      cli::report(io.err, {{o.folder, 0, std::string("cannot open the folder: ") + std::strerror(outcome.error)}});
      return cli::exit_bad_input;
    case SampleOutcome::Result::FolderHoldsData:
      cli::report(io.err,
                  {{o.folder, 0, "already holds data files (" + joined(outcome.data_files) + "); nothing written"}});
      return cli::exit_bad_input;
    case SampleOutcome::Result::WriteFailed:
      cli::report(io.err, {{outcome.failed_file, 0,
                            std::string("cannot be written: ") + std::strerror(outcome.error) + "; nothing written"}});
      return cli::exit_bad_input;
  }
  const SampleRestaurant& sample = sample_restaurant();
  std::vector<std::string> mixes;
  for (const SampleMix& mix : sample.mixes) mixes.push_back(mix.name);
  io.out << "Sample restaurant written to " << o.folder << ": " << sample.ingredients.size() << " ingredients, "
         << sample.recipes.size() << " batch recipes, " << sample.menu_items.size() << " menu items, mix files "
         << joined(mixes) << ", " << sample.cost_changes.size() << " cost changes.\n";
  return cli::exit_ok;
}

// Accepts only ten-character month-day-year text and counts back through the civil calendar with
// sys_days, so crossing a month or year end comes out right; text that does not parse or is not a
// real date comes back unchanged.
std::string days_before(std::string_view date, int days) {
  using namespace std::chrono;
  unsigned m = 0, d = 0;
  int y = 0;
  if (date.size() != 10 || std::sscanf(std::string(date).c_str(), "%2u-%2u-%4d", &m, &d, &y) != 3)
    return std::string(date);
  const year_month_day given{year{y}, month{m}, day{d}};
  if (!given.ok()) return std::string(date);
  const year_month_day back{sys_days{given} - std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(back.month()),
                static_cast<unsigned>(back.day()), static_cast<int>(back.year()));
  return text;
}

// The folder check comes first, so a folder holding any data file is never written to; an
// unreadable folder reports the error number from listing it.
SampleOutcome write_sample_data(const std::string& folder, std::string_view today) {
  SampleOutcome outcome;
  const store::FolderContents contents = store::data_files_in(folder);
  if (contents.error != 0) {
    outcome.result = SampleOutcome::Result::FolderUnreadable;
    outcome.error = contents.error;
    return outcome;
  }
  if (!contents.data_files.empty()) {
    outcome.result = SampleOutcome::Result::FolderHoldsData;
    outcome.data_files = contents.data_files;
    return outcome;
  }
  SampleFolder out(folder);
  write_records(out, sample_restaurant(), today);
  return out.finish();
}

}  // namespace kostra::commands
