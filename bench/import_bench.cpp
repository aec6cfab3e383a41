// The two imports run as the real programs on the full data set, each beside
// a database's bulk load of the same file in the same run:
// - `vendix import-sales` of a point-of-sale export of 1,000,000 rows (about
//   39 MB) naming the 998 menu items, against `sqlite3` importing the file
//   into a table (`.import`) and adding it up by item (GROUP BY);
// - `kostra import-costs` (a dry run) of a supplier's price list of 100,000
//   products, 998 of them the kitchen's ingredients, against `sqlite3`
//   importing it and picking the kitchen's products by name.
// Each child's wall time, processor time and peak resident size are
// counted; `ratio` is the program's wall time over sqlite3's (below 1: the
// program is faster), `cpu_ratio` the same of processor time. Without sqlite3 on the PATH only the programs are timed.
// KOSTRA_BENCH_BEFORE=FOLDER times an earlier build's programs beside.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_run.h"
#include "tests/support/full_data_set.h"

namespace {

constexpr long sales_rows = 1000000;
constexpr long price_rows = 100000;

using bench_support::Run;
using bench_support::run_child;

bool have_sqlite3() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

// The full data set, with a mix of one line (the imports write their own).
struct ImportFixture {
  testing_support::DataFolder folder;
  ImportFixture() {
    testing_support::FullDataSet sizes;
    sizes.mix_lines = 1;
    testing_support::make_full_data_set(folder, sizes);
  }
};

// The product names a till or a supplier writes: the records' names in
// their own letter case.
std::string listed_name(const char* stem, long n) { return std::string(stem) + " " + std::to_string(n); }

void write_sales_file(const std::string& path) {
  std::ofstream csv(path, std::ios::binary);
  csv << "Date,Category,Item,Qty,Net Sales\n";
  for (long k = 0; k < sales_rows; ++k)
    csv << "2026-06-" << (k % 28 + 10) << ",Mains," << listed_name("Menu Item", k % 998 + 1) << ',' << (k % 5 + 1)
        << ',' << (k % 5 + 1) * 12 << ".95\n";
}

// 100,000 products; every hundredth is one of the kitchen's ingredients.
void write_price_list(const std::string& path) {
  std::ofstream csv(path, std::ios::binary);
  csv << "Item Code,Description,Pack,Case Price\n";
  long ingredient = 0;
  for (long k = 0; k < price_rows; ++k) {
    const bool ours = k % 100 == 0 && ingredient < 998;
    const std::string name = ours ? listed_name("Ingredient", ++ingredient) : listed_name("Catalog Product", k);
    csv << 100000 + k << ',' << name << ",6/1 GAL," << 10 + k % 90 << '.' << k % 100 / 10 << "5\n";
  }
}

// A database's bulk load of the same file: a table on disk, the file
// imported into it, then the query.
Run run_sqlite(const std::string& folder, const std::string& csv, const std::string& query) {
  const std::string script = folder + "/load.sql";
  std::remove((folder + "/bulk.db").c_str());
  std::ofstream(script) << ".mode csv\n.import " << csv << " t\n" << query << "\n";
  return run_child({"sqlite3", "bulk.db"}, folder, script, folder + "/sqlite.out");
}

void report(benchmark::State& st, const std::vector<Run>& program, const std::vector<Run>& sqlite,
            const std::vector<Run>& before, long rows) {
  using bench_support::median;
  auto of = [](const std::vector<Run>& runs, double Run::*figure) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(r.*figure);
    return median(v);
  };
  st.counters["rows"] = static_cast<double>(rows);
  st.counters["ms"] = of(program, &Run::ms);
  st.counters["cpu_ms"] = of(program, &Run::cpu_ms);
  st.counters["peak_MB"] = of(program, &Run::peak_mb);
  if (!before.empty()) {
    st.counters["before_ms"] = of(before, &Run::ms);
    st.counters["before_cpu_ms"] = of(before, &Run::cpu_ms);
    st.counters["before_peak_MB"] = of(before, &Run::peak_mb);
  }
  if (!sqlite.empty()) {
    st.counters["sqlite3_ms"] = of(sqlite, &Run::ms);
    st.counters["sqlite3_cpu_ms"] = of(sqlite, &Run::cpu_ms);
    st.counters["sqlite3_peak_MB"] = of(sqlite, &Run::peak_mb);
    st.counters["ratio"] = of(program, &Run::ms) / of(sqlite, &Run::ms);
    st.counters["cpu_ratio"] = of(program, &Run::cpu_ms) / of(sqlite, &Run::cpu_ms);
  }
}

void BM_ImportSalesMillionRowsBesideSqlite(benchmark::State& st) {
  ImportFixture fx;
  const std::string& dir = fx.folder.path();
  write_sales_file(dir + "/SALES.CSV");
  const bool sqlite = have_sqlite3();
  const std::string earlier = bench_support::program_before(VENDIX_PROGRAM);
  std::vector<Run> program, bulk, before;
  for (auto _ : st) {
    Run r = run_child({VENDIX_PROGRAM, "import-sales", "SALES.CSV", "WEEK", "--replace", "--data", dir}, dir, "",
                      dir + "/vendix.out");
    if (!r.ok) {
      st.SkipWithError("vendix import-sales failed (see its .err file)");
      break;
    }
    st.SetIterationTime(r.ms / 1000);
    program.push_back(r);
    if (sqlite) bulk.push_back(run_sqlite(dir, "SALES.CSV", "SELECT Item, SUM(Qty) FROM t GROUP BY Item;"));
    if (!earlier.empty())
      before.push_back(run_child({earlier, "import-sales", "SALES.CSV", "WEEK", "--replace", "--data", dir}, dir, "",
                                 dir + "/before.out"));
  }
  report(st, program, bulk, before, sales_rows);
}
BENCHMARK(BM_ImportSalesMillionRowsBesideSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_ImportCostsHundredThousandRowsBesideSqlite(benchmark::State& st) {
  ImportFixture fx;
  const std::string& dir = fx.folder.path();
  write_price_list(dir + "/PRICES.CSV");
  // The kitchen's names, for the database to pick its products by.
  {
    std::ofstream names(dir + "/NAMES.CSV");
    names << "Name\n";
    for (int n = 1; n <= 998; ++n) names << listed_name("INGREDIENT", n) << "\n";
  }
  const bool sqlite = have_sqlite3();
  const std::string earlier = bench_support::program_before(KOSTRA_PROGRAM);
  std::vector<Run> program, bulk, before;
  for (auto _ : st) {
    Run r = run_child({KOSTRA_PROGRAM, "import-costs", "PRICES.CSV", "--skip-unknown", "-q", "--data", dir}, dir, "",
                      dir + "/kostra.out");
    if (!r.ok) {
      st.SkipWithError("kostra import-costs failed (see its .err file)");
      break;
    }
    st.SetIterationTime(r.ms / 1000);
    program.push_back(r);
    if (sqlite)
      bulk.push_back(run_sqlite(dir, "PRICES.CSV",
                                ".import NAMES.CSV n\nSELECT t.Description, t.\"Case Price\" FROM t JOIN n ON "
                                "upper(t.Description) = n.Name;"));
    if (!earlier.empty())
      before.push_back(run_child({earlier, "import-costs", "PRICES.CSV", "--skip-unknown", "-q", "--data", dir}, dir,
                                 "", dir + "/before.out"));
  }
  report(st, program, bulk, before, price_rows);
}
BENCHMARK(BM_ImportCostsHundredThousandRowsBesideSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
