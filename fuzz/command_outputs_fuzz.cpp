// The commands over data files of any bytes: INV.DTA, RECIPE2.DTA,
// MENU2.DTA, DEPART.DTA, a mix and COSTHIST.DTA are cut from the input. The
// menu engineering worksheet (text, CSV, JSON), every export (CSV, JSON) and
// the cost history run to their end with status 0, the text keeps within 80
// columns and the JSON reads back.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console/clock.h"
#include "fuzz/fuzz_check.h"
#include "kostra/commands/commands.h"
#include "vendix/commands/commands.h"

namespace {

const std::string& work_folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kostra-fuzz-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    return pattern;
  }();
  return folder;
}

void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(f != nullptr);
  if (size > 0) FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);
}

struct Output {
  int status;
  std::string out;
};

template <class Run>
Output run_command(Run run, std::vector<std::string> args) {
  args.push_back("--data");
  args.push_back(work_folder());
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  console::FixedClock clock("12-12-2026");
  const int status = run(static_cast<int>(argv.size()), argv.data(), cli::CommandIo{out, err, clock, {}});
  return {status, out.str()};
}

// Lines of UTF-8 text, counted in characters.
void check_within_80_columns(const std::string& text) {
  std::size_t columns = 0;
  for (char c : text) {
    if (c == '\n') {
      columns = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      FUZZ_CHECK(++columns <= 80);
    }
  }
}

void check_json(const std::string& text) { FUZZ_CHECK(nlohmann::json::accept(text)); }

int vendix_run(int argc, const char* const* argv, const cli::CommandIo& io) {
  return vendix::commands::run(argc, argv, io);
}
int kostra_run(int argc, const char* const* argv, const cli::CommandIo& io) {
  return kostra::commands::run(argc, argv, io);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t files = 6;
  // The input starts with the length of each file but the last, two bytes
  // each (little-endian), then the files one after another; the last takes
  // the rest.
  constexpr std::size_t lengths = 2 * (files - 1);
  if (size < lengths) return 0;
  const char* names[files] = {"INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "WEEK.MIX", "COSTHIST.DTA"};
  const std::uint8_t* body = data + lengths;
  const std::size_t rest = size - lengths;
  std::size_t from = 0;
  for (std::size_t k = 0; k < files; ++k) {
    std::size_t take = rest - from;
    if (k + 1 < files) take = std::min<std::size_t>(take, static_cast<std::size_t>(data[2 * k] | data[2 * k + 1] << 8));
    write_file(work_folder() + "/" + names[k], body + from, take);
    from += take;
  }
  write_file(work_folder() + "/IDEPT.DTA", nullptr, 0);

  const Output text = run_command(vendix_run, {"vendix", "engineer", "WEEK"});
  FUZZ_CHECK(text.status == 0);
  check_within_80_columns(text.out);
  FUZZ_CHECK(run_command(vendix_run, {"vendix", "engineer", "WEEK", "--all"}).status == 0);
  FUZZ_CHECK(run_command(vendix_run, {"vendix", "engineer", "WEEK", "--format", "csv"}).status == 0);
  const Output json = run_command(vendix_run, {"vendix", "engineer", "WEEK", "--format", "json"});
  FUZZ_CHECK(json.status == 0);
  check_json(json.out);
  for (const char* what : {"inventory", "recipes", "menu"}) {
    FUZZ_CHECK(run_command(kostra_run, {"kostra", "export", what}).status == 0);
    const Output exported = run_command(kostra_run, {"kostra", "export", what, "--format", "json"});
    FUZZ_CHECK(exported.status == 0);
    check_json(exported.out);
  }
  const Output history = run_command(kostra_run, {"kostra", "cost-history"});
  FUZZ_CHECK(history.status == 0);
  check_within_80_columns(history.out);
  return 0;
}
