#include "store/cost_history.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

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

namespace {

constexpr long long record_length = static_cast<long long>(CostChange::length);

// Record 1 of COSTJRNL.DTA; the changes follow as records 2 on, in the
// layout of COSTHIST.DTA.
//   offset  0  "COST JOURNAL"
//          12  changes in the journal (16-bit)
//          14  whole records COSTHIST.DTA held before the batch (32-bit)
//          18  checksum of the change records (32-bit, FNV-1a)
//          22  six spaces
struct JournalHeader : RecordBytes<28> {
  static constexpr std::string_view mark = "COST JOURNAL";
  bool marked() const { return get_text(0, 12) == mark; }
  long changes() const { return get_int(12); }
  long history_before() const { return static_cast<long>(get_u32(14)); }
  std::uint32_t checksum() const { return get_u32(18); }

  static JournalHeader make(long changes, long history_before, std::uint32_t checksum) {
    JournalHeader h;
    h.bytes.fill(0x20);
    h.set_text(0, 12, mark);
    h.set_int(12, static_cast<std::int16_t>(changes));
    h.set_u32(14, static_cast<std::uint32_t>(history_before));
    h.set_u32(18, checksum);
    return h;
  }

 private:
  std::uint32_t get_u32(std::size_t at) const {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
  }
  void set_u32(std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
};

std::uint32_t checksum(const std::vector<CostChange>& changes) {
  std::uint32_t h = 2166136261u;
  for (const CostChange& c : changes)
    for (std::uint8_t b : c.bytes) h = (h ^ b) * 16777619u;
  return h;
}

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

long whole_records(const RecordFile& file) {
  const FileVersion v = file.version();
  return v.size < 0 ? -1 : static_cast<long>(v.size / record_length);
}

// COSTHIST.DTA and COSTJRNL.DTA of a data folder, opened for one read or
// write of the history. The journal is guarded by COSTHIST.DTA's lock.
struct HistoryFiles {
  RecordFile history;
  RecordFile journal;
  bool journal_open = false;

  explicit HistoryFiles(const DataFiles& files)
      : history(CostChange::length, files.env()), journal(CostChange::length, files.env()) {}

  // Opens the history and the journal when there is one, for writing; a
  // batch (`create_journal`) makes the journal when absent, its name on the
  // disk before the journal is trusted with anything. `read_only`: opened
  // for reading only, nothing created (a folder that cannot be written).
  Status open(const DataFiles& files, bool create_journal, bool read_only = false) {
    Env& env = *files.env();
    HostPath history_path = files.host_path(cost_history_file_name);
    if (history_path.error != 0) return Status::failure(history_path.error, files.data_path() + cost_history_file_name);
    HostPath journal_path = files.host_path(cost_journal_file_name);
    if (journal_path.error != 0) return Status::failure(journal_path.error, files.data_path() + cost_journal_file_name);
    const bool history_there = path_exists(history_path.path, env);
    if (read_only && !history_there) {
      // Nothing to read but a journal: the history is what settling adds.
    } else if (Status s = history.open(history_path.path, read_only ? OpenMode::ReadOnly : OpenMode::ReadWrite);
               !s.ok()) {
      return s;
    }
    const bool journal_there = path_exists(journal_path.path, env);
    if (!create_journal && !journal_there) return {};
    if (Status s = journal.open(journal_path.path, read_only ? OpenMode::ReadOnly : OpenMode::ReadWrite); !s.ok())
      return s;
    journal_open = true;
    if (!journal_there || (!read_only && !history_there)) {
      if (Status s = env.sync_folder(folder_of(journal_path.path)); !s.ok()) return s;
    }
    return {};
  }

  // Empties the journal: its batch is settled.
  Status clear_journal() { return journal_open ? journal.truncate(0) : Status(); }

  // Whether INV.DTA received a change of the journal: it holds the new cost
  // with the change's date as its cost date, or the records about to be
  // appended change the cost from that new cost (a save from the editor has
  // already written over it).
  static Status received(const DataFiles& files, const CostChange& c, const std::vector<CostChange>& about_to_append,
                         bool& yes) {
    Ingredient now;
    if (Status s = files.inv.read(c.item_no(), now.bytes.data()); !s.ok()) return s;
    yes = same_bits(now.cost(), c.new_cost()) && now.cost_date() == c.date();
    for (const CostChange& a : about_to_append)
      if (a.item_no() == c.item_no() && same_bits(a.old_cost(), c.new_cost())) yes = true;
    return {};
  }

