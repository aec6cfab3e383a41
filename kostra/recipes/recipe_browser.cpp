// The recipe browser: one live recipe at a time, costed from the current
// inventory, on two pages; the hub the entry, editor, deletion and where-used
// listing return to.
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "console/number_entry.h"
#include "console/menu_table.h"
#include "kostra/core/screens.h"
#include "kostra/recipes/recipe_form.h"
#include "kostra/recipes/recipe_lines.h"
#include "kostra/recipes/recipe_uses.h"
#include "store/costing.h"
#include "store/numbering.h"
#include "store/record_scan.h"

namespace kostra {
namespace {

using console::colour_bright;
using console::colour_normal;
using namespace recipes;

// The live recipe at or after current_recipe (up), or at or below it
// (down), wrapping round the file. False when there is none to show; going
// down, current_recipe then stays as it was.
bool seek(const store::RecordFile& recipe_file, int& current_recipe, store::ScanDirection direction) {
  const store::ScanResult found =
      store::scan_records(store::scan_file_of(store::recipes_of(recipe_file)), current_recipe, direction, std::nullopt,
                          store::recipe_browser_limits);
  const bool shown = found.end == store::ScanEnd::Found;
  if (shown || direction == store::ScanDirection::Up) current_recipe = found.record;
  return shown;
}

// The select line under both pages: the two arrows share one word, "Scroll",
// drawn after them. The action is the key, the arrows' their glyph.
constexpr char up = console::glyph::up_arrow, down = console::glyph::down_arrow;
constexpr console::MenuEntry<char> select_options[] = {
    {24, 4, console::menu_up, "\x18", up, console::LabelLook::bright},
    {24, 5, console::menu_down, "\x19", down, console::LabelLook::bright},
    {24, 18, "D", "elete", 'D', console::LabelLook::bright_key},
    {24, 29, "E", "dit", 'E', console::LabelLook::bright_key},
    {24, 38, "R", "eturn", 'R', console::LabelLook::bright_key},
    {24, 49, "L", "ist", 'L', console::LabelLook::bright_key},
    {24, 58, "N", "ew", 'N', console::LabelLook::bright_key},
    {24, 66, "F", "ind", 'F', console::LabelLook::bright_key},
    {24, 75, "P", "age", 'P', console::LabelLook::bright_key},
};

class RecipeBrowser {
 public:
  explicit RecipeBrowser(KostraState& s) : s_(s), con_(s.services.con) {}

  Next run();

