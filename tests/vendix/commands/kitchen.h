#pragma once
// A data folder for the sales-mix commands, opened as the sales-mix program
// opens it, and the worked example of the menu engineering worksheet.
#include <string>
#include <utility>
#include <vector>

#include "console/printer.h"
#include "store/data_files.h"
#include "store/records.h"
#include "tests/support/data_folder.h"

namespace testing_support {

class Kitchen {
 public:
  Kitchen();
  void departments(const std::vector<std::string>& names);
  void item(int number, const std::string& name, float price, const std::vector<std::pair<int, float>>& lines,
            const std::string& dept);
  void delete_item(int number);

  DataFolder folder;
  store::DataFiles files;
};

store::MixLine line(float qty, int menu_no, const std::string& name);
std::vector<store::MixLine> mix_file_lines(const DataFolder& folder, const std::string& file_name);
std::string trimmed(const std::string& s);

// Ingredients: ground beef 24.00 a case of 6 packs of 24 cups (1/6 a cup),
// tomato sauce 10.00 for 40 (0.25), steak 40.00 for 10 portions (4.00),
// potato 5.00 for 20 (0.25). The chili recipe takes 12 cups of beef (2.00)
// and 2 of sauce (0.50): batch 2.50, yield 10 cups, 0.25 a cup. All four
// menu items are ENTREES, department 1.
//
//   item            food cost          price  margin  sold (lines)
//   1 CHILI BOWL    6 cups chili 1.50   6.00   4.50   20 + 16 = 36
//   2 BAKED POTATO  4 potatoes   1.00   3.00   2.00   100
//   3 STEAK PLATE   steak + 2    4.50  12.00   7.50   34
//   4 SPAGHETTI     4 sauce      1.00   2.50   1.50   30
//
// 200 sold; margin 36 x 4.50 + 100 x 2.00 + 34 x 7.50 + 30 x 1.50 = 662,
// average 662 / 200 = 3.31; four items, threshold 70 / 4 = 17.5 %: chili
// (18 %) is just above it, steak (17 %) just below.
void worked_example(Kitchen& k);
void worked_example(const DataFolder& folder);
// The mix lines of the example: chili 20, potato 100, steak 34, spaghetti 30,
// chili 16.
extern const std::vector<store::MixLine> worked_lines;

// A run of `vendix ARGS...` as a command, on 12-12-2026: its exit status and
// what it wrote to standard output and standard error.
struct CommandResult {
  int status = -1;
  std::string out, err;
};
CommandResult run_vendix(const std::vector<std::string>& args, console::PrinterFactory* printers = nullptr);

}  // namespace testing_support
