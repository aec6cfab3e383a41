#pragma once
// A data folder at the sizes the programs are built for, for benchmarks and
// long tests: 998 ingredients, 2,000 recipes of 19 lines, 998 menu items of 12
// lines (half of them recipes), six departments of each kind and a mix file
// of 100,000 lines.
#include <string>

#include "tests/support/data_folder.h"

namespace testing_support {

struct FullDataSet {
  int ingredients = 998;
  int recipes = 2000;
  int menu_items = 998;
  long mix_lines = 100000;
  std::string mix_name = "FULLYEAR";  // the mix file is <mix_name>.MIX
};

// Writes the data files (and the mix file) into the folder, replacing any
// there. Every record is live and every reference names a live record.
void make_full_data_set(const DataFolder& folder, const FullDataSet& sizes = {});

}  // namespace testing_support