 private:
  void show_page1();
  void show_page2();
  void draw_select_line();
  // True when a recipe was found (page 1 is to be shown); false when the find
  // was cancelled and the page stays.
  bool find();
  KostraState& s_;
  console::Console& con_;
  int page_ = 1;
  store::RecipeCosting costing_;  // of the recipe on screen, formed by page 1
};

Next RecipeBrowser::run() {
  show_page1();
  for (;;) {
    const char k = console::menu_action<char>(con_.wait_key(), select_options).value_or('\0');
    if (k == up) {
      ++s_.recipe_browser.current_recipe;
      if (!seek(s_.files.rcp, s_.recipe_browser.current_recipe, store::ScanDirection::Up)) return {new_recipe};
      show_page1();
      continue;
    }
    if (k == down) {
      --s_.recipe_browser.current_recipe;
      if (!seek(s_.files.rcp, s_.recipe_browser.current_recipe, store::ScanDirection::Down)) return {new_recipe};
      show_page1();
      continue;
    }
    switch (k) {
      case 'N':
        return {new_recipe};
      case 'R':
        return {main_menu};
      case 'E':
        // Whatever way the editor ends, the recipe is shown as the file holds it.
        enter_recipe(s_.pen(), s_.files, s_.recipe_browser.current_recipe, s_.inventory_browser, FormMode::Edit);
        show_page1();
        break;
      case 'L':
        list_recipe_uses(con_, s_.files, s_.recipe_browser.current_recipe, s_.menu_browser.current_menu_item);
        show_page1();
        break;
      case 'D':
        switch (delete_recipe(con_, s_.files, s_.recipe_browser.current_recipe, s_.menu_browser.current_menu_item)) {
          case DeletionOutcome::Kept:
            draw_select_line();
            break;
          case DeletionOutcome::Refused:
          case DeletionOutcome::WriteFailed:
            show_page1();
            break;
          case DeletionOutcome::Deleted:
            return {open_recipe_browser};
        }
        break;
      case 'F':
        if (find()) show_page1();
        break;
      case 'P':
        if (page_ == 1)
          show_page2();
        else
          show_page1();
        break;
      default:
        con_.error_beep();
    }
  }
}

void RecipeBrowser::show_page1() {
  con_.clear_screen();
  con_.set_colour(colour_normal);
  store::Recipe recipe = s_.files.recipe(s_.recipe_browser.current_recipe);
  costing_ = store::cost_recipe(recipe, s_.files.inv);
  page_ = 1;
  print_number(con_, 1, 9, "RECIPE NUMBER:", s_.recipe_browser.current_recipe);
  con_.print_at(1, 32, "NAME: ");
  con_.print_text(recipe.name());
  draw_column_heads(con_);
  int k = 1;
  for (const store::CostedLine& line : costing_.lines) {
    int row = row_of_line(k++);
    draw_quantity(s_.pen(), row, line.qty);
    draw_ingredient(s_.pen(), row, line);  // costing read the ingredient already
    draw_line_cost(s_.pen(), row, line.line_cost);
  }
  draw_select_line();
}

void RecipeBrowser::show_page2() {
  con_.clear_screen();
  con_.set_colour(colour_normal);
  store::Recipe recipe = s_.files.recipe(s_.recipe_browser.current_recipe);
  page_ = 2;
  print_number(con_, 8, 10, "RECIPE NUMBER:", s_.recipe_browser.current_recipe);
  con_.print_at(8, 32, "NAME: ");
  con_.print_text(recipe.name());
  con_.print_at(11, 20, "TOTAL BATCH COST: ");
  con_.locate(11, 37);
  con_.print_using(s_.kept.pics.pic_money_wide, costing_.batch_cost);
  con_.print_at(12, 15, "RECIPE IS USED BY THE: ");
  con_.print_at(12, 41, recipe.use_unit());
  std::string unit = store::trim_right(recipe.use_unit());
  con_.print_at(13, 13, unit + " (S) PER BATCH");
  con_.print_at(13, 36, ":");
  con_.locate(13, 39);
  con_.print_using(s_.kept.pics.pic_num2, recipe.yield());
  con_.print_at(14, 21, unit + " COST");
  con_.print_at(14, 36, ":");
  con_.locate(14, 39);
  con_.print_using(s_.kept.pics.pic_unitcost, costing_.cost_per_measure);
  draw_select_line();
}

void RecipeBrowser::draw_select_line() {
  const std::span<const console::MenuEntry<char>> options = select_options;
  console::draw_menu<char>(con_, options.first(2));
  con_.set_colour(colour_normal);
  con_.print_at(24, 7, "Scroll");
  console::draw_menu<char>(con_, options.subspan(2));
}

bool RecipeBrowser::find() {
  store::ItemFile file = store::recipes_of(s_.files.rcp);
  int remembered = s_.recipe_browser.current_recipe;
  con_.blank(24, 1, 80);
  con_.print_at(24, 41, "<Enter> to cancel find");
  for (;;) {
    con_.locate(24, 18);
    std::string answer = con_.input_line("Find recipe number: ");
    if (answer.empty()) {
      con_.blank(24, 1, 80);
      s_.recipe_browser.current_recipe = remembered;
      draw_select_line();
      return false;
    }
    // Answers that sort at or after "A" (letters among them) are refused
    // outright; anything else is read for its leading number.
    if (!console::sorts_from_letter_a(answer)) {
      const std::optional<int> typed = console::typed_record_number(answer);
      if (typed) s_.recipe_browser.current_recipe = *typed;
      if (typed && *typed >= 1 && file.is_live(*typed)) {
        con_.blank(24, 10, 60);
        return true;
      }
    }
    con_.error_beep();
    con_.blank(24, 38, 3);
  }
}

}  // namespace

Next open_recipe_browser(KostraState& s) {
  if (!seek(s.files.rcp, s.recipe_browser.current_recipe, store::ScanDirection::Up)) return {new_recipe};
  return RecipeBrowser(s).run();
}

Next new_recipe(KostraState& s) {
  switch (recipes::enter_recipe(s.pen(), s.files, s.recipe_browser.current_recipe, s.inventory_browser,
                                recipes::FormMode::New)) {
    case recipes::FormEnd::MainMenu:
      return {main_menu};
    case recipes::FormEnd::Browser:
      return {open_recipe_browser};
    case recipes::FormEnd::NewIngredient:
      break;
  }
  // No usable inventory ingredient: the new-ingredient entry opens.
  return {new_ingredient};
}

}  // namespace kostra
