// Every save of the main program under failing writes: each record write the
// save makes is failed in turn (EIO, ENOSPC, a short write), and the run must
// show the failure, must not show as saved anything the files do not hold,
// and must go on working.
//
// Adding a save: append one row to saves() below.
//   name      test name (letters, digits and underscores)
//   prepare   builds the data folder before the run (may be empty)
//   keys      the whole key script from start-up, title key included, that
//             reaches the save and makes it; after a failure the program
//             waits on its notice, so no keys beyond the save belong here
//   agrees    "" when what the program now shows or works with as saved is
//             what the files hold, else what differs (the screen and
//             run.state() against run.folder())
//   then      keys typed after the notice (the first one dismisses it)
//   goes_on   true when the program answers those keys as it should
//   writes    the record writes the script makes (1 unless stated)
// The harness fails each of those writes in turn with each kind of fault.
// The counts are part of the table, so the cases are known without running
// anything; one test checks each count against a run without faults.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "console/picture.h"
#include "kostra/core/notices.h"
#include "store/cost_history.h"
#include "store/saving.h"
#include "store/record_bytes.h"
#include "tests/support/fault_env.h"
#include "tests/support/kostra_run.h"

namespace {

using testing_support::Fault;
using testing_support::FaultCounter;

using testing_support::KostraRun;

struct SaveCase {
  std::string name;
  std::function<void(KostraRun&)> prepare;
  std::string keys;
  std::function<std::string(KostraRun&)> agrees;
  std::string then;
  std::function<bool(KostraRun&)> goes_on;
  int writes = 1;
};

struct FaultCase {
  SaveCase save;
  int write_index;  // which write of the script fails, from 0
  Fault fault;
};

// The texts the program answers a failed write with.
bool shows_write_failure(const console::ScreenModel& model) {
  for (int r = 1; r <= console::screen_rows; ++r) {
    std::string row = model.row_text(r);
    if (row.find("DISK WRITE FAILED") != std::string::npos ||
        row.find("The data drive\\path could not be saved.") != std::string::npos ||
        row.find("THE COST HISTORY WAS NOT WRITTEN") != std::string::npos)
      return true;
  }
  return false;
}

std::string stored_data_path(KostraRun& run) {
  return store::data_path_of(run.folder().get<store::ConfigRecord>("LOCDTA.CFG", 1));
}

// The data path the program works with must be the one LOCDTA.CFG holds: the
// next start reads it from there.
std::string data_path_agrees(KostraRun& run) {
  std::string in_use = run.state().files.data_path(), stored = stored_data_path(run);
  if (in_use == stored) return "";
  return "the program works at \"" + in_use + "\" but LOCDTA.CFG holds \"" + stored + "\"";
}

bool main_menu_answers(KostraRun& run) { return run.shows(23, 25, "PRESS I, B, M, P, S, D, OR Q, PLEASE      ", 15); }

void make_data_folder(KostraRun& run) { std::filesystem::create_directory(run.folder().file("DATA")); }

void store_old_path(KostraRun& run) {
  make_data_folder(run);
  store::ConfigRecord cfg;
  cfg.set_data_path("C:");
  run.folder().put("LOCDTA.CFG", 1, cfg);
}

// ---- Ingredients ------------------------------------------------------------

bool ingredient_live(KostraRun& run, int n) { return run.folder().get<store::Ingredient>("INV.DTA", n).item_no() == n; }

// The browser (not the editor or the new-ingredient form) has ingredient n on
// screen: what it shows is taken as saved.
bool ingredient_browser_shows(KostraRun& run, int n) {
  return run.shows(2, 31, "INVENTORY ITEM NUMBER: " + console::format_int(n)) &&
         run.shows(17, 19, "--------------------- SELECT ---------------------");
}

// A new record is shown by the browser exactly when the file holds it; an
// existing one may be live and off screen (in its editor, say), but where the
// browser shows it, it shows what the file holds.
std::string ingredient_agrees(KostraRun& run, int n, bool new_record) {
  bool live = ingredient_live(run, n), shown = ingredient_browser_shows(run, n);
  if (shown ? !live : live && new_record)
    return "ingredient " + std::to_string(n) + (live ? " is live in INV.DTA but not shown" : " is shown but not live");
  if (!shown) return "";
  store::Ingredient held = run.folder().get<store::Ingredient>("INV.DTA", n);
  std::string shown_name = store::trim(run.text_at(4, 33, 20));
  std::string shown_cost = store::trim(run.text_at(10, 32, 10));
  std::string held_cost = store::trim(console::format_using(run.state().kept.pics.pic_cost, held.cost()));
  if (shown_name != store::trim(held.name()) || shown_cost != held_cost)
    return "the browser shows " + shown_name + " at " + shown_cost + ", INV.DTA holds " + store::trim(held.name()) +
           " at " + held_cost;
  return "";
}

void put_ingredients(KostraRun& run, std::initializer_list<int> numbers) {
  for (int n : numbers)
    run.folder().put("INV.DTA", n, testing_support::make_ingredient(n, "ITEM " + std::to_string(n), 24, 6, 24));
}

// Name, department 1, CASE, 6 packs, CAN, cost 24, CUP, yield 24.
const std::string flour_form =
    "FLOUR\n"
    "1"
    "1"
    "6\n"
    "3"
    "24\n"
    "2"
    "24\n";

// The department choice of the new-ingredient form, where it is on screen,
// names what IDEPT.DTA holds.
std::string inventory_departments_agree(KostraRun& run) {
  if (!run.shows(7, 46, "1 -- ")) return "";
  store::InventoryDepartments held = run.folder().get<store::InventoryDepartments>("IDEPT.DTA", 1);
  for (int k = 1; k <= 6; ++k) {
    std::string shown = run.text_at(6 + k, 46, 13), wanted = std::to_string(k) + " -- " + held.name(k);
    if (shown != wanted)
      return "department " + std::to_string(k) + " shown as \"" + shown + "\", held \"" + wanted + "\"";
  }
  return "";
}

// ---- Recipes ----------------------------------------------------------------

bool recipe_live(KostraRun& run, int n) {
  return run.folder().get<store::Recipe>("RECIPE2.DTA", n).number() == n + 1000;
}

// Page 1 of the recipe browser (the forms head their pages differently).
bool recipe_browser_shows(KostraRun& run, int n) {
  return run.shows(1, 9, "RECIPE NUMBER: " + std::to_string(n) + " ") && run.shows(1, 32, "NAME: ");
}

std::string recipe_agrees(KostraRun& run, int n, bool new_record) {
  bool live = recipe_live(run, n), shown = recipe_browser_shows(run, n);
  if (shown ? !live : live && new_record)
    return "recipe " + std::to_string(n) + (live ? " is live in RECIPE2.DTA but not shown" : " is shown but not live");
  if (!shown) return "";
  std::string shown_name = run.text_at(1, 38, 25), held = run.folder().get<store::Recipe>("RECIPE2.DTA", n).name();
  if (shown_name != held) return "the browser shows \"" + shown_name + "\", RECIPE2.DTA holds \"" + held + "\"";
  return "";
}

void put_recipe_inventory(KostraRun& run) {
  run.folder().put("INV.DTA", 1, testing_support::make_ingredient(1, "CHILI POWDER", 24.0f, 6.0f, 24.0f, "TSP"));
  run.folder().put("INV.DTA", 2, testing_support::make_ingredient(2, "TOMATO SAUCE", 10.0f, 1.0f, 40.0f, "CUP"));
}

void put_recipes(KostraRun& run, std::initializer_list<int> numbers) {
  put_recipe_inventory(run);
  for (int n : numbers)
    run.folder().put(
        "RECIPE2.DTA", n,
        testing_support::make_recipe(n, n == 1 ? "CHILI" : "SOUP", {{1, 12.0f}, {2, 2.0f}}, "PORTION", 10.0f));
}

// ---- Menu items -------------------------------------------------------------

bool menu_item_live(KostraRun& run, int n) { return run.folder().get<store::MenuItem>("MENU2.DTA", n).number() == n; }

bool menu_item_on_screen(KostraRun& run, int n) {
  return run.shows(1, 5, "MENU ITEM NUMBER:  " + std::to_string(n) + " ") && run.shows(1, 32, "NAME: ");
}

// The browser's select menu under the item: the entry and the editor have
// menus of their own there.
bool menu_browser_shows(KostraRun& run, int n) {
  return menu_item_on_screen(run, n) && run.shows(20, 39, "----------------- SELECT -----------------");
}

std::string menu_item_agrees(KostraRun& run, int n, bool shown, bool new_record) {
  bool live = menu_item_live(run, n);
  if (shown ? !live : live && new_record)
    return "menu item " + std::to_string(n) + (live ? " is live in MENU2.DTA but not shown" : " is shown but not live");
  if (!shown) return "";
  std::string shown_name = run.text_at(1, 38, 25), held = run.folder().get<store::MenuItem>("MENU2.DTA", n).name();
  if (shown_name != held) return "the item shows \"" + shown_name + "\", MENU2.DTA holds \"" + held + "\"";
  return "";
}

void put_menu_inventory(KostraRun& run) {
  run.folder().put("INV.DTA", 1,
                   testing_support::make_ingredient(1, "GROUND BEEF PATTY", 0.75f, 1, 1, "PORTION", "MEAT"));
  run.folder().put("INV.DTA", 2,
                   testing_support::make_ingredient(2, "FRENCH FRIES", 5.0f, 1, 16, "WT. OZ.", "PRODUCE"));
  store::MenuDepartments d;
  d.set_name(1, "ENTREES");
  d.set_name(2, "DESSERTS");
  run.folder().put("DEPART.DTA", 1, d);
}

void put_menu_items(KostraRun& run, std::initializer_list<int> numbers) {
  put_menu_inventory(run);
  for (int n : numbers)
    run.folder().put("MENU2.DTA", n,
                     testing_support::make_menu_item(n, n == 1 ? "HAMBURGER PLATE" : "ITEM " + std::to_string(n),
                                                     {{1, 1.0f}, {2, 2.0f}}, 4.25f, 2.5f, 70.0f, "ENTREES"));
}

// The new item of the menu entry tests: beef on line 1, fries on line 2,
// then the price and the desired figures.
const std::string hamburger_entry =
    "HAMBURGER PLATE\n1<Up><Down>+1\n<Up>+2\nD"
    "4.25\n2.5\n70\n";

// Department names on screen, in the entry's choice (rows 6 to 8, "k -- ")
// or the editor's (rows 21 to 23, "k - "), are the names DEPART.DTA holds.
std::string menu_departments_agree(KostraRun& run) {
  store::MenuDepartments held = run.folder().get<store::MenuDepartments>("DEPART.DTA", 1);
  struct Layout {
    int first_row, left, right;
    std::string dash;
  };
  for (const Layout& l : {Layout{6, 24, 41, " -- "}, Layout{21, 39, 55, " - "}}) {
    if (!run.shows(l.first_row, l.left, "1" + l.dash)) continue;
    for (int k = 1; k <= 6; ++k) {
      int row = l.first_row + (k - 1) % 3, col = k <= 3 ? l.left : l.right;
      std::string wanted = std::to_string(k) + l.dash + held.name(k);
      std::string shown = run.text_at(row, col, static_cast<int>(wanted.size()));
      if (shown != wanted) return "department shown as \"" + shown + "\", held \"" + wanted + "\"";
    }
  }
  return "";
}

std::vector<SaveCase> saves() {
  return {
      {"DataPathFromMainMenu", make_data_folder, " DCC:\\DATA\\\r", data_path_agrees, " x", main_menu_answers},
      {"DataPathOverAnOldOne", store_old_path, " DCC:\\DATA\\\r", data_path_agrees, " x", main_menu_answers},
      // The files cannot be opened at start; after the failure the screen
      // comes back, and a path that opens leads on to the main menu.
      {"DataPathOnOpenFailure",
       [](KostraRun& run) {
         make_data_folder(run);
         store::ConfigRecord cfg;
         cfg.set_data_path("C:\\NOWHERE\\");
         run.folder().put("LOCDTA.CFG", 1, cfg);
       },
       "C:\\DATA\\\r", data_path_agrees, " C:\\DATA\\\r x",
       [](KostraRun& run) { return main_menu_answers(run) && stored_data_path(run) == "C:\\DATA\\"; }},
      // ---- Ingredients: a failed save leaves the form up to save again.
      {"NewIngredientOnAnEmptyInventory", nullptr, " I" + flour_form + "S",
       [](KostraRun& run) { return ingredient_agrees(run, 1, true); }, " S",
       [](KostraRun& run) { return ingredient_browser_shows(run, 1) && ingredient_live(run, 1); }},
      {"NewIngredientFromTheBrowser",
       [](KostraRun& run) {
         put_ingredients(run, {1, 2});
       },
       " IN" + flour_form + "S", [](KostraRun& run) { return ingredient_agrees(run, 3, true); }, " C",
       [](KostraRun& run) { return ingredient_browser_shows(run, 1) && !ingredient_live(run, 3); }},
      // The cost changed to 30: the record, then its cost history entry. When
      // the record fails, abandon shows the file's 24; when the history
      // fails, the record stands and the browser shows it.
      {"IngredientEdit",
       [](KostraRun& run) {
         put_ingredients(run, {1, 2});
       },
       " IE630\nS", [](KostraRun& run) { return ingredient_agrees(run, 1, false); }, " A",
       [](KostraRun& run) {
         return ingredient_browser_shows(run, 1) && ingredient_agrees(run, 1, false).empty() &&
                (run.shows(10, 34, "$24.00") || run.shows(10, 34, "$30.00"));
       },
       2},
      {"IngredientDelete",
       [](KostraRun& run) {
         put_ingredients(run, {1, 2});
       },
       " IDY", [](KostraRun& run) { return ingredient_agrees(run, 1, true); }, " <Up><Down>",
       [](KostraRun& run) { return ingredient_browser_shows(run, 1) && ingredient_live(run, 1); }},
      {"InventoryDepartmentSetUp",
       [](KostraRun& run) {
         store::InventoryDepartments d;
         for (int k = 1; k <= 6; ++k) d.set_name(k, k == 2 ? "PRODUCE" : "");
         run.folder().put("IDEPT.DTA", 1, d);
       },
       " IX\nS2\nDAIRY\n", inventory_departments_agree, " ",
       [](KostraRun& run) {
         return run.shows(14, 46, "S -- SET-UP DEPARTMENT NAMES") && run.shows(8, 46, "2 -- PRODUCE ");
       }},
      // ---- Recipes
      {"NewRecipe", put_recipe_inventory, " BCHILI\nF1\n+12\nF2\n+2\nD410\nS",
       [](KostraRun& run) { return recipe_agrees(run, 1, true); }, " S",
       [](KostraRun& run) { return recipe_browser_shows(run, 1) && recipe_live(run, 1); }},
      // The lines and the first two summary answers kept, the name changed.
      {"RecipeEdit", [](KostraRun& run) { put_recipes(run, {1}); },
       " BE"
       "NNN"
       "N"
       "NN"
       "YSTEW\n"
       "S",
       [](KostraRun& run) { return recipe_agrees(run, 1, false); }, " A",
       [](KostraRun& run) { return recipe_browser_shows(run, 1) && run.shows(1, 38, "CHILI "); }},
      {"RecipeDelete",
       [](KostraRun& run) {
         put_recipes(run, {1, 2});
       },
       " BDY", [](KostraRun& run) { return recipe_agrees(run, 1, true); }, " <Up><Down>",
       [](KostraRun& run) { return recipe_browser_shows(run, 1) && recipe_live(run, 1); }},
      // ---- Menu items
      {"NewMenuItem", put_menu_inventory, " M" + hamburger_entry + "S",
       [](KostraRun& run) { return menu_item_agrees(run, 1, menu_browser_shows(run, 1), true); }, " S",
       [](KostraRun& run) { return menu_browser_shows(run, 1) && menu_item_live(run, 1); }},
      {"MenuItemEdit", [](KostraRun& run) { put_menu_items(run, {1}); }, " MENCHEESEBURGER PLATE\nS",
       [](KostraRun& run) { return menu_item_agrees(run, 1, menu_browser_shows(run, 1), false); }, " A",
       [](KostraRun& run) { return menu_browser_shows(run, 1) && run.shows(1, 38, "HAMBURGER PLATE "); }},
      // The delete question stands where the select menu was: the item on
      // screen is the one asked about. Deletes step away and back, so a
      // record wrongly taken as deleted would not come back.
      {"MenuItemDelete",
       [](KostraRun& run) {
         put_menu_items(run, {1, 2});
       },
       " MDY", [](KostraRun& run) { return menu_item_agrees(run, 1, menu_item_on_screen(run, 1), true); },
       " <Up><Down>", [](KostraRun& run) { return menu_browser_shows(run, 1) && menu_item_live(run, 1); }},
      {"MenuDepartmentSetUpInTheEntry", put_menu_inventory, " MNEW ITEM\nS2\nPASTRY SHOPS\n", menu_departments_agree,
       " ",
       [](KostraRun& run) {
         return run.shows(10, 26, "S -- SET-UP DEPARTMENT NAMES") && run.shows(7, 24, "2 -- DESSERTS");
       }},
      {"MenuDepartmentSetUpInTheEditor", [](KostraRun& run) { put_menu_items(run, {1}); }, " MEDS2\nBAR\n",
       menu_departments_agree, " ",
       [](KostraRun& run) { return run.shows(24, 39, "R - RETURN") && run.shows(22, 39, "2 - DESSERTS"); }},
  };
}

int writes_made(const SaveCase& save) {
  KostraRun run;
  if (save.prepare) save.prepare(run);
  auto counter = std::make_shared<FaultCounter>();
  testing_support::fail_writes(run.state().files, testing_support::hook_for(counter));
  run.run_keys(save.keys);
  return counter->count;
}

TEST(WriteFaultTable, EachScriptMakesTheWritesItsRowStates) {
  for (const SaveCase& save : saves()) {
    SCOPED_TRACE(save.name);
    EXPECT_EQ(writes_made(save), save.writes);
  }
}

std::vector<FaultCase> all_fault_cases() {
  std::vector<FaultCase> cases;
  for (const SaveCase& save : saves())
    for (int i = 0; i < save.writes; ++i)
      for (Fault f : {Fault::Eio, Fault::NoSpace, Fault::ShortWrite}) cases.push_back({save, i, f});
  return cases;
}

void PrintTo(const FaultCase& c, std::ostream* out) {
  static const char* kinds[] = {"EIO", "ENOSPC", "short write"};
  *out << c.save.name << ", write " << c.write_index << " fails with " << kinds[static_cast<int>(c.fault)];
}

class WriteFault : public testing::TestWithParam<FaultCase> {};

TEST_P(WriteFault, IsShownNeverTakenAsSavedAndTheProgramGoesOn) {
  const FaultCase& c = GetParam();
  ASSERT_GE(c.write_index, 0) << "the script of " << c.save.name << " makes no write";
  KostraRun run;
  if (c.save.prepare) c.save.prepare(run);
  auto counter = std::make_shared<FaultCounter>();
  counter->fail_at = c.write_index;
  counter->fault = c.fault;
  testing_support::fail_writes(run.state().files, testing_support::hook_for(counter));

  // The notice waits for a key, so it is looked at when that key is read.
  bool notice_seen = false;
  std::string agreement_at_notice;
  run.keys().set_key_observer([&](const console::ScreenModel& model) {
    if (notice_seen || !counter->failed || !shows_write_failure(model)) return;
    notice_seen = true;
    agreement_at_notice = c.save.agrees(run);
  });
  run.run_keys(c.save.keys + c.save.then);
  run.keys().set_key_observer(nullptr);

  ASSERT_TRUE(counter->failed) << "the script never reached write " << c.write_index;
  EXPECT_TRUE(notice_seen) << "no failure shown; the screen now:\n" << run.screen().dump();
  EXPECT_EQ(agreement_at_notice, "");
  EXPECT_EQ(c.save.agrees(run), "");
  EXPECT_TRUE(c.save.goes_on(run)) << run.screen().dump();
}

std::string fault_case_name(const testing::TestParamInfo<FaultCase>& info) {
  static const char* kinds[] = {"Eio", "NoSpace", "ShortWrite"};
  const FaultCase& c = info.param;
  return c.save.name + "_write" + std::to_string(c.write_index < 0 ? 0 : c.write_index) + "_" +
         kinds[static_cast<int>(c.fault)];
}

INSTANTIATE_TEST_SUITE_P(Saves, WriteFault, testing::ValuesIn(all_fault_cases()), fault_case_name);

}  // namespace

