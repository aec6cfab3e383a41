// The sample restaurant written into a folder: every record must decode,
// name what exists and cost, as a newcomer's first look at the system
// depends on it; and a folder that holds a kitchen's data is never touched.
#include "kostra/commands/sample_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "store/cost_history.h"
#include "store/costing.h"
#include "store/dos_path.h"
#include "store/numbering.h"
#include "tests/support/data_folder.h"

namespace {

using kostra::commands::SampleOutcome;
using kostra::commands::write_sample_data;
using testing_support::DataFolder;

// The fixed date the sample is written with; the cost-history test compares other dates to it as
// strings, which orders them correctly only because all of them are "mm-dd-yyyy" dates within one
// year.
constexpr const char* today = "12-12-2026";

// Drops trailing spaces and NUL bytes, the padding of fixed-width record fields, so a field
// holding only padding comes out empty; for example "KG  \0" becomes "KG".
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// The data files of a written sample folder, opened as the programs open them.
class SampleFolderTest : public ::testing::Test {
 protected:
  // The sample is written before the data files are opened, so they hold its records; a failed
  // ASSERT here ends SetUp, and the test body does not run.
  void SetUp() override {
    const SampleOutcome outcome = write_sample_data(folder.path(), today);
    ASSERT_TRUE(outcome.ok()) << outcome.failed_file << " " << outcome.error;
    ASSERT_TRUE(files.open_data_files().ok());
  }
  // Walks record numbers from first_live through next_live_after until an empty result, calling
  // each on every live number, and returns how many it visited, so deleted records are neither
  // visited nor counted.
  template <class Each>
  static int for_each_live(const store::ItemFile& items, Each each) {
    int count = 0;
    for (auto n = items.first_live(); n; n = items.next_live_after(*n)) {
      ++count;
      each(*n);
    }
    return count;
  }

  // Members are built in declaration order: the folder first, then inside, which needs its path,
  // then files; they are destroyed in reverse, so the files are done with before inside is undone.
  DataFolder folder;
  testing_support::InDirectory inside{folder.path()};
  store::DataFiles files;
};

TEST_F(SampleFolderTest, EveryIngredientIsCompleteAndFiledInANamedDepartment) {
  const store::InventoryDepartments depts = files.inventory_departments();
  std::set<std::string> names;
  // All six department slots must be named; names keeps the padded form as stored, so it matches
  // inv.dept() without trimming.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_FALSE(trimmed(depts.name(k)).empty()) << "department " << k;
    names.insert(depts.name(k));
  }
  std::set<std::string> used;
  const int count = for_each_live(store::ingredients_of(files.inv), [&](long n) {
    const store::Ingredient inv = files.ingredient(n);
    SCOPED_TRACE(inv.name());
    EXPECT_GT(store::cost_per_use_unit(inv), 0.0f);
    EXPECT_TRUE(names.count(inv.dept()));
    used.insert(inv.dept());
    EXPECT_FALSE(trimmed(inv.purchase_unit()).empty());
    EXPECT_FALSE(trimmed(inv.pack_unit()).empty());
    EXPECT_FALSE(trimmed(inv.use_unit()).empty());
    // Ten characters is the length of a "mm-dd-yyyy" date.
    EXPECT_EQ(inv.cost_date().size(), 10u);
  });
  EXPECT_GE(count, 55);
  EXPECT_LE(count, 65);
  EXPECT_EQ(used.size(), 6u) << "every department holds ingredients";
  // end_of_data is one past the last record, so 60 live ingredients must give 61, which means
  // records 1 to 60 are all in use.
  EXPECT_EQ(store::ingredients_of(files.inv).end_of_data(), count + 1) << "no gaps, nothing deleted";
}

