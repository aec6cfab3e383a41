// The include graph of the source tree runs one way, folder by folder:
// - store/ and console/ are the bottom layers, side by side: each includes only
//   itself (and the standard and system headers); neither includes the other.
// - cli/, the kit the commands share, includes store/ and console/ only, never
//   a program.
// - vendix/ and kostra/ know nothing of each other.
// - The commands (kostra/commands/, vendix/commands/) include store/, console/,
//   cli/ and their own folder, never a screen file; a layout the sheet and a
//   command share lives in a header of its own that includes no screen file
//   either (shared_with_commands below). No screen file includes cli/.
// - In kostra/ every screen folder includes only itself and the bottom layer
//   kostra/core/, except the shell at the top, which may include any folder;
//   in vendix/ only main.cpp reaches the commands.
// - Nothing in the source tree includes the tests, and no file reaches itself
//   through its includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/data_folder.h"

namespace {

namespace fs = std::filesystem;

// The project headers a file includes, as written ("kostra/core/state.h").
std::vector<std::string> project_includes(const fs::path& file) {
  static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, include_line)) out.push_back(m[1]);
  return out;
}

// Headers in a program folder that its screens and its commands both include:
// constants of a layout, nothing that draws.
const std::set<std::string> shared_with_commands = {"vendix/mix_columns.h"};

// The folder whose rules a file keeps: "store", "console", "cli", "tests",
// "kostra/menu", "kostra/commands", "vendix" (its screens), "vendix/commands",
// "vendix/shared" (a header of shared_with_commands).
std::string folder_of(const std::string& path) {
  fs::path p(path);
  auto it = p.begin();
  const std::string top = it->string();
  if (top != "kostra" && top != "vendix") return top;
  if (top == "vendix" && shared_with_commands.contains(path)) return "vendix/shared";
  ++it;
  if (it == p.end() || std::next(it) == p.end()) return top;  // a file at the program's top
  const std::string sub = it->string();
  if (top == "vendix" && sub != "commands") return top;
  return top + "/" + sub;
}

std::string program_of(const std::string& folder) { return folder.substr(0, folder.find('/')); }

bool is_commands(const std::string& folder) { return folder == "kostra/commands" || folder == "vendix/commands"; }

bool arrow_allowed(const std::string& from, const std::string& to) {
  const std::string f = folder_of(from), t = folder_of(to);
  if (f == t) return true;
  if (f == "store" || f == "console") return false;
  if (t == "store" || t == "console") return true;
  if (f == "cli" || f == "vendix/shared") return false;
  if (t == "cli") return is_commands(f);
  if (program_of(f) != program_of(t)) return false;  // vendix/ and kostra/ know nothing of each other
  if (is_commands(f)) return t == "vendix/shared";
  if (t == "vendix/shared") return true;
  if (f == "vendix") return from == "vendix/main.cpp";  // the program's entry starts its commands
  if (f == "kostra/shell" || t == "kostra/core") return true;
  return false;
}

// Every arrow that breaks the layering and every include cycle under `root`,
// one line each.
std::vector<std::string> include_faults(const fs::path& root) {
  std::map<std::string, std::vector<std::string>> graph;
  for (const char* top : {"store", "console", "cli", "kostra", "vendix"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      graph[fs::relative(entry.path(), root).generic_string()] = project_includes(entry.path());
    }
  }
  std::vector<std::string> faults;
  for (const auto& [file, includes] : graph)
    for (const std::string& inc : includes)
      if (!arrow_allowed(file, inc)) faults.push_back(file + " -> " + inc);

  // Depth-first search; an include that is still on the path closes a cycle.
  enum class Mark { unseen, on_path, done };
  std::map<std::string, Mark> mark;
  std::vector<std::string> path;
  auto visit = [&](auto& self, const std::string& file) -> void {
    mark[file] = Mark::on_path;
    path.push_back(file);
    for (const std::string& inc : graph[file]) {
      if (!graph.contains(inc)) continue;
      if (mark[inc] == Mark::on_path) {
        std::string cycle;
        for (auto it = std::find(path.begin(), path.end(), inc); it != path.end(); ++it) cycle += *it + " -> ";
        faults.push_back("cycle: " + cycle + inc);
      } else if (mark[inc] == Mark::unseen) {
        self(self, inc);
      }
    }
    path.pop_back();
    mark[file] = Mark::done;
  };
  std::vector<std::string> files;
  for (const auto& [file, includes] : graph) files.push_back(file);
  for (const std::string& file : files)
    if (mark[file] == Mark::unseen) visit(visit, file);
  return faults;
}

