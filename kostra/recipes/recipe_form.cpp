/*
 * Runs the recipe entry screen, both for a new recipe and for an edit of a stored one, through one
 * RecipeForm that enter_recipe builds for each call. run picks run_new or run_edit. Each draws the
 * head, then enter_lines fills record_ row by row through the IngredientPointer, adding each
 * line's cost into batch_cost_. summary then asks for the use unit, the yield and the closing
 * choice. record_, row_ and batch_cost_ are the state these steps share, and each run resets them,
 * so a Redo starts clean; cancel re-reads the stored record so that anything typed is dropped.
 */
#include "kostra/recipes/recipe_form.h"

#include <optional>
#include <string>

#include "console/menu_table.h"
#include "kostra/core/notices.h"
#include "kostra/core/saving.h"
#include "kostra/recipes/ingredient_pointer.h"
#include "kostra/recipes/recipe_lines.h"
#include "store/costing.h"
#include "store/numbering.h"

namespace kostra::recipes {
namespace {

using console::colour_bright;
using console::colour_normal;
using console::Key;
using console::key_is;

// How line entry ended: Summary goes on to the summary screen, Cancel drops the form, and
// NoIngredient leaves so that an inventory ingredient can be added.
enum class LinesEnd { Summary, Cancel, NoIngredient };
// Redo comes only from closing_keys_new in new mode, and Abandon only from summary_questions_edit
// in edit mode.
enum class SummaryEnd { Saved, Cancel, Redo, Abandon };

// The descriptions the digits 1 to 8 of the description menu store.
constexpr const char* fixed_descriptions[] = {"TSP",     "CUP",     "SLICE", "PORTION",
                                              "WT. OZ.", "FL. OZ.", "PIECE", "INDIVID"};

// One pass of the entry screen: the record being built, the screen row the next line goes on, and
// the running batch cost.
class RecipeForm {
 public:
  // con_ is the console inside pen. pointer_ gets the same pen, files and ingredient memory, so
  // the pointer row's choice arrives in ingredients_.current_ingredient, which
  // use_pointer_ingredient reads.
  RecipeForm(console::Pen pen, store::DataFiles& files, int& current_recipe, inventory::BrowserMemory& ingredients,
             FormMode mode)
      : pen_(pen),
        con_(pen.con),
        files_(files),
        current_recipe_(current_recipe),
        ingredients_(ingredients),
        mode_(mode),
        pointer_(pen, files, ingredients) {}

  FormEnd run() { return mode_ == FormMode::New ? run_new() : run_edit(); }

 private:
  FormEnd run_new();
  FormEnd run_edit();
  LinesEnd enter_lines();
  // Edit walk over one stored line: true when the user keeps it (the row has
  // moved on), false when the pointer row is ready for the select keys.
  // Sets finish when the user wants no more lines.
  bool walk_line(bool& finish);
  void use_pointer_ingredient();
  FormEnd cancel();

  SummaryEnd summary();
  void draw_summary_head();
  std::optional<std::string> description_menu();
  void enter_yield();
  void show_cost_per_measure();
  SummaryEnd closing_keys_new();
  SummaryEnd summary_questions_edit();
  bool save();
  // Waits for Y or N (either case), beeping at anything else.
  bool ask_yes_no();

