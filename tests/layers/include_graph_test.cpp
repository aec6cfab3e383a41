// The include graph of the source tree runs one way: the shared layers
// (store/, console/) know no program; vendix/ knows nothing of kostra/; in
// kostra/ every folder includes only itself and the bottom layer kostra/core/,
// except the shell at the top, which may include any folder; and no file
// reaches itself through its includes.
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

// "kostra/menu/picker.cpp" -> {"kostra", "menu"}; "store/records.h" -> {"store", ""}.
std::pair<std::string, std::string> layer_of(const std::string& path) {
  fs::path p(path);
  auto it = p.begin();
  std::string top = it->string();
  ++it;
  std::string sub = (top == "kostra" && std::next(it) != p.end()) ? it->string() : "";
  return {top, sub};
}

bool arrow_allowed(const std::string& from, const std::string& to) {
  auto [from_top, from_sub] = layer_of(from);
  auto [to_top, to_sub] = layer_of(to);
  if (to_top != "kostra" && to_top != "vendix") return true;  // store/, console/, tests/
  if (from_top == "store" || from_top == "console") return false;
  if (from_top != to_top) return false;  // vendix/ and kostra/ know nothing of each other
  if (from_top == "vendix") return true;
  if (to_sub == from_sub || to_sub == "core") return true;
  return from_sub == "shell";
}

// Every arrow that breaks the layering and every include cycle under `root`,
// one line each.
std::vector<std::string> include_faults(const fs::path& root) {
  std::map<std::string, std::vector<std::string>> graph;
  for (const char* top : {"store", "console", "kostra", "vendix"}) {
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
  write_file(root / "kostra/core/state.h", "#include \"kostra/menu/browser.h\"\n");          // back up
  write_file(root / "kostra/menu/browser.h", "#include \"kostra/core/state.h\"\n");          // allowed
  write_file(root / "kostra/menu/picker.cpp", "#include \"kostra/recipes/form.h\"\n");       // across
  write_file(root / "kostra/recipes/form.h", "#include \"store/records.h\"\n");
  write_file(root / "kostra/shell/shell.cpp", "#include \"kostra/menu/browser.h\"\n");       // allowed
  write_file(root / "store/records.h", "#include <string>\n");
  write_file(root / "console/console.h", "#include \"vendix/state.h\"\n");                   // a program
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

}  // namespace
