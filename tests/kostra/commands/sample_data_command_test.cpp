// `kostra sample-data DIR` as a kitchen types it: the folder gets the sample,
// a folder with data or a wrong command line gets a message and nothing else.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/kostra/commands/command_support.h"

namespace {

using namespace command_testing;

class SampleDataCommand : public ::testing::Test, public CommandFolder {};

TEST_F(SampleDataCommand, WritesTheSampleIntoAnEmptyFolderAndSaysWhat) {
  std::filesystem::create_directory(folder.file("KITCHEN"));
  const Ran r = run({"sample-data", "KITCHEN"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("Sample restaurant written to KITCHEN: ", 0), 0u) << r.out;
  for (const char* name :
       {"INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA", "COSTHIST.DTA", "WEEK1.MIX", "WEEK2.MIX"})
    EXPECT_GT(folder.size_of(std::string("KITCHEN/") + name), 0) << name;
}

// The sample goes where it is told, and the kitchen's own records work with
// it: the cost commands read what it wrote.
TEST_F(SampleDataCommand, TheOtherCommandsReadWhatItWrote) {
  std::filesystem::create_directory(folder.file("KITCHEN"));
  ASSERT_EQ(run({"sample-data", "KITCHEN"}).status, 0);
  const Ran history = run({"cost-history", "--data", "KITCHEN"});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_NE(history.out.find("ROMAINE HEARTS"), std::string::npos) << history.out;
  const Ran menu = run({"export", "menu", "--data", "KITCHEN"});
  EXPECT_EQ(menu.status, 0) << menu.err;
  EXPECT_NE(menu.out.find("BRAISED SHORT RIB"), std::string::npos);
}

TEST_F(SampleDataCommand, RefusesAFolderWithDataAndAWrongCommandLine) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    int status;
    const char* err_starts;
  };
  // The fixture's folder is the current folder; its data files are empty as
  // a first start leaves them, so give it one record to hold.
  folder.write_bytes("MENU2.DTA", std::vector<unsigned char>(131, 0));
  const Case cases[] = {
      {"a folder holding data", {"sample-data", "."}, 1, ".: already holds data files (MENU2.DTA); nothing written"},
      {"a folder that is not there", {"sample-data", "NOWHERE"}, 1, "NOWHERE: cannot open the folder: "},
      {"no folder named", {"sample-data"}, 2, "kostra"},
      {"two folders", {"sample-data", "A", "B"}, 2, "kostra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Ran r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(c.err_starts, 0), 0u) << r.err;
    EXPECT_EQ(folder.size_of("INV.DTA"), 0);
    EXPECT_FALSE(folder.exists("WEEK1.MIX"));
    EXPECT_FALSE(folder.exists("NOWHERE"));
  }
}

}  // namespace
