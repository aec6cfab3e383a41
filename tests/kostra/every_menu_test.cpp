// Every single-key menu of both programs, reached through the programs' own
// screens: each key a menu shows is taken, in either case, and every other
// key plays the error beep and changes nothing on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/kostra_run.h"
#include "tests/support/menu_walk.h"
#include "tests/support/vendix_run.h"

namespace {

using testing_support::make_ingredient;
using testing_support::make_menu_item;
using testing_support::make_recipe;
using testing_support::MenuWalk;

// Two ingredients in two named departments, a batch recipe of the first, a
// menu item of both kinds of line in a named department, and a mix file.
void put_kitchen(const testing_support::DataFolder& folder) {
  store::InventoryDepartments idept;
  idept.set_name(1, "MEAT");
  idept.set_name(2, "PRODUCE");
  // Departments 3 to 6 get blank names, so the record holds just MEAT and PRODUCE, the two names
  // the ingredients below give as their departments.
  for (int k = 3; k <= 6; ++k) idept.set_name(k, "");
  folder.put("IDEPT.DTA", 1, idept);
  folder.put("INV.DTA", 1, make_ingredient(1, "GROUND BEEF", 2.0f, 1, 8, "PORTION", "MEAT"));
  folder.put("INV.DTA", 2, make_ingredient(2, "FRENCH FRIES", 5.0f, 1, 16, "WT. OZ.", "PRODUCE"));
  // Batch recipe 1 has a single line: ingredient 1 at an amount of 2.
  folder.put("RECIPE2.DTA", 1, make_recipe(1, "MEAT SAUCE", {{1, 2.0f}}, "CUP", 4));
  store::MenuDepartments mdept;
  mdept.set_name(1, "ENTREES");
  for (int k = 2; k <= 6; ++k) mdept.set_name(k, "");
  folder.put("DEPART.DTA", 1, mdept);
  // The menu item has two lines. Number 1 is the ingredient GROUND BEEF, and 1001 is the other
  // kind of line. ENTREES matches the name stored for menu department 1.
  folder.put("MENU2.DTA", 1,
             make_menu_item(1, "BURGER PLATE", {{1, 1.0f}, {1001, 1.0f}}, 5.0f, 2.5f, 70.0f, "ENTREES"));
}

// walk_menu is given a factory that makes these, not one run. Each KostraWalk built has the same
// kitchen in its folder before the program runs.
struct KostraWalk : testing_support::WalkedRun {
  testing_support::KostraRun r;
  KostraWalk() { put_kitchen(r.folder()); }
  // The run itself is handed out as the walk's surroundings, so whatever the walk sets there is
  // what run() then runs against.
  testing_support::ScriptedSurroundings& surroundings() override { return r; }
  void run() override { r.run(); }
};

// The same kitchen for the second program, plus the mix file that the mix listing and deletion
// rows open by typing WEEK1.
struct VendixWalk : testing_support::WalkedRun {
  testing_support::VendixRun r;
  VendixWalk() {
    put_kitchen(r.folder());
    r.put_mix("WEEK1.MIX", {{12, 1, "BURGER PLATE"}});
  }
  testing_support::ScriptedSurroundings& surroundings() override { return r; }
  void run() override { r.run(); }
};

// The new-ingredient form up to each of its menus: name, department 1, then
// unit 1 and a figure for each unit.
const std::string new_ingredient = " INONIONS\n";
// Past the title, B opens the recipe browser and N starts a new recipe named SOUP, and the recipe
// rows add their keys to this prefix. new_menu_item does the same with M, for a menu item named
// SALAD.
const std::string new_recipe = " BNSOUP\n";
const std::string new_menu_item = " MNSALAD\n";

// Each row names a menu, the keys from start-up that reach it, and the keys it takes. For example,
// " PMCD" passes the title, then P, M, C and D lead through the printing menus to the
// continuous-or-page-breaks choice. Only the main-menu row also gives a row, a column and a prompt
// text.
const std::vector<MenuWalk> kostra_menus = {
    {"main menu", " ", "IBMPSDQ", false, 23, 25, "PRESS I, B, M, P, S, D, OR Q, PLEASE      "},
    {"data drive and path", " D", "CR"},
    {"printing menu", " P", "IBMR"},
    {"inventory listing department", " PI", "1234567IR"},
    {"batch recipe printing", " PB", "CSR"},
    {"all or individual recipes", " PBC", "AIR"},
    {"recipes continuous or page breaks", " PBCA", "CPR"},
    {"menu item printing", " PM", "CSPR"},
    {"department or individual menu item", " PMC", "DIR"},
    {"menu items continuous or page breaks", " PMCD", "CPR"},
    {"menu item report department", " PMCDC", "123456R"},
    {"menu item summary department", " PMS", "1234567R"},
    {"ingredient browser", " I", "LDENFRS", true},
    {"ingredient deletion", " ID", "YN"},
    {"ingredient editor fields", " IE", "12345678AS"},
    {"ingredient editor department", " IE2", "123456C"},
    {"ingredient editor purchase unit", " IE3", "123456EC"},
    {"ingredient editor pack unit", " IE5", "123456789EC"},
    {"ingredient editor use unit", " IE7", "1234567890EC"},
    {"new ingredient department", new_ingredient, "123456SC"},
    {"new ingredient purchase unit", new_ingredient + "1", "123456EC"},
    {"new ingredient pack unit", new_ingredient + "11\n", "123456789EC"},
    {"new ingredient use unit", new_ingredient + "11\n11\n", "123456789EC"},
    {"new ingredient save", new_ingredient + "11\n11\n11\n", "SRC"},
    {"recipe browser", " B", "DERLNFP", true},
    {"recipe deletion", " BD", "YN"},
    {"recipe ingredient pointer", new_recipe + "<Up>", "+DCFS", true},
    {"recipe description", new_recipe + "<Up>D", "12345678EC"},
    {"new recipe closing", new_recipe + "<Up>D14\n", "CRS"},
    {"recipe edit: change this line", " BE", "YN"},
    {"recipe edit: add another ingredient", " BEN", "YN"},
    {"recipe edit: change the description", " BENN", "YN"},
    {"recipe edit: change the yield", " BENNN", "YN"},
    {"recipe edit: change the name", " BENNNN", "YN"},
    {"recipe edit closing", " BENNNNN", "AS"},
    {"menu item browser", " M", "DENRS", true},
    {"menu item deletion", " MD", "YN"},
    {"new menu item department", new_menu_item, "123456SC"},
    {"menu item picker, ingredients", new_menu_item + "1<Up>", "FS+DC", true},
    {"menu item picker, batch recipes", new_menu_item + "1F<Up>", "F+DC", true},
    {"new menu item closing", new_menu_item + "1D5\n\n\n", "CRS"},
    {"menu item edit menu", " ME", "1234NDAS"},
    {"menu item edit department", " MED", "123456RS"},
    {"menu item edit: change this line", " ME2", "YN"},
    {"menu item edit: add another ingredient", " ME2NN", "YN"},
    {"menu item edit picker", " ME2Y<Up>", "FS+DC", true},
    // The save meets another terminal's change, made once the editor is open.
    {"keep or write another terminal's change", " IE1BAKING FLOUR\nS", "KW", false, 0, 0, "", 4,
     [](const testing_support::DataFolder& folder) {
       // This record is neither the GROUND BEEF that put_kitchen stored nor the BAKING FLOUR being
       // typed. So the save finds ingredient 1 changed under it and offers K or W.
       folder.put("INV.DTA", 1, make_ingredient(1, "CAKE FLOUR", 30, 6, 24));
     }},
};

// The second program's table starts at its own main menu, so the first row needs no keys. JUNE is
// a mix not in the folder, and WEEK1 is the one VendixWalk puts.
const std::vector<MenuWalk> vendix_menus = {
    {"vendix main menu", "", "FRQ"},
    {"mix entry", "FJUNE\n<Up>", "+DCS", true},
    {"mix listing", "FWEEK1\n", "1DRP"},
    {"mix file deletion", "FWEEK1\nD", "YN"},
};

TEST(EveryMenu, KostraMenusTakeTheirKeysAndBeepAtAllOthers) {
  for (const MenuWalk& walk : kostra_menus) {
    // Each row gets its own factory, and every call of it builds a new KostraWalk with the kitchen
    // put afresh.
    testing_support::walk_menu(walk, [] { return std::make_unique<KostraWalk>(); });
  }
}

TEST(EveryMenu, VendixMenusTakeTheirKeysAndBeepAtAllOthers) {
  for (const MenuWalk& walk : vendix_menus) {
    // As above, with runs of the second program.
    testing_support::walk_menu(walk, [] { return std::make_unique<VendixWalk>(); });
  }
}

}  // namespace
