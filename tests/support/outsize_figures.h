#pragma once
// A data folder whose figures no picture holds: what an old file, another
// program or a damaged disk may leave. Every command, report and screen must
// show such figures as far as its columns allow and go on.
#include <string>
#include <vector>

#include "tests/support/data_folder.h"

namespace testing_support {

// The values tried: too large for any picture, not a number, infinite.
struct OutsizeValue {
  const char* label;
  float value;
};
const std::vector<OutsizeValue>& outsize_values();

// A small kitchen with the value in the places a figure comes from: the cost
// of GROUND BEEF (ingredient 1, used by the CHILI recipe and so by the CHILI
// BOWL, menu item 1), the price of the STEAK PLATE (menu item 3), the
// quantity of a line of the mix WEEK (the BAKED POTATO, menu item 2) and the
// old and new cost of a change in COSTHIST.DTA. Ingredients 2 to 4, the
// menu items 2 and 4 and the departments ENTREES (both kinds) are ordinary.
void put_outsize_kitchen(const DataFolder& folder, float value);

}  // namespace testing_support
