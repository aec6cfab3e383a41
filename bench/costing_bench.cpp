// The costing chain over a menu item of 12 recipe lines of 19 ingredients each:
// every record read from the files, as the screens and reports do.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "store/costing.h"
#include "store/data_files.h"

namespace {

// Builds, in a fresh temporary folder, one menu item whose 12 lines each name a recipe of 19
// ingredient lines, so every ingredient is used exactly once.
struct CostingFixture {
  std::string folder;
  store::DataFiles files;

  CostingFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kostra-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which is why the pattern is a writable string.
    folder = ::mkdtemp(pattern.data());
    auto open = [&](store::RecordFile& f, const char* name) { store::throw_if_failed(f.open(folder + "/" + name)); };
    open(files.inv, "INV.DTA");
    open(files.rcp, "RECIPE2.DTA");
    open(files.menu, "MENU2.DTA");
    // Ingredients 1 to 228 (19 × 12) go to record n with item number n and cost 24 + n, so
    // ingredient 228 costs 252.
    for (int n = 1; n <= 19 * 12; ++n) {
      store::Ingredient ing;
      ing.set_item_no(static_cast<std::int16_t>(n));
      ing.set_cost(24.0f + static_cast<float>(n));
      ing.set_pack_count(6);
      ing.set_yield(24);
      store::throw_if_failed(files.inv.write_record(n, ing));
    }
    store::MenuItem item;
    item.set_number(1);
    for (int r = 1; r <= 12; ++r) {
      store::Recipe rcp;
      rcp.set_number(static_cast<std::int16_t>(r + 1000));
      for (int k = 1; k <= 19; ++k) {
        // Recipe r takes the next 19 ingredients: recipe 1 uses 1–19, recipe 12 uses 210–228.
        rcp.set_line_item(k, static_cast<std::int16_t>((r - 1) * 19 + k));
        rcp.set_line_qty(k, 1.5f);
      }
      rcp.set_yield(10);
      store::throw_if_failed(files.rcp.write_record(r, rcp));
      // Menu lines name recipes by number (1001–1012), while the recipes sit at records 1–12.
      item.set_line_item(r, static_cast<std::int16_t>(r + 1000));
      item.set_line_qty(r, 2);
    }
    item.set_price(9.95f);
    store::throw_if_failed(files.menu.write_record(1, item));
  }
  ~CostingFixture() {
    // The files are closed before their folder is removed.
    files.close_all();
    std::filesystem::remove_all(folder);
  }
};

void BM_MenuItemOfTwelveRecipes(benchmark::State& state) {
  CostingFixture fx;
  for (auto _ : state) {
    // The item is read from its file in every iteration, so the time includes that read as well as
    // the costing.
    store::MenuItem item = fx.files.menu_item(1);
    store::MenuFigures figures = store::cost_menu_item(item, fx.files);
    benchmark::DoNotOptimize(figures.total_food_cost);
  }
}
BENCHMARK(BM_MenuItemOfTwelveRecipes);

}  // namespace
