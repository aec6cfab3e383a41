#pragma once
// A file interface for the store that fails chosen operations: every file a
// test gives it reaches the real files through it, and hooks decide, call by
// call, whether the disk "fails" -- reads, writes, syncs, opens, listings,
// renames, removals, stats, locks, anything the store asks of its Env.
#include <cerrno>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "store/env.h"
#include "store/record_file.h"

namespace testing_support {

// Called before each read or write with the file's host path and the number
// of bytes asked for. 0 lets it through; a positive errno fails it; for a
// write, a negative -k writes only k bytes and then fails with ENOSPC.
using FaultHook = std::function<int(const std::string& path, std::size_t bytes)>;

// Every other operation of the env and of its files.
enum class Op {
  open,
  create_temporary,
  list_folder,
  remove,
  rename,
  rename_new,
  stat,
  sync_folder,
  free_space,  // the env's
  sync,
  resize,
  file_stat,
  set_mode,
  lock,
  unlock,
  close,  // an open file's
};
// Called before such an operation with the path it is about (for a rename,
// the name it goes to). 0 lets it through; an errno fails it.
using OpHook = std::function<int(Op op, const std::string& path)>;

class FaultEnv : public store::Env {
 public:
  FaultHook on_read, on_write;
  OpHook on_op;
  int lock_error = 0;      // when set, every lock fails with it (a file system without locks)
  long long clock_ns = 0;  // when set, the clock stands at this time
  std::shared_ptr<store::Env> real = store::posix_env();

  using store::Env::open;
  store::Status open(const std::string& path, store::OpenMode mode, std::unique_ptr<store::File>& out) override;
  store::Status create_temporary(const std::string& folder, std::unique_ptr<store::File>& out) override;
  store::Status list_folder(const std::string& folder, std::vector<std::string>& names) override;
  store::Status remove(const std::string& path) override;
  store::Status rename(const std::string& from, const std::string& to) override;
  store::Status rename_new(const std::string& from, const std::string& to) override;
  store::Status stat(const std::string& path, store::PathStat& out, bool follow_links) override;
  store::Status sync_folder(const std::string& folder) override;
  store::Status free_space(const std::string& folder, std::uint64_t& bytes) override;
  long long now_ns() override;

  // The hook's answer for an operation (0 when there is no hook).
  int fault(Op op, const std::string& path) const { return on_op ? on_op(op, path) : 0; }

 private:
  store::Status wrap(store::Status opened, std::unique_ptr<store::File>& out);
};

// Fails the operations `op` from the `fail_at`-th on (0 the first), once or
// every time, with `error`; counts them all.
struct OpFaults {
  explicit OpFaults(Op which, int first = 0, int errno_value = EIO, bool every = false)
      : op(which), fail_at(first), error(errno_value), every_time(every) {}
  Op op;
  int fail_at;
  int error;
  bool every_time;
  int count = 0;
  std::vector<std::string> failed_paths;
  int operator()(Op seen, const std::string& path) {
    if (seen != op) return 0;
    const int index = count++;
    if (index < fail_at || (!every_time && index > fail_at)) return 0;
    failed_paths.push_back(path);
    return error;
  }
};

inline OpHook op_hook_for(const std::shared_ptr<OpFaults>& faults) {
  return [faults](Op op, const std::string& path) { return (*faults)(op, path); };
}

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
      case Fault::Eio:
        return EIO;
      case Fault::NoSpace:
        return ENOSPC;
      case Fault::ShortWrite:
        return -static_cast<int>(bytes / 2);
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
// The same for any other operation.
void fail_ops(store::DataFiles& files, OpHook hook);
void fail_ops(store::RecordFile& file, OpHook hook);
// The FaultEnv under the files, put there when they have none.
std::shared_ptr<FaultEnv> fault_env_of(store::DataFiles& files);
std::shared_ptr<FaultEnv> fault_env_of(store::RecordFile& file);

}  // namespace testing_support
