// Figures no picture holds, already in the data files (1e25, the largest
// single, NaN, infinities): every command of the main program runs to its end
// with status 0, keeps its text within 80 columns, and writes JSON that reads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kostra/commands/command_support.h"
#include "tests/support/outsize_figures.h"

namespace {

using command_testing::CommandFolder;
using command_testing::Ran;
using testing_support::outsize_values;
using testing_support::put_outsize_kitchen;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Characters of a UTF-8 line (the names may hold accents).
std::size_t columns_of(const std::string& line) {
  std::size_t n = 0;
  for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

void expect_within_80_columns(const std::string& text) {
  for (const std::string& line : lines_of(text)) {
    SCOPED_TRACE(line);
    EXPECT_LE(columns_of(line), 80u);
  }
}

class OutsizeFigures : public ::testing::Test, public CommandFolder {};

TEST_F(OutsizeFigures, EveryExportRunsAndItsJsonReads) {
  for (const auto& v : outsize_values()) {
    SCOPED_TRACE(v.label);
    put_outsize_kitchen(folder, v.value);
    for (const char* what : {"inventory", "recipes", "menu"}) {
      SCOPED_TRACE(what);
      const Ran csv = run({"export", what});
      ASSERT_EQ(csv.status, 0) << csv.err;
      EXPECT_EQ(lines_of(csv.out).size(), std::string(what) == "recipes" ? 2u : 5u);  // the header and the records
      const Ran json = run({"export", what, "--format", "json"});
      ASSERT_EQ(json.status, 0) << json.err;
      nlohmann::json doc;
      ASSERT_NO_THROW(doc = nlohmann::json::parse(json.out)) << json.out;
      EXPECT_FALSE(doc.empty());
    }
    // A figure that is not a number is null in JSON, and its text in CSV.
    const nlohmann::json inventory = nlohmann::json::parse(run({"export", "inventory", "--format", "json"}).out);
    if (std::isfinite(v.value)) {
      EXPECT_EQ(inventory[0]["cost"].get<float>(), v.value);
    } else {
      EXPECT_TRUE(inventory[0]["cost"].is_null());
    }
  }
}

TEST_F(OutsizeFigures, TheCostHistoryRunsWithinItsColumns) {
  for (const auto& v : outsize_values()) {
    SCOPED_TRACE(v.label);
    put_outsize_kitchen(folder, v.value);
    const Ran r = run({"cost-history"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("GROUND BEEF"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("STEAK"), std::string::npos) << r.out;
    expect_within_80_columns(r.out);
  }
}

TEST_F(OutsizeFigures, AnImportDryRunRunsWithinItsColumns) {
  for (const auto& v : outsize_values()) {
    SCOPED_TRACE(v.label);
    put_outsize_kitchen(folder, v.value);
    write_text("prices.csv", "ingredient number,cost\n1,30.00\n3,44.00\n4,6.00\n");
    const Ran r = run({"import-costs", "prices.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("STEAK"), std::string::npos) << r.out;
    expect_within_80_columns(r.out);
    // A marked figure is explained once, below the tables.
    const bool marked = r.out.find("%#") != std::string::npos;
    EXPECT_EQ(marked, r.out.find("a figure too wide for its column") != std::string::npos) << r.out;
  }
}

}  // namespace