  // Settles a journal left by a batch that did not finish (see the header).
  // The history records it had to add but could not write go to `unwritten`.
  // With `may_write` false nothing is written: the records settling would
  // add go to `unwritten`.
  Status settle(const DataFiles& files, const std::vector<CostChange>& about_to_append,
                std::vector<CostChange>* unwritten = nullptr, bool may_write = true) {
    if (!journal_open) return {};
    const FileVersion version = journal.version();
    if (version.size < 0) return Status::failure(EIO, journal.host_path());
    if (version.size == 0) return {};
    JournalHeader header;
    if (Status s = journal.read(1, header.bytes.data()); !s.ok()) return s;
    const long count = header.changes();
    std::vector<CostChange> changes;
    if (header.marked() && count > 0 && version.size == (count + 1) * record_length) {
      changes.resize(static_cast<std::size_t>(count));
      for (long k = 0; k < count; ++k)
        if (Status s = journal.read(k + 2, changes[static_cast<std::size_t>(k)].bytes.data()); !s.ok()) return s;
    }
    // A journal cut short was never synced whole: INV.DTA was not written.
    if (changes.empty() || checksum(changes) != header.checksum()) return may_write ? clear_journal() : Status();

    // The batch appends its records in the journal's order after the
    // records the history held: those already there are done.
    const long before = header.history_before();
    const long whole = history.is_open() ? whole_records(history) : 0;
    if (whole < 0) return Status::failure(EIO, history.host_path());
    std::size_t done = 0;
    while (done < changes.size() && before + static_cast<long>(done) < whole) {
      CostChange there;
      if (Status s = history.read(before + static_cast<long>(done) + 1, there.bytes.data()); !s.ok()) return s;
      if (there != changes[done]) break;
      ++done;
    }
    std::vector<CostChange> missing;
    for (std::size_t k = done; k < changes.size(); ++k) {
      bool yes = false;
      if (Status s = received(files, changes[k], about_to_append, yes); !s.ok()) return s;
      if (yes) missing.push_back(changes[k]);
    }
    if (!may_write) {
      if (unwritten != nullptr) *unwritten = missing;
      return {};
    }
    if (Status s = append(missing, before + static_cast<long>(done)); !s.ok()) {
      if (unwritten != nullptr) *unwritten = missing;
      return s;
    }
    return clear_journal();
  }

  // Appends the records with one sync. `after`: the batch's own place, used
  // when nothing but a short last record (cut by a power cut) follows it.
  Status append(const std::vector<CostChange>& records, long after = -1) {
    if (records.empty()) return {};
    const long whole = whole_records(history);
    long count = 0;
    if (Status s = history.count_records(count); !s.ok()) return s;
    // A short last record is what a cut left of an append: written over.
    long next = whole >= 0 && (after < 0 || after == whole) ? whole : count;
    for (const CostChange& c : records)
      if (Status s = history.write_unsynced(++next, c.bytes.data()); !s.ok()) return s;
    return history.sync();
  }
};

bool exists(const DataFiles& files, const char* name) {
  HostPath where = files.host_path(name);
  return where.error == 0 && path_exists(where.path, *files.env());
}

// A journal that holds a batch to settle.
bool journal_waits(const DataFiles& files) {
  HostPath where = files.host_path(cost_journal_file_name);
  PathStat st;
  return where.error == 0 && files.env()->stat(where.path, st).ok() && st.kind == PathKind::Regular && st.size > 0;
}

// Reads every whole record of the history.
Status read_all(RecordFile& history, std::vector<CostChange>& out) {
  out.clear();
  if (!history.is_open()) return {};
  FileVersion version = history.version();
  if (version.size < 0) return Status::failure(EIO, history.host_path());
  // A short last record (a copy cut off) is left out.
  const long whole = static_cast<long>(version.size / record_length);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(whole) * CostChange::length);
  if (Status s = history.read_run(1, whole, bytes.data()); !s.ok()) return s;
  out.resize(static_cast<std::size_t>(whole));
  for (std::size_t k = 0; k < out.size(); ++k)
    std::copy_n(bytes.data() + k * CostChange::length, CostChange::length, out[k].bytes.data());
  return {};
}

}  // namespace

Status append_cost_changes(DataFiles& files, const std::vector<CostChange>& changes) {
  // INV.DTA is only read here (to settle a journal): a shared lock keeps
  // its writers out meanwhile.
  FileLock inventory_lock(files.inv, LockKind::Shared);
  if (!inventory_lock.held()) return inventory_lock.status();
  HistoryFiles h(files);
  if (Status s = h.open(files, false); !s.ok()) return s;
  FileLock lock(h.history);
  if (!lock.held()) return lock.status();
  if (Status s = h.settle(files, changes); !s.ok()) return s;
  return h.append(changes);
}

