// Two runs of the programs on one data folder, as two terminals in a kitchen
// office: each real program in its own pseudo-terminal, both saving into the
// same files at once. Whatever a screen showed as saved must be on the disk,
// live, under the number the screen showed, with its own name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pty_session.h"
#include "store/numbering.h"
#include "store/record_file.h"
#include "store/records.h"
#include "tests/support/data_folder.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Each run starts in a folder of its own whose LOCDTA.CFG names the shared
// data folder.
SessionOptions sharing(const fs::path& data) {
  SessionOptions options;
  options.prepare_folder = [data](const fs::path& folder) {
    store::ConfigRecord cfg;
    cfg.set_data_path(data.string() + "/");
    std::ofstream out(folder / "LOCDTA.CFG", std::ios::binary);
    out.write(reinterpret_cast<const char*>(cfg.bytes.data()), static_cast<std::streamsize>(cfg.bytes.size()));
  };
  return options;
}

bool at_main_menu(PtySession& s) { return s.wait_for_text(7, 27, "********** MAIN MENU **********"); }

void start(PtySession& s) {
  ASSERT_TRUE(s.wait_for_text(5, 72, "5.4")) << s.screen_dump();
  s.type(" ");
  ASSERT_TRUE(at_main_menu(s)) << s.screen_dump();
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct Saved {
  long number;
  std::string name;
};

// Waits until the save typed into `s` is shown (`browser_shows_it`), after
// the notice of another number when there was one, and reads the number the
// browser shows. Counts the notices.
template <class ShowsIt, class NumberShown>
Saved wait_for_saved(PtySession& s, const std::string& name, int& moved, ShowsIt browser_shows_it,
                     NumberShown number_shown) {
  auto notice = [&] { return s.row_text(25).find("SAVED AS NUMBER") != std::string::npos; };
  EXPECT_TRUE(s.wait_until([&] { return browser_shows_it() || notice(); })) << s.screen_dump();
  if (notice()) {
    ++moved;
    s.type(" ");
    EXPECT_TRUE(s.wait_until(browser_shows_it)) << s.screen_dump();
  }
  return {number_shown(), name};
}

Saved wait_for_saved_ingredient(PtySession& s, const std::string& name, int& moved) {
  return wait_for_saved(
      s, name, moved, [&] { return s.text_at(17, 19, 10) == "----------" && trimmed(s.text_at(4, 33, 20)) == name; },
      [&] {
        const std::string heading = s.row_text(2);
        const std::size_t at = heading.find("INVENTORY ITEM NUMBER: ");
        EXPECT_NE(at, std::string::npos) << s.screen_dump();
        return at == std::string::npos ? 0L : std::stol(heading.substr(at + 23));
      });
}

// Every record shown as saved is live under its number with its name, and no
// two were shown under one number. The records lost.
template <class Record>
int lost_of(const testing_support::DataFolder& data, const std::string& file, store::ItemKind kind,
            const std::vector<Saved>& shown) {
  store::RecordFile records(Record::length);
  EXPECT_TRUE(records.open((fs::path(data.path()) / file).string()).ok());
  std::map<long, std::string> numbers;
  int lost = 0;
  for (const Saved& s : shown) {
    const Record held = records.template read_record<Record>(s.number);
    const store::ItemFile items{records, kind};
    const bool kept = items.is_live(s.number) && trimmed(held.name()) == s.name;
    if (!kept) ++lost;
    EXPECT_TRUE(kept) << s.name << " was shown as number " << s.number << "; " << file << " holds " << held.name();
    EXPECT_TRUE(numbers.emplace(s.number, s.name).second) << "two saves shown as number " << s.number;
  }
  return lost;
}

TEST(TwoTerminals, NewIngredientsSavedAtOnceAreAllKept) {
  testing_support::DataFolder data;
  data.put("INV.DTA", 1, testing_support::make_ingredient(1, "HOUSE SALT", 2, 1, 10));
  PtySession a(program_path("kostra"), sharing(data.path()));
  PtySession b(program_path("kostra"), sharing(data.path()));
  start(a);
  start(b);
  a.type("I");
  b.type("I");
  ASSERT_TRUE(a.wait_for_text(4, 33, "HOUSE SALT")) << a.screen_dump();
  ASSERT_TRUE(b.wait_for_text(4, 33, "HOUSE SALT")) << b.screen_dump();

  // Each round both open the new-ingredient form (both show the same free
  // number), fill it in, and save at the same moment.
  constexpr int rounds = 30;
  std::vector<Saved> shown;
  int moved = 0;
  for (int round = 1; round <= rounds; ++round) {
    const std::string name_a = "A ITEM " + std::to_string(round), name_b = "B ITEM " + std::to_string(round);
    for (auto [session, name] : {std::pair{&a, name_a}, std::pair{&b, name_b}}) {
      session->type("N");
      session->type(name);
      session->enter();
      session->type("11");  // department 1, purchased by the case
      session->type("6");
      session->enter();
      session->type("3");  // packed by the can
      session->type("24");
      session->enter();
      session->type("2");  // used by the cup
      session->type("24");
      session->enter();
    }
    ASSERT_TRUE(a.wait_for_text(19, 30, "S -- SAVE THIS RECORD")) << a.screen_dump();
    ASSERT_TRUE(b.wait_for_text(19, 30, "S -- SAVE THIS RECORD")) << b.screen_dump();
    a.type("S");
    b.type("S");
    shown.push_back(wait_for_saved_ingredient(a, name_a, moved));
    shown.push_back(wait_for_saved_ingredient(b, name_b, moved));
  }

  const int lost = lost_of<store::Ingredient>(data, "INV.DTA", store::ItemKind::Ingredient, shown);
  EXPECT_EQ(data.size_of("INV.DTA"), (2 * rounds + 1) * static_cast<long>(store::Ingredient::length));
  std::printf("two kostra runs: %zu ingredients shown as saved, %d saved under another number, %d lost\n", shown.size(),
              moved, lost);
}

// The recipe browser shows the record it saved: page 1 with its number and
// name.
Saved wait_for_saved_recipe(PtySession& s, const std::string& name, int& moved) {
  return wait_for_saved(
      s, name, moved,
      [&] {
        return s.text_at(1, 9, 15) == "RECIPE NUMBER: " && s.row_text(1).find("NAME: " + name) != std::string::npos;
      },
      [&] { return std::stol(s.text_at(1, 24, 5)); });
}

TEST(TwoTerminals, NewRecipesSavedAtOnceAreAllKept) {
  testing_support::DataFolder data;
  data.put("INV.DTA", 1, testing_support::make_ingredient(1, "CHILI POWDER", 24.0f, 6.0f, 24.0f, "TSP"));
  data.put("INV.DTA", 2, testing_support::make_ingredient(2, "TOMATO SAUCE", 10.0f, 1.0f, 40.0f, "CUP"));
  data.put("RECIPE2.DTA", 1, testing_support::make_recipe(1, "HOUSE SAUCE", {{2, 1.0f}}, "CUP", 4.0f));
  PtySession a(program_path("kostra"), sharing(data.path()));
  PtySession b(program_path("kostra"), sharing(data.path()));
  start(a);
  start(b);
  a.type("B");
  b.type("B");
  ASSERT_TRUE(a.wait_until([&] { return a.row_text(1).find("HOUSE SAUCE") != std::string::npos; })) << a.screen_dump();
  ASSERT_TRUE(b.wait_until([&] { return b.row_text(1).find("HOUSE SAUCE") != std::string::npos; })) << b.screen_dump();

  // Each round both open a new recipe (both show the same free number),
  // enter its two lines and the summary, and save at the same moment.
  constexpr int rounds = 15;
  std::vector<Saved> shown;
  int moved = 0;
  for (int round = 1; round <= rounds; ++round) {
    const std::string name_a = "A CHILI " + std::to_string(round), name_b = "B CHILI " + std::to_string(round);
    for (auto [session, name] : {std::pair{&a, name_a}, std::pair{&b, name_b}}) {
      session->type("N");
      session->type(name);
      session->enter();
      for (const char* line : {"F1", "+12", "F2", "+2"}) {
        session->type(line);
        session->enter();
      }
      session->type("D410");
      session->enter();
    }
    for (PtySession* s : {&a, &b})
      ASSERT_TRUE(s->wait_until([s] { return s->row_text(24).find("ave") != std::string::npos; })) << s->screen_dump();
    a.type("S");
    b.type("S");
    shown.push_back(wait_for_saved_recipe(a, name_a, moved));
    shown.push_back(wait_for_saved_recipe(b, name_b, moved));
  }

  const int lost = lost_of<store::Recipe>(data, "RECIPE2.DTA", store::ItemKind::Recipe, shown);
  std::printf("two kostra runs: %zu recipes shown as saved, %d saved under another number, %d lost\n", shown.size(),
              moved, lost);
}

TEST(TwoTerminals, MixLinesAddedAtOnceAreAllKept) {
  testing_support::DataFolder data;
  data.put("INV.DTA", 1, testing_support::make_ingredient(1, "BEEF PATTY", 11.0f, 1, 8, "PORTION"));
  data.put("MENU2.DTA", 1, testing_support::make_menu_item(1, "HAMBURGER PLATE", {{1, 1.0f}}, 4.25f, 0, 0));
  PtySession a(program_path("vendix"), sharing(data.path()));
  PtySession b(program_path("vendix"), sharing(data.path()));
  // Both open the same new mix (so both are in entry mode), then enter their
  // lines as fast as the keys go: one run's quantities are 1 to 40, the
  // other's 101 to 140.
  for (PtySession* s : {&a, &b}) {
    s->type("F");
    s->type("JUNE");
    s->enter();
  }
  for (PtySession* s : {&a, &b})
    ASSERT_TRUE(s->wait_until([s] { return s->row_text(24).find("one") != std::string::npos; })) << s->screen_dump();
  constexpr int lines = 40;
  for (int k = 1; k <= lines; ++k) {
    for (auto [session, qty] : {std::pair{&a, k}, std::pair{&b, 100 + k}}) {
      session->up();
      session->type("+" + std::to_string(qty));
      session->enter();
    }
  }
  const std::string all_in = "LINE COUNT =  " + std::to_string(lines) + " ";
  ASSERT_TRUE(a.wait_until([&] { return a.row_text(22).find(all_in) != std::string::npos; }, 20s)) << a.screen_dump();
  ASSERT_TRUE(b.wait_until([&] { return b.row_text(22).find(all_in) != std::string::npos; }, 20s)) << b.screen_dump();

  store::RecordFile mix(store::MixLine::length);
  ASSERT_TRUE(mix.open((fs::path(data.path()) / "JUNE.MIX").string()).ok());
  std::map<int, int> quantities;
  for (long n = 1; n <= mix.record_count(); ++n) {
    const store::MixLine line = mix.read_record<store::MixLine>(n);
    EXPECT_EQ(line.menu_no(), 1) << "line " << n;
    ++quantities[static_cast<int>(line.qty())];
  }
  int lost = 0;
  for (int k = 1; k <= lines; ++k)
    for (int qty : {k, 100 + k}) {
      if (quantities[qty] != 1) ++lost;
      EXPECT_EQ(quantities[qty], 1) << "the line of " << qty;
    }
  EXPECT_EQ(mix.record_count(), 2 * lines);
  std::printf("two vendix runs: %d mix lines shown as entered, %d lost\n", 2 * lines, lost);
}

}  // namespace
}  // namespace e2e
