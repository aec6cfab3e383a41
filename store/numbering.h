#pragma once
// Record numbering of the three item files. Each record holds its own number
// (the record number; record number + 1000 for recipes); a deleted record holds
// the deletion mark (999; 9999 for recipes); any other value means the record
// is past the end of the data. Only the 16-bit self-number decides.
#include <optional>

#include "store/record_file.h"

namespace store {

enum class ItemKind { Ingredient, Recipe, MenuItem };
enum class SlotState { Live, Deleted, PastEnd };

struct ItemFile {
  const RecordFile& file;
  ItemKind kind;

  // Where a record of the file holds its self-number.
  std::size_t self_number_offset() const { return kind == ItemKind::Ingredient ? 33 : 0; }
  // Throws ReadFailure when the record cannot be read, as every scan below.
  std::int16_t self_number(long n) const;
  std::int16_t expected_number(long n) const;  // what a live record n holds
  std::int16_t deletion_mark() const { return kind == ItemKind::Recipe ? 9999 : 999; }
  // The deletion mark wins: a record whose expected number equals the mark
  // (ingredient or menu item 999, recipe 8999) can never be live.
  SlotState state(long n) const;
  bool is_live(long n) const { return state(n) == SlotState::Live; }

  // The first record from 1 upward that is past the end (scans stop there).
  long end_of_data() const;
  // The lowest record number that is not live. Every number from here on may
  // be refused by the caller when it reaches highest_number().
  long first_free() const;
  // The highest number a live item may have (998, or 8998 for recipes).
  long highest_number() const { return kind == ItemKind::Recipe ? 8998 : 998; }
  // Live records after n, walking over deleted ones, stopping at the end of
  // the data; nullopt when none.
  std::optional<long> next_live_after(long n) const;
  // Live records before n (down to 1), nullopt when none.
  std::optional<long> prev_live_before(long n) const;
  std::optional<long> first_live() const { return next_live_after(0); }
  std::optional<long> last_live() const { return prev_live_before(end_of_data()); }
};

inline ItemFile ingredients_of(const RecordFile& f) { return {f, ItemKind::Ingredient}; }
inline ItemFile recipes_of(const RecordFile& f) { return {f, ItemKind::Recipe}; }
inline ItemFile menu_items_of(const RecordFile& f) { return {f, ItemKind::MenuItem}; }

}  // namespace store
