#pragma once
// COSTHIST.DTA: one 28-byte record for every change of an ingredient's cost,
// appended by the ingredient editor and by the supplier price import.
//
//   offset  0  ingredient number (16-bit)
//          2  date of the change, "mm-dd-yyyy"
//         12  old cost (single)
//         16  new cost (single)
//         20  source: 'E' the editor, 'I' an import
//         21  seven spaces
//
// The open sequence never creates the file: the first change does, so data
// folders without it work as before and the sales-mix program never needs it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_files.h"
#include "store/record_bytes.h"
#include "store/whole_file.h"

namespace store {

inline constexpr const char* cost_history_file_name = "COSTHIST.DTA";

enum class CostSource : char { Editor = 'E', Import = 'I' };

struct CostChange : RecordBytes<28> {
  std::int16_t item_no() const { return get_int(0); }
  void set_item_no(std::int16_t v) { set_int(0, v); }
  std::string date() const { return get_text(2, 10); }
  void set_date(std::string_view t) { set_text(2, 10, t); }
  float old_cost() const { return get_real(12); }
  void set_old_cost(float v) { set_real(12, v); }
  float new_cost() const { return get_real(16); }
  void set_new_cost(float v) { set_real(16, v); }
  char source() const { return static_cast<char>(bytes[20]); }
  void set_source(CostSource s) { bytes[20] = static_cast<std::uint8_t>(s); }
};

// A complete record: the fields given, the spare bytes blank.
CostChange make_cost_change(int item_no, std::string_view date, float old_cost, float new_cost, CostSource source);

// Appends the records after the last one of COSTHIST.DTA in the data folder
// of files, creating the file when it is absent. Two runs appending at once
// take turns under the file's lock.
Status append_cost_changes(const DataFiles& files, const std::vector<CostChange>& changes);
inline Status append_cost_change(const DataFiles& files, const CostChange& change) {
  return append_cost_changes(files, {change});
}

// Every record of COSTHIST.DTA in the order written; a folder without the
// file has an empty history. A short last record (a copy cut off) is left out.
Status read_cost_history(const DataFiles& files, std::vector<CostChange>& out);

}  // namespace store