TEST_F(SampleFolderTest, EveryRecipeNamesLiveIngredientsAndCosts) {
  int longest = 0;
  const int count = for_each_live(store::recipes_of(files.rcp), [&](long n) {
    const store::Recipe r = files.recipe(n);
    SCOPED_TRACE(r.name());
    const int lines = store::recipe_line_count(r);
    longest = std::max(longest, lines);
    EXPECT_GE(lines, 2);
    for (int k = 1; k <= lines; ++k) {
      EXPECT_TRUE(store::ingredients_of(files.inv).is_live(r.line_item(k))) << "line " << k;
      EXPECT_GT(r.line_qty(k), 0.0f) << "line " << k;
    }
    // Slots after the last counted line, up to max_lines, must be empty, so recipe_line_count
    // cannot be hiding items.
    for (int k = lines + 1; k <= store::Recipe::max_lines; ++k) EXPECT_EQ(r.line_item(k), 0) << "line " << k;
    EXPECT_GT(store::recipe_cost_per_measure(r, files.inv), 0.0f);
  });
  EXPECT_GE(count, 10);
  EXPECT_LE(count, 15);
  EXPECT_GE(longest, 15) << "at least one recipe of 15 lines or more";
}

TEST_F(SampleFolderTest, MenuItemsCostAndTheirFoodCostSpreadsFromAboutTwentyToOverFortyPercent) {
  const store::MenuDepartments depts = files.menu_departments();
  std::set<std::string> dept_names;
  // Only named slots count; five of the six being named means one slot is blank.
  for (int k = 1; k <= 6; ++k)
    if (!trimmed(depts.name(k)).empty()) dept_names.insert(depts.name(k));
  EXPECT_EQ(dept_names.size(), 5u);

  // These start beyond any real percentage, so the first item sets both.
  float lowest = 100, highest = 0;
  int with_recipe = 0;
  const int count = for_each_live(store::menu_items_of(files.menu), [&](long n) {
    const store::MenuItem m = files.menu_item(n);
    SCOPED_TRACE(m.name());
    EXPECT_TRUE(dept_names.count(m.dept()));
    const store::MenuFigures figures = store::cost_menu_item(m, files);
    // An ASSERT inside the lambda returns only from the lambda: the rest of this item is skipped,
    // but the walk goes on to the next item.
    ASSERT_FALSE(figures.lines.empty());
    bool names_recipe = false;
    for (const store::CostedLine& line : figures.lines) {
      EXPECT_GT(line.cost_per_measure, 0.0f) << line.reference;
      if (line.kind == store::LineRefKind::Recipe) {
        names_recipe = true;
        // A recipe line stores the recipe number plus recipe_reference_offset; subtracting the
        // offset gives the recipe's record number.
        EXPECT_TRUE(store::recipes_of(files.rcp).is_live(line.reference - store::recipe_reference_offset));
      } else {
        EXPECT_EQ(line.kind, store::LineRefKind::Ingredient);
        EXPECT_TRUE(store::ingredients_of(files.inv).is_live(line.reference));
      }
    }
    // The bool adds 1 for an item that names a recipe and 0 otherwise.
    with_recipe += names_recipe;
    EXPECT_TRUE(store::price_accepted(m.price()));
    EXPECT_GT(m.desired_gp(), 0.0f);
    EXPECT_TRUE(store::desired_pct_entry_accepted(m.desired_gp_pct()));
    EXPECT_GT(m.desired_gp_pct(), 0.0f);
    // With lowest between 17 and 22 and highest between 40 and 50, the sample shows both cheap and
    // costly dishes.
    const float pct = store::food_cost_pct(figures.total_food_cost, m.price());
    lowest = std::min(lowest, pct);
    highest = std::max(highest, pct);
  });
  EXPECT_GE(count, 25);
  EXPECT_LE(count, 35);
  EXPECT_GE(with_recipe, 10);
  EXPECT_GE(lowest, 17.0f);
  EXPECT_LE(lowest, 22.0f);
  EXPECT_GT(highest, 40.0f);
  EXPECT_LT(highest, 50.0f);
}

