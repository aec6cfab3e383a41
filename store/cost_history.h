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
// The journal of an import's batch of cost changes (see import_cost_batch).
inline constexpr const char* cost_journal_file_name = "COSTJRNL.DTA";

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
// of files, creating the file when it is absent, with one sync. Two runs
// appending at once take turns under the file's lock. A batch an import left
// unfinished is settled first (see import_cost_batch), so its records come
// before these.
Status append_cost_changes(DataFiles& files, const std::vector<CostChange>& changes);
inline Status append_cost_change(DataFiles& files, const CostChange& change) {
  return append_cost_changes(files, {change});
}

// Every record of COSTHIST.DTA in the order written; a folder without the
// file has an empty history. A short last record (a copy cut off) is left out.
// A batch an import left unfinished is settled first; where the history
// cannot be written (a read-only folder), its missing records are added to
// `out` as settling would write them.
Status read_cost_history(DataFiles& files, std::vector<CostChange>& out);

// ---- An import's batch of new costs
//
// An import sets many costs at once; a kill (or a power cut) at any moment
// must never leave a cost in INV.DTA without its history record, nor a
// history record of a change INV.DTA never received. So the batch runs
// under the locks of INV.DTA and COSTHIST.DTA (in that order) from its first
// read to its last write, and goes through a journal, COSTJRNL.DTA:
//   1. the changes as history records, with the number of whole records
//      COSTHIST.DTA held, are written to the journal and synced;
//   2. the new costs are written to INV.DTA, synced once;
//   3. the history records are appended to COSTHIST.DTA, synced once;
//   4. the journal is emptied.
// Whoever next takes the two locks to read or add to the history (an
// import, the editor's save of a cost, cost-history) settles a journal that
// is not empty: a journal cut short is thrown away (INV.DTA was not written
// yet); otherwise each change INV.DTA holds (its cost and cost date as the
// journal says) gets its history record unless step 3 wrote it already, and
// a change INV.DTA never received gets none.

// An import's new cost for one ingredient.
struct NewCost {
  int number = 0;
  float cost = 0;
};

// What the batch did with one new cost, judged under the lock.
struct ImportedCost {
  enum class Outcome { Changed, AlreadySo, Deleted };
  int number = 0;
  float old_cost = 0, new_cost = 0;
  Outcome outcome = Outcome::Changed;
};

// Sets each cost in INV.DTA with `date` as its cost date, the rest of the
// record as it is, and adds a history record of each change, as one batch
// (above). A cost that INV.DTA already holds (another run set it meanwhile)
// is AlreadySo, a deleted ingredient Deleted; neither is written.
// On a failure `costs_saved` tells whether the new costs are in INV.DTA (the
// history then waits in the journal for the next settling) or nothing was
// changed.
Status import_cost_batch(DataFiles& files, const std::vector<NewCost>& costs, std::string_view date,
                         std::vector<ImportedCost>& out, bool& costs_saved);

}  // namespace store
