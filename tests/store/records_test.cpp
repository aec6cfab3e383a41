// The byte layouts of the record files, checked byte by byte.
#include <gtest/gtest.h>

#include <cstring>

#include "store/records.h"

namespace {

// Copies `width` bytes starting at `offset` out of the record's byte array; the caller keeps
// offset + width within the record, so each check below names a field by where it starts and how
// wide it is.
template <class R>
std::vector<std::uint8_t> bytes_at(const R& r, std::size_t offset, std::size_t width) {
  return {r.bytes.begin() + static_cast<long>(offset), r.bytes.begin() + static_cast<long>(offset + width)};
}

// Gives the float as it lies in memory, so an expected value matches a field only while host and
// file share byte order.
std::vector<std::uint8_t> float_bytes(float v) {
  std::uint8_t b[4];
  std::memcpy(b, &v, 4);  // this platform is little-endian, as the files are
  return {b, b + 4};
}

// Only the characters themselves, with no terminator, so every expected field value spells out its
// padding.
std::vector<std::uint8_t> text_bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The ingredient record runs 73 bytes: three unit-and-float pairs from 0 to 33, the item number at
// 33, then name, department and cost date.
TEST(RecordLayout, IngredientFieldsAtTheirOffsets) {
  store::Ingredient r;
  r.set_purchase_unit("CASE");
  r.set_pack_count(6);
  r.set_pack_unit("CAN");
  r.set_cost(24);
  r.set_use_unit("CUP");
  r.set_yield(24);
  r.set_item_no(7);
  r.set_name("TOMATO SAUCE");
  r.set_dept("PRODUCE");
  r.set_cost_date("12-10-1991");
  // Text shorter than its field is padded with spaces: "CASE" fills 4 of 7 bytes and 3 spaces
  // follow.
  EXPECT_EQ(bytes_at(r, 0, 7), text_bytes("CASE   "));
  EXPECT_EQ(bytes_at(r, 7, 4), float_bytes(6));
  EXPECT_EQ(bytes_at(r, 11, 7), text_bytes("CAN    "));
  EXPECT_EQ(bytes_at(r, 18, 4), float_bytes(24));
  EXPECT_EQ(bytes_at(r, 22, 7), text_bytes("CUP    "));
  EXPECT_EQ(bytes_at(r, 29, 4), float_bytes(24));
  // Integers are 16 bits, low byte first, so item 7 is stored as 7 then 0.
  EXPECT_EQ(bytes_at(r, 33, 2), (std::vector<std::uint8_t>{7, 0}));
  EXPECT_EQ(bytes_at(r, 35, 20), text_bytes("TOMATO SAUCE        "));
  EXPECT_EQ(bytes_at(r, 55, 8), text_bytes("PRODUCE "));
  EXPECT_EQ(bytes_at(r, 63, 10), text_bytes("12-10-1991"));
}

// Writing cuts text at the field width and never spills into the next field; a field never set
// reads back as zero bytes, not spaces.
TEST(RecordLayout, TextIsCutToItsFieldWidth) {
  store::Ingredient r;
  r.set_name("ABCDEFGHIJKLMNOPQRSTUVWXY");  // 25 characters into 20
  EXPECT_EQ(r.name(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(r.dept(), std::string(8, '\0'));  // never written: zero bytes
  store::MenuDepartments d;
  d.set_name(3, "APPETIZERS AND MORE");
  EXPECT_EQ(d.name(3), "APPETIZERS");
  // Department name k sits at (k - 1) * 10, so name 3 starts at byte 20.
  EXPECT_EQ(bytes_at(d, 20, 10), text_bytes("APPETIZERS"));
}

TEST(RecordLayout, RecipeLinesSplitFourteenAndFive) {
  store::Recipe r;
  for (int k = 1; k <= 19; ++k) {
    r.set_line_item(k, static_cast<std::int16_t>(100 + k));
    r.set_line_qty(k, static_cast<float>(k) + 0.5f);
  }
  r.set_number(1004);
  r.set_use_unit("PORTION");
  r.set_yield(10);
  // 1004 is 0x03EC, stored low byte first.
  EXPECT_EQ(bytes_at(r, 0, 2), (std::vector<std::uint8_t>{0xEC, 0x03}));
  EXPECT_EQ(bytes_at(r, 27, 2), (std::vector<std::uint8_t>{101, 0}));  // line 1
  EXPECT_EQ(bytes_at(r, 53, 2), (std::vector<std::uint8_t>{114, 0}));  // line 14
  EXPECT_EQ(bytes_at(r, 55, 4), float_bytes(1.5f));                    // qty 1
  EXPECT_EQ(bytes_at(r, 107, 4), float_bytes(14.5f));                  // qty 14
  EXPECT_EQ(bytes_at(r, 111, 7), text_bytes("PORTION"));
  EXPECT_EQ(bytes_at(r, 118, 4), float_bytes(10));
  EXPECT_EQ(bytes_at(r, 122, 2), (std::vector<std::uint8_t>{115, 0}));  // line 15
  EXPECT_EQ(bytes_at(r, 130, 2), (std::vector<std::uint8_t>{119, 0}));  // line 19
  EXPECT_EQ(bytes_at(r, 132, 4), float_bytes(15.5f));                   // qty 15
  EXPECT_EQ(bytes_at(r, 148, 4), float_bytes(19.5f));                   // qty 19
  // The count runs across both blocks of lines, so a recipe with every line filled counts 19.
  EXPECT_EQ(store::recipe_line_count(r), 19);
}

// The menu item has 12 lines. Item k sits at 27 + 2(k - 1), so item 12 is at 49, and quantity k at
// 51 + 4(k - 1), so quantity 12 is at 95. Price, desired profit, department, date and percentage
// follow, up to byte 131.
TEST(RecordLayout, MenuItemFieldsAtTheirOffsets) {
  store::MenuItem m;
  m.set_number(12);
  m.set_name("HAMBURGER PLATE");
  m.set_line_item(1, 3);
  m.set_line_item(12, 1004);
  m.set_line_qty(1, 1);
  m.set_line_qty(12, 2);
  m.set_price(4.25f);
  m.set_desired_gp(2.5f);
  m.set_dept("ENTREES");
  m.set_price_date("12-10-1991");
  m.set_desired_gp_pct(70);
  EXPECT_EQ(bytes_at(m, 0, 2), (std::vector<std::uint8_t>{12, 0}));
  EXPECT_EQ(bytes_at(m, 2, 25), text_bytes("HAMBURGER PLATE          "));
  EXPECT_EQ(bytes_at(m, 27, 2), (std::vector<std::uint8_t>{3, 0}));
  EXPECT_EQ(bytes_at(m, 49, 2), (std::vector<std::uint8_t>{0xEC, 0x03}));
  EXPECT_EQ(bytes_at(m, 51, 4), float_bytes(1));
  EXPECT_EQ(bytes_at(m, 95, 4), float_bytes(2));
  EXPECT_EQ(bytes_at(m, 99, 4), float_bytes(4.25f));
  EXPECT_EQ(bytes_at(m, 103, 4), float_bytes(2.5f));
  EXPECT_EQ(bytes_at(m, 107, 10), text_bytes("ENTREES   "));
  EXPECT_EQ(bytes_at(m, 117, 10), text_bytes("12-10-1991"));
  EXPECT_EQ(bytes_at(m, 127, 4), float_bytes(70));
}

// Inventory department names take 8 bytes each, so name 6 starts at (6 - 1) * 8 = 40.
TEST(RecordLayout, DepartmentsAndMixLineAndConfig) {
  store::InventoryDepartments d;
  d.set_name(1, "DAIRY");
  d.set_name(6, "PRODUCE");
  EXPECT_EQ(bytes_at(d, 0, 8), text_bytes("DAIRY   "));
  EXPECT_EQ(bytes_at(d, 40, 8), text_bytes("PRODUCE "));
  store::MixLine mix;
  mix.set_qty(12);
  mix.set_menu_no(5);
  mix.set_menu_name("HAMBURGER PLATE");
  EXPECT_EQ(bytes_at(mix, 0, 4), float_bytes(12));
  EXPECT_EQ(bytes_at(mix, 4, 2), (std::vector<std::uint8_t>{5, 0}));
  EXPECT_EQ(bytes_at(mix, 6, 25), text_bytes("HAMBURGER PLATE          "));
  store::ConfigRecord cfg;
  cfg.set_data_path("C:\\KOSTRA\\DATA\\");
  // The data path comes back untrimmed: its 15 characters and 61 spaces of padding fill the whole
  // field.
  EXPECT_EQ(cfg.data_path(), "C:\\KOSTRA\\DATA\\" + std::string(61, ' '));
}

// A zero float and a zero integer are all zero bytes, so a zero-filled record reads back as zeros.
TEST(RecordLayout, ZeroValuesAreZeroBytes) {
  store::Ingredient r;
  r.set_cost(0.0f);
  r.set_item_no(0);
  EXPECT_EQ(bytes_at(r, 18, 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(bytes_at(r, 33, 2), (std::vector<std::uint8_t>{0, 0}));
}

// -3 in 16 bits is 0xFFFD, stored as FD FF, and it reads back signed.
TEST(RecordLayout, NegativeIntegersAreTwosComplement) {
  store::MenuItem m;
  m.set_line_item(1, -3);
  EXPECT_EQ(bytes_at(m, 27, 2), (std::vector<std::uint8_t>{0xFD, 0xFF}));
  EXPECT_EQ(m.line_item(1), -3);
}

// Deleting sets the number to 9999 for a recipe and 999 for a menu item, and zeroes every line
// item, while the quantities, name and price stay as they were.
TEST(RecordLayout, DeletionMarksKeepTheOtherBytes) {
  store::Recipe r;
  r.set_number(1004);
  r.set_name("CHILI");
  r.set_line_item(1, 3);
  r.set_line_qty(1, 2);
  r.set_line_item(19, 9);
  store::mark_recipe_deleted(r);
  EXPECT_EQ(r.number(), 9999);
  for (int k = 1; k <= 19; ++k) EXPECT_EQ(r.line_item(k), 0);
  EXPECT_EQ(r.line_qty(1), 2);
  EXPECT_EQ(store::trim_right(r.name()), "CHILI");

  store::MenuItem m;
  m.set_number(2);
  m.set_line_item(1, 5);
  m.set_line_qty(1, 3);
  m.set_price(4);
  store::mark_menu_item_deleted(m);
  EXPECT_EQ(m.number(), 999);
  EXPECT_EQ(m.line_item(1), 0);
  EXPECT_EQ(m.line_qty(1), 3);
  EXPECT_EQ(m.price(), 4);
}

TEST(RecordLayout, LineListsEndAtTheFirstEmptyLine) {
  store::Recipe r;
  r.set_line_item(1, 4);
  r.set_line_item(2, 5);
  r.set_line_item(3, 0);
  r.set_line_item(4, 6);
  EXPECT_EQ(store::recipe_line_count(r), 2);
  r.set_line_item(3, -1);
  EXPECT_EQ(store::recipe_line_count(r), 2);
  store::clear_recipe_lines(r, 2);
  EXPECT_EQ(store::recipe_line_count(r), 1);
  EXPECT_EQ(r.line_item(4), 0);
  EXPECT_EQ(r.line_qty(4), 0.0f);
}

// Zero and negative references are empty. References 1 to 999 name that ingredient record, 1000
// names nothing, and from 1001 on a reference names recipe record ref - 1000, so 9998 gives 8998.
TEST(RecordLayout, LineReferencesDecode) {
  struct Case {
    std::int16_t ref;
    store::LineRefKind kind;
    int record;
  } cases[] = {
      {0, store::LineRefKind::Empty, 0},          {1, store::LineRefKind::Ingredient, 1},
      {998, store::LineRefKind::Ingredient, 998}, {999, store::LineRefKind::Ingredient, 999},
      {1000, store::LineRefKind::Nothing, 0},     {1001, store::LineRefKind::Recipe, 1},
      {9998, store::LineRefKind::Recipe, 8998},   {-5, store::LineRefKind::Empty, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reference " << c.ref);
    store::LineRef ref = store::decode_line_ref(c.ref);
    EXPECT_EQ(ref.kind, c.kind) << c.ref;
    EXPECT_EQ(ref.record, c.record) << c.ref;
  }
}

// short_date cuts by position rather than parsing, so "12-10-1991" gives "12-10-91" and ten zero
// bytes give eight.
TEST(RecordText, TrimAndShortDate) {
  EXPECT_EQ(store::trim("   C:\\KOSTRA\\DATA\\   "), "C:\\KOSTRA\\DATA\\");
  EXPECT_EQ(store::trim_right("CUP    "), "CUP");
  EXPECT_EQ(store::short_date("12-10-1991"), "12-10-91");
  EXPECT_EQ(store::short_date(std::string(10, '\0')), std::string(8, '\0'));
}

}  // namespace
