/*
 * Puts a layer between the store and its real Env that lets a test fail chosen calls. Each Env
 * operation first asks fault() with the operation and a path and returns that errno without going
 * on, or forwards to `real`. Each file it opens comes back wrapped in a FaultFile, which asks
 * on_read and on_write before each read or write and fault() before every other call. A FaultFile
 * keeps a reference to its env and reads the hooks at each call, so hooks set after a file was
 * opened still apply, and the env must outlive its files. put_under places a FaultEnv under a
 * DataFiles or RecordFile, reusing one that is already there, and the fail_* helpers set its
 * hooks.
 */
#include "tests/support/fault_env.h"

#include <utility>

namespace testing_support {
namespace {

store::Status failure(int error, const std::string& path) { return store::Status::failure(error, path); }

// Forwards to the file it owns unless the env's hooks answer with a fault; a faulted call never
// reaches the real file.
class FaultFile : public store::File {
 public:
  FaultFile(std::unique_ptr<store::File> real, const FaultEnv& env)
      : File(real->path()), real_(std::move(real)), env_(env) {}

  store::Status read_at(long long offset, std::uint8_t* out, std::size_t length, std::size_t& got) override {
    // Zeroed first so that a read failed by the hook reports no bytes read.
    got = 0;
    if (env_.on_read) {
      // A negative answer means a short write, which a read has no use for, so here it fails with
      // EIO just as a positive errno would; for example, -4 gives EIO.
      if (int fault = env_.on_read(path(), length); fault != 0) return failure(fault > 0 ? fault : EIO, path());
    }
    return real_->read_at(offset, out, length, got);
  }

  store::Status write_at(long long offset, const std::uint8_t* data, std::size_t length, std::size_t& put) override {
    put = 0;
    if (env_.on_write) {
      int fault = env_.on_write(path(), length);
      if (fault > 0) return failure(fault, path());
      if (fault < 0) {
        // Writes at most k bytes: a hook answer of -50 for a 100-byte write writes 50 bytes, and
        // -200 writes all 100. ENOSPC follows either way.
        const std::size_t part = static_cast<std::size_t>(-fault) < length ? static_cast<std::size_t>(-fault) : length;
        // A failure of the partial write itself is returned as it is, in place of the ENOSPC.
        if (store::Status s = real_->write_at(offset, data, part, put); !s.ok()) return s;
        return failure(ENOSPC, path());
      }
    }
    return real_->write_at(offset, data, length, put);
  }

  store::Status sync() override {
    return unless(Op::sync, [&] { return real_->sync(); });
  }
  store::Status resize(long long size) override {
    return unless(Op::resize, [&] { return real_->resize(size); });
  }
  store::Status stat(store::FileStat& out) override {
    return unless(Op::file_stat, [&] { return real_->stat(out); });
  }
  store::Status set_mode(unsigned mode) override {
    return unless(Op::set_mode, [&] { return real_->set_mode(mode); });
  }
  store::Status lock(store::LockKind kind) override {
    // Checked before the operation hook, so while lock_error is set the hook never sees a lock
    // call and an OpFaults counting locks does not count it.
    if (env_.lock_error != 0) return failure(env_.lock_error, path());
    return unless(Op::lock, [&] { return real_->lock(kind); });
  }
  store::Status unlock() override {
    return unless(Op::unlock, [&] { return real_->unlock(); });
  }
  store::Status close() override {
    return unless(Op::close, [&] { return real_->close(); });
  }

 private:
  template <class Call>
  store::Status unless(Op op, Call call) {
    if (int fault = env_.fault(op, path()); fault != 0) return failure(fault, path());
    return call();
  }

