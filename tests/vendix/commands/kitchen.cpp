/*
 * Helpers for the sales-mix command tests. Kitchen opens the inventory, recipe, menu and
 * department files of a temporary DataFolder through store::DataFiles, and writes departments and
 * menu items through those open handles. worked_example writes the example's records through the
 * folder itself. line and mix_file_lines build and read mix records, and trimmed drops the space
 * padding of fixed-width names. run_vendix runs the command entry point in-process on a fixed date
 * and returns the exit status and both output streams.
 */
#include "tests/vendix/commands/kitchen.h"

#include <sstream>

#include <gtest/gtest.h>

#include "console/clock.h"
#include "store/mix_files.h"
#include "vendix/commands/commands.h"

namespace testing_support {

Kitchen::Kitchen() {
  EXPECT_TRUE(files.inv.open(folder.file("INV.DTA")).ok());
  EXPECT_TRUE(files.rcp.open(folder.file("RECIPE2.DTA")).ok());
  EXPECT_TRUE(files.menu.open(folder.file("MENU2.DTA")).ok());
  EXPECT_TRUE(files.mdept.open(folder.file("DEPART.DTA")).ok());
}

// Department record 1 holds six names. Slots past the given list are written blank and names past
// six are dropped: {"STARTERS", "ENTREES"} makes 1 STARTERS, 2 ENTREES and 3 to 6 blank, replacing
// the worked example's record.
void Kitchen::departments(const std::vector<std::string>& names) {
  store::MenuDepartments d;
  for (std::size_t k = 1; k <= 6; ++k) d.set_name(static_cast<int>(k), k <= names.size() ? names[k - 1] : "");
  EXPECT_TRUE(files.mdept.write_record(1, d).ok());
}

void Kitchen::item(int number, const std::string& name, float price, const std::vector<std::pair<int, float>>& lines,
                   const std::string& dept) {
  EXPECT_TRUE(files.menu.write_record(number, make_menu_item(number, name, lines, price, 0, 0, dept)).ok());
}

// The stored record is read and written back marked, so the deleted item keeps its name and other
// fields at the same number.
void Kitchen::delete_item(int number) {
  store::MenuItem m = files.menu_item(number);
  store::mark_menu_item_deleted(m);
  EXPECT_TRUE(files.menu.write_record(number, m).ok());
}

store::MixLine line(float qty, int menu_no, const std::string& name) {
  store::MixLine l;
  l.set_qty(qty);
  l.set_menu_no(static_cast<std::int16_t>(menu_no));
  l.set_menu_name(name);
  return l;
}

std::vector<store::MixLine> mix_file_lines(const DataFolder& folder, const std::string& file_name) {
  store::RecordFile f(store::MixLine::length);
  std::vector<store::MixLine> lines;
  if (!folder.exists(file_name)) return lines;  // opening would create it
  // A failed open or read is not reported: the caller gets whatever lines were read, possibly
  // none, and its own size checks catch it.
  if (f.open(folder.file(file_name)).ok()) (void)store::read_mix_lines(f, lines);
  return lines;
}

// The program name goes first so args become argv[1] onward, and the pointers come from args,
// which outlive the call. The clock is fixed so dated output does not depend on the day the test
// runs. When a printer factory is given, the overload that takes it is called.
CommandResult run_vendix(const std::vector<std::string>& args, console::PrinterFactory* printers) {
  std::vector<const char*> argv{"vendix"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  console::FixedClock clock("12-12-2026");
  const cli::CommandIo io{out, err, clock};
  CommandResult r;
  r.status = printers ? vendix::commands::run(static_cast<int>(argv.size()), argv.data(), io, *printers)
                      : vendix::commands::run(static_cast<int>(argv.size()), argv.data(), io);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Only trailing spaces are dropped. An all-space string gives npos, and npos + 1 wraps to 0, so
// the result is empty.
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

void worked_example(const DataFolder& folder) {
  folder.put("INV.DTA", 1, make_ingredient(1, "GROUND BEEF", 24, 6, 24, "CUP"));
  folder.put("INV.DTA", 2, make_ingredient(2, "TOMATO SAUCE", 10, 1, 40, "CUP"));
  folder.put("INV.DTA", 3, make_ingredient(3, "STEAK", 40, 1, 10, "PORTION"));
  folder.put("INV.DTA", 4, make_ingredient(4, "POTATO", 5, 1, 20, "PIECE"));
  folder.put("RECIPE2.DTA", 1, make_recipe(1, "CHILI", {{1, 12}, {2, 2}}, "CUP", 10));
  store::MenuDepartments d;
  d.set_name(1, "ENTREES");
  folder.put("DEPART.DTA", 1, d);
  folder.put("MENU2.DTA", 1, make_menu_item(1, "CHILI BOWL", {{1001, 6}}, 6.00f, 0, 0, "ENTREES"));
  folder.put("MENU2.DTA", 2, make_menu_item(2, "BAKED POTATO", {{4, 4}}, 3.00f, 0, 0, "ENTREES"));
  folder.put("MENU2.DTA", 3, make_menu_item(3, "STEAK PLATE", {{3, 1}, {4, 2}}, 12.00f, 0, 0, "ENTREES"));
  folder.put("MENU2.DTA", 4, make_menu_item(4, "SPAGHETTI", {{2, 4}}, 2.50f, 0, 0, "ENTREES"));
}

void worked_example(Kitchen& k) { worked_example(k.folder); }

// Chili appears twice, so code that adds up the lines of one item gets 36.
const std::vector<store::MixLine> worked_lines = {line(20, 1, "CHILI BOWL"), line(100, 2, "BAKED POTATO"),
                                                  line(34, 3, "STEAK PLATE"), line(30, 4, "SPAGHETTI"),
                                                  line(16, 1, "CHILI BOWL")};

}  // namespace testing_support
