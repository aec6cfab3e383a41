// Figures no picture holds, already in the data files or the mix (1e25, the
// largest single, NaN, infinities): the worksheet in every form, the sales
// import, the mix sheet and the mix report run to their end and keep their
// columns.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/outsize_figures.h"
#include "tests/support/scripted_run.h"
#include "tests/support/vendix_run.h"
#include "tests/vendix/commands/kitchen.h"

namespace {

using testing_support::CommandResult;
using testing_support::DataFolder;
using testing_support::InDirectory;
using testing_support::outsize_values;
using testing_support::put_outsize_kitchen;
using testing_support::run_vendix;

// Splits text at each '\n' into lines without it. A last piece with no '\n' is dropped and '\r' is
// kept, so "A\nB" gives only {"A"}.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(text.substr(start, end - start));
  return out;
}

// For each outsize value, every output form of the worksheet must exit 0 and still name STEAK
// PLATE.
TEST(OutsizeFiguresInVendix, TheWorksheetInEveryForm) {
  for (const auto& v : outsize_values()) {
    SCOPED_TRACE(v.label);
    DataFolder folder;
    InDirectory here(folder.path());
    put_outsize_kitchen(folder, v.value);
    // Three scopes: none, --all and one department. Each text report must keep every line within
    // 80 columns.
    for (const std::vector<std::string>& scope :
         std::vector<std::vector<std::string>>{{}, {"--all"}, {"--department", "ENTREES"}}) {
      std::vector<std::string> text_args = {"engineer", "WEEK"};
      text_args.insert(text_args.end(), scope.begin(), scope.end());
      const CommandResult text = run_vendix(text_args);
      ASSERT_EQ(text.status, 0) << text.err;
      EXPECT_NE(text.out.find("STEAK PLATE"), std::string::npos) << text.out;
      for (const std::string& line : lines_of(text.out)) EXPECT_LE(line.size(), 80u) << line;
    }
    const CommandResult csv = run_vendix({"engineer", "WEEK", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Six lines: the header, four items, the totals.
    EXPECT_EQ(lines_of(csv.out).size(), 6u);  // the header, four items, the totals
    const CommandResult json = run_vendix({"engineer", "WEEK", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    nlohmann::json doc;
    // The JSON output must parse at all, and its first analysis must still list all four items.
    ASSERT_NO_THROW(doc = nlohmann::json::parse(json.out)) << json.out;
    EXPECT_EQ(doc["analyses"][0]["items"].size(), 4u);
    // The printed form goes to an in-memory printer, whose text must name the item.
    testing_support::MemoryPrinterFactory printers;
    const CommandResult printed = run_vendix({"engineer", "WEEK", "--print"}, &printers);
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_NE(printers.memory().text().find("STEAK PLATE"), std::string::npos);
  }
}

// Importing a two-line sales file beside the outsize figures must exit 0.
TEST(OutsizeFiguresInVendix, TheSalesImportBesideThem) {
  for (const auto& v : outsize_values()) {
    SCOPED_TRACE(v.label);
    DataFolder folder;
    InDirectory here(folder.path());
    put_outsize_kitchen(folder, v.value);
    const std::string sales = "number,name,qty\n3,STEAK PLATE,2\n1,CHILI BOWL,5\n";
    folder.write_bytes("SALES.CSV", std::vector<unsigned char>(sales.begin(), sales.end()));
    const CommandResult r = run_vendix({"import-sales", "SALES.CSV", "MONDAY"});
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

TEST(OutsizeFiguresInVendix, TheMixSheetAndTheMixReport) {
  for (const auto& v : outsize_values()) {
    SCOPED_TRACE(v.label);
    testing_support::VendixRun run;
    put_outsize_kitchen(run.folder(), v.value);
    // The keystrokes open WEEK and end in P; the printout must name STEAK PLATE, and the screen is
    // dumped on failure.
    EXPECT_FALSE(run.run_keys("FWEEK\n    P"));
    EXPECT_NE(run.printed().find("STEAK PLATE"), std::string::npos) << run.screen().dump();
  }
}

}  // namespace
