#include "tests/support/menu_walk.h"

#include <algorithm>

namespace testing_support {
namespace {

using console::Key;
using console::ScreenModel;

// True when the two screens agree in every cell outside the walk's reminder.
bool same_cells(const ScreenModel& a, const ScreenModel& b, const MenuWalk& walk) {
  const int reminder_end = walk.reminder_col + static_cast<int>(walk.reminder.size());
  for (int r = 1; r <= console::screen_rows; ++r)
    for (int c = 1; c <= console::screen_cols; ++c) {
      if (r == walk.reminder_row && c >= walk.reminder_col && c < reminder_end) continue;
      if (!(a.at(r, c) == b.at(r, c))) return false;
    }
  return true;
}

std::string key_name(const Key& k) {
  if (k == console::key_up) return "<Up>";
  if (k == console::key_down) return "<Down>";
  if (k.size() == 1 && k[0] > 32 && k[0] < 127) return "'" + k + "'";
  std::string out = "key";
  for (char c : k) out += " " + std::to_string(static_cast<unsigned char>(c));
  return out;
}

// The keys the walk says the menu shows, in both cases for a letter.
std::vector<Key> shown_keys(const MenuWalk& walk) {
  std::vector<Key> keys;
  for (char c : walk.keys) {
    keys.push_back(std::string(1, c));
    if (c >= 'A' && c <= 'Z') keys.push_back(std::string(1, static_cast<char>(c - 'A' + 'a')));
  }
  if (walk.arrows) {
    keys.push_back(console::key_up);
    keys.push_back(console::key_down);
  }
  return keys;
}

// The screen and beeps at the menu, as the user first sees it.
struct AtMenu {
  ScreenModel screen;
  int beeps = 0;
};

}  // namespace

std::vector<Key> probe_keys() {
  std::vector<Key> keys;
  for (int c = 32; c < 127; ++c) keys.push_back(std::string(1, static_cast<char>(c)));
  for (const char* k : {"\r", "\x1b", "\b", "\t", "\x01", "\x18", "\x19", "\x7f"}) keys.push_back(k);
  keys.push_back(console::key_up);
  keys.push_back(console::key_down);
  for (char scan : {';', 'G', 'O', 'K', 'M', 'I', 'Q', 'R', 'S'}) keys.push_back(std::string{'\0', scan});
  return keys;
}

void walk_menu(const MenuWalk& walk, const WalkedRunFactory& make_run) {
  SCOPED_TRACE(walk.name);
  const std::vector<Key> shown = shown_keys(walk);
  std::vector<Key> refused;
  for (const Key& k : probe_keys())
    if (std::find(shown.begin(), shown.end(), k) == shown.end()) refused.push_back(k);

  // One run: the way to the menu, then every refused key. The screen at
  // each later key is the screen the key before it left.
  AtMenu at_menu;
  std::vector<ScreenModel> after;  // after[j]: the screen once refused[j] was answered
  std::vector<int> beeps_after;
  {
    std::unique_ptr<WalkedRun> run = make_run();
    ScriptedSurroundings& r = run->surroundings();
    r.keys().type(walk.reach);
    const std::size_t reach_keys = r.keys().keys_left();
    for (const Key& k : refused) r.keys().push(k);
    std::size_t seen = 0;
    r.keys().set_key_observer([&](const ScreenModel& m) {
      ++seen;
      if (seen == walk.other_terminal_at) walk.other_terminal(r.folder());
      if (seen < reach_keys + 1) return;
      if (seen == reach_keys + 1) {
        at_menu = {m, r.beeps()};
      } else {
        after.push_back(m);
        beeps_after.push_back(r.beeps());
      }
    });
    run->run();
    r.keys().set_key_observer(nullptr);
    ASSERT_EQ(r.keys().keys_left(), 0u) << "the program ended before the keys did";
    ASSERT_GE(seen, reach_keys + 1) << "the menu was never reached";
    after.push_back(r.screen());
    beeps_after.push_back(r.beeps());
  }
  ASSERT_EQ(after.size(), refused.size());
  for (std::size_t j = 0; j < refused.size(); ++j) {
    SCOPED_TRACE("refused " + key_name(refused[j]));
    const bool beeped = beeps_after[j] == at_menu.beeps + static_cast<int>(j) + 1;
    const bool screen_kept = same_cells(after[j], at_menu.screen, walk);
    const int reminder_width = static_cast<int>(walk.reminder.size());
    const bool reminded = walk.reminder_row == 0 ||
                          after[j].text_at(walk.reminder_row, walk.reminder_col, reminder_width) == walk.reminder;
    EXPECT_TRUE(beeped) << "no beep";
    EXPECT_TRUE(screen_kept) << "the screen changed:\n" << after[j].dump() << "\nwas:\n" << at_menu.screen.dump();
    EXPECT_TRUE(reminded) << "no reminder";
    // Later keys start from a changed screen: the first fault tells enough.
    if (!beeped || !screen_kept || !reminded) break;
  }

  // A fresh run for each shown key: it is taken, so it is never answered by
  // the beep alone with the screen as it was.
  for (const Key& k : shown) {
    SCOPED_TRACE("shown " + key_name(k));
    std::unique_ptr<WalkedRun> run = make_run();
    ScriptedSurroundings& r = run->surroundings();
    r.keys().type(walk.reach);
    r.keys().push(k);
    std::size_t seen = 0;
    r.keys().set_key_observer([&](const ScreenModel&) {
      if (++seen == walk.other_terminal_at) walk.other_terminal(r.folder());
    });
    run->run();
    r.keys().set_key_observer(nullptr);
    const bool refused_alike = r.beeps() == at_menu.beeps + 1 && same_cells(r.screen(), at_menu.screen, walk);
    EXPECT_FALSE(refused_alike) << "refused as a key the menu has no use for";
  }
}

}  // namespace testing_support
