// Every save of the main program under failing writes: each record write the
// save makes is failed in turn (EIO, ENOSPC, a short write), and the run must
// show the failure, must not show as saved anything the files do not hold,
// and must go on working.
//
// Adding a save: append one row to saves() below.
//   name      test name (letters, digits and underscores)
//   prepare   builds the data folder before the run (may be empty)
//   keys      the whole key script from start-up, title key included, that
//             reaches the save and makes it; after a failure the program
//             waits on its notice, so no keys beyond the save belong here
//   agrees    "" when what the program now shows or works with as saved is
//             what the files hold, else what differs (the screen and
//             run.state() against run.folder())
//   then      keys typed after the notice (the first one dismisses it)
//   goes_on   true when the program answers those keys as it should
// The harness counts the writes the script makes without faults, then fails
// each one in turn with each kind of fault.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/kostra_run.h"

namespace {

using testing_support::KostraRun;

struct SaveCase {
  std::string name;
  std::function<void(KostraRun&)> prepare;
  std::string keys;
  std::function<std::string(KostraRun&)> agrees;
  std::string then;
  std::function<bool(KostraRun&)> goes_on;
};

enum class Fault { Eio, NoSpace, ShortWrite };

struct FaultCase {
  SaveCase save;
  int write_index;  // which write of the script fails, from 0
  Fault fault;
};

// The texts the program answers a failed write with.
bool shows_write_failure(const console::ScreenModel& model) {
  for (int r = 1; r <= console::screen_rows; ++r) {
    std::string row = model.row_text(r);
    if (row.find("DISK WRITE FAILED") != std::string::npos ||
        row.find("The data drive\\path could not be saved.") != std::string::npos)
      return true;
  }
  return false;
}

std::string stored_data_path(KostraRun& run) {
  return store::data_path_of(run.folder().get<store::ConfigRecord>("LOCDTA.CFG", 1));
}

// The data path the program works with must be the one LOCDTA.CFG holds: the
// next start reads it from there.
std::string data_path_agrees(KostraRun& run) {
  std::string in_use = run.state().files.data_path(), stored = stored_data_path(run);
  if (in_use == stored) return "";
  return "the program works at \"" + in_use + "\" but LOCDTA.CFG holds \"" + stored + "\"";
}

bool main_menu_answers(KostraRun& run) {
  return run.shows(23, 25, "PRESS I, B, M, P, S, D, OR Q, PLEASE      ", 15);
}

void make_data_folder(KostraRun& run) {
  std::filesystem::create_directory(run.folder().file("DATA"));
}

void store_old_path(KostraRun& run) {
  make_data_folder(run);
  store::ConfigRecord cfg;
  cfg.set_data_path("C:");
  run.folder().put("LOCDTA.CFG", 1, cfg);
}

std::vector<SaveCase> saves() {
  return {
      {"DataPathFromMainMenu", make_data_folder, " DCC:\\DATA\\\r", data_path_agrees, " x", main_menu_answers},
      {"DataPathOverAnOldOne", store_old_path, " DCC:\\DATA\\\r", data_path_agrees, " x", main_menu_answers},
      // The files cannot be opened at start; after the failure the screen
      // comes back, and a path that opens leads on to the main menu.
      {"DataPathOnOpenFailure",
       [](KostraRun& run) {
         make_data_folder(run);
         store::ConfigRecord cfg;
         cfg.set_data_path("C:\\NOWHERE\\");
         run.folder().put("LOCDTA.CFG", 1, cfg);
       },
       "C:\\DATA\\\r", data_path_agrees, " C:\\DATA\\\r x",
       [](KostraRun& run) { return main_menu_answers(run) && stored_data_path(run) == "C:\\DATA\\"; }},
  };
}

// Counts the writes of a script, failing the one with the given index.
struct WriteCounter {
  int fail_at = -1;
  Fault fault = Fault::Eio;
  int count = 0;
  bool failed = false;
  int operator()(const std::string&, std::size_t bytes) {
    int index = count++;
    if (index != fail_at) return 0;
    failed = true;
    switch (fault) {
      case Fault::Eio: return EIO;
      case Fault::NoSpace: return ENOSPC;
      case Fault::ShortWrite: return -static_cast<int>(bytes / 2);
    }
    return 0;
  }
};

int writes_made(const SaveCase& save) {
  KostraRun run;
  if (save.prepare) save.prepare(run);
  auto counter = std::make_shared<WriteCounter>();
  run.state().files.set_write_fault_hook([counter](const std::string& p, std::size_t b) { return (*counter)(p, b); });
  run.run_keys(save.keys);
  return counter->count;
}

std::vector<FaultCase> all_fault_cases() {
  std::vector<FaultCase> cases;
  for (const SaveCase& save : saves()) {
    int writes = writes_made(save);
    if (writes == 0) cases.push_back({save, -1, Fault::Eio});  // reported as a failure below
    for (int i = 0; i < writes; ++i)
      for (Fault f : {Fault::Eio, Fault::NoSpace, Fault::ShortWrite}) cases.push_back({save, i, f});
  }
  return cases;
}

void PrintTo(const FaultCase& c, std::ostream* out) {
  static const char* kinds[] = {"EIO", "ENOSPC", "short write"};
  *out << c.save.name << ", write " << c.write_index << " fails with " << kinds[static_cast<int>(c.fault)];
}

class WriteFault : public testing::TestWithParam<FaultCase> {};

TEST_P(WriteFault, IsShownNeverTakenAsSavedAndTheProgramGoesOn) {
  const FaultCase& c = GetParam();
  ASSERT_GE(c.write_index, 0) << "the script of " << c.save.name << " makes no write";
  KostraRun run;
  if (c.save.prepare) c.save.prepare(run);
  auto counter = std::make_shared<WriteCounter>();
  counter->fail_at = c.write_index;
  counter->fault = c.fault;
  run.state().files.set_write_fault_hook([counter](const std::string& p, std::size_t b) { return (*counter)(p, b); });

  // The notice waits for a key, so it is looked at when that key is read.
  bool notice_seen = false;
  std::string agreement_at_notice;
  run.keys().set_key_observer([&](const console::ScreenModel& model) {
    if (notice_seen || !counter->failed || !shows_write_failure(model)) return;
    notice_seen = true;
    agreement_at_notice = c.save.agrees(run);
  });
  run.run_keys(c.save.keys + c.save.then);
  run.keys().set_key_observer(nullptr);

  ASSERT_TRUE(counter->failed) << "the script never reached write " << c.write_index;
  EXPECT_TRUE(notice_seen) << "no failure shown; the screen now:\n" << run.screen().dump();
  EXPECT_EQ(agreement_at_notice, "");
  EXPECT_EQ(c.save.agrees(run), "");
  EXPECT_TRUE(c.save.goes_on(run)) << run.screen().dump();
}

std::string fault_case_name(const testing::TestParamInfo<FaultCase>& info) {
  static const char* kinds[] = {"Eio", "NoSpace", "ShortWrite"};
  const FaultCase& c = info.param;
  return c.save.name + "_write" + std::to_string(c.write_index < 0 ? 0 : c.write_index) + "_" +
         kinds[static_cast<int>(c.fault)];
}

INSTANTIATE_TEST_SUITE_P(Saves, WriteFault, testing::ValuesIn(all_fault_cases()), fault_case_name);

}  // namespace
