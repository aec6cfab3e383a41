// The main program at full size: start-up (open sequence and title screen)
// on an empty and on a full data folder, and keys answered per second on the
// main menu.
#include "bench/key_bench.h"

namespace {

using testing_support::KostraRun;

// Start-up until the title screen waits for its key.
void BM_StartUp(benchmark::State& state, bool full) {
  KostraRun run;
  if (full) testing_support::make_full_data_set(run.folder());
  for (auto _ : state) run.run({kostra::start_up});
}
BENCHMARK_CAPTURE(BM_StartUp, empty_folder, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartUp, full_folder, true)->Unit(benchmark::kMicrosecond);

// A refused key on the main menu: the beep and the hint line.
void BM_MainMenuRefusedKey(benchmark::State& state) {
  KostraRun run;
  testing_support::make_full_data_set(run.folder());
  run.run_keys("");  // open the files, stop at the title
  bench_support::run_keys_timed(state, run, {kostra::main_menu}, bench_support::repeated("x", 1000));
}
BENCHMARK(BM_MainMenuRefusedKey)->Unit(benchmark::kMillisecond);

// The data path screen entered and left: a whole form drawn per two keys.
void BM_MainMenuToDataPathAndBack(benchmark::State& state) {
  KostraRun run;
  testing_support::make_full_data_set(run.folder());
  run.run_keys("");
  std::vector<console::Key> keys;
  for (int i = 0; i < 500; ++i) {
    keys.push_back("D");
    keys.push_back("R");
  }
  bench_support::run_keys_timed(state, run, {kostra::main_menu}, keys);
}
BENCHMARK(BM_MainMenuToDataPathAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
