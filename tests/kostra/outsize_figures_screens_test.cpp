// Figures no picture holds, already in the data files: the browsers show
// them through their pictures and the printed reports print them, and the
// program goes on to the next key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/kostra_run.h"
#include "tests/support/outsize_figures.h"

namespace {

using testing_support::KostraRun;
using testing_support::outsize_values;
using testing_support::put_outsize_kitchen;

TEST(OutsizeFiguresOnScreens, TheBrowsersShowThemAndGoOn) {
  for (const auto& v : outsize_values()) {
    SCOPED_TRACE(v.label);
    KostraRun run;
    put_outsize_kitchen(run.folder(), v.value);
    // Each browser, stepping through every record.
    run.keys().type(" I");
    for (int k = 0; k < 5; ++k) run.keys().up();
    run.keys().type("RB");
    run.keys().up();
    run.keys().type("PRM");
    for (int k = 0; k < 5; ++k) run.keys().up();
    run.keys().type("R");
    EXPECT_FALSE(run.run());  // the script ran out: the program was still waiting for keys
    EXPECT_NE(run.row(7).find("MAIN MENU"), std::string::npos) << run.screen().dump();
  }
}

TEST(OutsizeFiguresOnScreens, EveryPrintedReportPrintsThem) {
  const char* reports[] = {" PI7", " PBS", " PBCI1\r", " PMS7", " PMCDC1", " PMCI1\r"};
  for (const auto& v : outsize_values()) {
    SCOPED_TRACE(v.label);
    for (const char* keys : reports) {
      SCOPED_TRACE(keys);
      KostraRun run;
      put_outsize_kitchen(run.folder(), v.value);
      run.run_keys(keys);
      EXPECT_FALSE(run.printed().empty()) << run.screen().dump();
    }
  }
}

}  // namespace
