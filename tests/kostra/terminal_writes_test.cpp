// What one arrow key in a browser sends to the terminal: the screens are
// shown through the screen writer the real terminal uses, and every flush it
// makes is one write to the terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_writer.h"
#include "tests/support/kostra_run.h"

namespace {

using testing_support::KostraRun;
using testing_support::make_ingredient;
using testing_support::make_menu_item;
using testing_support::make_recipe;

console::TerminalStrings xterm_like_strings() {
  console::TerminalStrings t;
  t.clear = "\x1b[H\x1b[2J";
  t.move = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; };
  t.normal = "\x1b[0;37;40m";
  t.reset = "\x1b[0m";
  t.bold = "\x1b[1m";
  t.blink = "\x1b[5m";
  t.hide_cursor = "\x1b[?25l";
  t.show_cursor = "\x1b[?25h";
  return t;
}

console::GlyphBytes byte_glyphs() {
  console::GlyphBytes g;
  for (int b = 0; b < 256; ++b) g[static_cast<std::size_t>(b)] = std::string(1, static_cast<char>(b));
  return g;
}

// Three of each kind of item, every one live, so each arrow shows another.
void put_items(const testing_support::DataFolder& folder) {
  for (int n = 1; n <= 3; ++n) {
    const std::string digit(1, static_cast<char>('0' + n));
    folder.put("INV.DTA", n,
               make_ingredient(n, "INGREDIENT " + digit, 10.0f * static_cast<float>(n), 6.0f, 24.0f, "CUP"));
    folder.put("RECIPE2.DTA", n,
               make_recipe(n, "RECIPE " + digit, {{1, 1.0f}, {2, 2.0f}, {3, 0.5f}}, "PORTION", 10.0f));
    folder.put("MENU2.DTA", n,
               make_menu_item(n, "ITEM " + digit, {{1, 1.0f}, {1000 + n, 2.0f}}, 4.25f, 2.5f, 70.0f, "MAINS"));
  }
}

TEST(TerminalWrites, OneArrowKeyInABrowserIsOneWrite) {
  struct Case {
    const char* name;
    std::string keys;  // from the title screen; the last one is measured
  };
  const std::vector<Case> cases = {
      {"ingredient browser, up", " I\x01"}, {"ingredient browser, down", " I\x01\x02"},
      {"recipe browser, up", " B\x01"},     {"recipe browser, down", " B\x01\x02"},
      {"menu item browser, up", " M\x01"},  {"menu item browser, down", " M\x01\x02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KostraRun run;
    put_items(run.folder());
    std::vector<std::string> writes;
    console::ScreenWriter writer(xterm_like_strings(), byte_glyphs(),
                                 [&](std::string_view bytes) { writes.emplace_back(bytes); });
    run.keys().show_through(&writer);
    // The writes made before the last key was read belong to earlier keys.
    std::size_t before_last_key = 0;
    run.keys().set_key_observer([&](const console::ScreenModel&) {
      if (run.keys().keys_left() == 0) before_last_key = writes.size();
    });
    run.keys().type(c.keys);
    run.run();
    EXPECT_EQ(run.beeps(), 0);
    EXPECT_EQ(writes.size() - before_last_key, 1u) << run.screen().dump();
  }
}

}  // namespace
