#pragma once
// Helpers for the report tests: printed text cut into pages and lines, and a
// run of the program whose printer is chosen by the KOSTRA_PRINTER setting
// (the real printers, for the pipe and file cases).
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "console/printer.h"
#include "console/script_terminal.h"
#include "kostra/reports/reports.h"
#include "kostra/shell/shell.h"
#include "tests/support/data_folder.h"
#include "tests/support/kostra_run.h"

namespace report_tests {

constexpr int bright = 15, normal = 7;

inline std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// Printer lines joined with CR LF, each one ended.
inline std::string printed(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The printed text split at its form feeds; the part after the last form
// feed is the last element (empty when the job ended with a form feed).
inline std::vector<std::string> pages(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\f')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// The printer lines of a page (CR LF removed).
inline std::vector<std::string> lines_of(const std::string& page) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at; (at = page.find("\r\n", start)) != std::string::npos; start = at + 2)
    out.push_back(page.substr(start, at - start));
  if (start < page.size()) out.push_back(page.substr(start));
  return out;
}

inline int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The main program with the printer of the KOSTRA_PRINTER setting, in a
// fresh folder that is the current directory.
class SettingPrinterRun {
 public:
  explicit SettingPrinterRun(const char* setting) {
    if (setting)
      ::setenv("KOSTRA_PRINTER", setting, 1);
    else
      ::unsetenv("KOSTRA_PRINTER");
    state_ = std::make_unique<kostra::KostraState>(console::Services{con_, clock_, printers_, launcher_},
                                                   store::DosDrives{folder_.path()});
  }
  ~SettingPrinterRun() {
    state_->files.close_all();
    ::unsetenv("KOSTRA_PRINTER");
  }
  testing_support::DataFolder& folder() { return folder_; }
  const console::ScreenModel& screen() const { return con_.model(); }
  int beeps() const { return terminal_.beeps(); }
  void run_keys(std::string_view keys) {
    terminal_.type(keys);
    try {
      console::run_screens(*state_, kostra::Next{kostra::start_up});
    } catch (const console::RunEnded&) {
    }
  }

 private:
  testing_support::DataFolder folder_;
  testing_support::InDirectory in_folder_{folder_.path()};
  console::ScriptTerminal terminal_;
  console::Console con_{terminal_};
  console::FixedClock clock_{"12-10-1991"};
  console::SettingPrinterFactory printers_{"kostra"};
  testing_support::FakeLauncher launcher_;
  std::unique_ptr<kostra::KostraState> state_;
};

}  // namespace report_tests
