// The sample point-of-sale export and its map in the examples folder, run as
// the README shows them, on the data of the worksheet's worked example.
#include <gtest/gtest.h>

#include <string>

#include "tests/vendix/commands/kitchen.h"

namespace {

using testing_support::CommandResult;
using testing_support::run_vendix;

TEST(Examples, SamplePointOfSaleExportWithItsMap) {
  testing_support::Kitchen k;
  testing_support::InDirectory in_folder(k.folder.path());
  testing_support::worked_example(k);
  const std::string sales = std::string(EXAMPLES_DIR) + "/pos-sales.csv";
  const CommandResult r = run_vendix(
      {"import-sales", sales, "JUNE", "--map", std::string(EXAMPLES_DIR) + "/pos-map.csv", "--skip-unknown"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The modifier and the gift card match no menu item.
  EXPECT_EQ(r.err, sales + ":6: no menu item is named \"Extra Cheese\" (row skipped)\n" + sales +
                       ":7: no menu item is named \"Gift Card $25\" (row skipped)\n");
  // The two chili rows (1101) make one line: the worked example's mix.
  const auto lines = testing_support::mix_file_lines(k.folder, "JUNE.MIX");
  const struct {
    float qty;
    int menu_no;
  } expected[] = {{36, 1}, {100, 2}, {34, 3}, {30, 4}};
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_FLOAT_EQ(lines[i].qty(), expected[i].qty);
    EXPECT_EQ(lines[i].menu_no(), expected[i].menu_no);
  }
  const CommandResult sheet = run_vendix({"engineer", "JUNE"});
  EXPECT_EQ(sheet.status, 0);
  EXPECT_NE(sheet.out.find("Items sold                      200.00   Revenue                        999.00"),
            std::string::npos)
      << sheet.out;
}

}  // namespace
