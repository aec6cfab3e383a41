#pragma once
// The store's only way to the operating system's files. Record files, whole
// files, folder listings, deletions, renames, stats, the sync of a folder and
// the clock the file versions are judged by all go through an Env: the POSIX
// one here, or in tests one that fails any chosen operation, so that every
// failure path of the store can be tried without a failing disk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace store {

struct FileStat {
  long long size = 0;
  long long modified_ns = 0;
  // Which file it is: two names with the same device and inode are one file.
  unsigned long long device = 0, inode = 0;
};

// What a name in a folder is.
enum class PathKind { Missing, Regular, Folder, Symlink, Other };

struct PathStat {
  PathKind kind = PathKind::Missing;
  long long size = 0;
  long long modified_ns = 0;
  unsigned mode = 0;  // the permission bits
  // Which file it is: two names with the same device and inode are one file.
  unsigned long long device = 0, inode = 0;
};

// How a file is opened. Every open refuses what is not a regular file (a
// folder, a device, a FIFO) and never waits for a FIFO's other end.
enum class OpenMode {
  ReadWrite,          // reading and writing, created empty when absent
  ReadWriteExisting,  // reading and writing, failing (not found) when absent
  ReadOnly,           // reading only; nothing is created
  CreateNew,          // a new file; a name that exists already fails (EEXIST)
};

enum class LockKind { Exclusive, Shared };

class File {
 public:
  virtual ~File() = default;
  const std::string& path() const { return path_; }

  // One read of up to `length` bytes at `offset`; `got` is 0 at the end of
  // the file.
  virtual Status read_at(long long offset, std::uint8_t* out, std::size_t length, std::size_t& got) = 0;
  // One write of up to `length` bytes at `offset`; `put` tells how many bytes
  // reached the file, also when the write failed part-way.
  virtual Status write_at(long long offset, const std::uint8_t* data, std::size_t length, std::size_t& put) = 0;
  // Everything written so far is on the disk.
  virtual Status sync() = 0;
  virtual Status resize(long long size) = 0;
  virtual Status stat(FileStat& out) = 0;
  // The permission bits (a file written in place of another keeps the
  // other's).
  virtual Status set_mode(unsigned mode) = 0;
  // An advisory lock on the whole file, held by this open file (not by the
  // process or thread), waited for when another run holds it: exclusive for
  // a write, shared for a read that must see the file in one piece.
  virtual Status lock(LockKind kind) = 0;
  Status lock() { return lock(LockKind::Exclusive); }
  virtual Status unlock() = 0;
  virtual Status close() = 0;

 protected:
  explicit File(std::string path) : path_(std::move(path)) {}

 private:
  std::string path_;
};

class Env {
 public:
  virtual ~Env() = default;
  // Opens a regular file as `mode` says.
  virtual Status open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) = 0;
  Status open(const std::string& path, std::unique_ptr<File>& out) { return open(path, OpenMode::ReadWrite, out); }
  // A new empty file with a name of its own in `folder`, for a whole file
  // written beside the one it will replace.
  virtual Status create_temporary(const std::string& folder, std::unique_ptr<File>& out) = 0;
  // The names in a folder ("." and ".." left out), in the order the
  // directory search returns them.
  virtual Status list_folder(const std::string& folder, std::vector<std::string>& names) = 0;
  virtual Status remove(const std::string& path) = 0;
  // Renames `from` to `to`, replacing `to` at once when it exists.
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // Renames `from` to `to` only when nothing is named `to` yet (EEXIST
  // otherwise), in one step: two runs making the same new file never both
  // succeed.
  virtual Status rename_new(const std::string& from, const std::string& to) = 0;
  // What the name is. A name that does not exist is a success with kind
  // Missing; `follow_links` false looks at a symbolic link itself.
  virtual Status stat(const std::string& path, PathStat& out, bool follow_links = true) = 0;
  // The names in the folder (created, removed, renamed) are on the disk.
  virtual Status sync_folder(const std::string& folder) = 0;
  // Free bytes of the drive that holds the folder.
  virtual Status free_space(const std::string& folder, std::uint64_t& bytes) = 0;
  // The wall clock, in nanoseconds since 1970, as file times are kept.
  virtual long long now_ns() = 0;
};

// The operating system's files. It holds nothing, so every record file may
// share the one instance.
std::shared_ptr<Env> posix_env();
// The same, for the functions that take an Env& and default to the system.
Env& default_env();

// The folder part of a host path ("." for a bare name).
std::string folder_of(const std::string& path);

}  // namespace store
