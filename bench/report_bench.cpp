// Every printed report of a full data set, driven through the report screens
// as a user would: 998 ingredients, 2000 recipes of 19 lines, 998 menu items
// of 12 recipe lines each. The printer keeps the job in memory, or appends
// it to PRINTER.TXT as the default printer does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/printer.h"
#include "bench/count_support.h"
#include "console/script_terminal.h"
#include "kostra/shell/shell.h"
#include "store/records.h"

namespace {

const char* const inventory_depts[] = {"PRODUCE", "DAIRY", "MEAT", "GROCERY", "BAKERY", "FROZEN"};
const char* const menu_depts[] = {"SOUPS", "SALADS", "ENTREES", "SIDES", "DESSERTS", "DRINKS"};

template <class Record>
void write_file(const std::string& path, const std::vector<Record>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const Record& r : records)
    out.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
}

// Every job goes to one printer (in memory, or a file), its writes counted.
class CountedPrinters : public console::PrinterFactory {
 public:
  explicit CountedPrinters(console::Printer& target) : counting_(target) {}
  console::Printer& printer() override {
    ++jobs_;
    return counting_;
  }
  std::size_t writes() const { return counting_.writes; }
  std::size_t jobs() const { return jobs_; }

 private:
  bench_support::CountingPrinter counting_;
  std::size_t jobs_ = 0;
};

class NoLauncher : public console::Launcher {
 public:
  void replace_with(const std::string&) override {}
};

struct FullDataSet {
  std::string folder;
  std::string previous_dir = std::filesystem::current_path().string();

  FullDataSet() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kostra-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    std::filesystem::current_path(folder);

    store::InventoryDepartments idept;
    store::MenuDepartments mdept;
    for (int k = 1; k <= 6; ++k) {
      idept.set_name(k, inventory_depts[k - 1]);
      mdept.set_name(k, menu_depts[k - 1]);
    }
    write_file(folder + "/IDEPT.DTA", std::vector{idept});
    write_file(folder + "/DEPART.DTA", std::vector{mdept});

    std::vector<store::Ingredient> inv(998);
    for (int n = 1; n <= 998; ++n) {
      store::Ingredient& i = inv[static_cast<std::size_t>(n - 1)];
      i.set_item_no(static_cast<std::int16_t>(n));
      i.set_name("INGREDIENT " + std::to_string(n));
      i.set_purchase_unit("CASE");
      i.set_pack_unit("CAN");
      i.set_use_unit("CUP");
      i.set_cost(n % 10 == 0 ? 0.0f : 20.0f + static_cast<float>(n % 37));
      i.set_pack_count(6);
      i.set_yield(24);
      i.set_dept(inventory_depts[n % 6]);
      i.set_cost_date("12-10-1991");
    }
    write_file(folder + "/INV.DTA", inv);

    std::vector<store::Recipe> rcp(2000);
    for (int r = 1; r <= 2000; ++r) {
      store::Recipe& x = rcp[static_cast<std::size_t>(r - 1)];
      x.set_number(static_cast<std::int16_t>(r + 1000));
      x.set_name("RECIPE " + std::to_string(r));
      for (int k = 1; k <= 19; ++k) {
        x.set_line_item(k, static_cast<std::int16_t>((r * 19 + k) % 998 + 1));
        x.set_line_qty(k, 1.5f);
      }
      x.set_use_unit("PORTION");
      x.set_yield(20);
    }
    write_file(folder + "/RECIPE2.DTA", rcp);

    std::vector<store::MenuItem> menu(998);
    for (int n = 1; n <= 998; ++n) {
      store::MenuItem& m = menu[static_cast<std::size_t>(n - 1)];
      m.set_number(static_cast<std::int16_t>(n));
      m.set_name("MENU ITEM " + std::to_string(n));
      for (int i = 1; i <= 12; ++i) {
        m.set_line_item(i, static_cast<std::int16_t>((n * 12 + i) % 2000 + 1 + 1000));
        m.set_line_qty(i, 0.5f);
      }
      m.set_price(9.95f);
      m.set_desired_gp(4);
      m.set_desired_gp_pct(65);
      m.set_dept(menu_depts[n % 6]);
      m.set_price_date("12-10-1991");
    }
    write_file(folder + "/MENU2.DTA", menu);
  }
  ~FullDataSet() {
    std::filesystem::current_path(previous_dir);
    std::filesystem::remove_all(folder);
  }
};

