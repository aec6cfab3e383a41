// The random-key test of the main program: for each seed a random data folder
// and a long random key stream, run from start-up (again each time the program
// ends), with the screen checked after every key and the files at the end.
//
// MONKEY_KEYS (keys per seed) and MONKEY_SEEDS ("1-40" or "3,17") make longer
// runs; see README, "Hardening".
#include <gtest/gtest.h>

#include "tests/support/kostra_monkey.h"

namespace {

using testing_support::KostraMonkeySubject;
using testing_support::KostraRun;
using testing_support::Random;

// Where LOCDTA.CFG points at start: usually the folder itself, sometimes the
// DATA sub-folder, now and then a place that does not open, or a file cut short.
void write_random_location(const KostraRun& run, Random& rnd) {
  KostraRun& r = const_cast<KostraRun&>(run);
  switch (rnd.below(8)) {
    case 0: {
      store::ConfigRecord cfg;
      cfg.set_data_path("  C:\\DATA\\  ");
      r.folder().put("LOCDTA.CFG", 1, cfg);
      break;
    }
    case 1: {
      store::ConfigRecord cfg;
      cfg.set_data_path(rnd.one_in(2) ? "A:" : "C:\\NOWHERE\\");
      r.folder().put("LOCDTA.CFG", 1, cfg);
      break;
    }
    case 2:
      r.folder().write_bytes("LOCDTA.CFG", {'C', ':', 0, 7, 255});
      break;
    default:
      break;  // no LOCDTA.CFG: the files are in the folder itself
  }
}

class KostraMonkey : public testing::TestWithParam<std::uint32_t> {};

TEST_P(KostraMonkey, RandomKeysKeepScreenAndFilesSound) {
  const std::uint32_t seed = GetParam();
  Random rnd(seed);
  KostraRun run;
  testing_support::make_random_data_folder(run.folder(), rnd);
  testing_support::make_random_data_folder(run.folder(), rnd, "DATA");
  write_random_location(run, rnd);
  run.launcher().succeed = rnd.one_in(2);

  KostraMonkeySubject subject(run);
  auto keys = testing_support::random_keys(rnd, testing_support::monkey_keys_per_seed(10000));
  auto report = testing_support::run_monkey(subject, keys);

  EXPECT_EQ(report.keys_read, keys.size());
  for (const std::string& failure : report.failures) ADD_FAILURE() << "seed " << seed << ": " << failure;
  RecordProperty("printed_bytes", static_cast<int>(run.printers().memory().text().size()));
  // Reports printed on the way carry no control byte of the data.
  auto stray = testing_support::stray_control_bytes(run.printers().memory().text());
  EXPECT_TRUE(stray.empty()) << "seed " << seed << ": control byte in the printout at offset " << stray.front();
  RecordProperty("runs_from_start_up", report.runs);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KostraMonkey,
                         testing::ValuesIn(testing_support::monkey_seeds({1, 2, 3, 4, 5, 6, 7, 8})));

}  // namespace
