#pragma once
// A file interface for the store that fails chosen reads and writes: every
// record file a test gives it reaches the real files through it, and a hook
// decides, read by read and write by write, whether the disk "fails".
#include <cerrno>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "store/data_files.h"
#include "store/env.h"
#include "store/record_file.h"

namespace testing_support {

// Called before each read or write with the file's host path and the number
// of bytes asked for. 0 lets it through; a positive errno fails it; for a
// write, a negative -k writes only k bytes and then fails with ENOSPC.
using FaultHook = std::function<int(const std::string& path, std::size_t bytes)>;

class FaultEnv : public store::Env {
 public:
  FaultHook on_read, on_write;
  int lock_error = 0;  // when set, every lock fails with it (a file system without locks)
  store::Status open(const std::string& path, std::unique_ptr<store::File>& out) override;
};

// Hooks that fail nothing but count, and fail the one with a chosen index.
enum class Fault { Eio, NoSpace, ShortWrite };

struct FaultCounter {
  int fail_at = -1;  // which operation fails, from 0; -1 none
  Fault fault = Fault::Eio;
  int count = 0;
  bool failed = false;
  std::function<void()> on_failure;  // runs when the fault is injected
  int operator()(const std::string&, std::size_t bytes) {
    int index = count++;
    if (index != fail_at) return 0;
    failed = true;
    if (on_failure) on_failure();
    switch (fault) {
      case Fault::Eio: return EIO;
      case Fault::NoSpace: return ENOSPC;
      case Fault::ShortWrite: return -static_cast<int>(bytes / 2);
    }
    return 0;
  }
};

inline FaultHook hook_for(const std::shared_ptr<FaultCounter>& counter) {
  return [counter](const std::string& path, std::size_t bytes) { return (*counter)(path, bytes); };
}

// The data files (or one record file) from now on fail their writes as
// `hook` says.
void fail_writes(store::DataFiles& files, FaultHook hook);
void fail_writes(store::RecordFile& file, FaultHook hook);
// The same for reads.
void fail_reads(store::DataFiles& files, FaultHook hook);
void fail_reads(store::RecordFile& file, FaultHook hook);

}  // namespace testing_support
