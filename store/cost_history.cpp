#include "store/cost_history.h"

#include <cerrno>

namespace store {

CostChange make_cost_change(int item_no, std::string_view date, float old_cost, float new_cost, CostSource source) {
  CostChange c;
  c.bytes.fill(0x20);
  c.set_item_no(static_cast<std::int16_t>(item_no));
  c.set_date(date);
  c.set_old_cost(old_cost);
  c.set_new_cost(new_cost);
  c.set_source(source);
  return c;
}

Status append_cost_changes(const DataFiles& files, const std::vector<CostChange>& changes) {
  HostPath where = files.host_path(cost_history_file_name);
  if (where.error != 0) return Status::failure(where.error, files.data_path() + cost_history_file_name);
  RecordFile history(CostChange::length, files.env());
  if (Status s = history.open(where.path); !s.ok()) return s;
  FileLock lock(history);
  long next = 0;
  if (Status s = history.count_records(next); !s.ok()) return s;
  for (const CostChange& change : changes) {
    if (Status s = history.write_record(++next, change); !s.ok()) return s;
  }
  return {};
}

Status read_cost_history(const DataFiles& files, std::vector<CostChange>& out) {
  out.clear();
  HostPath where = files.host_path(cost_history_file_name);
  if (where.error != 0) return Status::failure(where.error, files.data_path() + cost_history_file_name);
  std::string bytes;
  Status read = read_whole_file(where.path, bytes);
  if (read.error() == ENOENT) return {};
  if (!read.ok()) return read;
  for (std::size_t at = 0; at + CostChange::length <= bytes.size(); at += CostChange::length) {
    CostChange c;
    for (std::size_t i = 0; i < CostChange::length; ++i) c.bytes[i] = static_cast<std::uint8_t>(bytes[at + i]);
    out.push_back(c);
  }
  return {};
}

}  // namespace store
