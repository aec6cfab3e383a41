#pragma once
// The six menu department names (DEPART.DTA): choosing one for an item and
// renaming them on the way. The entry and the edit menu show the choice in
// different places, but both rename through the same set-up, which writes
// DEPART.DTA at once, so a new name stays even when the item is not saved.
#include <optional>

#include "console/console.h"
#include "store/data_files.h"
#include "store/records.h"

namespace kostra::menu {

// The entry's choice on rows 4 to 16: the chosen department's number, or
// nullopt when the user cancels the new item (key C).
std::optional<int> choose_department_for_entry(console::Console& con, store::DataFiles& files);

// The edit menu's choice over rows 20 to 24: a number key files the item in
// memory under that department (and shows it on row 1); R leaves it as it was.
void choose_department_for_edit(console::Console& con, store::DataFiles& files, store::MenuItem& item);

}  // namespace kostra::menu
