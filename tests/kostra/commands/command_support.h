#pragma once
// Runs `kostra COMMAND ...` in a temporary data folder, the way main() does
// but with string streams and a fixed date, and keeps what it printed.
#include <sstream>
#include <string>
#include <vector>

#include "console/clock.h"
#include "kostra/commands/commands.h"
#include "tests/support/data_folder.h"

namespace command_testing {

using testing_support::DataFolder;
using testing_support::InDirectory;
using testing_support::make_ingredient;
using testing_support::make_menu_item;
using testing_support::make_recipe;

struct Ran {
  int status = -1;
  std::string out, err;
};

class CommandFolder {
 public:
  static constexpr const char* today = "12-12-2026";

  DataFolder folder;
  InDirectory here{folder.path()};
  console::FixedClock clock{today};

  CommandFolder() {
    // Empty data files, as a first start of the screens leaves them.
    for (const char* name : {"INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA"})
      folder.write_bytes(name, {});
  }

  // Runs `kostra args...` in the folder.
  Ran run(std::vector<std::string> args) {
    args.insert(args.begin(), "kostra");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Ran r;
    r.status = kostra::commands::run(static_cast<int>(argv.size()), argv.data(),
                                     {out, err, clock, store::DosDrives{folder.path()}});
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  // A text file in the folder; its name is returned.
  std::string write_text(const std::string& name, const std::string& text) {
    folder.write_bytes(name, std::vector<unsigned char>(text.begin(), text.end()));
    return name;
  }
  std::string read_text(const std::string& name) const {
    std::vector<unsigned char> b = folder.bytes_of(name);
    return std::string(b.begin(), b.end());
  }
};

}  // namespace command_testing
