#pragma once
// Keys answered per second by the real program on a ScriptTerminal: a
// benchmark builds a KostraRun (empty or full data folder), names the screen
// to start from and the keys to type, and run_keys_timed() runs them once per
// benchmark iteration, counting every key read. Screens that are added later
// get their benchmark the same way (a browser: start at its entry, type down
// arrows).
//
// Beside the time it counts, per key answered: the writes a terminal would be
// sent and their bytes (the screen reached first included) and the read
// calls made on the data files.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/count_support.h"
#include "tests/support/full_data_set.h"
#include "tests/support/kostra_run.h"

namespace bench_support {

// Runs `keys` from `first` in every iteration, and reports keys per second
// ("items_per_second") and the time per key ("time_per_key", seconds).
inline void run_keys_timed(benchmark::State& state, testing_support::KostraRun& run, kostra::Next first,
                           const std::vector<console::Key>& keys) {
  TerminalCount terminal;
  run.keys().show_through(&terminal.writer);
  std::size_t read = 0;
  const long reads_before = read_calls();
  for (auto _ : state) {
    std::size_t before = run.keys().keys_read();
    for (const console::Key& k : keys) run.keys().push(k);
    run.run(first);
    read += run.keys().keys_read() - before;
  }
  const long file_reads = read_calls() - reads_before;
  run.keys().show_through(nullptr);
  state.SetItemsProcessed(static_cast<std::int64_t>(read));
  state.counters["time_per_key"] =
      benchmark::Counter(static_cast<double>(read), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                         benchmark::Counter::kIs1000);
  const double keys_read = read == 0 ? 1.0 : static_cast<double>(read);
  state.counters["writes_per_key"] = static_cast<double>(terminal.writes) / keys_read;
  state.counters["bytes_per_key"] = static_cast<double>(terminal.bytes) / keys_read;
  state.counters["reads_per_key"] = static_cast<double>(file_reads) / keys_read;
}

inline std::vector<console::Key> repeated(const console::Key& key, std::size_t times) {
  return std::vector<console::Key>(times, key);
}

}  // namespace bench_support
