#pragma once
// A fixed-length record file kept open for the whole run. Records are read and
// written whole with pread/pwrite at (n - 1) * length; nothing is cached, and
// every write is flushed to the disk before it counts as done.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace store {

// Test seam: called before each write with the file's host path and the number
// of bytes about to be written. A non-zero result fails the write with that
// errno; a negative result -k writes only k bytes (a short write) and fails.
using WriteFaultHook = std::function<int(const std::string& path, std::size_t bytes)>;

// Tells whether a file may have changed since it was last looked at: its
// size and modification time (another program may write it) and the number
// of writes this run has made to it.
struct FileVersion {
  long long size = -1;
  long long modified_ns = 0;
  unsigned long writes = 0;
  bool operator==(const FileVersion&) const = default;
};

class RecordFile {
 public:
  explicit RecordFile(std::size_t record_length) : length_(record_length) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens the host file for reading and writing, creating it empty when absent.
  // Returns 0 or the errno of the failure.
  int open(const std::string& host_path);
  void close();
  bool is_open() const { return fd_ >= 0; }
  std::size_t record_length() const { return length_; }
  const std::string& host_path() const { return path_; }

  // Record n (n >= 1) into out (record_length bytes). A record beyond the end
  // of the file, or the missing tail of a short last record, reads as zeros.
  // False when the read itself fails (out is then all zeros).
  bool read(long n, std::uint8_t* out) const;
  // Record n from data; a record beyond the end extends the file. False, with
  // last_error() set, when the write or its flush fails.
  bool write(long n, const std::uint8_t* data);
  // Records in the file, a short last record counted.
  long record_count() const;
  // Cuts the file to its first `records` records, on the disk before it
  // counts as done. False, with last_error() set, when that fails.
  bool truncate(long records);
  int last_error() const { return error_; }
  // The file's version now (one fstat); size -1 when it cannot be told.
  FileVersion version() const;

  // What a scan over the item records found, kept with the open file and
  // trusted only while the file's version stays the same (store/numbering.cpp).
  struct ScanMemo {
    FileVersion version;
    int kind = 0;
    long end_of_data = 0;
    bool trusted = false;  // the version could not hide a later change
  };
  mutable std::optional<ScanMemo> scan_memo;

  void set_write_fault_hook(WriteFaultHook hook) { fault_hook_ = std::move(hook); }

  template <class Record>
  Record read_record(long n) const {
    Record r;
    read(n, r.bytes.data());
    return r;
  }
  template <class Record>
  bool write_record(long n, const Record& r) {
    return write(n, r.bytes.data());
  }

 private:
  // Puts back the bytes a failed write changed, and the file's old length.
  void undo_write(long offset, const std::uint8_t* old, long old_size);

  std::size_t length_;
  int fd_ = -1;
  int error_ = 0;
  unsigned long writes_ = 0;
  std::string path_;
  WriteFaultHook fault_hook_;
};

}  // namespace store
