/*
 * Sets up and drives the sales-mix program for a scripted test. The constructor builds the program
 * state on the surroundings' services and drives, and moves its data files and mix store onto the
 * no-sync env. run hands control to the screen loop. The put and read helpers write menu items and
 * mix files straight into the folder, or read them back. The destructor closes every file of the
 * state.
 */
#include "tests/support/vendix_run.h"

#include "tests/support/no_sync_env.h"

namespace testing_support {

VendixRun::VendixRun() : state_(std::make_unique<vendix::VendixState>(services(), drives())) {
  const std::shared_ptr<store::Env> env = no_sync_env();
  state_->files.use_env(env);
  store::throw_if_failed(state_->mix.use_env(env));  // nothing is open yet
}

VendixRun::~VendixRun() { state_->close_all(); }

bool VendixRun::run(vendix::Next first) {
  try {
    console::run_screens(*state_, first);
    return true;
  } catch (const console::RunEnded&) {
    return false;
  }
}

bool VendixRun::run_keys(std::string_view script) {
  keys().type(script);
  return run();
}

void VendixRun::put_menu_item(int number, const std::string& name, float price,
                              const std::vector<std::pair<int, float>>& lines, const std::string& dept) {
  // The two figures after the price are given as 0.
  folder().put("MENU2.DTA", number, make_menu_item(number, name, lines, price, 0, 0, dept));
}

void VendixRun::put_mix(const std::string& file_name, const std::vector<Line>& lines) {
  // Records are laid end to end with no header, so the file length is the line count times the
  // record length, which mix_lines relies on.
  std::vector<unsigned char> bytes;
  for (const Line& l : lines) {
    store::MixLine r;
    r.set_qty(l.qty);
    r.set_menu_no(static_cast<std::int16_t>(l.menu_no));
    r.set_menu_name(l.name);
    bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  }
  folder().write_bytes(file_name, bytes);
}

std::vector<store::MixLine> VendixRun::mix_lines(const std::string& file_name) const {
  std::vector<store::MixLine> out;
  // Integer division drops a trailing partial record; 2.5 records' worth of bytes reads as 2
  // lines.
  long records = folder().size_of(file_name) / static_cast<long>(store::MixLine::length);
  for (long n = 1; n <= records; ++n) out.push_back(folder().get<store::MixLine>(file_name, n));
  return out;
}

}  // namespace testing_support
