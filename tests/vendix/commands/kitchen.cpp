#include "tests/vendix/commands/kitchen.h"

namespace testing_support {

Kitchen::Kitchen() {
  files.inv.open(folder.file("INV.DTA"));
  files.rcp.open(folder.file("RECIPE2.DTA"));
  files.menu.open(folder.file("MENU2.DTA"));
  files.mdept.open(folder.file("DEPART.DTA"));
}

void Kitchen::departments(const std::vector<std::string>& names) {
  store::MenuDepartments d;
  for (int k = 1; k <= 6; ++k) d.set_name(k, k <= static_cast<int>(names.size()) ? names[k - 1] : "");
  files.mdept.write_record(1, d);
}

void Kitchen::item(int number, const std::string& name, float price, const std::vector<std::pair<int, float>>& lines,
                   const std::string& dept) {
  files.menu.write_record(number, make_menu_item(number, name, lines, price, 0, 0, dept));
}

void Kitchen::delete_item(int number) {
  store::MenuItem m = files.menu_item(number);
  store::mark_menu_item_deleted(m);
  files.menu.write_record(number, m);
}

store::MixLine line(float qty, int menu_no, const std::string& name) {
  store::MixLine l;
  l.set_qty(qty);
  l.set_menu_no(static_cast<std::int16_t>(menu_no));
  l.set_menu_name(name);
  return l;
}

std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

void worked_example(Kitchen& k) {
  k.files.inv.write_record(1, make_ingredient(1, "GROUND BEEF", 24, 6, 24, "CUP"));
  k.files.inv.write_record(2, make_ingredient(2, "TOMATO SAUCE", 10, 1, 40, "CUP"));
  k.files.inv.write_record(3, make_ingredient(3, "STEAK", 40, 1, 10, "PORTION"));
  k.files.inv.write_record(4, make_ingredient(4, "POTATO", 5, 1, 20, "PIECE"));
  k.files.rcp.write_record(1, make_recipe(1, "CHILI", {{1, 12}, {2, 2}}, "CUP", 10));
  k.departments({"ENTREES"});
  k.item(1, "CHILI BOWL", 6.00f, {{1001, 6}}, "ENTREES");
  k.item(2, "BAKED POTATO", 3.00f, {{4, 4}}, "ENTREES");
  k.item(3, "STEAK PLATE", 12.00f, {{3, 1}, {4, 2}}, "ENTREES");
  k.item(4, "SPAGHETTI", 2.50f, {{2, 4}}, "ENTREES");
}

const std::vector<store::MixLine> worked_lines = {line(20, 1, "CHILI BOWL"), line(100, 2, "BAKED POTATO"),
                                                   line(34, 3, "STEAK PLATE"), line(30, 4, "SPAGHETTI"),
                                                   line(16, 1, "CHILI BOWL")};

}  // namespace testing_support
