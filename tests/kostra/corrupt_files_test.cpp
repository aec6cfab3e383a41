// The main program on data folders no program of the system would write: it
// starts, its menus answer, the data path screen shows what LOCDTA.CFG holds
// byte for byte, and random keys over every screen there is find no fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "tests/support/kostra_monkey.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testing_support::KostraRun;

constexpr int bright = 15;

struct CorruptFolder {
  const char* name;
  std::function<void(KostraRun&)> prepare;
  // Keys from start-up to the main menu: past the title, or, where the files
  // do not open, through the open-failure screen.
  std::string to_main_menu = " ";
};

Bytes text_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

void write_all(KostraRun& run, unsigned char byte, std::size_t records) {
  for (auto [name, length] : std::map<std::string, std::size_t>{
           {"INV.DTA", 73}, {"RECIPE2.DTA", 152}, {"MENU2.DTA", 131}, {"DEPART.DTA", 60}, {"IDEPT.DTA", 48}})
    run.folder().write_bytes(name, Bytes(length * records, byte));
}

const CorruptFolder corrupt_folders[] = {
    {"CutInsideRecords",
     [](KostraRun& run) {
       store::Ingredient i = testing_support::make_ingredient(1, "SUGAR", 24, 6, 24);
       Bytes inv(i.bytes.begin(), i.bytes.end());
       inv.insert(inv.end(), i.bytes.begin(), i.bytes.begin() + 36);
       run.folder().write_bytes("INV.DTA", inv);
       run.folder().write_bytes("RECIPE2.DTA", Bytes{0xE9, 0x03, 'C', 'H'});
       run.folder().write_bytes("MENU2.DTA", Bytes(191, 0x01));
       run.folder().write_bytes("IDEPT.DTA", text_bytes("DAIRY"));
       run.folder().write_bytes("DEPART.DTA", Bytes(59, 'M'));
       run.folder().write_bytes("LOCDTA.CFG", text_bytes("  "));
     }},
    {"EveryByteFF", [](KostraRun& run) { write_all(run, 0xFF, 3); }},
    {"EveryByteZero", [](KostraRun& run) { write_all(run, 0x00, 5); }},
    // Bytes a terminal would act on inside the path: no file is made under
    // such a name, the open fails, and Enter takes the program's folder.
    {"ControlBytesInTheDataPath",
     [](KostraRun& run) {
       run.folder().write_bytes("LOCDTA.CFG", Bytes{'C', ':', 7, 0x1b, '[', '2', 'J', 13, 10, 8, 255, 0, 0});
     },
     "\r "},
    // Blanks, tabs and a line end around a path that opens, as a text editor
    // leaves them: the data path screen draws them as glyphs.
    {"LineEndsAroundTheDataPath",
     [](KostraRun& run) {
       run.folder().write_bytes("LOCDTA.CFG", Bytes{' ', '\t', 'C', ':', '\t', 13, 10, 0, 0});
     }},
    // A zero byte inside the path names no file at all.
    {"ZeroByteInsideTheDataPath",
     [](KostraRun& run) {
       std::filesystem::create_directory(run.folder().file("DATA"));
       run.folder().write_bytes("LOCDTA.CFG", Bytes{'C', ':', '\\', 'D', 'A', 'T', 'A', '\\', ' ', 0, 7, 'X'});
     },
     "\r "},
    // Live records past the last usable number, and a self-number of 999 on
    // the last one.
    {"ItemsBeyondTheLastNumber",
     [](KostraRun& run) {
       Bytes inv, menu;
       for (int n = 1; n <= 1100; ++n) {
         store::Ingredient i = testing_support::make_ingredient(n == 1100 ? 999 : n, "ITEM", 1, 1, 1);
         inv.insert(inv.end(), i.bytes.begin(), i.bytes.end());
         store::MenuItem m = testing_support::make_menu_item(n, "PLATE", {{n, 1.0f}, {1000, 1.0f}}, 5, 1, 30);
         menu.insert(menu.end(), m.bytes.begin(), m.bytes.end());
       }
       run.folder().write_bytes("INV.DTA", inv);
       run.folder().write_bytes("MENU2.DTA", menu);
     }},
    // INV.DTA is a folder: the files cannot be opened here; C:\DATA\ can.
    {"FolderInPlaceOfAFile",
     [](KostraRun& run) {
       std::filesystem::create_directory(run.folder().file("INV.DTA"));
       std::filesystem::create_directory(run.folder().file("DATA"));
     },
     // Enter (this folder) fails again; C:\DATA\ opens.
     "\rC:\\DATA\\\r "},
    {"DataPathOnADriveNotReady",
     [](KostraRun& run) {
       std::filesystem::create_directory(run.folder().file("DATA"));
       run.folder().write_bytes("LOCDTA.CFG", text_bytes("B:\\"));
     },
     "\r "},
};

void PrintTo(const CorruptFolder& c, std::ostream* out) { *out << c.name; }

bool shows_open_failure(const console::ScreenModel& model) {
  const std::string text = "Invalid data drive\\path specification or unavailable drive.";
  return model.text_at(23, 10, static_cast<int>(text.size())) == text;
}

class KostraOnCorruptFiles : public testing::TestWithParam<CorruptFolder> {};

TEST_P(KostraOnCorruptFiles, StartsAndItsMenusAnswer) {
  const CorruptFolder& c = GetParam();
  KostraRun run;
  c.prepare(run);
  bool failure_screen_seen = false;
  run.keys().set_key_observer([&](const console::ScreenModel& m) { failure_screen_seen |= shows_open_failure(m); });
  run.run_keys(c.to_main_menu + "x");
  EXPECT_EQ(failure_screen_seen, c.to_main_menu != " ");
  EXPECT_TRUE(run.shows(23, 25, "PRESS I, B, M, P, S, D, OR Q, PLEASE      ", bright)) << run.screen().dump();
  // Five data files open as five files of their own.
  std::set<std::string> host_files;
  store::DataFiles& files = run.state().files;
  for (const store::RecordFile* f : {&files.inv, &files.rcp, &files.menu, &files.mdept, &files.idept})
    host_files.insert(std::filesystem::canonical(f->host_path().c_str()).string());
  EXPECT_EQ(host_files.size(), 5u);

  // The data path screen shows LOCDTA.CFG's record as it stands, every byte
  // drawn as its glyph.
  run.keys().type("D");
  run.run({kostra::main_menu});
  std::string stored = run.folder().get<store::ConfigRecord>("LOCDTA.CFG", 1).data_path();
  EXPECT_EQ(run.text_at(9, 3, 76), stored);
  EXPECT_EQ(testing_support::screen_model_fault(run.screen()), "");

  run.keys().type("DRq");
  EXPECT_TRUE(run.run({kostra::main_menu}));
  EXPECT_TRUE(run.shows(10, 38, "KOSTRA", bright));
}

TEST_P(KostraOnCorruptFiles, RandomKeysFindNoFault) {
  KostraRun run;
  GetParam().prepare(run);
  testing_support::KostraMonkeySubject subject(run);
  testing_support::Random rnd(7);
  auto report = testing_support::run_monkey(subject, testing_support::random_keys(rnd, 3000));
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Folders, KostraOnCorruptFiles, testing::ValuesIn(corrupt_folders),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