  console::Pen pen_;
  console::Console& con_;
  store::DataFiles& files_;
  int& current_recipe_;  // the recipe shown: the one edited, or the new one's number
  // The pointer row's ingredient and filter, the ingredient browser's own.
  inventory::BrowserMemory& ingredients_;
  FormMode mode_;
  IngredientPointer pointer_;
  store::Recipe record_;
  store::Recipe before_;       // the edited recipe as read, to tell another terminal's save
  GoneAtStart gone_at_start_;  // ingredients it named that were already gone
  int row_ = first_line_row;
  // Sum of every line cost kept or entered so far, each sum passed through store::held; it is
  // shown on the summary and divided by the yield.
  float batch_cost_ = 0;
};

// Takes the first free recipe number, asks for a name, then runs the lines and the summary. A Redo
// loops back here, picks a free number again and reads a fresh record.
FormEnd RecipeForm::run_new() {
  for (;;) {  // Redo comes back here
    con_.clear_screen();
    con_.set_colour(colour_normal);
    // Reset on each pass so that a Redo does not carry the previous pass's costs.
    batch_cost_ = 0;
    store::ItemFile recipes = store::recipes_of(files_.rcp);
    long number = recipes.first_free();
    if (number > recipes.highest_number()) {
      // Its self-number would reach the deletion mark 9999.
      report_no_free_number(con_, "RECIPES");
      return FormEnd::Browser;
    }
    // Set before anything is saved, so that cancel re-reads this slot; save may replace it if the
    // number was taken meanwhile.
    current_recipe_ = static_cast<int>(number);
    record_ = files_.recipe(number);
    print_number(con_, 1, 9, "RECIPE NUMBER:", number);
    // The stored self-number is the recipe number plus store::recipe_reference_offset; recipe_uses
    // compares menu lines against this value.
    record_.set_number(static_cast<std::int16_t>(number + store::recipe_reference_offset));
    con_.print_at(1, 63, colour_bright, "<--TYPE NAME, THEN");
    con_.print_at(2, 67, colour_bright, "PRESS <ENTER>");
    con_.print_at(9, 11, colour_bright, "PRESS <ENTER> TO CANCEL ADDING NEW RECIPE AND RETURN TO MAIN MENU");
    con_.set_colour(colour_normal);
    con_.locate(1, 32);
    std::string name = con_.input_line("NAME: ");
    // An empty name leaves at once, before any line is entered.
    if (name.empty()) return FormEnd::MainMenu;
    con_.blank(9, 11, 65);
    record_.set_name(name);
    con_.blank(1, 63, 18);
    con_.blank(2, 63, 17);
    draw_column_heads(con_);
    row_ = first_line_row;

    LinesEnd lines = enter_lines();
    if (lines == LinesEnd::Cancel) return cancel();
    if (lines == LinesEnd::NoIngredient) return FormEnd::NewIngredient;
    switch (summary()) {
      case SummaryEnd::Redo:
        continue;
      case SummaryEnd::Cancel:
        return cancel();
      case SummaryEnd::Saved:
      case SummaryEnd::Abandon:
        return FormEnd::Browser;
    }
  }
}

FormEnd RecipeForm::run_edit() {
  con_.clear_screen();
  con_.set_colour(colour_normal);
  batch_cost_ = 0;
  record_ = files_.recipe(current_recipe_);
  before_ = record_;
  // save hands this set to named_by_recipe in edit mode, while a new recipe passes an empty
  // GoneAtStart.
  gone_at_start_ = gone_at_start(files_, before_);
  print_number(con_, 1, 9, "EDIT RECIPE NUMBER:", current_recipe_);
  record_.set_number(static_cast<std::int16_t>(current_recipe_ + store::recipe_reference_offset));
  con_.print_at(1, 37, "NAME:  ");
  con_.print_text(record_.name());
  draw_column_heads(con_);
  row_ = first_line_row;

  LinesEnd lines = enter_lines();
  if (lines == LinesEnd::Cancel) return cancel();
  if (lines == LinesEnd::NoIngredient) return FormEnd::NewIngredient;
  // Edit mode never yields Redo, so Saved and Abandon both end in the browser.
  if (summary() == SummaryEnd::Cancel) return cancel();
  return FormEnd::Browser;
}

// Handles one row per pass until the table is full, the user finishes, or the pointer row ends the
// form. In edit mode walk_line offers each stored line first. Only a line the user chooses to
// change, or a row past the stored lines, reaches the select keys.
LinesEnd RecipeForm::enter_lines() {
  for (;;) {
    if (row_ > last_line_row) return LinesEnd::Summary;  // all 19 lines: no D needed
    if (mode_ == FormMode::Edit) {
      bool finish = false;
      if (walk_line(finish)) continue;
      if (finish) return LinesEnd::Summary;
    } else {
      pointer_.start_row(row_);
    }
    switch (pointer_.read_select_keys()) {
      case PointerChoice::Use:
        use_pointer_ingredient();
        // Clears the prompt area on row 24 before walk_line asks about the next stored line; once
        // the table is full the loop goes straight to the summary, so there is nothing to clear.
        if (mode_ == FormMode::Edit && row_ <= last_line_row) con_.blank(24, 5, 75);
        break;
      case PointerChoice::Done:
        store::clear_recipe_lines(record_, line_of_row(row_));
        return LinesEnd::Summary;
      case PointerChoice::Cancel:
        return LinesEnd::Cancel;
      case PointerChoice::NoIngredient:
        return LinesEnd::NoIngredient;
    }
  }
}

bool RecipeForm::walk_line(bool& finish) {
  int k = line_of_row(row_);
  if (record_.line_item(k) <= 0) {
    // The stored list ends here.
    con_.print_at(24, 18, colour_bright, "Would you like to add another ingredient ? (Y/N)");
    con_.set_colour(colour_normal);
    if (!ask_yes_no()) {
      finish = true;
      return false;
    }
    con_.blank(24, 5, 75);
    // On Y the pointer row opens on this row, as it does in new mode.
    pointer_.start_row(row_);
    return false;
  }

  // Moving the shared current ingredient to this line's item lets the pointer row, and later the
  // ingredient browser, see it.
  ingredients_.current_ingredient = record_.line_item(k);
  store::Ingredient inv = files_.ingredient(ingredients_.current_ingredient);
  float qty = record_.line_qty(k);
  // Line cost is quantity times cost per use unit, worked in double and passed through
  // store::held; for example, 2.5 at 0.40 gives 1.00 before held.
  float line_cost = store::held(static_cast<double>(qty) * static_cast<double>(store::cost_per_use_unit(inv)));
  con_.print_at(row_, 10, colour_bright, "--->");
  con_.print_at(row_, 75, colour_bright, "<---");
  con_.set_colour(colour_normal);
  draw_quantity(pen_, row_, qty);
  draw_ingredient(pen_, row_, inv);
  draw_line_cost(pen_, row_, line_cost);
  con_.print_at(24, 1, colour_bright, "              Would you like to change this item or quantity ? (Y/N)          ");
  con_.set_colour(colour_normal);
  // On N the line is kept and its cost is added here, because a kept line never reaches
  // use_pointer_ingredient.
  if (!ask_yes_no()) {
    con_.blank(24, 15, 55);
    con_.blank(row_, 10, 4);
    con_.blank(row_, 75, 4);
    batch_cost_ = store::held(static_cast<double>(line_cost) + static_cast<double>(batch_cost_));
    ++row_;
    return true;
  }
  con_.blank(24, 15, 55);
  // Blanks the quantity column and the line-cost digits, which use_pointer_ingredient redraws; the
  // "=" at column 42 stays.
  con_.blank(row_, 15, 7);
  con_.blank(row_, 43, 9);
  // The pointer row takes the ingredient shown on this row, so the select keys start from it.
  pointer_.take_shown_line(row_);
  pointer_.draw_select_line();
  return false;
}

// Writes the pointer row's ingredient and a typed quantity into the current line, prices it, adds
// it to batch_cost_ and moves to the next row. A line changed in edit mode was not counted by
// walk_line, so its cost enters the batch only here.
void RecipeForm::use_pointer_ingredient() {
  int k = line_of_row(row_);
  record_.set_line_item(k, static_cast<std::int16_t>(ingredients_.current_ingredient));
  con_.locate(row_, 1);
  float qty = con_.input_number("ENTER QTY --> ");
  record_.set_line_qty(k, qty);
  store::Ingredient inv = files_.ingredient(ingredients_.current_ingredient);
  float line_cost = store::held(static_cast<double>(qty) * static_cast<double>(store::cost_per_use_unit(inv)));
  batch_cost_ = store::held(static_cast<double>(line_cost) + static_cast<double>(batch_cost_));
  draw_line_cost(pen_, row_, line_cost);
  // Clears the "ENTER QTY -->" prompt and the arrow columns so that the quantity can be drawn in
  // their place.
  con_.blank(row_, 1, 21);
  con_.blank(row_, 75, 5);
  draw_quantity(pen_, row_, qty);
  ++row_;
}

FormEnd RecipeForm::cancel() {
  record_ = files_.recipe(current_recipe_);  // everything typed is dropped
  // When the current number is 1 and slot 1 is not live, for example when cancelling the first
  // recipe of an empty file, there is no recipe to show, so the form returns to the main menu.
  if (current_recipe_ == 1 && !store::recipes_of(files_.rcp).is_live(1)) return FormEnd::MainMenu;
  con_.clear_screen();
  return FormEnd::Browser;
}

void RecipeForm::draw_summary_head() {
  con_.clear_screen();
  con_.set_colour(colour_normal);
  print_number(con_, 8, 10, "RECIPE NUMBER:", current_recipe_);
  con_.print_at(8, 32, "NAME: ");
  con_.print_text(record_.name());
  con_.print_at(11, 20, "TOTAL BATCH COST: ");
  con_.locate(11, 37);
  con_.print_using(pen_.pics.pic_money_wide, batch_cost_);
  con_.print_at(12, 15, "RECIPE IS USED BY THE: ");
}

// Edit mode goes to its question sequence. New mode asks for a description, a yield, then the
// closing keys; C in the description menu cancels the whole form.
SummaryEnd RecipeForm::summary() {
  draw_summary_head();
  if (mode_ == FormMode::Edit) return summary_questions_edit();

  std::optional<std::string> description = description_menu();
  if (!description) return SummaryEnd::Cancel;
  record_.set_use_unit(*description);
  con_.print_at(12, 41, *description);
  con_.print_at(13, 12, *description);
  con_.print_text(" (S)");
  con_.print_text(" PER BATCH");
  con_.print_at(13, 36, ":");
  enter_yield();
  show_cost_per_measure();
  return closing_keys_new();
}

// Returns nullopt for C, a fixed description for a digit, or the typed line for E; the menu is
// blanked before either of the last two is returned.
std::optional<std::string> RecipeForm::description_menu() {
  auto blank_menu = [this] {
    for (int row = 12; row <= 23; ++row) con_.blank(row, 47, 33);
  };
  con_.print_at(12, 47, colour_bright, "  <-- Select best description");
  con_.set_colour(colour_normal);
  // The action is the key: a digit names its fixed description.
  static constexpr console::MenuEntry<char> description_options[] = {
      {13, 53, "1", "1 - TEASPOON", '1'},
      {14, 53, "2", "2 - CUP", '2'},
      {15, 53, "3", "3 - SLICE", '3'},
      {16, 53, "4", "4 - PORTION", '4'},
      {17, 53, "5", "5 - OUNCE (WT)", '5'},
      {18, 53, "6", "6 - OUNCE (FL)", '6'},
      {19, 53, "7", "7 - PIECE", '7'},
      {20, 53, "8", "8 - INDIVIDUAL", '8'},
      {22, 53, "E", "E - ENTER A DESCRIPTION", 'E'},
      {23, 53, "C", "C - CANCEL NEW RECORD", 'C'},
  };
  console::draw_menu<char>(con_, description_options);
  const char key = console::wait_for_menu<char>(con_, description_options);
  if (key == 'C') return std::nullopt;
  blank_menu();
  // Digits '1' to '8' index the table from 0: '3' - '1' = 2 gives "SLICE".
  if (key != 'E') return std::string(fixed_descriptions[key - '1']);
  con_.print_at(12, 48, colour_bright, "<-- Enter a description");
  con_.set_colour(colour_normal);
  con_.locate(12, 41);
  std::string typed = con_.input_line();
  con_.blank(12, 48, 24);
  // Whatever is typed is returned as it stands, including an empty line.
  return typed;
}

// Reads the yield at row 13, then blanks the input and redraws the stored value in the pic_num2
// picture.
void RecipeForm::enter_yield() {
  con_.print_at(13, 49, colour_bright, "<-- Enter the quantity");
  con_.set_colour(colour_normal);
  con_.locate(13, 41);
  record_.set_yield(con_.input_number());
  con_.blank(13, 39, 40);
  con_.locate(13, 39);
  con_.print_using(pen_.pics.pic_num2, record_.yield());
}

void RecipeForm::show_cost_per_measure() {
  float yield = record_.yield();
  // A zero batch cost or a zero yield shows 0 instead of dividing; for example, a batch cost of
  // 12.00 over a yield of 24 gives 0.50 per measure before held.
  float per_measure = (batch_cost_ == 0.0f || yield == 0.0f)
                          ? 0.0f
                          : store::held(static_cast<double>(batch_cost_) / static_cast<double>(yield));
  // trim_right removes the unit's trailing spaces so that " COST" follows the words directly.
  con_.print_at(14, 21, store::trim_right(record_.use_unit()) + " COST");
  con_.print_at(14, 36, ":");
  con_.locate(14, 39);
  con_.print_using(pen_.pics.pic_unitcost, per_measure);
}

SummaryEnd RecipeForm::closing_keys_new() {
  static constexpr console::MenuEntry<char> closing_options[] = {
      {24, 29, "C", "ancel", 'C', console::LabelLook::bright_key},
      {24, 39, "R", "edo", 'R', console::LabelLook::bright_key},
      {24, 47, "S", "ave", 'S', console::LabelLook::bright_key},
  };
  con_.set_colour(colour_normal);
  console::draw_menu<char>(con_, closing_options);
  for (;;) {
    // S falls to the default case; a failed save keeps waiting on the same three keys.
    switch (console::wait_for_menu<char>(con_, closing_options)) {
      case 'C':
        return SummaryEnd::Cancel;
      case 'R':
        return SummaryEnd::Redo;
      default:
        if (save()) return SummaryEnd::Saved;
        // not saved: the user may try again or cancel
    }
  }
}

// Asks about the description, the yield and the name in turn, each with Y/N, then offers abandon
// or save. The cost per measure is redrawn after the yield question whatever the answer.
SummaryEnd RecipeForm::summary_questions_edit() {
  con_.print_at(12, 41, record_.use_unit());

  std::string unit = store::trim_right(record_.use_unit());
  con_.print_at(24, 10, colour_bright, "Would you like to change the description: \"" + unit + "\" ? (Y/N)");
  con_.set_colour(colour_normal);
  bool change = ask_yes_no();
  con_.blank(24, 10, 65);
  if (change) {
    con_.blank(12, 38, 10);
    std::optional<std::string> description = description_menu();
    // C in the description menu cancels the whole edit, not only the description change.
    if (!description) return SummaryEnd::Cancel;
    record_.set_use_unit(*description);
    con_.print_at(12, 41, *description);
  }

  // Trimmed again because the description may have just changed.
  unit = store::trim_right(record_.use_unit());
  con_.print_at(13, 13, unit + " (S) PER BATCH");
  con_.print_at(13, 36, ":");
  con_.locate(13, 39);
  con_.print_using(pen_.pics.pic_num2, record_.yield());
  con_.print_at(24, 5, colour_bright, "Would you like to change the quantity of " + unit + " (S) per batch ? (Y/N)");
  con_.set_colour(colour_normal);
  change = ask_yes_no();
  con_.blank(24, 5, 72);
  if (change) {
    con_.blank(13, 39, 8);
    enter_yield();
  }
  show_cost_per_measure();

  con_.print_at(24, 3, colour_bright,
                "Would you like to change the recipe name: \"" + store::trim_right(record_.name()) + "\" ? (Y /N)");
  con_.set_colour(colour_normal);
  change = ask_yes_no();
  con_.blank(24, 3, 77);
  if (change) {
    con_.blank(8, 38, 26);
    con_.print_at(8, 63, colour_bright, "<--");
    con_.set_colour(colour_normal);
    con_.locate(8, 38);
    std::string name = con_.input_line();
    con_.blank(8, 63, 4);
    record_.set_name(name);
  }

  con_.print_at(21, 55, colour_bright, "--------- SELECT ---------");
  con_.set_colour(colour_normal);
  // True: abandon.
  static constexpr console::MenuEntry<bool> edit_end_options[] = {
      {22, 58, "A", "A -- ABANDON CHANGES", true},
      {23, 58, "S", "S -- SAVE AS CHANGED", false},
  };
  console::draw_menu<bool>(con_, edit_end_options);
  for (;;) {
    // A failed save comes back to the same A/S choice.
    if (console::wait_for_menu<bool>(con_, edit_end_options)) return SummaryEnd::Abandon;
    if (save()) return SummaryEnd::Saved;
  }
}

// A new recipe goes to the number the form showed unless another terminal
// took it meanwhile; an edited one is written over the recipe as this form
// read it, unless the user keeps another terminal's change. Either way the
// browser then shows current_recipe as the file holds it.
bool RecipeForm::save() {
  // An ingredient another terminal deleted meanwhile is never saved into
  // a line: the user is told, and the form stays.
  const NamedRecords named = named_by_recipe(files_, record_, mode_ == FormMode::New ? GoneAtStart{} : gone_at_start_);
  if (mode_ == FormMode::New) {
    std::optional<long> saved = save_new(con_, files_.rcp, store::ItemKind::Recipe, record_, current_recipe_, named);
    if (saved) current_recipe_ = static_cast<int>(*saved);
    return saved.has_value();
  }
  // Any outcome other than Failed ends the form.
  return save_edited(con_, files_.rcp, current_recipe_, before_, record_, named) != SaveOutcome::Failed;
}

bool RecipeForm::ask_yes_no() { return console::ask_yes_no(con_); }

}  // namespace

// Each call builds a fresh form; only current_recipe and the ingredient memory keep what it
// changed.
FormEnd enter_recipe(console::Pen pen, store::DataFiles& files, int& current_recipe,
                     inventory::BrowserMemory& ingredients, FormMode mode) {
  return RecipeForm(pen, files, current_recipe, ingredients, mode).run();
}

}  // namespace kostra::recipes