void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(IncludeGraph, TheSourceTreeRunsOneWayWithoutCycles) {
  const std::vector<std::string> faults = include_faults(SOURCE_DIR);
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

TEST(IncludeGraph, ABackArrowAnArrowAcrossAndACycleAreEachFound) {
  testing_support::DataFolder tree;
  const fs::path root = tree.path();
  write_file(root / "kostra/core/state.h", "#include \"kostra/menu/browser.h\"\n");     // back up
  write_file(root / "kostra/menu/browser.h", "#include \"kostra/core/state.h\"\n");     // allowed
  write_file(root / "kostra/menu/picker.cpp", "#include \"kostra/recipes/form.h\"\n");  // across
  write_file(root / "kostra/recipes/form.h", "#include \"store/records.h\"\n");
  write_file(root / "kostra/shell/shell.cpp", "#include \"kostra/menu/browser.h\"\n");  // allowed
  write_file(root / "store/records.h", "#include <string>\n");
  write_file(root / "console/console.h", "#include \"vendix/state.h\"\n");  // a program
  write_file(root / "vendix/state.h", "#include \"store/records.h\"\n");
  const std::vector<std::string> faults = include_faults(root);
  const std::set<std::string> found(faults.begin(), faults.end());
  const std::set<std::string> expected = {
      "kostra/core/state.h -> kostra/menu/browser.h",
      "kostra/menu/picker.cpp -> kostra/recipes/form.h",
      "console/console.h -> vendix/state.h",
      "cycle: kostra/core/state.h -> kostra/menu/browser.h -> kostra/core/state.h",
  };
  EXPECT_EQ(found, expected);
}

TEST(IncludeGraph, EveryFolderKeepsItsRule) {
  struct Arrow {
    const char* from;
    const char* to;
    bool allowed;
  };
  const Arrow arrows[] = {
      {"store/records.h", "store/record_file.h", true},
      {"store/records.h", "console/console.h", false},  // the bottom layers stand side by side
      {"console/printer.h", "store/records.h", false},
      {"console/printer.h", "cli/text.h", false},
      {"cli/csv.h", "store/records.h", true},
      {"cli/output.h", "console/cp437.h", true},
      {"cli/csv.h", "kostra/core/state.h", false},
      {"cli/csv.h", "vendix/state.h", false},
      {"kostra/commands/export.cpp", "cli/csv.h", true},
      {"kostra/commands/export.cpp", "kostra/commands/export.h", true},
      {"kostra/commands/export.cpp", "kostra/core/state.h", false},
      {"kostra/commands/export.cpp", "kostra/reports/print_job.h", false},
      {"vendix/commands/worksheet_output.cpp", "vendix/mix_layout.h", false},
      {"vendix/commands/worksheet_output.cpp", "vendix/mix_columns.h", true},
      {"vendix/commands/worksheet_output.cpp", "kostra/commands/report_text.h", false},
      {"vendix/mix_layout.h", "vendix/mix_columns.h", true},
      {"vendix/mix_columns.h", "vendix/mix_layout.h", false},  // a shared header reaches no screen file
      {"vendix/mix_columns.h", "store/mix_figures.h", true},
      {"vendix/sheet.cpp", "vendix/commands/sales_import.h", false},
      {"vendix/main.cpp", "vendix/commands/commands.h", true},
      {"vendix/sheet.cpp", "cli/text.h", false},
      {"kostra/menu/picker.cpp", "cli/csv.h", false},
      {"kostra/menu/picker.cpp", "kostra/commands/export.h", false},
      {"kostra/shell/main.cpp", "kostra/commands/commands.h", true},
      {"kostra/menu/picker.cpp", "kostra/core/state.h", true},
      {"kostra/menu/picker.cpp", "kostra/recipes/recipe_form.h", false},
      {"kostra/reports/print_job.h", "tests/support/data_folder.h", false},
      {"store/records.h", "tests/support/data_folder.h", false},
  };
  for (const Arrow& a : arrows) {
    SCOPED_TRACE(std::string(a.from) + " -> " + a.to);
    EXPECT_EQ(arrow_allowed(a.from, a.to), a.allowed);
  }
}

TEST(IncludeGraph, TheCliKitAndTheCommandsAreReadToo) {
  testing_support::DataFolder tree;
  const fs::path root = tree.path();
  write_file(root / "cli/csv.h", "#include \"kostra/core/state.h\"\n");
  write_file(root / "kostra/core/state.h", "#include <string>\n");
  write_file(root / "vendix/commands/worksheet_output.cpp", "#include \"vendix/mix_layout.h\"\n");
  write_file(root / "vendix/mix_layout.h", "#include <string>\n");
  const std::vector<std::string> faults = include_faults(root);
  const std::set<std::string> found(faults.begin(), faults.end());
  const std::set<std::string> expected = {
      "cli/csv.h -> kostra/core/state.h",
      "vendix/commands/worksheet_output.cpp -> vendix/mix_layout.h",
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
