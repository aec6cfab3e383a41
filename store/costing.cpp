/*
 * Works out the costing chain: an ingredient's cost per use unit, a recipe's costed lines and
 * batch cost, and a menu item's costed lines and pricing figures. Each formula runs in double on
 * held singles and is rounded back with held, and running totals are rounded after every addition.
 * Ingredients are read through an IngredientSource, so the same code costs from INV.DTA, from a
 * read-once view, or from substituted costs. RecipeCostCache costs each named recipe once per
 * pass, and KeptRecipeCosts keeps that cache only while both files' versions are unchanged and
 * settled.
 */
#include "store/costing.h"

namespace store {

float cost_per_use_unit(const Ingredient& inv) {
  float cost = inv.cost(), pack = inv.pack_count(), yield = inv.yield();
  // Any zero operand gives 0, which also avoids dividing by zero. For example, cost 12.00 with
  // pack 4 and yield 6 gives 12 / 24 = 0.5.
  if (cost == 0.0f || pack == 0.0f || yield == 0.0f) return 0.0f;
  return held(static_cast<double>(cost) / (static_cast<double>(pack) * static_cast<double>(yield)));
}

int recipe_line_count(const Recipe& r) {
  // Counting stops at the first line whose item is 0, so a line after a gap is never counted.
  // Lines are numbered from 1.
  int k = 0;
  while (k < Recipe::max_lines && r.line_item(k + 1) > 0) ++k;
  return k;
}

void clear_recipe_lines(Recipe& r, int from_k) {
  // A from_k below 1 is treated as 1, and every line from there to max_lines is blanked.
  for (int k = from_k < 1 ? 1 : from_k; k <= Recipe::max_lines; ++k) {
    r.set_line_item(k, 0);
    r.set_line_qty(k, 0.0f);
  }
}

void mark_recipe_deleted(Recipe& r) {
  // With every line item zeroed, recipe_line_count of this record is 0.
  r.set_number(9999);
  for (int k = 1; k <= Recipe::max_lines; ++k) r.set_line_item(k, 0);
}

int menu_line_count(const MenuItem& m) {
  int i = 0;
  while (i < MenuItem::max_lines && m.line_item(i + 1) > 0) ++i;
  return i;
}

void mark_menu_item_deleted(MenuItem& m) {
  m.set_number(999);
  for (int i = 1; i <= MenuItem::max_lines; ++i) m.set_line_item(i, 0);
}

// With the offset 1000: 0 or less is Empty, 42 is ingredient 42, 1000 itself is Nothing, and 1005
// is recipe 5.
LineRef decode_line_ref(std::int16_t reference) {
  if (reference <= 0) return {LineRefKind::Empty, 0};
  if (reference < recipe_reference_offset) return {LineRefKind::Ingredient, reference};
  if (reference == recipe_reference_offset) return {LineRefKind::Nothing, 0};
  return {LineRefKind::Recipe, reference - recipe_reference_offset};
}

RecipeCosting cost_recipe(const Recipe& r, const RecordFile& inv) {
  return cost_recipe(r, [&inv](long n) { return inv.read_record<Ingredient>(n); });
}

RecipeCosting cost_recipe(const Recipe& r, const IngredientSource& ingredients) {
  RecipeCosting out;
  int count = recipe_line_count(r);
  out.lines.reserve(static_cast<std::size_t>(count));
  double batch = 0.0;
  // Every recipe line is read as an ingredient number; no recipe reference is decoded here. A line
  // of qty 2 at 0.5 per measure costs 1.0, and the batch total is held after each addition.
  for (int k = 1; k <= count; ++k) {
    CostedLine line;
    line.reference = r.line_item(k);
    line.kind = LineRefKind::Ingredient;
    line.qty = r.line_qty(k);
    Ingredient ing = ingredients(line.reference);
    line.use_unit = ing.use_unit();
    line.name = ing.name();
    line.cost_per_measure = cost_per_use_unit(ing);
    line.line_cost = held(static_cast<double>(line.qty) * static_cast<double>(line.cost_per_measure));
    batch = held(batch + static_cast<double>(line.line_cost));
    out.lines.push_back(std::move(line));
  }
  out.batch_cost = held(batch);
  float yield = r.yield();
  // For example, a batch of 6.00 with yield 12 gives 0.5; a zero batch cost or yield gives 0.
  out.cost_per_measure = (out.batch_cost == 0.0f || yield == 0.0f)
                             ? 0.0f
                             : held(static_cast<double>(out.batch_cost) / static_cast<double>(yield));
  return out;
}

const Ingredient& IngredientsOfOnePass::operator()(long n) {
  // try_emplace inserts a default record before the read. If the read throws, the entry is erased
  // so that a later call reads again instead of returning the default.
  auto [held_record, added] = read_.try_emplace(n);
  if (added) {
    try {
      held_record->second = inv_->read_record<Ingredient>(n);
    } catch (...) {
      read_.erase(held_record);  // not read: never held as if it were
      throw;
    }
  }
  return held_record->second;
}

float batch_cost(const Recipe& r, const RecordFile& inv) { return cost_recipe(r, inv).batch_cost; }

float recipe_cost_per_measure(const Recipe& r, const RecordFile& inv) { return cost_recipe(r, inv).cost_per_measure; }

CostedLine cost_menu_line(int reference, float qty, const DataFiles& files) {
  return cost_menu_line(reference, qty, files, [&files](long n) { return files.ingredient(n); });
}

CostedLine cost_menu_line(int reference, float qty, const DataFiles& files, const IngredientSource& ingredients) {
  CostedLine line;
  line.reference = reference;
  line.qty = qty;
  LineRef ref = decode_line_ref(static_cast<std::int16_t>(reference));
  line.kind = ref.kind;
  if (ref.kind == LineRefKind::Ingredient) {
    Ingredient ing = ingredients(ref.record);
    line.use_unit = ing.use_unit();
    line.name = ing.name();
    line.cost_per_measure = cost_per_use_unit(ing);
  } else if (ref.kind == LineRefKind::Recipe) {
    // The recipe itself always comes from the files; only its ingredients come from the given
    // source, so substituted costs also reach recipe lines.
    Recipe rcp = files.recipe(ref.record);
    line.use_unit = rcp.use_unit();
    line.name = rcp.name();
    line.cost_per_measure = cost_recipe(rcp, ingredients).cost_per_measure;
  } else {
    // Empty and Nothing references get blank fields of the stored widths, and cost_per_measure
    // stays 0, so the line costs 0.
    line.use_unit = std::string(7, ' ');
    line.name = std::string(20, ' ');
  }
  line.line_cost = held(static_cast<double>(qty) * static_cast<double>(line.cost_per_measure));
  return line;
}

float food_cost_pct(float total, float price) {
  if (price == 0.0f || total == 0.0f) return 0.0f;
  return held(static_cast<double>(total) * 100.0 / static_cast<double>(price));
}
float food_cost_pct_browsed(float total, float price) {
  if (price == 0.0f || total == 0.0f) return 0.0f;
  return held(static_cast<double>(total) / static_cast<double>(price) * 100.0);
}
float gross_profit(float price, float total) { return held(static_cast<double>(price) - static_cast<double>(total)); }
float required_by_dollars(float total, float desired_gp) {
  return held(static_cast<double>(total) + static_cast<double>(desired_gp));
}
namespace {
// total / (1 - desired % / 100) before it is held; 0 where a guard applies.
double unrounded_required_by_pct(float total, float desired_pct) {
  if (desired_pct == 0.0f || total == 0.0f) return 0.0;
  double divisor = 1.0 - static_cast<double>(desired_pct) / 100.0;
  // For example, total 3.00 at 70 % gives a divisor of 0.3 and a required price of 10.0.
  if (divisor == 0.0) return 0.0;  // 100 % is stored as 0 by the pricing screens
  return static_cast<double>(total) / divisor;
}
}  // namespace

float required_by_pct(float total, float desired_pct) { return held(unrounded_required_by_pct(total, desired_pct)); }

MenuPricing price_menu_item(float total, float price, float desired_gp, float desired_gp_pct) {
  MenuPricing p;
  p.food_cost_pct = food_cost_pct(total, price);
  p.gross_profit = gross_profit(price, total);
  p.required_by_dollars = required_by_dollars(total, desired_gp);
  p.required_by_pct = required_by_pct(total, desired_gp_pct);
  return p;
}

bool price_accepted(float price) { return within(price, 0.0f, price_limit); }

float desired_gp_from_entry(float typed, float gross_profit) { return typed == 0.0f ? gross_profit : typed; }

bool desired_gp_accepted(float total, float desired_gp) {
  // The unrounded sum is checked, so a sum just above 99.99 is refused even if it would round to
  // the limit.
  return within(static_cast<double>(total) + static_cast<double>(desired_gp), 0.0f, price_limit);
}

bool desired_pct_entry_accepted(float typed) { return within(typed, 0.0f, price_limit); }

float desired_pct_from_entry(float typed, float food_cost_pct) {
  // For example, Enter with a food cost of 30 % gives 70. A food cost of 0 gives 100, which is
  // then held as 0.
  float p = typed == 0.0f ? held(100.0 - static_cast<double>(food_cost_pct)) : typed;
  return p == 100.0f ? 0.0f : p;
}

bool required_by_pct_accepted(float total, float desired_pct) {
  // The comparison uses the unrounded quotient, before held rounds it.
  return unrounded_required_by_pct(total, desired_pct) <= static_cast<double>(percent_price_limit);
}

namespace {
template <class CostLine>
MenuFigures figures_of(const MenuItem& m, CostLine&& cost_line) {
  MenuFigures f;
  int count = menu_line_count(m);
  double total = 0.0;
  for (int i = 1; i <= count; ++i) {
    f.lines.push_back(cost_line(m.line_item(i), m.line_qty(i)));
    total = held(total + static_cast<double>(f.lines.back().line_cost));
  }
  f.total_food_cost = held(total);
  // price_menu_item's food_cost_pct is not used; the figure shown comes from the browser's order
  // of operations instead.
  MenuPricing p = price_menu_item(f.total_food_cost, m.price(), m.desired_gp(), m.desired_gp_pct());
  f.food_cost_pct = food_cost_pct_browsed(f.total_food_cost, m.price());
  f.gross_profit = p.gross_profit;
  f.required_by_dollars = p.required_by_dollars;
  f.required_by_pct = p.required_by_pct;
  return f;
}
}  // namespace

MenuFigures cost_menu_item(const MenuItem& m, const DataFiles& files) {
  return figures_of(m, [&](int reference, float qty) { return cost_menu_line(reference, qty, files); });
}

MenuFigures cost_menu_item(const MenuItem& m, const DataFiles& files, const IngredientSource& ingredients) {
  return figures_of(m, [&](int reference, float qty) { return cost_menu_line(reference, qty, files, ingredients); });
}

CostedLine RecipeCostCache::line(int reference, float qty, const DataFiles& files) {
  // Without a given source, the read-once view is built from the inv of the first call's files and
  // is kept for later calls, even if those pass other files.
  if (!given_ && !ingredients_) ingredients_.emplace(files.inv);
  const IngredientSource source = given_ ? given_ : ingredients_->source();
  // Only recipe lines are cached; ingredient and empty lines are costed fresh each time.
  if (decode_line_ref(static_cast<std::int16_t>(reference)).kind != LineRefKind::Recipe)
    return cost_menu_line(reference, qty, files, source);
  // A recipe is costed once at quantity 1, then scaled: a cached 0.5 per measure at qty 3 gives
  // 1.5. On a throw the entry is erased so it is not kept half-made.
  auto [cached, added] = per_measure_.try_emplace(reference);
  if (added) {
    try {
      cached->second = cost_menu_line(reference, 1.0f, files, source);
    } catch (...) {
      per_measure_.erase(cached);  // not costed: never held as if it were
      throw;
    }
  }
  CostedLine line = cached->second;
  line.qty = qty;
  line.line_cost = held(static_cast<double>(qty) * static_cast<double>(line.cost_per_measure));
  return line;
}

RecipeCostCache& KeptRecipeCosts::for_files(const DataFiles& files) {
  const FileVersion inventory = files.inv.version(), recipes = files.rcp.version();
  // An unsettled version starts the cache anew on every call, so costs are kept only once both
  // versions have settled and match those recorded.
  if (inventory != inventory_ || recipes != recipes_ || !inventory.settled() || !recipes.settled()) {
    cache_ = RecipeCostCache();
    inventory_ = inventory;
    recipes_ = recipes;
  }
  return cache_;
}

MenuFigures cost_menu_item(const MenuItem& m, const DataFiles& files, RecipeCostCache& recipes) {
  return figures_of(m, [&](int reference, float qty) { return recipes.line(reference, qty, files); });
}

}  // namespace store
