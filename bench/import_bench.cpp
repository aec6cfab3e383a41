// Reading a point-of-sale export of 1,000,000 rows (about 33 MB) as
// `vendix import-sales` reads it: the file a block at a time, each row
// matched to one of 100 menu items by name and added up as it comes. The
// target on a small machine: under 2 s and under 100 MB (the peak resident
// size is reported beside the time).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "cli/columns.h"
#include "cli/csv.h"
#include "store/data_files.h"
#include "vendix/commands/sales_import.h"

namespace {

constexpr long sales_rows = 1000000;
constexpr int menu_items = 100;

struct SalesFixture {
  std::string folder;
  std::filesystem::path previous = std::filesystem::current_path();

  SalesFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "import-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    std::filesystem::current_path(folder);
    store::DataFiles files;
    store::throw_if_failed(files.open_data_files(false));
    for (int n = 1; n <= menu_items; ++n) {
      store::MenuItem item;
      item.set_number(static_cast<std::int16_t>(n));
      item.set_name("ITEM " + std::to_string(n));
      item.set_price(9.95f);
      std::ofstream(files.menu.host_path(), std::ios::binary | std::ios::app)
          .write(reinterpret_cast<const char*>(item.bytes.data()), static_cast<std::streamsize>(item.bytes.size()));
    }
    files.close_all();
    std::ofstream csv("SALES.CSV", std::ios::binary);
    csv << "Date,Category,Item,Qty,Net Sales\n";
    for (long k = 0; k < sales_rows; ++k)
      csv << "2026-06-01,Mains,Item " << (k % menu_items + 1) << ',' << (k % 5 + 1) << ",12.00\n";
  }
  ~SalesFixture() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }
};

double peak_megabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_ImportSalesMillionRows(benchmark::State& st) {
  SalesFixture fx;
  store::DataFiles files;
  store::throw_if_failed(files.open_data_files(false));
  const std::vector<cli::ColumnSpec>& specs = vendix::commands::sales_columns();
  const cli::NumberMap no_map;
  std::size_t lines = 0;
  for (auto _ : st) {
    cli::CsvTable head;
    cli::Columns columns;
    std::optional<vendix::commands::SalesReader> reader;
    cli::CsvHandlers handlers;
    handlers.on_header = [&](const cli::CsvTable& h) {
      (void)cli::find_columns(h, specs, {}, columns);
      reader.emplace(h, columns, no_map, files, false);
      return true;
    };
    handlers.on_row = [&](const cli::CsvRow& row) { reader->row(row); };
    const cli::CsvHeaderRule rule{0, cli::names_needed(specs, {}, vendix::commands::sales_header_needs(false))};
    if (std::optional<cli::Problem> p = cli::read_csv_rows("SALES.CSV", rule, head, handlers)) {
      st.SkipWithError(p->what.c_str());
      break;
    }
    vendix::commands::ImportedSales sales = reader->finish();
    if (!sales.problems.empty()) {
      st.SkipWithError(sales.problems.front().what.c_str());
      break;
    }
    lines = sales.lines.size();
    benchmark::DoNotOptimize(sales);
  }
  st.counters["rows"] = static_cast<double>(sales_rows);
  st.counters["lines"] = static_cast<double>(lines);
  st.counters["peak_MB"] = peak_megabytes();
}
BENCHMARK(BM_ImportSalesMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
