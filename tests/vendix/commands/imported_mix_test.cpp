// A mix imported from a sales file is the mix the sheet would have made:
// the same file, byte for byte, and the same printed mix report through the
// screens, as the same quantities typed by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/vendix_run.h"
#include "tests/vendix/commands/kitchen.h"

namespace {

using testing_support::VendixRun;

const std::string up = "\x01", down = "\x02";

TEST(ImportedMix, EqualsTheSameMixTypedByHand) {
  VendixRun imported;
  testing_support::worked_example(imported.folder());
  const std::string csv = "Item,Qty\nCHILI BOWL,20\nBAKED POTATO,100\nSTEAK PLATE,34\nSPAGHETTI,30\nCHILI BOWL,16\n";
  imported.folder().write_bytes("SALES.CSV", std::vector<unsigned char>(csv.begin(), csv.end()));
  // The run works in its data folder, which LOCDTA.CFG-less means the current one.
  const testing_support::CommandResult r = testing_support::run_vendix({"import-sales", "SALES.CSV", "JUNE"});
  ASSERT_EQ(r.status, 0) << r.err;
  imported.run_keys("FJUNE\nP");

  VendixRun typed;
  testing_support::worked_example(typed.folder());
  // From menu item 1 the up arrow shows item 2, and the down arrow then item 1.
  typed.run_keys("FJUNE\n" + up + down + "+36\n" + up + "+100\n" + up + "+34\n" + up + "+30\nDP");

  EXPECT_EQ(imported.folder().bytes_of("JUNE.MIX"), typed.folder().bytes_of("JUNE.MIX"));
  EXPECT_EQ(imported.folder().size_of("JUNE.MIX"), 4 * 31);
  ASSERT_FALSE(typed.printed().empty());
  EXPECT_EQ(imported.printed(), typed.printed());
  // The report's totals line: 999 revenue, 337 food cost, 662 gross profit.
  EXPECT_NE(
      imported.printed().find("         LINE COUNT =  4          $ TOTALS =      999.00     337.000     662.000\r\n"),
      std::string::npos)
      << imported.printed();
}

}  // namespace
