// Record files of any bytes: INV.DTA, RECIPE2.DTA and MENU2.DTA are cut from
// the input, every record decodes, every scan ends, and every recipe and menu
// item costs within its lines.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"
#include "store/costing.h"
#include "store/data_files.h"
#include "store/numbering.h"

namespace {

// One temporary folder per process, made on first use; every input overwrites the same files in
// it.
const std::string& work_folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kostra-fuzz-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    return pattern;
  }();
  return folder;
}

// "wb" truncates, so a short part leaves no bytes of an earlier input, and an empty part still
// makes an empty file.
void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(f != nullptr);
  if (size > 0) FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);
}

void check_scans(const store::ItemFile& items) {
  long end = items.end_of_data();
  FUZZ_CHECK(end >= 1 && end <= items.file.record_count() + 1);
  long free = items.first_free();
  FUZZ_CHECK(free >= 1 && free <= end);
  long steps = 0;
  // Counting the steps bounds each walk by end, so a scan that loops or runs past the data fails
  // instead of hanging.
  for (auto n = items.first_live(); n; n = items.next_live_after(*n)) FUZZ_CHECK(++steps <= end && *n < end);
  steps = 0;
  for (auto n = items.last_live(); n; n = items.prev_live_before(*n)) FUZZ_CHECK(++steps <= end && *n >= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes say where the input is cut into the three files.
  std::size_t rest = size - 2;
  // Each cut scales what remains by a byte over 255. With 100 bytes after the header, data[0]=51
  // gives a=20, and data[1]=255 gives b=100, leaving MENU2.DTA empty.
  std::size_t a = rest * data[0] / 255, b = a + (rest - a) * data[1] / 255;
  const std::uint8_t* body = data + 2;
  const std::string& dir = work_folder();
  write_file(dir + "/INV.DTA", body, a);
  write_file(dir + "/RECIPE2.DTA", body + a, b - a);
  write_file(dir + "/MENU2.DTA", body + b, rest - b);

  store::DataFiles files;
  // Opening must succeed whatever the bytes; only the decoding below meets them.
  FUZZ_CHECK(files.inv.open(dir + "/INV.DTA").ok());
  FUZZ_CHECK(files.rcp.open(dir + "/RECIPE2.DTA").ok());
  FUZZ_CHECK(files.menu.open(dir + "/MENU2.DTA").ok());
  check_scans(store::ingredients_of(files.inv));
  check_scans(store::recipes_of(files.rcp));
  check_scans(store::menu_items_of(files.menu));

  // Only checks that deciding completeness returns for every ingredient record.
  for (long n = 1; n <= files.inv.record_count(); ++n) (void)store::is_incomplete(files.ingredient(n));
  for (long n = 1; n <= files.rcp.record_count(); ++n) {
    store::Recipe r = files.recipe(n);
    store::RecipeCosting c = store::cost_recipe(r, files.inv);
    // A recipe costs to at most 19 lines and a menu item to at most 12, exactly one for each line
    // the record counts.
    FUZZ_CHECK(c.lines.size() <= 19 && static_cast<int>(c.lines.size()) == store::recipe_line_count(r));
  }
  for (long n = 1; n <= files.menu.record_count(); ++n) {
    store::MenuItem m = files.menu_item(n);
    store::MenuFigures f = store::cost_menu_item(m, files);
    FUZZ_CHECK(f.lines.size() <= 12 && static_cast<int>(f.lines.size()) == store::menu_line_count(m));
  }
  // Closes the three files before the next input rewrites them.
  files.close_all();
  return 0;
}
