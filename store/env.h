#pragma once
// The store's only way to the operating system's files. The record files
// reach the disk through a File opened by an Env: the POSIX one here, or in
// tests one that fails chosen reads and writes, so that every failure path
// of the store can be tried without a failing disk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "store/status.h"

namespace store {

struct FileStat {
  long long size = 0;
  long long modified_ns = 0;
};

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
  // An advisory lock on the whole file, held by this open file (not by the
  // process or thread), waited for when another run holds it.
  virtual Status lock() = 0;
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
  // Opens a regular file for reading and writing, creating it when absent.
  virtual Status open(const std::string& path, std::unique_ptr<File>& out) = 0;
};

// Opens a regular file with the open(2) flags; a folder or a device in its
// place fails (EISDIR, EINVAL). `fd` is the open file on success.
Status open_regular_file(const std::string& path, int flags, int& fd);

// The operating system's files. It holds nothing, so every record file may
// share the one instance.
std::shared_ptr<Env> posix_env();

}  // namespace store