  std::unique_ptr<store::File> real_;
  const FaultEnv& env_;
};

}  // namespace

// Only a successful open is wrapped: the FaultFile takes over the real file from `out`. A failed
// open is returned unchanged and `out` is left as the real env set it.
store::Status FaultEnv::wrap(store::Status opened, std::unique_ptr<store::File>& out) {
  if (!opened.ok()) return opened;
  out = std::make_unique<FaultFile>(std::move(out), *this);
  return {};
}

store::Status FaultEnv::open(const std::string& path, store::OpenMode mode, std::unique_ptr<store::File>& out) {
  // Asked before the real open, so an injected failure never creates or touches the file.
  if (int f = fault(Op::open, path); f != 0) return failure(f, path);
  return wrap(real->open(path, mode, out), out);
}

store::Status FaultEnv::create_temporary(const std::string& folder, std::unique_ptr<store::File>& out) {
  if (int f = fault(Op::create_temporary, folder); f != 0) return failure(f, folder);
  return wrap(real->create_temporary(folder, out), out);
}

store::Status FaultEnv::list_folder(const std::string& folder, std::vector<std::string>& names) {
  // Cleared first so that a listing failed by the hook hands back no names.
  names.clear();
  if (int f = fault(Op::list_folder, folder); f != 0) return failure(f, folder);
  return real->list_folder(folder, names);
}

store::Status FaultEnv::remove(const std::string& path) {
  if (int f = fault(Op::remove, path); f != 0) return failure(f, path);
  return real->remove(path);
}

store::Status FaultEnv::rename(const std::string& from, const std::string& to) {
  // Judged by the destination only, so a hook matching on `from` never fires for a rename.
  if (int f = fault(Op::rename, to); f != 0) return failure(f, to);
  return real->rename(from, to);
}

store::Status FaultEnv::rename_new(const std::string& from, const std::string& to) {
  if (int f = fault(Op::rename_new, to); f != 0) return failure(f, to);
  return real->rename_new(from, to);
}

store::Status FaultEnv::stat(const std::string& path, store::PathStat& out, bool follow_links) {
  // Reset first so that a failed stat leaves no stale fields behind.
  out = store::PathStat{};
  if (int f = fault(Op::stat, path); f != 0) return failure(f, path);
  return real->stat(path, out, follow_links);
}

store::Status FaultEnv::sync_folder(const std::string& folder) {
  if (int f = fault(Op::sync_folder, folder); f != 0) return failure(f, folder);
  return real->sync_folder(folder);
}

store::Status FaultEnv::free_space(const std::string& folder, std::uint64_t& bytes) {
  // Zeroed first so that a failed query reports no free space.
  bytes = 0;
  if (int f = fault(Op::free_space, folder); f != 0) return failure(f, folder);
  return real->free_space(folder, bytes);
}

// Zero means no frozen clock, so the clock cannot be frozen at exactly 0.
long long FaultEnv::now_ns() { return clock_ns != 0 ? clock_ns : real->now_ns(); }

namespace {

// An env that is already a FaultEnv is returned as it is, so repeated calls keep one layer and its
// hooks. Otherwise a new one is made over the current env, and it keeps the posix default when
// there is none.
std::shared_ptr<FaultEnv> env_with(const std::shared_ptr<store::Env>& current) {
  if (auto faults = std::dynamic_pointer_cast<FaultEnv>(current)) return faults;
  // The faults come on top of the env the files had (a scripted run's, whose
  // syncs return at once, or the system's).
  auto faults = std::make_shared<FaultEnv>();
  if (current) faults->real = current;
  return faults;
}

// Puts a FaultEnv under the files (keeping the one they have, if any).
template <class Files>
std::shared_ptr<FaultEnv> put_under(Files& files) {
  auto env = env_with(files.env());
  // The files are switched only when a new layer was made; the status of use_env is dropped.
  if (env != files.env()) (void)files.use_env(env);
  return env;
}

}  // namespace

std::shared_ptr<FaultEnv> fault_env_of(store::DataFiles& files) { return put_under(files); }
std::shared_ptr<FaultEnv> fault_env_of(store::RecordFile& file) { return put_under(file); }

// Each helper replaces only the hook of its own kind and keeps the others the env already holds.
void fail_writes(store::DataFiles& files, FaultHook hook) { put_under(files)->on_write = std::move(hook); }
void fail_writes(store::RecordFile& file, FaultHook hook) { put_under(file)->on_write = std::move(hook); }
void fail_reads(store::DataFiles& files, FaultHook hook) { put_under(files)->on_read = std::move(hook); }
void fail_reads(store::RecordFile& file, FaultHook hook) { put_under(file)->on_read = std::move(hook); }
void fail_ops(store::DataFiles& files, OpHook hook) { put_under(files)->on_op = std::move(hook); }
void fail_ops(store::RecordFile& file, OpHook hook) { put_under(file)->on_op = std::move(hook); }

}  // namespace testing_support
