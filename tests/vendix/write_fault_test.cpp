// A mix line that cannot be appended: each write of entering one quantity is
// failed in turn (EIO, ENOSPC, a short write). The program must say so, the
// mix file must hold only the lines written before, whole, the sheet must not
// count the line, and the next file must work.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fault_env.h"
#include "tests/support/vendix_run.h"

namespace {

using testing_support::Fault;
using testing_support::FaultCounter;

using testing_support::make_ingredient;
using testing_support::VendixRun;

const std::string up = "<Up>";
// One line of 12 hamburger plates is entered; the second line, 5 plates, is
// the one whose writes fail.
const std::string first_line = "FJUNE\n" + up + "+12\n";
const std::string second_line = up + "+5\n";

void put_hamburger(VendixRun& run) {
  run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF PATTY", 11.0f, 1, 8, "PORTION"));
  run.put_menu_item(1, "HAMBURGER PLATE", 4.25f, {{1, 1.0f}});
}

// How many mix writes the script makes with nothing failing.
int mix_writes(const std::string& keys) {
  VendixRun run;
  put_hamburger(run);
  auto counter = std::make_shared<FaultCounter>();
  testing_support::fail_writes(run.state().mix, testing_support::hook_for(counter));
  run.run_keys(keys);
  return counter->count;
}

struct MixFault {
  int write_index;
  Fault fault;
};

// Appending a mix line is one write. The cases are built from these counts
// without running anything; one test checks them against a run.
constexpr int writes_of_first_line = 1;
constexpr int writes_of_second_line = 1;

TEST(MixAppendFaultTable, EachLineMakesTheWritesStatedForIt) {
  EXPECT_EQ(mix_writes(first_line), writes_of_first_line);
  EXPECT_EQ(mix_writes(first_line + second_line), writes_of_first_line + writes_of_second_line);
}

std::vector<MixFault> mix_faults() {
  std::vector<MixFault> cases;
  for (int i = writes_of_first_line; i < writes_of_first_line + writes_of_second_line; ++i)
    for (Fault f : {Fault::Eio, Fault::NoSpace, Fault::ShortWrite}) cases.push_back({i, f});
  return cases;
}

class MixAppendFault : public testing::TestWithParam<MixFault> {};

TEST_P(MixAppendFault, IsShownLeavesNoTornLineAndIsNotCounted) {
  VendixRun run;
  put_hamburger(run);
  auto counter = std::make_shared<FaultCounter>();
  counter->fail_at = GetParam().write_index;
  counter->fault = GetParam().fault;
  testing_support::fail_writes(run.state().mix, testing_support::hook_for(counter));

  // The sheet as it stands when the message waits for its key.
  std::unique_ptr<console::ScreenModel> at_message;
  run.keys().set_key_observer([&](const console::ScreenModel& m) {
    if (!at_message && counter->failed) at_message = std::make_unique<console::ScreenModel>(m);
  });
  run.run_keys(first_line + second_line + " MAY\n" + up + "+7\n");
  run.keys().set_key_observer(nullptr);

  ASSERT_TRUE(counter->failed) << "the script never reached write " << GetParam().write_index;
  ASSERT_TRUE(at_message);
  const console::ScreenModel& m = *at_message;
  EXPECT_EQ(m.text_at(24, 4, 74), "The disk could not be read or written.  Nothing was saved.  Press any key.")
      << m.dump();
  EXPECT_EQ(m.text_at(22, 14, 16), "LINE COUNT =  1 ");
  EXPECT_EQ(m.text_at(22, 47, 34), "     51.00      16.500      34.500");

  // Only the first line, whole.
  EXPECT_EQ(run.folder().size_of("JUNE.MIX"), static_cast<long>(store::MixLine::length));
  std::vector<store::MixLine> june = run.mix_lines("JUNE.MIX");
  ASSERT_EQ(june.size(), 1u);
  EXPECT_EQ(june[0].qty(), 12.0f);

  // The next file takes its lines from the first.
  std::vector<store::MixLine> may = run.mix_lines("MAY.MIX");
  ASSERT_EQ(may.size(), 1u) << run.screen().dump();
  EXPECT_EQ(may[0].qty(), 7.0f);
  EXPECT_TRUE(run.shows(22, 14, "LINE COUNT =  1 ")) << run.screen().dump();
}

std::string mix_fault_name(const testing::TestParamInfo<MixFault>& info) {
  static const char* kinds[] = {"Eio", "NoSpace", "ShortWrite"};
  return "write" + std::to_string(info.param.write_index) + "_" + kinds[static_cast<int>(info.param.fault)];
}

INSTANTIATE_TEST_SUITE_P(SecondLine, MixAppendFault, testing::ValuesIn(mix_faults()), mix_fault_name);

// ---- Read faults --------------------------------------------------------------
//
// Each read that entering two lines, or listing and printing a mix, makes is
// failed in turn (the menu item files and the mix file alike). The program
// must say that the disk failed, the mix file must hold only whole lines that
// were entered, and no line may be written over another.

struct ReadScript {
  std::string name;
  bool with_june;  // JUNE.MIX holds two lines before the run
  std::string keys;
};

const std::vector<ReadScript>& read_scripts() {
  static const std::vector<ReadScript> scripts = {
      {"EnterTwoLines", false, first_line + second_line},
      {"ListAndPrint", true, "FJUNE\nP"},
  };
  return scripts;
}

struct ReadRun {
  int reads = 0;
  bool failed = false, shown = false;
  std::vector<store::MixLine> june;
  std::string screen;
};

ReadRun run_reads(const ReadScript& script, int fail_at) {
  VendixRun run;
  put_hamburger(run);
  if (script.with_june) run.put_mix("JUNE.MIX", {{3, 1, "HAMBURGER PLATE"}, {4, 1, "HAMBURGER PLATE"}});
  auto counter = std::make_shared<FaultCounter>();
  counter->fail_at = fail_at;
  counter->on_failure = [&run] {
    run.keys().clear_keys();
    run.keys().type(" ");
  };
  testing_support::fail_reads(run.state().files, testing_support::hook_for(counter));
  testing_support::fail_reads(run.state().mix, testing_support::hook_for(counter));
  ReadRun result;
  run.keys().set_key_observer([&](const console::ScreenModel& m) {
    if (!counter->failed) return;
    result.shown =
        result.shown ||
        m.row_text(24).find("The disk could not be read or written.  Nothing was saved.") != std::string::npos ||
        m.row_text(12).find("Invalid data drive\\path. Use KOSTRA to define data location.") != std::string::npos;
  });
  run.run_keys(script.keys);
  run.keys().set_key_observer(nullptr);
  result.reads = counter->count;
  result.failed = counter->failed;
  result.june = run.mix_lines("JUNE.MIX");
  result.screen = run.screen().dump();
  return result;
}

TEST(MixReadFaultTable, EveryReadFailedInTurnIsShownAndLosesNoLine) {
  int cases = 0;
  for (const ReadScript& script : read_scripts()) {
    SCOPED_TRACE(script.name);
    const ReadRun clean = run_reads(script, -1);
    ASSERT_GT(clean.reads, 0);
    for (int k = 0; k < clean.reads; ++k) {
      const ReadRun faulted = run_reads(script, k);
      ASSERT_TRUE(faulted.failed) << "read " << k;
      EXPECT_TRUE(faulted.shown) << "read " << k << " of " << clean.reads << ":\n" << faulted.screen;
      // The lines on the disk are the first lines of the run without faults.
      ASSERT_LE(faulted.june.size(), clean.june.size()) << "read " << k;
      for (std::size_t n = 0; n < faulted.june.size(); ++n)
        EXPECT_EQ(faulted.june[n], clean.june[n]) << "read " << k << ", line " << n + 1;
      ++cases;
    }
  }
  std::printf("vendix read-fault cases run: %d\n", cases);
}

}  // namespace