// From the title screen: the inventory listing of all departments and of the
// incomplete items; the complete recipe report continuous and with page
// breaks and the recipe summary; the complete menu item report of every
// department continuous and with page breaks, the summary of all departments
// and the price change listing.
const char* const every_report = " PI7IRBCACCAPSRMCDC123456RP123456RRRS7RPR";

double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the report keys from the title screen, printing to `printer`, and
// reports the bytes printed, the printer's writes and the jobs per run.
void run_reports(benchmark::State& state, const FullDataSet& data, const char* keys, console::Printer& printer,
                 const std::function<void()>& before_run, const std::function<std::size_t()>& printed) {
  NoLauncher launcher;
  console::FixedClock clock("12-10-1991");
  for (auto _ : state) {
    state.PauseTiming();
    before_run();
    state.ResumeTiming();
    CountedPrinters printers(printer);
    console::ScriptTerminal terminal(keys);
    console::Console con(terminal);
    kostra::KostraState s({con, clock, printers, launcher}, store::DosDrives{data.folder});
    try {
      console::run_screens(s, kostra::Next{kostra::start_up});
    } catch (const console::RunEnded&) {
    }
    s.files.close_all();
    if (terminal.keys_left() != 0 || terminal.beeps() != 0) state.SkipWithError("the key script went astray");
    state.counters["printed_bytes"] = static_cast<double>(printed());
    state.counters["printer_writes"] = static_cast<double>(printers.writes());
    state.counters["jobs"] = static_cast<double>(printers.jobs());
  }
}

void BM_EveryReportOfAFullDataSet(benchmark::State& state) {
  FullDataSet data;
  console::MemoryPrinter memory;
  run_reports(
      state, data, every_report, memory, [&] { memory = console::MemoryPrinter(); },
      [&] { return memory.text().size(); });
}
BENCHMARK(BM_EveryReportOfAFullDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);

// The complete recipe report, continuous, appended to PRINTER.TXT as the
// default printer does (the file is removed before each run).
void BM_CompleteRecipeReportToFile(benchmark::State& state) {
  FullDataSet data;
  const std::string path = data.folder + "/PRINTER.TXT";
  console::FilePrinter file(path);
  run_reports(
      state, data, " PBCAC", file, [&] { std::filesystem::remove(path); },
      [&] { return static_cast<std::size_t>(std::filesystem::file_size(path)); });
}
BENCHMARK(BM_CompleteRecipeReportToFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every report appended to PRINTER.TXT, as the default printer prints them,
// beside the anchor: the same bytes written to a file in one write() (the
// least printing them can cost), timed after each run.
void BM_EveryReportOfAFullDataSetToFile(benchmark::State& state) {
  FullDataSet data;
  const std::string path = data.folder + "/PRINTER.TXT";
  console::FilePrinter file(path);
  std::vector<double> one_write_ms;
  run_reports(
      state, data, every_report, file,
      [&] {
        if (std::filesystem::exists(path)) {
          std::ifstream in(path, std::ios::binary);
          const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          const std::string copy = data.folder + "/ONE-WRITE.TXT";
          const auto start = std::chrono::steady_clock::now();
          const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
          const bool whole = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
          if (fd >= 0) ::close(fd);
          if (whole)
            one_write_ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
          std::filesystem::remove(copy);
        }
        std::filesystem::remove(path);
      },
      [&] { return static_cast<std::size_t>(std::filesystem::file_size(path)); });
  if (!one_write_ms.empty()) state.counters["one_write_ms"] = median_of(one_write_ms);
}
BENCHMARK(BM_EveryReportOfAFullDataSetToFile)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
