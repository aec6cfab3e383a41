// Files no program of the system would write: cut inside a record, odd
// lengths, NaN and infinite reals, huge and negative numbers, self-numbers of
// every kind, references far beyond the end, reference 1000, negative
// references, text with control and zero bytes. Every record must decode, every
// scan must end inside the file, and the costing must stay within its lines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <limits>
#include <random>

#include "store/costing.h"
#include "store/data_files.h"
#include "store/numbering.h"
#include "tests/support/data_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testing_support::DataFolder;

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
constexpr float inf_value = std::numeric_limits<float>::infinity();

template <class Record>
void append(Bytes& out, const Record& r) {
  out.insert(out.end(), r.bytes.begin(), r.bytes.end());
}

store::Ingredient ingredient(int self, float cost, float pack, float yield) {
  store::Ingredient r;
  r.set_item_no(static_cast<std::int16_t>(self));
  r.set_cost(cost);
  r.set_pack_count(pack);
  r.set_yield(yield);
  r.set_name("INGREDIENT");
  r.set_use_unit("CUP");
  return r;
}

store::Recipe recipe(int self, const std::vector<int>& items, float qty, float yield) {
  store::Recipe r;
  r.set_number(static_cast<std::int16_t>(self));
  for (int k = 1; k <= static_cast<int>(items.size()) && k <= 19; ++k) {
    r.set_line_item(k, static_cast<std::int16_t>(items[static_cast<std::size_t>(k - 1)]));
    r.set_line_qty(k, qty);
  }
  r.set_yield(yield);
  return r;
}

store::MenuItem menu_item(int self, const std::vector<int>& refs, float qty, float price) {
  store::MenuItem m;
  m.set_number(static_cast<std::int16_t>(self));
  for (int i = 1; i <= static_cast<int>(refs.size()) && i <= 12; ++i) {
    m.set_line_item(i, static_cast<std::int16_t>(refs[static_cast<std::size_t>(i - 1)]));
    m.set_line_qty(i, qty);
  }
  m.set_price(price);
  m.set_desired_gp(price);
  m.set_desired_gp_pct(price);
  return m;
}

struct Folder {
  Bytes inv, rcp, menu;
};

struct CorruptCase {
  const char* name;
  std::function<Folder()> make;
};

// Self-numbers a record may hold: its own, the marks of both kinds of file,
// its neighbours' and the edges of 16 bits.
std::vector<int> self_numbers(int n, int offset) {
  return {0, n + offset, n + offset + 1, n + offset - 1, 999, 9999, 1000 + n, -1, -32768, 32767};
}

Folder self_numbers_of_every_kind() {
  Folder f;
  for (int n = 1; n <= 10; ++n) {
    append(f.inv, ingredient(self_numbers(n, 0)[static_cast<std::size_t>(n - 1)], 24, 6, 24));
    append(f.rcp, recipe(self_numbers(n, 1000)[static_cast<std::size_t>(n - 1)], {1, 2, 3}, 2, 10));
    append(f.menu, menu_item(self_numbers(n, 0)[static_cast<std::size_t>(n - 1)], {1, 1001, 2}, 1, 9.95f));
  }
  return f;
}

Folder cut_inside_records() {
  Folder f;
  append(f.inv, ingredient(1, 24, 6, 24));
  append(f.inv, ingredient(2, 10, 1, 40));
  f.inv.resize(73 + 36);  // record 2 ends inside its self-number
  append(f.rcp, recipe(1001, {1, 2}, 3, 4));
  f.rcp.resize(7);
  append(f.menu, menu_item(1, {1, 1001, 2}, 1, 5));
  append(f.menu, menu_item(2, {2, 1001}, 1, 5));
  f.menu.resize(131 + 60);  // record 2 ends inside its quantities
  return f;
}

