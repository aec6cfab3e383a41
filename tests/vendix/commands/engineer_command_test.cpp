// vendix engineer as a command: the forms of its output, the department
// choice, the printer, a missing mix, and its command-line faults.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/pdf_reader.h"  // the font caches of the PDF printer given back at exit
#include "tests/support/scripted_run.h"
#include "tests/vendix/commands/kitchen.h"

namespace {

using testing_support::CommandResult;
using testing_support::InDirectory;
using testing_support::Kitchen;
using testing_support::line;
using testing_support::run_vendix;

// Each test gets a Kitchen holding the worked example and JUNE.MIX, and runs inside the kitchen
// folder. k is declared before in_folder, so it is built first and its folder exists before
// in_folder takes its path.
class Engineer : public ::testing::Test {
 protected:
  Engineer() : in_folder(k.folder.path()) {
    testing_support::worked_example(k);
    put_mix("JUNE.MIX", testing_support::worked_lines);
  }
  void put_mix(const std::string& name, const std::vector<store::MixLine>& lines) {
    // Record numbers count from 1 in the order given.
    for (std::size_t n = 0; n < lines.size(); ++n) k.folder.put(name, static_cast<long>(n + 1), lines[n]);
  }
  static std::vector<std::string> lines_of(const std::string& text) {
    // Text after the last '\n' is dropped, and a '\r' stays at the end of its line, as the CSV
    // rows show.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      out.push_back(text.substr(start, end - start));
    return out;
  }