// ---- Read faults --------------------------------------------------------------
//
// The same scripts, and walks through the three browsers, with each record
// read the script makes failed in turn. A read that fails may never be taken
// for an empty record: the run shows the failure, writes nothing that was
// not going to be written anyway, never overwrites a live record, and goes
// on from the main menu.

namespace reads {

struct ReadScript {
  std::string name;
  std::function<void(KostraRun&)> prepare;
  std::string keys;
};

std::vector<ReadScript> scripts() {
  std::vector<ReadScript> out;
  for (const SaveCase& save : saves()) out.push_back({save.name, save.prepare, save.keys + save.then});
  auto all_three = [](KostraRun& run) {
    put_ingredients(run, {1, 2, 3});
    put_recipes(run, {1, 2});
    put_menu_items(run, {1, 2});
  };
  out.push_back({"IngredientBrowserWalk", all_three, " I<Down><Down><Up><Up>"});
  out.push_back({"RecipeBrowserWalk", all_three, " B<Down><Up>"});
  out.push_back({"MenuItemBrowserWalk", all_three, " M<Down><Up>"});
  return out;
}

// Every file of the data folder, byte for byte.
std::map<std::string, std::string> snapshot(KostraRun& run) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(run.folder().path())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

std::size_t record_length_of(const std::string& name) {
  static const std::map<std::string, std::size_t> lengths = {{"INV.DTA", store::Ingredient::length},
                                                             {"RECIPE2.DTA", store::Recipe::length},
                                                             {"MENU2.DTA", store::MenuItem::length},
                                                             {"DEPART.DTA", store::MenuDepartments::length},
                                                             {"IDEPT.DTA", store::InventoryDepartments::length},
                                                             {"LOCDTA.CFG", store::ConfigRecord::length},
                                                             {"COSTHIST.DTA", store::CostChange::length}};
  auto it = lengths.find(name);
  return it == lengths.end() ? 1 : it->second;
}

std::string record_of(const std::string& bytes, std::size_t k, std::size_t length) {
  return k * length < bytes.size() ? bytes.substr(k * length, length) : std::string();
}

// Each record that stood before the run stands after it either as it was or
// as the run without faults left it: a failed read never led to a write over
// a record the script was not saving.
std::string nothing_overwritten(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& clean,
                                const std::map<std::string, std::string>& after) {
  for (const auto& [name, old] : before) {
    const std::size_t length = record_length_of(name);
    const auto now = after.find(name);
    const auto intended = clean.find(name);
    for (std::size_t k = 0; k * length < old.size(); ++k) {
      const std::string was = record_of(old, k, length);
      const std::string is = now == after.end() ? std::string() : record_of(now->second, k, length);
      const std::string meant = intended == clean.end() ? std::string() : record_of(intended->second, k, length);
      if (is != was && is != meant) return name + " record " + std::to_string(k + 1) + " was overwritten";
    }
  }
  return "";
}

bool shows_read_failure(const console::ScreenModel& model) {
  return model.row_text(25).find("DISK READ FAILED") != std::string::npos;
}

// Where LOCDTA.CFG could not be read while the files were being opened: the
// screen of a data location that cannot be used.
bool shows_open_failure(const console::ScreenModel& model) {
  return model.row_text(23).find("Invalid data drive\\path specification or unavailable drive.") != std::string::npos;
}

bool shows_main_menu(KostraRun& run) { return run.shows(7, 27, "********** MAIN MENU **********"); }

struct ReadRun {
  int reads = 0;
  std::map<std::string, std::string> before, after;
  std::string failure;  // what went wrong where a read failed
};

// The script with read `fail_at` failing (-1: none).
ReadRun run_script(const ReadScript& script, int fail_at) {
  KostraRun run;
  if (script.prepare) script.prepare(run);
  ReadRun result;
  result.before = snapshot(run);
  auto counter = std::make_shared<FaultCounter>();
  counter->fail_at = fail_at;
  // Where the disk fails, the user's keys end: one key answers the notice.
  counter->on_failure = [&run] {
    run.keys().clear_keys();
    run.keys().type(" ");
  };
  testing_support::fail_reads(run.state().files, testing_support::hook_for(counter));
  bool read_notice = false, any_notice = false;
  run.keys().set_key_observer([&](const console::ScreenModel& model) {
    if (!counter->failed) return;
    read_notice = read_notice || shows_read_failure(model);
    any_notice = any_notice || read_notice || shows_write_failure(model) || shows_open_failure(model);
  });
  run.run_keys(script.keys);
  run.keys().set_key_observer(nullptr);
  result.reads = counter->count;
  result.after = snapshot(run);
  if (fail_at < 0) return result;
  if (!counter->failed)
    result.failure = "the script never reached read " + std::to_string(fail_at);
  else if (!any_notice)
    result.failure = "no failure shown; the screen now:\n" + run.screen().dump();
  else if (read_notice && !shows_main_menu(run))
    result.failure = "not back at the main menu:\n" + run.screen().dump();
  return result;
}

TEST(ReadFaultTable, EveryReadOfEveryScriptFailedInTurn) {
  int cases = 0;
  for (const ReadScript& script : scripts()) {
    SCOPED_TRACE(script.name);
    const ReadRun clean = run_script(script, -1);
    ASSERT_GT(clean.reads, 0);
    for (int k = 0; k < clean.reads; ++k) {
      ReadRun faulted = run_script(script, k);
      if (faulted.failure.empty()) faulted.failure = nothing_overwritten(faulted.before, clean.after, faulted.after);
      EXPECT_EQ(faulted.failure, "") << "read " << k << " of " << clean.reads;
      ++cases;
    }
  }
  RecordProperty("read_fault_cases", cases);
  std::printf("read-fault cases run: %d\n", cases);
}

// ---- Another terminal ---------------------------------------------------------
//
// What another run on the same data folder does is written straight into the
// files while this run waits for a key: after `after_keys` keys were read.

namespace another_terminal {

// Runs keys; once `after_keys` keys were read, `other` changes the files;
// `row25_at_last_key` keeps row 25 as it stood when the last key was read.
void run_with_other_terminal(KostraRun& run, const std::string& keys, std::size_t after_keys,
                             const std::function<void(KostraRun&)>& other, std::string& row25_at_last_key) {
  bool done = false;
  const std::size_t total = [&] {
    console::ScriptTerminal count(keys);
    return count.keys_left();
  }();
  run.keys().set_key_observer([&](const console::ScreenModel& model) {
    if (!done && run.keys().keys_read() == after_keys) {
      other(run);
      done = true;
    }
    if (run.keys().keys_read() == total) row25_at_last_key = model.row_text(25);
  });
  run.run_keys(keys);
  run.keys().set_key_observer(nullptr);
  ASSERT_TRUE(done);
}

std::string centred(const std::string& text) {
  std::string row(80, ' ');
  row.replace((80 - text.size()) / 2, text.size(), text);
  return row;
}

struct TakenCase {
  std::string name;
  std::function<void(KostraRun&)> prepare;
  std::string keys;  // up to and including the save
  std::size_t form_open_after;
  std::function<void(KostraRun&)> other;  // saves the number the form shows
  int shown, saved;
  std::function<bool(KostraRun&)> shows_saved;  // the browser shows this run's record as `saved`
  std::function<bool(KostraRun&)> both_kept;
};

std::vector<TakenCase> taken_cases() {
  return {
      {"Ingredient",
       [](KostraRun& run) {
         put_ingredients(run, {1, 2});
       },
       " IN" + flour_form + "S", 4, [](KostraRun& run) { put_ingredients(run, {3}); }, 3, 4,
       [](KostraRun& run) { return ingredient_browser_shows(run, 4) && run.shows(4, 33, "FLOUR"); },
       [](KostraRun& run) {
         return run.folder().get<store::Ingredient>("INV.DTA", 3).name().rfind("ITEM 3", 0) == 0 &&
                run.folder().get<store::Ingredient>("INV.DTA", 4).name().rfind("FLOUR", 0) == 0 &&
                ingredient_live(run, 3) && ingredient_live(run, 4);
       }},
      {"Recipe", put_recipe_inventory, " BCHILI\nF1\n+12\nF2\n+2\nD410\nS", 3,
       [](KostraRun& run) { put_recipes(run, {1}); }, 1, 2, [](KostraRun& run) { return recipe_browser_shows(run, 2); },
       [](KostraRun& run) {
         return recipe_live(run, 1) && recipe_live(run, 2) &&
                run.folder().get<store::Recipe>("RECIPE2.DTA", 2).name().rfind("CHILI", 0) == 0;
       }},
      {"MenuItem", put_menu_inventory, " M" + hamburger_entry + "S", 3,
       [](KostraRun& run) {
         run.folder().put("MENU2.DTA", 1, testing_support::make_menu_item(1, "FISH PLATE", {{2, 1.0f}}, 6, 0, 0));
       },
       1, 2, [](KostraRun& run) { return menu_browser_shows(run, 2); },
       [](KostraRun& run) {
         return menu_item_live(run, 1) && menu_item_live(run, 2) &&
                run.folder().get<store::MenuItem>("MENU2.DTA", 1).name().rfind("FISH PLATE", 0) == 0 &&
                run.folder().get<store::MenuItem>("MENU2.DTA", 2).name().rfind("HAMBURGER PLATE", 0) == 0;
       }},
  };
}

TEST(AnotherTerminal, NumberTakenMeanwhileIsSavedUnderTheNextFreeOneAndSaid) {
  for (const TakenCase& c : taken_cases()) {
    SCOPED_TRACE(c.name);
    KostraRun run;
    c.prepare(run);
    std::string notice;
    run_with_other_terminal(run, c.keys + " ", c.form_open_after, c.other, notice);
    EXPECT_EQ(notice, centred("SAVED AS NUMBER " + std::to_string(c.saved) + " (" + std::to_string(c.shown) +
                              " WAS TAKEN FROM ANOTHER TERMINAL).  PRESS ANY KEY"));
    EXPECT_TRUE(c.both_kept(run));
    EXPECT_TRUE(c.shows_saved(run)) << run.screen().dump();
  }
}

struct ChangedCase {
  std::string name;
  std::function<void(KostraRun&)> prepare;
  std::string keys;  // from start-up to the save
  std::size_t editor_open_after;
  std::function<void(KostraRun&)> other;  // changes the record being edited
  std::function<std::string(KostraRun&)> name_held;
  std::string mine, theirs;  // the name each save leaves
};

std::vector<ChangedCase> changed_cases() {
  return {
      {"Ingredient",
       [](KostraRun& run) {
         put_ingredients(run, {1, 2});
       },
       " IE1BAKING FLOUR\nS", 4,
       [](KostraRun& run) {
         run.folder().put("INV.DTA", 1, testing_support::make_ingredient(1, "CAKE FLOUR", 30, 6, 24));
       },
       [](KostraRun& run) { return store::trim(run.folder().get<store::Ingredient>("INV.DTA", 1).name()); },
       "BAKING FLOUR", "CAKE FLOUR"},
      {"MenuItem", [](KostraRun& run) { put_menu_items(run, {1}); }, " MENCHEESEBURGER PLATE\nS", 4,
       [](KostraRun& run) {
         run.folder().put("MENU2.DTA", 1, testing_support::make_menu_item(1, "DOUBLE BURGER", {{1, 2.0f}}, 6, 0, 0));
       },
       [](KostraRun& run) { return store::trim(run.folder().get<store::MenuItem>("MENU2.DTA", 1).name()); },
       "CHEESEBURGER PLATE", "DOUBLE BURGER"},
  };
}

TEST(AnotherTerminal, RecordChangedMeanwhileIsNeverOverwrittenWithoutAsking) {
  for (const ChangedCase& c : changed_cases()) {
    for (char answer : {'K', 'W'}) {
      SCOPED_TRACE(c.name + " " + answer);
      KostraRun run;
      c.prepare(run);
      std::string question;
      run_with_other_terminal(run, c.keys + answer, c.editor_open_after, c.other, question);
      EXPECT_EQ(question, centred("RECORD CHANGED FROM ANOTHER TERMINAL.  K - KEEP THAT CHANGE   W - WRITE MINE"));
      EXPECT_EQ(c.name_held(run), answer == 'K' ? c.theirs : c.mine);
      // The browser shows what the file holds.
      EXPECT_NE(run.screen().dump().find(answer == 'K' ? c.theirs : c.mine), std::string::npos) << run.screen().dump();
    }
  }
}

TEST(AnotherTerminal, UnchangedRecordIsSavedWithoutAQuestion) {
  for (const ChangedCase& c : changed_cases()) {
    SCOPED_TRACE(c.name);
    KostraRun run;
    c.prepare(run);
    std::string row25;
    run_with_other_terminal(
        run, c.keys, c.editor_open_after, [](KostraRun&) {}, row25);
    EXPECT_EQ(c.name_held(run), c.mine);
    EXPECT_EQ(run.screen().dump().find("ANOTHER TERMINAL"), std::string::npos);
  }
}

// "W - WRITE MINE" after another terminal changed the record: the question
// names the fields that terminal changed (row 24), the write puts only the
// fields this form changed over the record as the disk holds it then, and
// the cost history records the cost the write really replaced.
struct MergeCase {
  std::string name;
  std::function<void(KostraRun&)> prepare;
  std::string keys;  // from start-up to the save
  std::size_t form_open_after;
  std::function<void(KostraRun&)> other;
  std::string changed_there;                     // row 24 with the question
  std::function<std::string(KostraRun&)> wrong;  // after W: what the disk holds wrongly, "" when right
  std::vector<std::pair<float, float>> history;  // the cost changes COSTHIST.DTA holds after W
};

template <class Record>
void change_on_disk(KostraRun& run, const std::string& file, long n, const std::function<void(Record&)>& change) {
  Record r = run.folder().get<Record>(file, n);
  change(r);
  run.folder().put(file, n, r);
}

std::string expect_text(const std::string& what, const std::string& held, const std::string& wanted) {
  return store::trim(held) == wanted ? "" : what + " is \"" + store::trim(held) + "\", not \"" + wanted + "\"; ";
}
std::string expect_figure(const std::string& what, float held, float wanted) {
  return held == wanted ? "" : what + " is " + std::to_string(held) + ", not " + std::to_string(wanted) + "; ";
}

std::vector<MergeCase> merge_cases() {
  auto ingredient = [](KostraRun& run) { return run.folder().get<store::Ingredient>("INV.DTA", 1); };
  return {
      {"IngredientNameOverTheirCost",
       [](KostraRun& run) {
         put_ingredients(run, {1, 2});
       },
       " IE1BAKING FLOUR\nS",
       4,
       [](KostraRun& run) {
         change_on_disk<store::Ingredient>(run, "INV.DTA", 1, [](store::Ingredient& r) {
           r.set_cost(30);
           r.set_cost_date("12-01-2026");
         });
       },
       "CHANGED THERE: COST",
       [ingredient](KostraRun& run) {
         store::Ingredient r = ingredient(run);
         return expect_text("name", r.name(), "BAKING FLOUR") + expect_figure("cost", r.cost(), 30) +
                expect_text("cost date", r.cost_date(), "12-01-2026");
       },
       {}},
      {"IngredientCostOverTheirs",
       [](KostraRun& run) {
         put_ingredients(run, {1, 2});
       },
       " IE631.5\nS",
       4,
       [](KostraRun& run) {
         change_on_disk<store::Ingredient>(run, "INV.DTA", 1, [](store::Ingredient& r) {
           r.set_name("CAKE FLOUR");
           r.set_cost(30);
           r.set_yield(20);
         });
       },
       "CHANGED THERE: NAME, COST, YIELD",
       [ingredient](KostraRun& run) {
         store::Ingredient r = ingredient(run);
         return expect_text("name", r.name(), "CAKE FLOUR") + expect_figure("cost", r.cost(), 31.5f) +
                expect_figure("yield", r.yield(), 20);
       },
       {{30.0f, 31.5f}}},
      {"IngredientDeletedThere",
       [](KostraRun& run) {
         put_ingredients(run, {1, 2});
       },
       " IE1BAKING FLOUR\nS",
       4,
       [](KostraRun& run) {
         change_on_disk<store::Ingredient>(run, "INV.DTA", 1, [](store::Ingredient& r) { r.set_item_no(999); });
       },
       "DELETED THERE",
       [ingredient](KostraRun& run) {
         store::Ingredient r = ingredient(run);
         return expect_text("name", r.name(), "BAKING FLOUR") +
                (r.item_no() == 1 ? "" : "the ingredient was not written back; ");
       },
       {}},
      {"MenuItemNameOverTheirPrice",
       [](KostraRun& run) { put_menu_items(run, {1}); },
       " MENCHEESEBURGER PLATE\nS",
       4,
       [](KostraRun& run) {
         change_on_disk<store::MenuItem>(run, "MENU2.DTA", 1, [](store::MenuItem& r) {
           r.set_price(5.5f);
           r.set_price_date("12-01-2026");
           r.set_dept("DESSERTS");
         });
       },
       "CHANGED THERE: PRICE, DEPT",
       [](KostraRun& run) {
         store::MenuItem r = run.folder().get<store::MenuItem>("MENU2.DTA", 1);
         return expect_text("name", r.name(), "CHEESEBURGER PLATE") + expect_figure("price", r.price(), 5.5f) +
                expect_text("department", r.dept(), "DESSERTS");
       },
       {}},
      {"RecipeNameOverTheirYield",
       [](KostraRun& run) { put_recipes(run, {1}); },
       // Both lines kept, none added, the use unit and the yield kept, the
       // name changed.
       " BE"
       "NN"
       "N"
       "NN"
       "YSTEW\n"
       "S",
       4,
       [](KostraRun& run) {
         change_on_disk<store::Recipe>(run, "RECIPE2.DTA", 1, [](store::Recipe& r) { r.set_yield(12); });
       },
       "CHANGED THERE: YIELD",
       [](KostraRun& run) {
         store::Recipe r = run.folder().get<store::Recipe>("RECIPE2.DTA", 1);
         return expect_text("name", r.name(), "STEW") + expect_figure("yield", r.yield(), 12) +
                expect_figure("line 1 quantity", r.line_qty(1), 12);
       },
       {}},
  };
}

TEST(AnotherTerminal, WriteMinePutsOnlyThisFormsFieldsOverTheOtherChange) {
  for (const MergeCase& c : merge_cases()) {
    SCOPED_TRACE(c.name);
    KostraRun run;
    c.prepare(run);
    const std::string keys = c.keys + "W";
    const std::size_t total = [&] {
      console::ScriptTerminal count(keys);
      return count.keys_left();
    }();
    bool done = false;
    std::string row24, row25;
    run.keys().set_key_observer([&](const console::ScreenModel& model) {
      if (!done && run.keys().keys_read() == c.form_open_after) {
        c.other(run);
        done = true;
      }
      if (run.keys().keys_read() == total) {
        row24 = model.row_text(24);
        row25 = model.row_text(25);
      }
    });
    run.run_keys(keys);
    run.keys().set_key_observer(nullptr);
    EXPECT_EQ(row24, centred(c.changed_there));
    EXPECT_EQ(row25, centred("RECORD CHANGED FROM ANOTHER TERMINAL.  K - KEEP THAT CHANGE   W - WRITE MINE"));
    EXPECT_EQ(c.wrong(run), "") << run.screen().dump();
    std::vector<std::pair<float, float>> history;
    const long records = run.folder().size_of(store::cost_history_file_name) / 28;
    for (long n = 1; n <= records; ++n) {
      store::CostChange change = run.folder().get<store::CostChange>(store::cost_history_file_name, n);
      history.emplace_back(change.old_cost(), change.new_cost());
    }
    EXPECT_EQ(history, c.history);
  }
}

// Every set of fields another terminal may change is named within the 79
// columns of the row.
TEST(AnotherTerminal, ChangedFieldsAlwaysFitTheRow) {
  for (const store::RecordFields* fields : {&store::fields_of(store::Ingredient{}), &store::fields_of(store::Recipe{}),
                                            &store::fields_of(store::MenuItem{})}) {
    const std::size_t n = fields->fields.size();
    for (unsigned set = 1; set < (1u << n); ++set) {
      store::ChangedFields changed;
      changed.of = n;
      for (std::size_t k = 0; k < n; ++k)
        if (set & (1u << k)) changed.names.push_back(fields->fields[k].name);
      EXPECT_LE(kostra::changed_there(changed).size(), 79u) << kostra::changed_there(changed);
    }
  }
}

void delete_ingredient_1(KostraRun& run) {
  store::Ingredient gone = run.folder().get<store::Ingredient>("INV.DTA", 1);
  gone.set_item_no(999);
  run.folder().put("INV.DTA", 1, gone);
}

// A new recipe or menu item whose line names an ingredient that another
// terminal deletes just before the save is not saved: the user is told, and
// the form stays to be changed or cancelled.
TEST(AnotherTerminal, RecordNamingAnIngredientDeletedMeanwhileIsNotSaved) {
  struct Case {
    std::string name;
    std::function<void(KostraRun&)> prepare;
    std::string keys;  // up to the save, the last key
    std::function<bool(KostraRun&)> nothing_saved;
  };
  const Case cases[] = {
      {"NewRecipe", put_recipe_inventory, " BCHILI\nF1\n+12\nF2\n+2\nD410\nS",
       [](KostraRun& run) { return !recipe_live(run, 1); }},
      {"NewMenuItem", put_menu_inventory, " M" + hamburger_entry + "S",
       [](KostraRun& run) { return !menu_item_live(run, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KostraRun run;
    c.prepare(run);
    const std::size_t save_key = [&] {
      console::ScriptTerminal count(c.keys);
      return count.keys_left();
    }();
    std::string notice;
    run_with_other_terminal(run, c.keys + " ", save_key, delete_ingredient_1, notice);
    EXPECT_EQ(notice, centred("NOT SAVED - INGREDIENT 1 WAS DELETED FROM ANOTHER TERMINAL.  PRESS ANY KEY"));
    EXPECT_TRUE(c.nothing_saved(run));
  }
}

// A menu item that named a deleted ingredient already when it was read
// (damaged data) saves as it always did.
TEST(AnotherTerminal, IngredientGoneBeforeTheFormOpenedDoesNotStopTheSave) {
  KostraRun run;
  put_menu_items(run, {1});
  delete_ingredient_1(run);
  run.run_keys(" MENCHEESEBURGER PLATE\nS");
  EXPECT_EQ(store::trim(run.folder().get<store::MenuItem>("MENU2.DTA", 1).name()), "CHEESEBURGER PLATE")
      << run.screen().dump();
  EXPECT_EQ(run.screen().dump().find("ANOTHER TERMINAL"), std::string::npos);
}

}  // namespace another_terminal

}  // namespace reads