Folder not_numbers() {
  Folder f;
  const std::vector<float> awkward = {nan_value, inf_value, -inf_value, -nan_value,
                                      std::numeric_limits<float>::denorm_min()};
  for (int n = 1; n <= 5; ++n) {
    float v = awkward[static_cast<std::size_t>(n - 1)];
    append(f.inv, ingredient(n, v, v, v));
    append(f.rcp, recipe(n + 1000, {1, 2, 3, 4, 5}, v, v));
    append(f.menu, menu_item(n, {1, 1001 + n % 5, 1002, 3, 4, 5}, v, v));
  }
  return f;
}

Folder huge_and_negative() {
  Folder f;
  const float big = std::numeric_limits<float>::max();
  append(f.inv, ingredient(1, big, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min()));
  append(f.inv, ingredient(2, -big, -1, 1e-30f));
  append(f.inv, ingredient(3, big, big, big));
  append(f.rcp, recipe(1001, std::vector<int>(19, 1), big, std::numeric_limits<float>::denorm_min()));
  append(f.rcp, recipe(1002, {1, 2, 3, 2, 1}, -big, -1e-30f));
  append(f.menu, menu_item(1, std::vector<int>(12, 1001), big, -big));
  append(f.menu, menu_item(2, {1, 2, 3, 1002, 1001}, -big, 0));
  return f;
}

// References beyond the end, the mark values, 1000 (names nothing), recipe
// references inside recipes, and negative references.
Folder far_references() {
  Folder f;
  append(f.inv, ingredient(1, 24, 6, 24));
  append(f.rcp, recipe(1001, {1, 998, 999, 1000, 1001, 5000, 32767}, 1, 1));
  append(f.rcp, recipe(1002, {1, -1, 1, 1}, 1, 1));
  append(f.rcp, recipe(1003, {1, -32768, 1}, 1, 1));
  append(f.menu, menu_item(1, {1, 998, 999, 1000, 1001, 1002, 1003, 1500, 9999, 32767, 8999, 1}, 1, 5));
  append(f.menu, menu_item(2, {1001, -5, 1001}, 1, 5));
  append(f.menu, menu_item(3, {-32768, 1}, 1, 5));
  return f;
}

Folder control_and_zero_text() {
  Folder f;
  std::string text;
  for (int b : {0, 1, 7, 8, 9, 10, 12, 13, 26, 27, 127, 255, 0, 0, 155, 141, 0x1b, 91, 50, 74, 0, 0, 0, 0, 0})
    text += static_cast<char>(b);
  store::Ingredient i = ingredient(1, 1, 1, 1);
  i.set_name(text);
  i.set_use_unit(text);
  i.set_dept(text);
  i.set_cost_date(text);
  append(f.inv, i);
  store::Recipe r = recipe(1001, {1}, 1, 1);
  r.set_name(text);
  r.set_use_unit(text);
  append(f.rcp, r);
  store::MenuItem m = menu_item(1, {1, 1001}, 1, 1);
  m.set_name(text);
  m.set_dept(text);
  m.set_price_date(text);
  append(f.menu, m);
  return f;
}

// All 19 lines in use, with quantities whose low bytes read as a positive
// item number: nothing past line 19 may be taken for a line.
Folder all_lines_in_use() {
  Folder f;
  append(f.inv, ingredient(1, 24, 6, 24));
  const float odd_qty = std::nextafter(1.0f, 2.0f);
  append(f.rcp, recipe(1001, std::vector<int>(19, 1), odd_qty, 10));
  append(f.menu, menu_item(1, std::vector<int>(12, 1001), odd_qty, 5));
  return f;
}

Folder every_byte(unsigned char b) { return {Bytes(73 * 3, b), Bytes(152 * 3, b), Bytes(131 * 3, b)}; }

Folder random_bytes(unsigned seed) {
  std::mt19937 engine(seed);
  auto noise = [&](std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<unsigned char>(engine());
    return b;
  };
  return {noise(73 * 40 + 11), noise(152 * 20 + 3), noise(131 * 40 + 100)};
}

