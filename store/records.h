#pragma once
// The record layouts of the data files, with typed accessors over the raw
// record bytes. Field names follow the file prefix: inv, idept, rcp, menu,
// mdept, mix, cfg.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/record_bytes.h"

namespace store {

// LOCDTA.CFG record 1: the data path as typed.
struct ConfigRecord : RecordBytes<76> {
  std::string data_path() const { return get_text(0, 76); }
  void set_data_path(std::string_view t) { set_text(0, 76, t); }
};

// INV.DTA: one inventory ingredient.
struct Ingredient : RecordBytes<73> {
  static constexpr std::size_t name_width = 20, dept_width = 8, unit_width = 7;
  std::string purchase_unit() const { return get_text(0, 7); }
  void set_purchase_unit(std::string_view t) { set_text(0, 7, t); }
  float pack_count() const { return get_real(7); }
  void set_pack_count(float v) { set_real(7, v); }
  std::string pack_unit() const { return get_text(11, 7); }
  void set_pack_unit(std::string_view t) { set_text(11, 7, t); }
  float cost() const { return get_real(18); }
  void set_cost(float v) { set_real(18, v); }
  std::string use_unit() const { return get_text(22, 7); }
  void set_use_unit(std::string_view t) { set_text(22, 7, t); }
  float yield() const { return get_real(29); }
  void set_yield(float v) { set_real(29, v); }
  std::int16_t item_no() const { return get_int(33); }
  void set_item_no(std::int16_t v) { set_int(33, v); }
  std::string name() const { return get_text(35, 20); }
  void set_name(std::string_view t) { set_text(35, 20, t); }
  std::string dept() const { return get_text(55, 8); }
  void set_dept(std::string_view t) { set_text(55, 8, t); }
  std::string cost_date() const { return get_text(63, 10); }
  void set_cost_date(std::string_view t) { set_text(63, 10, t); }
};

// IDEPT.DTA record 1: six inventory department names of 8 characters.
struct InventoryDepartments : RecordBytes<48> {
  static constexpr std::size_t width = 8;
  std::string name(int k) const { return get_text(offset(k), width); }
  void set_name(int k, std::string_view t) { set_text(offset(k), width, t); }

 private:
  static std::size_t offset(int k) { return static_cast<std::size_t>(k - 1) * width; }
};

// RECIPE2.DTA: one batch recipe. Its 19 lines are split in the record:
// lines 1-14 as 14 item numbers then 14 quantities, the use unit and yield,
// then lines 15-19 as 5 item numbers and 5 quantities.
struct Recipe : RecordBytes<152> {
  static constexpr int max_lines = 19;
  static constexpr std::size_t name_width = 25, unit_width = 7;
  std::int16_t number() const { return get_int(0); }
  void set_number(std::int16_t v) { set_int(0, v); }
  std::string name() const { return get_text(2, 25); }
  void set_name(std::string_view t) { set_text(2, 25, t); }
  std::int16_t line_item(int k) const { return get_int(item_offset(k)); }
  void set_line_item(int k, std::int16_t v) { set_int(item_offset(k), v); }
  float line_qty(int k) const { return get_real(qty_offset(k)); }
  void set_line_qty(int k, float v) { set_real(qty_offset(k), v); }
  std::string use_unit() const { return get_text(111, 7); }
  void set_use_unit(std::string_view t) { set_text(111, 7, t); }
  float yield() const { return get_real(118); }
  void set_yield(float v) { set_real(118, v); }

  static std::size_t item_offset(int k) {
    return k <= 14 ? 27 + 2 * static_cast<std::size_t>(k - 1) : 122 + 2 * static_cast<std::size_t>(k - 15);
  }
  static std::size_t qty_offset(int k) {
    return k <= 14 ? 55 + 4 * static_cast<std::size_t>(k - 1) : 132 + 4 * static_cast<std::size_t>(k - 15);
  }
};

// Number of lines in a recipe's ingredient list: lines before the first whose
// item number is 0 or negative.
int recipe_line_count(const Recipe& r);
// Item 0 and quantity 0.0 in lines from_k to 19.
void clear_recipe_lines(Recipe& r, int from_k);
// Deletion mark 9999 and all 19 item numbers 0; the rest keeps its bytes.
void mark_recipe_deleted(Recipe& r);

// MENU2.DTA: one menu item.
struct MenuItem : RecordBytes<131> {
  static constexpr int max_lines = 12;
  static constexpr std::size_t name_width = 25, dept_width = 10;
  std::int16_t number() const { return get_int(0); }
  void set_number(std::int16_t v) { set_int(0, v); }
  std::string name() const { return get_text(2, 25); }
  void set_name(std::string_view t) { set_text(2, 25, t); }
  std::int16_t line_item(int i) const { return get_int(27 + 2 * static_cast<std::size_t>(i - 1)); }
  void set_line_item(int i, std::int16_t v) { set_int(27 + 2 * static_cast<std::size_t>(i - 1), v); }
  float line_qty(int i) const { return get_real(51 + 4 * static_cast<std::size_t>(i - 1)); }
  void set_line_qty(int i, float v) { set_real(51 + 4 * static_cast<std::size_t>(i - 1), v); }
  float price() const { return get_real(99); }
  void set_price(float v) { set_real(99, v); }
  float desired_gp() const { return get_real(103); }
  void set_desired_gp(float v) { set_real(103, v); }
  std::string dept() const { return get_text(107, 10); }
  void set_dept(std::string_view t) { set_text(107, 10, t); }
  std::string price_date() const { return get_text(117, 10); }
  void set_price_date(std::string_view t) { set_text(117, 10, t); }
  float desired_gp_pct() const { return get_real(127); }
  void set_desired_gp_pct(float v) { set_real(127, v); }
};

// Number of lines of a menu item: lines before the first reference of 0.
// A negative reference also ends the list, as it names nothing.
int menu_line_count(const MenuItem& m);
// Deletion mark 999 and the twelve references 0; quantities and the rest stay.
void mark_menu_item_deleted(MenuItem& m);

// What a menu line reference names.
enum class LineRefKind { Empty, Ingredient, Recipe, Nothing };
struct LineRef {
  LineRefKind kind;
  int record;  // INV.DTA or RECIPE2.DTA record number
};
constexpr int recipe_reference_offset = 1000;
LineRef decode_line_ref(std::int16_t reference);

// DEPART.DTA record 1: six menu department names of 10 characters.
struct MenuDepartments : RecordBytes<60> {
  static constexpr std::size_t width = 10;
  std::string name(int k) const { return get_text(offset(k), width); }
  void set_name(int k, std::string_view t) { set_text(offset(k), width, t); }

 private:
  static std::size_t offset(int k) { return static_cast<std::size_t>(k - 1) * width; }
};

// A mix file line: a quantity sold of one menu item.
struct MixLine : RecordBytes<31> {
  float qty() const { return get_real(0); }
  void set_qty(float v) { set_real(0, v); }
  std::int16_t menu_no() const { return get_int(4); }
  void set_menu_no(std::int16_t v) { set_int(4, v); }
  std::string menu_name() const { return get_text(6, 25); }
  void set_menu_name(std::string_view t) { set_text(6, 25, t); }
};

}  // namespace store
