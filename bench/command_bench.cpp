// The commands that cost the whole data set, run as the real programs on the
// full data set (998 ingredients, 2,000 recipes, 998 menu items, a mix of
// 100,000 lines): `vendix engineer` of the mix and `kostra export` of the
// recipes as JSON and the menu as CSV. Each run's wall time, processor time
// and peak resident size are counted (the read calls each makes are counted with strace -c, as the
// README shows); KOSTRA_BENCH_BEFORE=FOLDER times an earlier build beside.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/child_run.h"
#include "tests/support/full_data_set.h"

namespace {

using bench_support::Run;

void time_command(benchmark::State& st, const std::vector<std::string>& args) {
  testing_support::DataFolder folder;
  testing_support::make_full_data_set(folder);
  std::vector<std::string> argv = args;
  argv.insert(argv.end(), {"--data", folder.path()});
  std::vector<std::string> argv_before = argv;
  argv_before[0] = bench_support::program_before(argv[0]);
  std::vector<double> ms, mb, cpu, ms_before, mb_before, cpu_before;
  for (auto _ : st) {
    const Run r = bench_support::run_child(argv, folder.path(), "", folder.path() + "/command.out");
    if (!r.ok) {
      st.SkipWithError("the command failed (see its .err file)");
      break;
    }
    st.SetIterationTime(r.ms / 1000);
    ms.push_back(r.ms);
    mb.push_back(r.peak_mb);
    cpu.push_back(r.cpu_ms);
    if (argv_before[0].empty()) continue;
    const Run b = bench_support::run_child(argv_before, folder.path(), "", folder.path() + "/before.out");
    ms_before.push_back(b.ms);
    mb_before.push_back(b.peak_mb);
    cpu_before.push_back(b.cpu_ms);
  }
  st.counters["ms"] = bench_support::median(ms);
  st.counters["peak_MB"] = bench_support::median(mb);
  st.counters["cpu_ms"] = bench_support::median(cpu);
  if (!ms_before.empty()) {
    st.counters["before_ms"] = bench_support::median(ms_before);
    st.counters["before_peak_MB"] = bench_support::median(mb_before);
    st.counters["before_cpu_ms"] = bench_support::median(cpu_before);
  }
}

void BM_EngineerFullMix(benchmark::State& st) { time_command(st, {VENDIX_PROGRAM, "engineer", "FULLYEAR"}); }
BENCHMARK(BM_EngineerFullMix)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ExportRecipesJson(benchmark::State& st) {
  time_command(st, {KOSTRA_PROGRAM, "export", "recipes", "--format", "json"});
}
BENCHMARK(BM_ExportRecipesJson)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ExportMenuCsv(benchmark::State& st) { time_command(st, {KOSTRA_PROGRAM, "export", "menu"}); }
BENCHMARK(BM_ExportMenuCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
