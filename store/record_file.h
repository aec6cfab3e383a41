#pragma once
// A fixed-length record file kept open for the whole run. Records are read and
// written whole at (n - 1) * length; nothing is cached, and every write is
// flushed to the disk before it counts as done. Every operation answers with
// a Status; the typed reads throw ReadFailure instead, since no caller can go
// on with a record it could not read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "store/env.h"
#include "store/status.h"

namespace store {

// Tells whether a file may have changed since it was last looked at: its
// size and modification time (another program may write it) and the number
// of writes this run has made to it.
struct FileVersion {
  long long size = -1;
  long long modified_ns = 0;
  unsigned long writes = 0;
  long long seen_ns = 0;  // when the version was taken, by the env's clock
  bool operator==(const FileVersion& other) const {
    return size == other.size && modified_ns == other.modified_ns && writes == other.writes;
  }
  // A modification time is only told apart from a later one once the clock
  // has moved past it: file systems keep times in coarse steps (up to two
  // seconds), so a second write within the same step may leave the version
  // as it was. True when that step was surely over as the version was taken.
  bool settled() const;
};

class RecordFile {
 public:
  explicit RecordFile(std::size_t record_length, std::shared_ptr<Env> env = posix_env())
      : length_(record_length), env_(std::move(env)) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens the host file for reading and writing, creating it empty when absent
  // (or as `mode` says: a file opened ReadOnly fails every write).
  Status open(const std::string& host_path, OpenMode mode = OpenMode::ReadWrite);
  Status close();
  bool is_open() const { return file_ != nullptr; }
  std::size_t record_length() const { return length_; }
  const std::string& host_path() const { return path_; }

  // The files are reached through env from now on; an open file is opened
  // again through it.
  Status use_env(std::shared_ptr<Env> env);
  const std::shared_ptr<Env>& env() const { return env_; }

  // Record n (n >= 1) into out (record_length bytes). A record beyond the end
  // of the file, the missing tail of a short last record, and any record of
  // a file that is not open read as zeros.
  // When the read fails, out is all zeros and must not be used.
  Status read(long n, std::uint8_t* out) const;
  // Records first to first + count - 1 into out (count * record_length
  // bytes) in one read where the disk allows, as read() reads each.
  Status read_run(long first, long count, std::uint8_t* out) const;
  // Record n from data; a record beyond the end extends the file. A write
  // that fails part-way puts the old bytes back.
  Status write(long n, const std::uint8_t* data);
  // The same without the sync: a batch writes its records, then calls sync()
  // once; none of them counts as done before that.
  Status write_unsynced(long n, const std::uint8_t* data);
  // Every write made so far is on the disk.
  Status sync();
  // Records in the file, a short last record counted.
  Status count_records(long& out) const;
  // The same, throwing ReadFailure when the file cannot be looked at.
  long record_count() const;
  // Cuts the file to its first `records` records, on the disk before it
  // counts as done.
  Status truncate(long records);
  // The file's version now (one stat); size -1 when it cannot be told.
  FileVersion version() const;
  // Writes made by this run, failed ones included.
  unsigned long writes() const { return writes_; }
  // Whether the open file is still the one its path names: a file written
  // anew and renamed over the path, or a file deleted, leaves this one open
  // on the old content. `kind` is what the path names now (Missing when it
  // was deleted).
  Status still_at_path(bool& same, PathKind& kind) const;

  // The advisory lock on the whole file (see FileLock). Nested calls are
  // counted; only the outermost takes and gives back the lock. On a file
  // system without locks the lock answers no_locks and the file goes on
  // unlocked; any other failure to lock fails every write made before the
  // matching unlock, so no save happens unguarded.
  Status lock(LockKind kind = LockKind::Exclusive);
  Status unlock();
  // Whether the file can be locked: a lock taken and given back at once.
  // no_locks on a file system without locks.
  Status try_locking();

  // What a scan over the item records found, kept with the open file and
  // trusted only while the file's version stays the same (store/numbering.cpp).
  struct ScanMemo {
    FileVersion version;
    int kind = 0;
    long end_of_data = 0;
    bool trusted = false;  // the version could not hide a later change
  };
  mutable std::optional<ScanMemo> scan_memo;

  // Throws ReadFailure when the record cannot be read.
  template <class Record>
  Record read_record(long n) const {
    Record r;
    throw_if_failed(read(n, r.bytes.data()));
    return r;
  }
  template <class Record>
  Status write_record(long n, const Record& r) {
    return write(n, r.bytes.data());
  }

 private:
  Status not_open() const;
  Status write_record_bytes(long n, const std::uint8_t* data, bool sync);
  // Puts back the bytes a failed write changed, and the file's old length.
  void undo_write(long long offset, const std::uint8_t* old, long long old_size);

  std::size_t length_;
  std::shared_ptr<Env> env_;
  std::unique_ptr<File> file_;
  unsigned long writes_ = 0;
  int lock_depth_ = 0;
  OpenMode mode_ = OpenMode::ReadWrite;
  Status lock_failure_;  // why the outermost lock held now was not taken
  std::string path_;
};

// Holds the lock of a record file for as long as it lives: taking a new
// record slot, appending, or saving over a record happen under it, so two
// runs on one data folder never write on top of each other. It is held for
// the check and the write only, never while a screen waits for a key. Where
// several files are locked they are locked in the order of DataFiles (INV,
// RECIPE2, MENU2, DEPART, IDEPT, then a mix file), so two runs never wait on
// each other. A file system without locks goes on unlocked (the programs say
// so once, as they start: the locks only guard runs of these programs against
// each other); any other failure to lock is kept, fails every write under
// this lock, and is there for the caller to report.
class FileLock {
 public:
  explicit FileLock(RecordFile& file, LockKind kind = LockKind::Exclusive) : file_(file), status_(file_.lock(kind)) {}
  ~FileLock() { (void)file_.unlock(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // What the lock call answered: ok, no_locks (going on unlocked) or the
  // failure.
  const Status& status() const { return status_; }
  // True unless the lock failed for a reason other than a file system
  // without locks.
  bool held() const { return status_.ok() || status_.code() == StatusCode::no_locks; }

 private:
  RecordFile& file_;
  Status status_;
};

}  // namespace store