const CorruptCase corrupt_cases[] = {
    {"Empty", [] { return Folder{}; }},
    {"CutInsideRecords", cut_inside_records},
    {"SelfNumbersOfEveryKind", self_numbers_of_every_kind},
    {"NaNAndInfinities", not_numbers},
    {"HugeAndNegative", huge_and_negative},
    {"FarReferences", far_references},
    {"ControlAndZeroText", control_and_zero_text},
    {"AllLinesInUse", all_lines_in_use},
    {"AllBytesFF", [] { return every_byte(0xFF); }},
    {"AllBytes80", [] { return every_byte(0x80); }},
    {"RandomBytes1", [] { return random_bytes(1); }},
    {"RandomBytes2", [] { return random_bytes(2); }},
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptFiles : public testing::TestWithParam<CorruptCase> {
 protected:
  void SetUp() override {
    Folder f = GetParam().make();
    folder_.write_bytes("INV.DTA", f.inv);
    folder_.write_bytes("RECIPE2.DTA", f.rcp);
    folder_.write_bytes("MENU2.DTA", f.menu);
    ASSERT_TRUE(files_.inv.open(folder_.file("INV.DTA")).ok());
    ASSERT_TRUE(files_.rcp.open(folder_.file("RECIPE2.DTA")).ok());
    ASSERT_TRUE(files_.menu.open(folder_.file("MENU2.DTA")).ok());
  }

  DataFolder folder_;
  store::DataFiles files_;
};

// Scans end inside the file and agree with the states they walk over.
void expect_sound_scans(const store::ItemFile& items) {
  const long end = items.end_of_data();
  EXPECT_GE(end, 1);
  EXPECT_LE(end, items.file.record_count() + 1);
  EXPECT_EQ(items.state(end), store::SlotState::PastEnd);
  const long free = items.first_free();
  EXPECT_LE(free, end);
  EXPECT_FALSE(items.is_live(free));
  for (long n = 1; n < free; ++n) EXPECT_TRUE(items.is_live(n)) << n;

  long steps = 0, previous = 0;
  for (auto n = items.first_live(); n; n = items.next_live_after(*n)) {
    ASSERT_LE(++steps, end) << "the forward scan does not end";
    EXPECT_GT(*n, previous);
    EXPECT_LT(*n, end);
    EXPECT_TRUE(items.is_live(*n));
    previous = *n;
  }
  steps = 0;
  previous = end;
  for (auto n = items.last_live(); n; n = items.prev_live_before(*n)) {
    ASSERT_LE(++steps, end) << "the backward scan does not end";
    EXPECT_LT(*n, previous);
    EXPECT_GE(*n, 1);
    EXPECT_TRUE(items.is_live(*n));
    previous = *n;
  }
}

TEST_P(CorruptFiles, ScansEndInsideTheFile) {
  expect_sound_scans(store::ingredients_of(files_.inv));
  expect_sound_scans(store::recipes_of(files_.rcp));
  expect_sound_scans(store::menu_items_of(files_.menu));
}

TEST_P(CorruptFiles, EveryRecordDecodesToItsFieldWidths) {
  for (long n = 1; n <= files_.inv.record_count() + 1; ++n) {
    store::Ingredient r = files_.ingredient(n);
    EXPECT_EQ(r.name().size(), 20u);
    EXPECT_EQ(r.dept().size(), 8u);
    EXPECT_EQ(r.use_unit().size(), 7u);
    EXPECT_EQ(r.cost_date().size(), 10u);
  }
  for (long n = 1; n <= files_.rcp.record_count() + 1; ++n) {
    store::Recipe r = files_.recipe(n);
    EXPECT_EQ(r.name().size(), 25u);
    int count = store::recipe_line_count(r);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 19);
  }
  for (long n = 1; n <= files_.menu.record_count() + 1; ++n) {
    store::MenuItem m = files_.menu_item(n);
    EXPECT_EQ(m.name().size(), 25u);
    EXPECT_EQ(m.dept().size(), 10u);
    int count = store::menu_line_count(m);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 12);
  }
}

