#pragma once
// Which recipes and menu items refer to an item. Every reference field is
// compared, also those after the end of a record's ingredient list.
#include <cstdint>
#include <optional>

#include "store/data_files.h"
#include "store/records.h"

namespace kostra::inventory {

bool recipe_uses(const store::Recipe& r, std::int16_t item_no);
// `reference` is an ingredient number or a recipe's self-number.
bool menu_item_uses(const store::MenuItem& m, std::int16_t reference);

// The lowest-numbered live recipe or menu item that uses the ingredient.
std::optional<long> first_recipe_using(const store::DataFiles& files, std::int16_t item_no);
std::optional<long> first_menu_item_using(const store::DataFiles& files, std::int16_t item_no);

}  // namespace kostra::inventory