Status read_cost_history(DataFiles& files, std::vector<CostChange>& out) {
  out.clear();
  HostPath where = files.host_path(cost_history_file_name);
  if (where.error != 0) return Status::failure(where.error, files.data_path() + cost_history_file_name);
  const bool settling = journal_waits(files);
  if (!settling) {
    if (!exists(files, cost_history_file_name)) return {};  // no change yet
    RecordFile history(CostChange::length, files.env());
    if (Status s = history.open(where.path, OpenMode::ReadOnly); !s.ok()) return s;
    // Read under a shared lock, which an append's waits for, so a record
    // being added is read whole or not at all.
    FileLock lock(history, LockKind::Shared);
    if (!lock.held()) return lock.status();
    return read_all(history, out);
  }
  // An import left its batch unfinished: settled first, or, where the
  // folder cannot be written, read as settling would leave it.
  FileLock inventory_lock(files.inv, LockKind::Shared);
  if (!inventory_lock.held()) return inventory_lock.status();
  auto h = std::make_unique<HistoryFiles>(files);
  const bool may_write = h->open(files, false).ok();
  if (!may_write) {
    h = std::make_unique<HistoryFiles>(files);
    if (Status s = h->open(files, false, true); !s.ok()) return s;
  }
  FileLock lock(h->history, may_write ? LockKind::Exclusive : LockKind::Shared);
  if (h->history.is_open() && !lock.held()) return lock.status();
  std::vector<CostChange> unwritten;
  if (Status s = h->settle(files, {}, &unwritten, may_write); !s.ok() && unwritten.empty()) return s;
  if (Status s = read_all(h->history, out); !s.ok()) return s;
  out.insert(out.end(), unwritten.begin(), unwritten.end());
  return {};
}

Status import_cost_batch(DataFiles& files, const std::vector<NewCost>& costs, std::string_view date,
                         std::vector<ImportedCost>& out, bool& costs_saved) {
  out.clear();
  costs_saved = false;
  FileLock inventory_lock(files.inv);
  if (!inventory_lock.held()) return inventory_lock.status();
  HistoryFiles h(files);
  if (Status s = h.open(files, true); !s.ok()) return s;
  FileLock lock(h.history);
  if (!lock.held()) return lock.status();
  if (Status s = h.settle(files, {}); !s.ok()) return s;

  // Every record read again under the locks: what another run saved
  // meanwhile is what this batch changes from.
  std::vector<CostChange> changes;
  std::vector<std::pair<Ingredient, Ingredient>> records;  // before, after
  for (const NewCost& c : costs) {
    Ingredient now;
    if (Status s = files.inv.read(c.number, now.bytes.data()); !s.ok()) return s;
    ImportedCost done{c.number, now.cost(), c.cost, ImportedCost::Outcome::Changed};
    if (now.item_no() != c.number) {
      done.outcome = ImportedCost::Outcome::Deleted;
    } else if (same_bits(now.cost(), c.cost)) {
      done.outcome = ImportedCost::Outcome::AlreadySo;
    } else {
      Ingredient changed = now;
      changed.set_cost(c.cost);
      changed.set_cost_date(date);
      records.emplace_back(now, changed);
      changes.push_back(make_cost_change(c.number, date, now.cost(), c.cost, CostSource::Import));
    }
    out.push_back(done);
  }
  if (changes.empty()) return {};

  // 1. The journal, synced before INV.DTA is touched.
  const long before = whole_records(h.history);
  if (before < 0) return Status::failure(EIO, h.history.host_path());
  const JournalHeader header = JournalHeader::make(static_cast<long>(changes.size()), before, checksum(changes));
  Status journaled = h.journal.write_unsynced(1, header.bytes.data());
  for (std::size_t k = 0; journaled.ok() && k < changes.size(); ++k)
    journaled = h.journal.write_unsynced(static_cast<long>(k) + 2, changes[k].bytes.data());
  if (journaled.ok()) journaled = h.journal.sync();
  if (!journaled.ok()) {
    (void)h.clear_journal();
    return journaled;
  }

  // 2. The new costs, synced once. A failure puts the old records back: the
  // batch changes all or nothing. Where even that fails, the journal stays,
  // and settling goes by what INV.DTA holds.
  std::size_t written = 0;
  Status saved;
  for (; saved.ok() && written < records.size(); ++written)
    saved = files.inv.write_unsynced(records[written].second.item_no(), records[written].second.bytes.data());
  if (saved.ok()) saved = files.inv.sync();
  if (!saved.ok()) {
    Status undone;
    for (std::size_t k = 0; undone.ok() && k < written; ++k)
      undone = files.inv.write_unsynced(records[k].first.item_no(), records[k].first.bytes.data());
    if (undone.ok()) undone = files.inv.sync();
    if (undone.ok()) (void)h.clear_journal();
    return saved;
  }
  costs_saved = true;

  // 3. The history, synced once; 4. the journal emptied.
  if (Status s = h.append(changes, before); !s.ok()) return s;
  (void)h.clear_journal();  // a journal left whole is settled as done by the next reader
  return {};
}

}  // namespace store
