#include "store/cost_history.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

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
  if (!lock.held()) return lock.status();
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
  if (!path_exists(where.path, *files.env())) return {};  // no change yet
  RecordFile history(CostChange::length, files.env());
  if (Status s = history.open(where.path, OpenMode::ReadOnly); !s.ok()) return s;
  // Read under a shared lock, which an append's waits for, so a record being
  // added is read whole or not at all.
  FileLock lock(history, LockKind::Shared);
  if (!lock.held()) return lock.status();
  FileVersion version = history.version();
  if (version.size < 0) return Status::failure(EIO, where.path);
  // A short last record (a copy cut off) is left out.
  const long whole = static_cast<long>(version.size / static_cast<long long>(CostChange::length));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(whole) * CostChange::length);
  if (Status s = history.read_run(1, whole, bytes.data()); !s.ok()) return s;
  out.resize(static_cast<std::size_t>(whole));
  for (std::size_t k = 0; k < out.size(); ++k)
    std::copy_n(bytes.data() + k * CostChange::length, CostChange::length, out[k].bytes.data());
  return {};
}

}  // namespace store