// Costing goes over the ingredient list only, and a line that names no
// record in the file, or names nothing, costs nothing (a NaN or infinite
// quantity times nothing stays not a number, as IEEE arithmetic has it).
TEST_P(CorruptFiles, CostingStaysWithinTheLinesAndMissingRecordsCostNothing) {
  for (long n = 1; n <= files_.rcp.record_count() + 1; ++n) {
    store::Recipe r = files_.recipe(n);
    store::RecipeCosting c = store::cost_recipe(r, files_.inv);
    ASSERT_EQ(static_cast<int>(c.lines.size()), store::recipe_line_count(r)) << "recipe record " << n;
    for (const store::CostedLine& line : c.lines) {
      EXPECT_GT(line.reference, 0);
      if (line.reference > files_.inv.record_count() && std::isfinite(line.qty)) {
        EXPECT_EQ(line.line_cost, 0.0f) << line.reference;
      }
    }
  }
  for (long n = 1; n <= files_.menu.record_count() + 1; ++n) {
    store::MenuItem m = files_.menu_item(n);
    store::MenuFigures f = store::cost_menu_item(m, files_);
    ASSERT_EQ(static_cast<int>(f.lines.size()), store::menu_line_count(m)) << "menu record " << n;
    for (const store::CostedLine& line : f.lines) {
      store::LineRef ref = store::decode_line_ref(static_cast<std::int16_t>(line.reference));
      bool missing = ref.kind == store::LineRefKind::Nothing ||
                     (ref.kind == store::LineRefKind::Ingredient && ref.record > files_.inv.record_count()) ||
                     (ref.kind == store::LineRefKind::Recipe && ref.record > files_.rcp.record_count());
      if (missing && std::isfinite(line.qty)) {
        EXPECT_EQ(line.line_cost, 0.0f) << "menu record " << n << " reference " << line.reference;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptFiles, testing::ValuesIn(corrupt_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// Reference 1000 names neither an ingredient nor a recipe; a negative
// reference ends the list like 0.
TEST(CorruptReferences, ThousandNamesNothingAndNegativeEndsTheList) {
  EXPECT_EQ(store::decode_line_ref(1000).kind, store::LineRefKind::Nothing);
  EXPECT_EQ(store::decode_line_ref(-1).kind, store::LineRefKind::Empty);
  EXPECT_EQ(store::decode_line_ref(-32768).kind, store::LineRefKind::Empty);
  EXPECT_EQ(store::menu_line_count(menu_item(1, {1, 2, -3, 4}, 1, 1)), 2);
  EXPECT_EQ(store::recipe_line_count(recipe(1001, {1, -2, 3}, 1, 1)), 1);
}

// A string literal with every byte, zero bytes included.
template <std::size_t N>
std::string literal(const char (&text)[N]) {
  return std::string(text, N - 1);
}

// A LOCDTA.CFG record with odd bytes inside its text: every data file must
// either open as a file of its own or not open at all. (A zero byte would end
// the host name early, and every file would open the same host file.)
TEST(CorruptDataPath, EveryDataFileOpensItsOwnFileOrNone) {
  const std::vector<std::string> records = {literal("C:\\DATA\\ \0\x07"),
                                            literal("\0C:"),
                                            literal("C:\0"),
                                            std::string("C:\x07\x1b[2J\r\n\b\xff"),
                                            std::string("C:\\DATA\\\xff\xfe"),
                                            std::string(76, '\xff')};
  for (const std::string& text : records) {
    DataFolder folder;
    std::filesystem::create_directory(folder.file("DATA"));
    testing_support::InDirectory in_folder(folder.path());
    store::ConfigRecord cfg;
    cfg.set_data_path(text);
    folder.put("LOCDTA.CFG", 1, cfg);
    store::DataFiles files(store::DosDrives{folder.path()});
    if (!files.open_data_files().ok()) continue;
    std::set<std::string> host_files;
    for (store::RecordFile* f : {&files.inv, &files.rcp, &files.menu, &files.mdept, &files.idept})
      host_files.insert(std::filesystem::canonical(f->host_path().c_str()).string());
    EXPECT_EQ(host_files.size(), 5u) << "data path \"" << store::data_path_of(cfg) << "\"";
    files.close_all();
  }
}

}  // namespace
