#pragma once
// The fields of a mix line as the sheet and the printed mix report place
// them: a mix line stands in the same columns on the screen and on paper
// (mix_columns.h).
#include <array>
#include <string>
#include <vector>

#include "store/mix_figures.h"
#include "vendix/mix_columns.h"

namespace vendix {

struct Placed {
  int col;
  std::string text;
};
using PlacedRow = std::vector<Placed>;

// The four rows of column titles (the last one the runs of "-" under them).
const std::array<PlacedRow, 4>& column_titles();

// Name, unit sales revenue and unit food cost of a menu item.
PlacedRow item_fields(const store::ItemFigures& item);
std::string qty_text(float qty);
// Mix revenue, mix food cost and mix gross profit.
PlacedRow mix_fields(const store::MixFigures& mix);
// The three totals in the same columns.
PlacedRow total_fields(const store::MixTotals& totals);

}  // namespace vendix
