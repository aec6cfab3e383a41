// Listing and printing a mix file of 100,000 lines over a full menu item file
// (998 items of 12 recipe lines, each recipe of 19 ingredients), with every
// record read from the files as the sales-mix program reads them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/count_support.h"
#include "console/script_terminal.h"
#include "store/data_files.h"
#include "vendix/file_list.h"
#include "vendix/report.h"
#include "vendix/state.h"

namespace {

// The mix file's line count: the listing run types one key per 15 lines (100000 / 15 = 6666 keys)
// and then expects the summary to read "LINE COUNT =  100000".
constexpr int mix_lines = 100000;
// Mix lines cycle through menu items 1 to 998 by k % menu_items + 1, so line k = 998 names item 1
// again and each item appears about a hundred times.
constexpr int menu_items = 998;

class NoLauncher : public console::Launcher {
 public:
  void replace_with(const std::string&) override {}
};

// Hands back, by reference, the one printer it was built with for every request, so that printer
// must outlive this factory and any Program holding it.
class OnePrinter : public console::PrinterFactory {
 public:
  explicit OnePrinter(console::Printer& p) : printer_(p) {}
  console::Printer& printer() override { return printer_; }

 private:
  console::Printer& printer_;
};

// Builds the data set in a fresh temporary folder that it also makes the working directory, so the
// relative BENCH.MIX below lands there; the destructor returns to the earlier folder before
// removing this one.
struct MixFixture {
  std::string folder;
  std::filesystem::path previous = std::filesystem::current_path();

  MixFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vendix-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    std::filesystem::current_path(folder);
    store::DataFiles files;
    store::throw_if_failed(files.open_data_files(false));
    for (int n = 1; n <= 19 * 12; ++n) {
      store::Ingredient ing;
      ing.set_item_no(static_cast<std::int16_t>(n));
      ing.set_cost(24.0f + static_cast<float>(n));
      ing.set_pack_count(6);
      ing.set_yield(24);
      append(files.inv, ing);
    }
    for (int r = 1; r <= 12; ++r) {
      store::Recipe rcp;
      rcp.set_number(static_cast<std::int16_t>(r + 1000));
      for (int k = 1; k <= 19; ++k) {
        rcp.set_line_item(k, static_cast<std::int16_t>((r - 1) * 19 + k));
        rcp.set_line_qty(k, 1.5f);
      }
      rcp.set_yield(10);
      append(files.rcp, rcp);
    }
    // Each menu item uses all twelve recipes 1001 to 1012, each with a quantity of 0.01 * (n % 7 +
    // 1): item 6 gets 0.07 and item 7 gets 0.01.
    for (int n = 1; n <= menu_items; ++n) {
      store::MenuItem item;
      item.set_number(static_cast<std::int16_t>(n));
      item.set_name("ITEM " + std::to_string(n));
      for (int r = 1; r <= 12; ++r) {
        item.set_line_item(r, static_cast<std::int16_t>(r + 1000));
        item.set_line_qty(r, 0.01f * static_cast<float>(n % 7 + 1));
      }
      item.set_price(9.95f);
      append(files.menu, item);
    }
    files.close_all();
    std::ofstream mix("BENCH.MIX", std::ios::binary);
    for (int k = 0; k < mix_lines; ++k) {
      store::MixLine line;
      const int n = k % menu_items + 1;
      line.set_qty(static_cast<float>(k % 40 + 1));
      line.set_menu_no(static_cast<std::int16_t>(n));
      line.set_menu_name("ITEM " + std::to_string(n));
      mix.write(reinterpret_cast<const char*>(line.bytes.data()), static_cast<std::streamsize>(line.bytes.size()));
    }
  }
  ~MixFixture() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }

  // The fixture's records go in whole files without a flush per record.
  template <class Record>
  static void append(store::RecordFile& f, const Record& r) {
    // A temporary stream is opened in append mode for each record and closed at the end of this
    // statement.
    std::ofstream(f.host_path(), std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
  }
};

// Members are built in declaration order: con binds terminal, and state receives references to
// con, clock, printers and launcher, so all of these must stay declared before state.
struct Program {
  console::ScriptTerminal terminal;
  console::Console con{terminal};
  console::FixedClock clock{"12-10-1991"};
  NoLauncher launcher;
  OnePrinter printers;
  vendix::VendixState state;

  explicit Program(console::Printer& printer)
      : printers(printer), state(console::Services{con, clock, printers, launcher}) {
    store::throw_if_failed(state.files.open_data_files(false));
    // The stem of the BENCH.MIX file the fixture wrote in the working folder.
    state.cursors.mix_name = "BENCH";
  }
};

void BM_ListMixFile100k(benchmark::State& st) {
  MixFixture fx;
  console::MemoryPrinter printer;
  for (auto _ : st) {
    Program p(printer);
    // One key for each page pause; the run ends at the summary's options.
    p.terminal.type(std::string(mix_lines / 15, ' '));
    try {
      console::run_screens(p.state, vendix::Next{vendix::open_mix_file});
    } catch (const console::RunEnded&) {
    }
    // The run's success is judged only by the 20 characters text_at reads at 22, 14 once the typed
    // keys are spent.
    if (p.con.model().text_at(22, 14, 20) != "LINE COUNT =  100000") st.SkipWithError("listing did not end");
  }
}
BENCHMARK(BM_ListMixFile100k)->Unit(benchmark::kMillisecond);

template <class MakePrinter>
void print_report(benchmark::State& st, MakePrinter make_printer) {
  MixFixture fx;
  std::size_t writes = 0;
  for (auto _ : st) {
    // Made fresh each iteration and declared before counting and p, so it is destroyed after both
    // of the objects that refer to it.
    auto printer = make_printer();
    bench_support::CountingPrinter counting(*printer);
    Program p(counting);
    store::throw_if_failed(p.state.mix.open(fx.folder + "/BENCH.MIX"));
    if (!vendix::print_mix_report(p.state)) st.SkipWithError("printing failed");
    // Overwritten every iteration, so the counter reports the writes of the last run only.
    writes = counting.writes;
  }
  st.counters["printer_writes"] = static_cast<double>(writes);
}

void BM_PrintMixFile100kToMemory(benchmark::State& st) {
  print_report(st, [] { return std::make_unique<console::MemoryPrinter>(); });
}
BENCHMARK(BM_PrintMixFile100kToMemory)->Unit(benchmark::kMillisecond);

// The real printer path: a file printer's writes go to the device.
void BM_PrintMixFile100kToFile(benchmark::State& st) {
  // /dev/null takes the writes through the file printer and discards the bytes.
  print_report(st, [] { return std::make_unique<console::FilePrinter>("/dev/null"); });
}
BENCHMARK(BM_PrintMixFile100kToFile)->Unit(benchmark::kMillisecond);

}  // namespace