  Kitchen k;
  InDirectory in_folder;
};

TEST_F(Engineer, TextOnStandardOutput) {
  const CommandResult r = run_vendix({"engineer", "JUNE"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[0], "MENU ENGINEERING WORKSHEET                  Mix: JUNE             Date: 12-12-26");
  // Worked figures: 36 of the 200 sold is 18.00% of the mix; 6.00 - 1.500 gives 4.500. 4.500 is
  // above the average of 3.31 and 18 is above 17.5, so the item is a STAR.
  EXPECT_EQ(lines[6], "   1 CHILI BOWL                   36.00  18.00  1.500   6.00   4.500 STAR");
  EXPECT_EQ(lines[36], "       +" + std::string(35, '-') + "+" + std::string(35, '-') + "+");
}

TEST_F(Engineer, CsvAndJsonForms) {
  const CommandResult csv = run_vendix({"engineer", "JUNE", "--format", "csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = lines_of(csv.out);
  ASSERT_EQ(rows.size(), 6u);  // header, four items, the totals
  EXPECT_EQ(rows[0],
            "kind,department,number,name,sold,menu_mix_pct,food_cost,price,contribution_margin,total_food_cost,"
            "total_revenue,total_contribution_margin,margin_rating,popularity_rating,class,action,food_cost_pct,"
            "average_contribution_margin,popularity_threshold_pct,line\r");
  // Worked figures: 30 of 200 sold is 15%; 30 × 1 gives a food cost of 30 and 30 × 2.5 gives
  // revenue of 75, so the margin is 45. 1.5 is below 3.31 and 15 is below 17.5, so the item is a
  // DOG.
  EXPECT_EQ(rows[4], "item,ENTREES,4,SPAGHETTI,30,15,1,2.5,1.5,30,75,45,low,low,DOG,Drop or replace it,,3.31,17.5,\r");
  // 662 / 200 = 3.31 is the average margin, and 337 / 999 × 100 = 33.733734 is the food cost
  // percent. 17.5 is 70% of the even share of 25% among four items.
  EXPECT_EQ(rows[5], "total,ENTREES,,,200,,,,,337,999,662,,,,,33.733734,3.31,17.5,\r");

  const CommandResult json = run_vendix({"engineer", "JUNE", "--format", "json"});
  EXPECT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["analyses"][0]["items"][1]["class"], "PLOWHORSE");
}

TEST_F(Engineer, DepartmentsToChooseFrom) {
  // STARTERS comes before ENTREES, so the default form lists its worksheet first.
  k.departments({"STARTERS", "ENTREES"});
  k.item(6, "GARLIC BREAD", 2.0f, {}, "STARTERS");
  auto lines = testing_support::worked_lines;
  // A quantity of 8 of item 6, the only line in STARTERS.
  lines.push_back(line(8, 6, "GARLIC BREAD"));
  put_mix("TWO.MIX", lines);
  struct Case {
    const char* label;
    std::vector<std::string> options;
    std::vector<std::string> departments;
  } cases[] = {
      {"one worksheet per department, in department order", {}, {"STARTERS", "ENTREES"}},
      {"one department, any letter case", {"--department", "entrees"}, {"ENTREES"}},
      {"the whole mix", {"--all"}, {"ALL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> args = {"engineer", "TWO", "--format", "json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CommandResult r = run_vendix(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> departments;
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    for (const auto& a : doc["analyses"]) departments.push_back(a["department"]);
    EXPECT_EQ(departments, c.departments);
  }
  // A department with no valued line is a run failure (status 1) with nothing on standard output.
  const CommandResult none = run_vendix({"engineer", "TWO", "--department", "DESSERTS"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "vendix engineer: the mix TWO has no valued line of a menu item in department DESSERTS\n");
  EXPECT_EQ(none.out, "");
}

TEST_F(Engineer, PrintsWithThePrinterLineRules) {
  // With item 3 deleted, the only line of OLD.MIX is flagged, and the printout holds just the page
  // of lines left out.
  k.delete_item(3);
  put_mix("OLD.MIX", {line(7, 3, "STEAK PLATE")});
  testing_support::MemoryPrinterFactory printers;
  const CommandResult r = run_vendix({"engineer", "OLD", "--print"}, &printers);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(printers.memory().text(),
            "LINES LEFT OUT OF THE WORKSHEET             Mix: OLD\r\n"
            "\r\n"
            " Line    Qty  No. Menu Item Name as entered\r\n"
            "----- ------ ---- -------------------------\r\n"
            "    1      7    3 STEAK PLATE\r\n"
            "  ******* THIS ITEM WAS DELETED OR NAME WAS CHANGED IN MENU ITEM FILE *******\r\n"
            "\f\r\n");
}

TEST_F(Engineer, AnEightyColumnLineEndsOnceOnPaper) {
  testing_support::MemoryPrinterFactory printers;
  ASSERT_EQ(run_vendix({"engineer", "JUNE", "--print"}, &printers).status, 0);
  // 7 + 1 + 35 + 1 + 35 + 1 makes this rule 80 columns wide.
  const std::string rule = "       +" + std::string(35, '-') + "+" + std::string(35, '-') + "+";
  const std::string& paper = printers.memory().text();
  // The rule is followed at once by the next line, with no empty line from a second line end.
  EXPECT_NE(paper.find(rule + "\r\nHIGH   | PUZZLE"), std::string::npos);
  // The 5 bytes are "\r\n\f\r\n": the last rule ends once, then the form feed.
  EXPECT_EQ(paper.substr(paper.size() - (rule.size() + 5)), rule + "\r\n\f\r\n");
  EXPECT_EQ(paper.find("\r\n\r\n\r\n"), std::string::npos);
}

TEST_F(Engineer, APrinterThatFailsIsReported) {
  testing_support::MemoryPrinterFactory printers;
  printers.fail_after(100);
  const CommandResult r = run_vendix({"engineer", "JUNE", "--print"}, &printers);
  // A printer failure is a run failure, status 1, with its reason on standard error.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the printer failed"), std::string::npos) << r.err;
}

// The printer settings for one test, put back afterwards.
class PrinterSettings {
 public:
  // A null value unsets the variable for the test.
  PrinterSettings(const char* printer, const char* paper) {
    keep("KOSTRA_PRINTER", printer);
    keep("KOSTRA_PAPER", paper);
  }
  ~PrinterSettings() {
    // Each variable goes back to its old value; one that was not set before is unset again.
    for (const auto& [name, value] : kept_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  void keep(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // getenv's pointer may not survive a later setenv, so the old value is copied into a string
    // first.
    kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// A printed worksheet says where it went: the file it was added to (with its
// folder), the PDF file, the command it was piped to.
TEST_F(Engineer, APrintedWorksheetSaysWhereItWent) {
  // Taken after the fixture has moved into the kitchen folder, so here is that folder.
  const std::string here = std::filesystem::current_path().string();
  {
    // With neither variable set, the worksheet goes to PRINTER.TXT in the current folder.
    PrinterSettings settings(nullptr, nullptr);
    const CommandResult r = run_vendix({"engineer", "JUNE", "--print"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "The worksheet of JUNE went to PRINTER.TXT (" + here + "/PRINTER.TXT).\n");
    EXPECT_TRUE(k.folder.exists("PRINTER.TXT"));
  }
  {
    // A leading '|' pipes the worksheet to a command; the command runs in the current folder, so
    // JOB.TXT lands in the kitchen.
    PrinterSettings settings("|cat > JOB.TXT", nullptr);
    const CommandResult r = run_vendix({"engineer", "JUNE", "--print"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "The worksheet of JUNE went to the command cat > JOB.TXT.\n");
    EXPECT_TRUE(k.folder.exists("JOB.TXT"));
  }
  {
    const std::string pdf = "pdf:" + here;
    PrinterSettings settings(pdf.c_str(), "a4");
    const CommandResult r = run_vendix({"engineer", "JUNE", "--print"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string prefix = "The worksheet of JUNE went to " + here + "/vendix-";
    ASSERT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    ASSERT_EQ(r.err.substr(r.err.size() - 6), ".pdf.\n") << r.err;
    const std::size_t name_at = std::string("The worksheet of JUNE went to ").size();
    // Cuts from after the fixed words to before the closing ".\n", leaving only the PDF path.
    EXPECT_TRUE(std::filesystem::exists(r.err.substr(name_at, r.err.size() - 2 - name_at))) << r.err;
  }
  {
    // "pdf:" with no folder after it.
    PrinterSettings settings("pdf:", nullptr);  // the current folder, named in full
    const CommandResult r = run_vendix({"engineer", "JUNE", "--print"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("The worksheet of JUNE went to " + here + "/vendix-", 0), 0u) << r.err;
  }
}

// A printer that fails is named with its reason; a paper size the PDF
// printer does not know is blamed on KOSTRA_PAPER, not on the printer.
TEST_F(Engineer, APrinterFailureSaysWhichPrinterAndWhy) {
  const std::string here = std::filesystem::current_path().string();
  const std::string pdf = "pdf:" + here;
  struct Case {
    const char* label;
    const char* printer;
    const char* paper;
    std::string err;
  } cases[] = {
      {"an unknown paper size", pdf.c_str(), "b5",
       "vendix engineer: the printer failed (" + here +
           "/): KOSTRA_PAPER is \"b5\", which names no paper (letter or a4); the worksheet was not printed whole\n"},
      {"a command that fails", "|cat > /dev/null; exit 3", nullptr,
       "vendix engineer: the printer failed (the command cat > /dev/null; exit 3): it ended with status 3; the "
       "worksheet was not printed whole\n"},
      {"a file in a folder that is not there", "NO-SUCH-FOLDER/JOB.TXT", nullptr,
       "vendix engineer: the printer failed (NO-SUCH-FOLDER/JOB.TXT (" + here +
           "/NO-SUCH-FOLDER/JOB.TXT)): No such file or directory; the worksheet was not printed whole\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PrinterSettings settings(c.printer, c.paper);
    const CommandResult r = run_vendix({"engineer", "JUNE", "--print"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(Engineer, NamesInTheCharacterSetOfTheRecordsComeOutAsUtf8) {
  // The test's own comment gives \x90 as É in the records' character set, and \xC3\x89 is É in
  // UTF-8.
  k.item(8, "CAF\x90 AU LAIT", 3.0f, {}, "ENTREES");  // É in the records' character set
  put_mix("CAFE.MIX", {line(5, 8, "CAF\x90 AU LAIT")});
  const CommandResult text = run_vendix({"engineer", "CAFE"});
  EXPECT_NE(text.out.find("   8 CAF\xC3\x89 AU LAIT"), std::string::npos) << text.out;
  const CommandResult csv = run_vendix({"engineer", "CAFE", "--format", "csv"});
  EXPECT_NE(csv.out.find(",8,CAF\xC3\x89 AU LAIT,5,"), std::string::npos) << csv.out;
}

// A mix file is read as it stands: a quantity that is not a number and a menu
// item number far past the end of MENU2.DTA are shown, not fallen over.
TEST_F(Engineer, ADamagedMixIsReadAsItStands) {
  store::MixLine not_a_number = line(1, 1, "CHILI BOWL");
  // Read as a little-endian single, these four bytes have every exponent bit set and a nonzero
  // fraction, which makes a NaN. The JSON form gives sold as null for it and the text form shows
  // %NAN.
  not_a_number.bytes[0] = not_a_number.bytes[1] = 0xFF;
  not_a_number.bytes[2] = 0xC0;
  not_a_number.bytes[3] = 0x7F;  // a NaN
  // 32767 is the largest value of the int16 menu number, far past any record of MENU2.DTA, so the
  // line is flagged rather than looked up.
  put_mix("BAD.MIX", {not_a_number, line(3, 32767, "CHILI BOWL"), line(2, 2, "BAKED POTATO")});
  const CommandResult json = run_vendix({"engineer", "BAD", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_TRUE(doc["analyses"][0]["items"][0]["sold"].is_null());
  EXPECT_EQ(doc["flagged_lines"][0]["number"], 32767);
  const CommandResult text = run_vendix({"engineer", "BAD"});
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("%NAN"), std::string::npos) << text.out;
}

TEST_F(Engineer, AMixThatIsNotThereIsNotMade) {
  const CommandResult r = run_vendix({"engineer", "JULY"});
  EXPECT_EQ(r.status, 1);
  // Reading a mix that is not there fails with status 1 and creates no file.
  EXPECT_EQ(r.err, "JULY.MIX: no mix JULY in the current folder\n");
  EXPECT_FALSE(k.folder.exists("JULY.MIX"));
}

// Like the sales-mix screens, the commands write nothing but mix files: the
// main program's inventory departments are not even opened.
TEST_F(Engineer, TheInventoryDepartmentsAreLeftAlone) {
  // The kitchen starts with no IDEPT.DTA, and neither engineer nor import-sales creates one.
  ASSERT_FALSE(k.folder.exists("IDEPT.DTA"));
  EXPECT_EQ(run_vendix({"engineer", "JUNE"}).status, 0);
  const std::string sales = "number,qty\n1,2\n";
  k.folder.write_bytes("SALES.CSV", std::vector<unsigned char>(sales.begin(), sales.end()));
  EXPECT_EQ(run_vendix({"import-sales", "SALES.CSV", "JULY"}).status, 0);
  EXPECT_FALSE(k.folder.exists("IDEPT.DTA"));
}

// Every faulty command line gives status 2, with nothing on standard output and a message on
// standard error; failures while running give status 1.
TEST_F(Engineer, WrongCommandLines) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
  } cases[] = {
      {"--department and --all together", {"engineer", "JUNE", "--department", "ENTREES", "--all"}},
      {"a format it does not write", {"engineer", "JUNE", "--format", "xml"}},
      {"--print of the CSV form", {"engineer", "JUNE", "--format", "csv", "--print"}},
      {"a name that is no mix name", {"engineer", "../JUNE"}},
      {"no mix", {"engineer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CommandResult r = run_vendix(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
