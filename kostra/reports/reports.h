#pragma once
// The printing menu of the main program and its three report screens. Each
// is a screen: it runs until the user leaves it and returns the next screen.
// printing_menu is declared with the other hand-over points.
#include "kostra/core/screens.h"

namespace kostra {

// The inventory listing: one department, all six in turn, or the incomplete items.
Next print_inventory(KostraState& s);
// "PRINT BATCH RECIPES": the complete report and the summary.
Next print_recipes_menu(KostraState& s);
// "PRINT MENU ITEMS": complete report, summary, price change listing.
Next print_menu_items(KostraState& s);

}  // namespace kostra
