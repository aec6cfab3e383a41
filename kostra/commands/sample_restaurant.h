#pragma once
// The sample restaurant as plain figures: what `kostra sample-data` writes
// into a data folder. Records name each other by name here; the writer turns
// the names into record numbers.
#include <array>
#include <string>
#include <vector>

#include "store/cost_history.h"

namespace kostra::commands {

struct SampleIngredient {
  std::string name, dept, purchase_unit;
  float pack_count;
  std::string pack_unit;
  float cost;  // the current cost of one purchase unit
  std::string use_unit;
  float yield;
};

struct SampleRecipeLine {
  std::string ingredient;
  float qty;
};

struct SampleRecipe {
  std::string name, use_unit;
  float yield;
  std::vector<SampleRecipeLine> lines;
};

struct SampleMenuLine {
  enum class Kind { Ingredient, Recipe };
  Kind kind;
  std::string name;
  float qty;
};

struct SampleMenuItem {
  std::string name, dept;
  float price, desired_gp, desired_gp_pct;
  std::vector<SampleMenuLine> lines;
};

struct SampleMixLine {
  std::string menu_item;
  float qty;
};

struct SampleMix {
  std::string name;  // DOS base name, without ".MIX"
  std::vector<SampleMixLine> lines;
};

struct SampleCostChange {
  std::string ingredient;
  int days_ago;
  float old_cost, new_cost;
  store::CostSource source;
};

struct SampleRestaurant {
  std::array<std::string, 6> inventory_departments, menu_departments;
  std::vector<SampleIngredient> ingredients;
  std::vector<SampleRecipe> recipes;
  std::vector<SampleMenuItem> menu_items;
  std::vector<SampleMix> mixes;
  std::vector<SampleCostChange> cost_changes;  // oldest first
};

const SampleRestaurant& sample_restaurant();

}  // namespace kostra::commands
