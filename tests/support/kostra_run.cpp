#include "tests/support/kostra_run.h"

namespace testing_support {

KostraRun::KostraRun() : in_folder_(folder_.path()), con_(terminal_) {
  state_ = std::make_unique<kostra::KostraState>(kostra::Services{con_, clock_, printers_, launcher_},
                                                 store::DosDrives{folder_.path()});
}

KostraRun::~KostraRun() { state_->files.close_all(); }

bool KostraRun::run(kostra::Next first) {
  try {
    kostra::run_screens(*state_, first);
    return true;
  } catch (const console::RunEnded&) {
    return false;
  }
}

bool KostraRun::run_keys(std::string_view keys) {
  terminal_.type(keys);
  return run();
}

bool KostraRun::shows(int row, int col, const std::string& text, int colour) const {
  if (screen().text_at(row, col, static_cast<int>(text.size())) != text) return false;
  if (colour < 0) return true;
  for (int k = 0; k < static_cast<int>(text.size()); ++k)
    if (screen().at(row, col + k).colour != colour) return false;
  return true;
}

}  // namespace testing_support
