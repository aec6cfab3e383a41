/*
 * Builds a complete, consistent data set in a folder from FullDataSet sizes. It writes both
 * department files with six names each, then ingredients, recipes, menu items and one mix file,
 * each as a run of fixed-length records whose references are computed modulo the record counts, so
 * every reference names a record that exists. Afterwards every regular file in the folder has its
 * modification time set back one hour.
 */
#include "tests/support/full_data_set.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "store/records.h"

namespace testing_support {

namespace {

template <class Record>
void append(std::vector<unsigned char>& out, const Record& r) {
  // Appends the record's raw bytes as they are, so a file is just its records back to back with no
  // header.
  out.insert(out.end(), r.bytes.begin(), r.bytes.end());
}

// Gives the stem and number with one space between them, for example "INGREDIENT 7"; the output is
// cut to fit the 32-byte buffer.
std::string numbered(const char* stem, long n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s %ld", stem, n);
  return buf;
}

}  // namespace

void make_full_data_set(const DataFolder& folder, const FullDataSet& sizes) {
  static const char* inventory_departments[] = {"PRODUCE", "DAIRY", "MEAT", "BAKERY", "DRY", "FROZEN"};
  static const char* menu_departments[] = {"STARTERS", "MAINS", "DESSERTS", "DRINKS", "SIDES", "SPECIALS"};

  store::InventoryDepartments idept;
  store::MenuDepartments mdept;
  // Department numbers run from 1 to 6 while the name tables are indexed from 0.
  for (int k = 1; k <= 6; ++k) {
    idept.set_name(k, inventory_departments[k - 1]);
    mdept.set_name(k, menu_departments[k - 1]);
  }
  folder.write_bytes("IDEPT.DTA", {idept.bytes.begin(), idept.bytes.end()});
  folder.write_bytes("DEPART.DTA", {mdept.bytes.begin(), mdept.bytes.end()});

  std::vector<unsigned char> inv;
  // Ingredient n gets department n % 6, so the departments take turns; for example, ingredient 7
  // falls in DAIRY.
  for (int n = 1; n <= sizes.ingredients; ++n)
    append(inv, make_ingredient(n, numbered("INGREDIENT", n), 10.0f + static_cast<float>(n % 90), 6.0f,
                                24.0f + static_cast<float>(n % 7), "CUP", inventory_departments[n % 6]));
  folder.write_bytes("INV.DTA", inv);

  std::vector<unsigned char> rcp;
  for (int n = 1; n <= sizes.recipes; ++n) {
    std::vector<std::pair<int, float>> lines;
    for (int k = 1; k <= 19; ++k)
      lines.emplace_back((n * 19 + k) % sizes.ingredients + 1, 0.5f * static_cast<float>(k));
    append(rcp, make_recipe(n, numbered("RECIPE", n), lines, "PORTION", 20.0f));
  }
  folder.write_bytes("RECIPE2.DTA", rcp);

  std::vector<unsigned char> menu;
  for (int n = 1; n <= sizes.menu_items; ++n) {
    std::vector<std::pair<int, float>> lines;
    for (int i = 1; i <= 12; ++i) {
      bool recipe_line = i % 2 == 0 && sizes.recipes > 0;
      int ref = recipe_line ? 1000 + (n * 12 + i) % sizes.recipes + 1 : (n * 12 + i) % sizes.ingredients + 1;
      lines.emplace_back(ref, 1.5f);
    }
    append(menu, make_menu_item(n, numbered("MENU ITEM", n), lines, 12.95f, 8.0f, 65.0f, menu_departments[n % 6]));
  }
  folder.write_bytes("MENU2.DTA", menu);

  std::vector<unsigned char> mix;
  mix.reserve(static_cast<std::size_t>(sizes.mix_lines) * store::MixLine::length);
  for (long k = 1; k <= sizes.mix_lines; ++k) {
    store::MixLine line;
    // Cycles through the menu items: line k names item k % menu_items + 1, with a quantity of k %
    // 50, so a line whose k is a multiple of 50 has a quantity of 0.
    auto item = static_cast<std::int16_t>(k % sizes.menu_items + 1);
    line.set_qty(static_cast<float>(k % 50));
    line.set_menu_no(item);
    line.set_menu_name(numbered("MENU ITEM", item));
    append(mix, line);
  }
  folder.write_bytes(sizes.mix_name + ".MIX", mix);

  // A kitchen's files rest between saves: their times lie well in the past,
  // as when a terminal opens them in the morning.
  const auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // Not recursive: only files directly in the folder are set back.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.is_regular_file()) std::filesystem::last_write_time(entry.path(), an_hour_ago);
}

}  // namespace testing_support
