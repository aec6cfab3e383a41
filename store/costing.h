#pragma once
// The costing chain shared by both programs. Every figure is held as an IEEE
// single; each formula is evaluated in double from the held singles and the
// result rounded to a single when it is held. A quotient whose guard names a
// zero operand is 0. Nothing here is ever stored: costs are always derived
// from the current files.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/data_files.h"
#include "store/records.h"

namespace store {

// Holds a double result as a single (the nearest float).
inline float held(double value) { return static_cast<float>(value); }

// inv.cost / (inv.pack_count x inv.yield), or 0 when any of the three is 0.
float cost_per_use_unit(const Ingredient& inv);
inline bool is_incomplete(const Ingredient& inv) { return cost_per_use_unit(inv) == 0.0f; }

// One costed ingredient line of a recipe or menu item.
struct CostedLine {
  int reference = 0;  // stored item reference
  LineRefKind kind = LineRefKind::Empty;
  float qty = 0;
  std::string use_unit;  // inv.use_unit or rcp.use_unit (7 characters)
  std::string name;      // inv.name (20) or rcp.name (25)
  float cost_per_measure = 0;
  float line_cost = 0;
};

struct RecipeCosting {
  std::vector<CostedLine> lines;  // the ingredient list, in line order
  float batch_cost = 0;
  float cost_per_measure = 0;  // batch cost / rcp.yield, or 0
};

// Where the chain reads an ingredient by its number: INV.DTA itself, or a view
// over it with other costs in place (what a price import would change).
using IngredientSource = std::function<Ingredient(long n)>;

// Works out every line of a recipe's ingredient list from INV.DTA.
RecipeCosting cost_recipe(const Recipe& r, const RecordFile& inv);
RecipeCosting cost_recipe(const Recipe& r, const IngredientSource& ingredients);
float batch_cost(const Recipe& r, const RecordFile& inv);
float recipe_cost_per_measure(const Recipe& r, const RecordFile& inv);

// The figures of a menu item, worked out from its lines and its stored pricing.
struct MenuFigures {
  std::vector<CostedLine> lines;
  float total_food_cost = 0;
  float food_cost_pct = 0;        // total / price x 100, or 0 (as the browser shows it)
  float gross_profit = 0;         // price - total
  float required_by_dollars = 0;  // total + desired gross profit
  float required_by_pct = 0;      // total / (1 - desired % / 100), or 0
};

// A menu line: an inventory ingredient (1-999) or a batch recipe (value - 1000).
// A reference that names neither (1000) costs nothing.
CostedLine cost_menu_line(int reference, float qty, const DataFiles& files);
MenuFigures cost_menu_item(const MenuItem& m, const DataFiles& files);
// The same, with the ingredients read from the given source (recipes still
// from the files).
CostedLine cost_menu_line(int reference, float qty, const DataFiles& files, const IngredientSource& ingredients);
MenuFigures cost_menu_item(const MenuItem& m, const DataFiles& files, const IngredientSource& ingredients);

// The ingredients of one pass over files that nobody writes meanwhile (a
// printed report): each is read from INV.DTA at its first use only.
class IngredientsOfOnePass {
 public:
  explicit IngredientsOfOnePass(const RecordFile& inv) : inv_(&inv) {}
  const Ingredient& operator()(long n);
  IngredientSource source() {
    return [this](long n) { return (*this)(n); };
  }

 private:
  const RecordFile* inv_;
  std::unordered_map<long, Ingredient> read_;
};

// Costs of batch recipes kept for one pass over files that nobody writes
// meanwhile (a printed report): each recipe is costed once, however many menu
// items name it, and each ingredient read once.
class RecipeCostCache {
 public:
  RecipeCostCache() = default;
  // Costs worked out from the given ingredients instead of INV.DTA's (what
  // a price import would change); the source reads each one once.
  explicit RecipeCostCache(IngredientSource ingredients) : given_(std::move(ingredients)) {}
  // The line of a menu item naming the recipe `reference` with quantity qty.
  CostedLine line(int reference, float qty, const DataFiles& files);

 private:
  std::unordered_map<int, CostedLine> per_measure_;  // by reference, quantity 1
  std::optional<IngredientsOfOnePass> ingredients_;  // of the files of the first line
  IngredientSource given_;                           // when set, read instead of ingredients_
};
MenuFigures cost_menu_item(const MenuItem& m, const DataFiles& files, RecipeCostCache& recipes);

// Recipe costs kept from one key of a screen to the next: trusted only while
// INV.DTA and RECIPE2.DTA keep the version they had when the costs were
// worked out (this run's writes, and another terminal's, change it), and
// only once that version has settled, so no change can hide in it.
class KeptRecipeCosts {
 public:
  // The costs, begun anew when either file may have changed.
  RecipeCostCache& for_files(const DataFiles& files);

 private:
  RecipeCostCache cache_;
  FileVersion inventory_, recipes_;
};

// The pricing arithmetic, each result held as a single.
// total x 100 / price, or 0 when either is 0: the pricing and editing screens
// and the reports.
float food_cost_pct(float total, float price);
// total / price x 100, or 0 when either is 0: how the menu item browser works
// the percentage out. The two orders can differ in the last bit, and so in the
// second decimal shown.
float food_cost_pct_browsed(float total, float price);
float gross_profit(float price, float total);
float required_by_dollars(float total, float desired_gp);
float required_by_pct(float total, float desired_pct);

// A limit compared with an unrounded result: the limit is the single nearest
// to its decimal value, so 99.99 typed as 99.99 passes the 99.99 limit.
inline bool within(double value, float low, float high) {
  return value >= static_cast<double>(low) && value <= static_cast<double>(high);
}
inline constexpr float price_limit = 99.99f;
inline constexpr float percent_price_limit = 100.0f;

// The pricing figures of a menu item from its total food cost and the three
// decisions the record stores (price, desired gross profit, desired %).
struct MenuPricing {
  float food_cost_pct = 0;
  float gross_profit = 0;
  float required_by_dollars = 0;
  float required_by_pct = 0;
};
MenuPricing price_menu_item(float total, float price, float desired_gp, float desired_gp_pct);

// The rules of the pricing prompts, shared by the entry and editing screens.
// A selling price is taken from 0 to 99.99.
bool price_accepted(float price);
// A desired gross profit of 0 (Enter) stands for the current gross profit.
float desired_gp_from_entry(float typed, float gross_profit);
// The required price by dollars (total + desired gross profit, unrounded)
// must lie from 0 to 99.99.
bool desired_gp_accepted(float total, float desired_gp);
// A typed desired percentage is taken from 0 to 99.99.
bool desired_pct_entry_accepted(float typed);
// A desired percentage of 0 (Enter) stands for the current gross-profit
// percentage, 100 - food-cost %, which may lie outside 0 to 99.99; a result
// of exactly 100 is held as 0 (no target).
float desired_pct_from_entry(float typed, float food_cost_pct);
// The required price by percentage, unrounded, may be at most 100.
bool required_by_pct_accepted(float total, float desired_pct);

}  // namespace store