// Mix lines as the sheet writes them: each names a live menu item under the
// item's own name, so the mix report flags none of them.
TEST_F(SampleFolderTest, MixFilesNameLiveMenuItemsAsTheSheetWritesThem) {
  for (const char* mix : {"WEEK1.MIX", "WEEK2.MIX"}) {
    SCOPED_TRACE(mix);
    // The record length is MixLine::length, so record_count counts whole mix lines.
    store::RecordFile f(store::MixLine::length);
    ASSERT_TRUE(f.open(folder.file(mix)).ok());
    ASSERT_GE(f.record_count(), 25);
    std::set<int> items;
    for (long n = 1; n <= f.record_count(); ++n) {
      const store::MixLine line = f.read_record<store::MixLine>(n);
      ASSERT_TRUE(store::menu_items_of(files.menu).is_live(line.menu_no())) << "line " << n;
      // A line must carry the item's current name, which is what keeps the mix report from
      // flagging it.
      EXPECT_EQ(line.menu_name(), files.menu_item(line.menu_no()).name()) << "line " << n;
      EXPECT_GT(line.qty(), 0.0f) << "line " << n;
      items.insert(line.menu_no());
    }
    // With menu records numbered without gaps, 30 items give end_of_data 31, so 30 distinct
    // numbers means every item appears.
    EXPECT_EQ(static_cast<long>(items.size()), store::menu_items_of(files.menu).end_of_data() - 1)
        << "every menu item sold";
  }
}

// The cost history reads back whole, names live ingredients, and ends, for
// each ingredient, at the cost and cost date its record holds now.
TEST_F(SampleFolderTest, CostHistoryIsReadableAndEndsAtTodaysCosts) {
  std::vector<store::CostChange> history;
  ASSERT_TRUE(store::read_cost_history(files, history).ok());
  ASSERT_GE(history.size(), 3u);
  // Each change takes 28 bytes, so the file holds the read changes and nothing more.
  EXPECT_EQ(folder.size_of("COSTHIST.DTA"), static_cast<long>(28 * history.size()));
  std::set<char> sources;
  std::map<int, store::CostChange> last;
  // Lower than any real date, so the first change always passes the ordering check.
  std::string previous_date = "00-00-0000";
  for (const store::CostChange& c : history) {
    SCOPED_TRACE(c.item_no());
    ASSERT_TRUE(store::ingredients_of(files.inv).is_live(c.item_no()));
    EXPECT_NE(c.old_cost(), c.new_cost());
    EXPECT_GT(c.old_cost(), 0.0f);
    sources.insert(c.source());
    // Bytes 21 to 27 of each 28-byte record must hold seven spaces.
    EXPECT_EQ(std::string(c.bytes.begin() + 21, c.bytes.end()), "       ");
    // Oldest first, every date within the last month ("mm-dd-yyyy" of one year).
    const std::string date = c.date();
    // String order of "mm-dd-yyyy" is month, then day, which is date order only within one year;
    // the bounds on the next two checks keep the dates within that.
    EXPECT_LE(previous_date, date);
    EXPECT_LT(date, today);
    EXPECT_GE(date, "11-12-2026");
    previous_date = date;
    // The history runs oldest first, so the last assignment leaves each item's newest change.
    last.insert_or_assign(c.item_no(), c);
  }
  // Both sources must appear, and no other source may.
  EXPECT_EQ(sources, (std::set<char>{'E', 'I'}));
  for (const auto& [item, change] : last) {
    const store::Ingredient inv = files.ingredient(item);
    SCOPED_TRACE(inv.name());
    EXPECT_EQ(inv.cost(), change.new_cost());
    EXPECT_EQ(inv.cost_date(), change.date());
  }
}

// days_before counts back across month, year and leap-day borders; for example, 30 days before
// 01-10-2027 is 12-11-2026. An invalid or blank date comes back unchanged.
TEST(SampleDates, CountBackAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* label;
    const char* date;
    int days;
    const char* expected;
  };
  const Case cases[] = {
      {"same month", "12-12-2026", 7, "12-05-2026"},
      {"into last month", "12-03-2026", 7, "11-26-2026"},
      {"into last year", "01-10-2027", 30, "12-11-2026"},
      {"over a leap day", "03-01-2028", 1, "02-29-2028"},
      {"no days", "06-15-2026", 0, "06-15-2026"},
      {"not a date", "13-45-2026", 7, "13-45-2026"},
      {"blank", "", 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(kostra::commands::days_before(c.date, c.days), c.expected);
  }
}

