// The main program at full size: start-up (open sequence and title screen)
// on an empty and on a full data folder, and keys answered per second on the
// main menu, the three browsers, the recipe entry's pointer row and the menu
// item picker.
#include "bench/key_bench.h"
#include "kostra/inventory/inventory.h"
#include "kostra/menu/menu_screens.h"
#include "kostra/core/screens.h"

namespace {

using testing_support::KostraRun;

// Start-up until the title screen waits for its key.
void BM_StartUp(benchmark::State& state, bool full) {
  KostraRun run;
  if (full) testing_support::make_full_data_set(run.folder());
  for (auto _ : state) run.run({kostra::start_up});
}
BENCHMARK_CAPTURE(BM_StartUp, empty_folder, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartUp, full_folder, true)->Unit(benchmark::kMicrosecond);

// A refused key on the main menu: the beep and the hint line.
void BM_MainMenuRefusedKey(benchmark::State& state) {
  KostraRun run;
  testing_support::make_full_data_set(run.folder());
  run.run_keys("");  // open the files, stop at the title
  bench_support::run_keys_timed(state, run, {kostra::main_menu}, bench_support::repeated("x", 1000));
}
BENCHMARK(BM_MainMenuRefusedKey)->Unit(benchmark::kMillisecond);

// The data path screen entered and left: a whole form drawn per two keys.
void BM_MainMenuToDataPathAndBack(benchmark::State& state) {
  KostraRun run;
  testing_support::make_full_data_set(run.folder());
  run.run_keys("");
  std::vector<console::Key> keys;
  for (int i = 0; i < 500; ++i) {
    keys.push_back("D");
    keys.push_back("R");
  }
  bench_support::run_keys_timed(state, run, {kostra::main_menu}, keys);
}
BENCHMARK(BM_MainMenuToDataPathAndBack)->Unit(benchmark::kMillisecond);

// A full data folder with its files open, at the title screen.
void open_full_data_set(KostraRun& run) {
  testing_support::make_full_data_set(run.folder());
  run.run_keys("");
}

// `leading` keys to reach the screen, then 500 up arrows and 500 down arrows.
std::vector<console::Key> arrows_after(const std::vector<console::Key>& leading) {
  std::vector<console::Key> keys = leading;
  for (const console::Key& k : {console::key_up, console::key_down})
    for (int i = 0; i < 500; ++i) keys.push_back(k);
  return keys;
}

// Every key of these scripts is one the screen takes: a beep means the
// script went astray and the figure would time something else.
void check_no_key_refused(benchmark::State& state, const KostraRun& run) {
  if (run.beeps() != 0) state.SkipWithError("a key was refused");
}

// The ingredient browser: each arrow reads and draws the next ingredient.
void BM_IngredientBrowserArrows(benchmark::State& state) {
  KostraRun run;
  open_full_data_set(run);
  run.state().inventory_browser.current_ingredient = 1;
  bench_support::run_keys_timed(state, run, {kostra::show_ingredient}, arrows_after({}));
  check_no_key_refused(state, run);
}
BENCHMARK(BM_IngredientBrowserArrows)->Unit(benchmark::kMillisecond);

// The recipe browser: each arrow costs the next recipe's 19 lines.
void BM_RecipeBrowserArrows(benchmark::State& state) {
  KostraRun run;
  open_full_data_set(run);
  run.state().recipe_browser.current_recipe = 1;
  bench_support::run_keys_timed(state, run, {kostra::open_recipe_browser}, arrows_after({}));
  check_no_key_refused(state, run);
}
BENCHMARK(BM_RecipeBrowserArrows)->Unit(benchmark::kMillisecond);

// The menu item browser: each arrow costs the next item's 12 lines, half of
// them recipes of 19 lines.
void BM_MenuItemBrowserArrows(benchmark::State& state) {
  KostraRun run;
  open_full_data_set(run);
  run.state().menu_browser.current_menu_item = 1;
  bench_support::run_keys_timed(state, run, {kostra::menu_item_browser}, arrows_after({}));
  check_no_key_refused(state, run);
}
BENCHMARK(BM_MenuItemBrowserArrows)->Unit(benchmark::kMillisecond);

// The pointer row of a new recipe (number 2001), scrolling the ingredients.
void BM_RecipeEntryPointerRow(benchmark::State& state) {
  KostraRun run;
  open_full_data_set(run);
  bench_support::run_keys_timed(state, run, {kostra::new_recipe},
                                arrows_after({"B", "E", "N", "C", "H", console::key_enter}));
  check_no_key_refused(state, run);
}
BENCHMARK(BM_RecipeEntryPointerRow)->Unit(benchmark::kMillisecond);

// The picker on line 1 of menu item 1 (edit, 2, Y), scrolling the
// ingredients, and after F the recipes.
void BM_MenuItemPicker(benchmark::State& state, bool recipes) {
  KostraRun run;
  open_full_data_set(run);
  run.state().menu_browser.current_menu_item = 1;
  std::vector<console::Key> leading = {"E", "2", "Y"};
  if (recipes) leading.push_back("F");
  bench_support::run_keys_timed(state, run, {kostra::menu_item_browser}, arrows_after(leading));
  check_no_key_refused(state, run);
}
BENCHMARK_CAPTURE(BM_MenuItemPicker, ingredients, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuItemPicker, recipes, true)->Unit(benchmark::kMillisecond);

}  // namespace
