// The sample restaurant's two weeks of sales, analysed as `vendix engineer`
// analyses them: every menu engineering class turns up, department by
// department and over the whole menu, so the worksheet shows all four.
#include <gtest/gtest.h>

#include <set>

#include "kostra/commands/sample_data.h"
#include "store/data_files.h"
#include "tests/support/data_folder.h"
#include "vendix/commands/menu_engineering.h"

namespace {

using vendix::commands::MenuClass;
using vendix::commands::Scope;

// Reads every record of a mix file in file order, numbered from 1 through record_count, each
// MixLine::length bytes long.
std::vector<store::MixLine> mix_lines(const std::string& path) {
  store::RecordFile f(store::MixLine::length);
  EXPECT_TRUE(f.open(path).ok()) << path;
  std::vector<store::MixLine> lines;
  for (long n = 1; n <= f.record_count(); ++n) lines.push_back(f.read_record<store::MixLine>(n));
  return lines;
}

// A set drops repeats, so comparing it with all four classes asks that each class turn up at least
// once and that no other value does.
std::set<MenuClass> classes_of(const vendix::commands::Analysis& a) {
  std::set<MenuClass> classes;
  for (const auto& item : a.items) classes.insert(item.menu_class);
  return classes;
}

TEST(SampleWorksheet, BothWeeksShowEveryClassInEachDepartmentAndOverTheWholeMenu) {
  testing_support::DataFolder folder;
  // The sample is written first; the folder is entered and the data files opened only after that.
  ASSERT_TRUE(kostra::commands::write_sample_data(folder.path(), "12-12-2026").ok());
  testing_support::InDirectory inside(folder.path());
  store::DataFiles files;
  ASSERT_TRUE(files.open_data_files(false).ok());
  const std::set<MenuClass> all = {MenuClass::Star, MenuClass::Plowhorse, MenuClass::Puzzle, MenuClass::Dog};

  for (const char* week : {"WEEK1", "WEEK2"}) {
    SCOPED_TRACE(week);
    const auto lines = mix_lines(folder.file(std::string(week) + ".MIX"));
    // With the default Scope, each department is analysed against its own averages, so each of the
    // five must hold all four classes. WholeMix below pools every line into a single analysis.
    const auto by_department = vendix::commands::engineer_mix(lines, files, Scope{});
    EXPECT_TRUE(by_department.flagged.empty());
    ASSERT_EQ(by_department.analyses.size(), 5u) << "starters, mains, sides, desserts, drinks";
    for (const auto& analysis : by_department.analyses) {
      SCOPED_TRACE(analysis.dept);
      EXPECT_EQ(classes_of(analysis), all);
    }
    const auto whole = vendix::commands::engineer_mix(lines, files, Scope{Scope::Kind::WholeMix, ""});
    ASSERT_EQ(whole.analyses.size(), 1u);
    EXPECT_EQ(classes_of(whole.analyses[0]), all);
  }
}

}  // namespace