// A folder that holds any data file is left exactly as it was.
TEST(SampleRefusal, AFolderThatHoldsDataFilesIsNotTouched) {
  struct Case {
    const char* label;
    const char* name;
  };
  const Case cases[] = {
      {"ingredients", "INV.DTA"}, {"menu departments", "DEPART.DTA"}, {"cost history", "COSTHIST.DTA"},
      {"a mix file", "JUNE.MIX"}, {"lower-case name", "recipe2.dta"}, {"lower-case mix", "week1.mix"},
  };
  // Each case gets a fresh folder, so only the one planted file is present.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DataFolder folder;
    folder.write_bytes(c.name, {1, 2, 3});
    const SampleOutcome outcome = write_sample_data(folder.path(), today);
    EXPECT_EQ(outcome.result, SampleOutcome::Result::FolderHoldsData);
    // The refusal lists exactly the file it found, under the name it was found by, lower case
    // included.
    EXPECT_EQ(outcome.data_files, std::vector<std::string>{c.name});
    for (const char* other : {"INV.DTA", "MENU2.DTA", "WEEK1.MIX", "COSTHIST.DTA"}) {
      // Of these names, only the planted file may exist, compared through store::dos_upper;
      // nothing else is written.
      EXPECT_TRUE(store::dos_upper(c.name) == other || !folder.exists(other)) << other;
    }
    EXPECT_EQ(folder.bytes_of(c.name), (std::vector<unsigned char>{1, 2, 3}));
  }
}

// Empty data files, as a first start leaves them, and files that are not data files do not make a
// folder count as holding data.
TEST(SampleRefusal, EmptyFilesOfAFreshFolderAndOtherFilesDoNotCount) {
  DataFolder folder;
  for (const char* name : {"INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA"})
    folder.write_bytes(name, {});
  folder.write_bytes("LOCDTA.CFG", std::vector<unsigned char>(76, ' '));
  folder.write_bytes("PRINTER.TXT", {'x'});
  EXPECT_TRUE(write_sample_data(folder.path(), today).ok());
  EXPECT_GT(folder.size_of("INV.DTA"), 0);
  // The configuration file keeps its 76 bytes: writing the sample leaves it alone.
  EXPECT_EQ(folder.size_of("LOCDTA.CFG"), 76);
}

// A missing folder gives FolderUnreadable with ENOENT, and write_sample_data does not create it.
TEST(SampleRefusal, AMissingFolderIsReportedAndNotCreated) {
  DataFolder parent;
  const std::string missing = parent.file("NOWHERE");
  const SampleOutcome outcome = write_sample_data(missing, today);
  EXPECT_EQ(outcome.result, SampleOutcome::Result::FolderUnreadable);
  EXPECT_EQ(outcome.error, ENOENT);
  EXPECT_FALSE(parent.exists("NOWHERE"));
}

// A write that fails half way leaves no half-written restaurant behind.
TEST(SampleRefusal, AFailedWriteRemovesWhatWasWritten) {
  DataFolder folder;
  // A mix file name that leads nowhere: the folder looks empty, the last
  // files cannot be created.
  ASSERT_EQ(::symlink((folder.path() + "/missing/WEEK2.MIX").c_str(), folder.file("WEEK2.MIX").c_str()), 0);
  const SampleOutcome outcome = write_sample_data(folder.path(), today);
  EXPECT_EQ(outcome.result, SampleOutcome::Result::WriteFailed);
  // failed_file names the path as written in the folder, not the link's target.
  EXPECT_EQ(outcome.failed_file, folder.file("WEEK2.MIX"));
  // Every file written before the failure is gone, WEEK1.MIX included.
  for (const char* name : {"INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA", "WEEK1.MIX"})
    EXPECT_FALSE(folder.exists(name)) << name;
}

}  // namespace
