// A mix line that cannot be appended: each write of entering one quantity is
// failed in turn (EIO, ENOSPC, a short write). The program must say so, the
// mix file must hold only the lines written before, whole, the sheet must not
// count the line, and the next file must work.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/vendix_run.h"
#include "tests/support/fault_env.h"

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

}  // namespace
