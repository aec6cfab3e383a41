#include "tests/support/fault_env.h"

#include <utility>

namespace testing_support {
namespace {

class FaultFile : public store::File {
 public:
  FaultFile(std::unique_ptr<store::File> real, FaultHook on_read, FaultHook on_write, int lock_error)
      : File(real->path()),
        real_(std::move(real)),
        on_read_(std::move(on_read)),
        on_write_(std::move(on_write)),
        lock_error_(lock_error) {}

  store::Status read_at(long long offset, std::uint8_t* out, std::size_t length, std::size_t& got) override {
    got = 0;
    if (on_read_) {
      if (int fault = on_read_(path(), length); fault != 0) return store::Status::failure(fault > 0 ? fault : EIO, path());
    }
    return real_->read_at(offset, out, length, got);
  }

  store::Status write_at(long long offset, const std::uint8_t* data, std::size_t length, std::size_t& put) override {
    put = 0;
    if (on_write_) {
      int fault = on_write_(path(), length);
      if (fault > 0) return store::Status::failure(fault, path());
      if (fault < 0) {
        const std::size_t part = static_cast<std::size_t>(-fault) < length ? static_cast<std::size_t>(-fault) : length;
        if (store::Status s = real_->write_at(offset, data, part, put); !s.ok()) return s;
        return store::Status::failure(ENOSPC, path());
      }
    }
    return real_->write_at(offset, data, length, put);
  }

  store::Status sync() override { return real_->sync(); }
  store::Status resize(long long size) override { return real_->resize(size); }
  store::Status stat(store::FileStat& out) override { return real_->stat(out); }
  store::Status lock() override {
    return lock_error_ != 0 ? store::Status::failure(lock_error_, path()) : real_->lock();
  }
  store::Status unlock() override { return real_->unlock(); }
  store::Status close() override { return real_->close(); }

 private:
  std::unique_ptr<store::File> real_;
  FaultHook on_read_, on_write_;
  int lock_error_;
};

std::shared_ptr<FaultEnv> env_with(const std::shared_ptr<store::Env>& current) {
  if (auto faults = std::dynamic_pointer_cast<FaultEnv>(current)) return faults;
  return std::make_shared<FaultEnv>();
}

}  // namespace

store::Status FaultEnv::open(const std::string& path, std::unique_ptr<store::File>& out) {
  std::unique_ptr<store::File> real;
  if (store::Status s = store::posix_env()->open(path, real); !s.ok()) return s;
  out = std::make_unique<FaultFile>(std::move(real), on_read, on_write, lock_error);
  return {};
}

namespace {

// Puts a FaultEnv under the files (keeping the one they have, if any) and
// sets one of its hooks.
template <class Files>
void set_hook(Files& files, FaultHook FaultEnv::*which, FaultHook hook) {
  auto env = env_with(files.env());
  (*env).*which = std::move(hook);
  (void)files.use_env(env);
}

}  // namespace

void fail_writes(store::DataFiles& files, FaultHook hook) { set_hook(files, &FaultEnv::on_write, std::move(hook)); }
void fail_writes(store::RecordFile& file, FaultHook hook) { set_hook(file, &FaultEnv::on_write, std::move(hook)); }
void fail_reads(store::DataFiles& files, FaultHook hook) { set_hook(files, &FaultEnv::on_read, std::move(hook)); }
void fail_reads(store::RecordFile& file, FaultHook hook) { set_hook(file, &FaultEnv::on_read, std::move(hook)); }

}  // namespace testing_support
