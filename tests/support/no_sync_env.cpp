/*
 * Wraps the POSIX store environment so that nothing is ever synced to disk. Each file the wrapper
 * opens or creates comes back as a NoSyncFile, whose sync() does no work. Folder syncs do no work
 * either. Every other call passes straight through to the real POSIX environment or file.
 */
#include "tests/support/no_sync_env.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {
namespace {

// Owns the real file and forwards every call to it except sync(). The base File is built from
// real->path(), so the pointer passed in must not be null.
class NoSyncFile : public store::File {
 public:
  explicit NoSyncFile(std::unique_ptr<store::File> real) : File(real->path()), real_(std::move(real)) {}

  store::Status read_at(long long offset, std::uint8_t* out, std::size_t length, std::size_t& got) override {
    return real_->read_at(offset, out, length, got);
  }
  store::Status write_at(long long offset, const std::uint8_t* data, std::size_t length, std::size_t& put) override {
    return real_->write_at(offset, data, length, put);
  }
  // Returns a default-constructed Status without calling the real file, so the real file is never
  // asked to flush.
  store::Status sync() override { return {}; }
  store::Status resize(long long size) override { return real_->resize(size); }
  store::Status stat(store::FileStat& out) override { return real_->stat(out); }
  store::Status set_mode(unsigned mode) override { return real_->set_mode(mode); }
  store::Status lock(store::LockKind kind) override { return real_->lock(kind); }
  store::Status unlock() override { return real_->unlock(); }
  store::Status close() override { return real_->close(); }

 private:
  std::unique_ptr<store::File> real_;
};

class NoSyncEnv : public store::Env {
 public:
  using store::Env::open;
  store::Status open(const std::string& path, store::OpenMode mode, std::unique_ptr<store::File>& out) override {
    return wrapped(real_->open(path, mode, out), out);
  }
  store::Status create_temporary(const std::string& folder, std::unique_ptr<store::File>& out) override {
    return wrapped(real_->create_temporary(folder, out), out);
  }
  store::Status list_folder(const std::string& folder, std::vector<std::string>& names) override {
    return real_->list_folder(folder, names);
  }
  store::Status remove(const std::string& path) override { return real_->remove(path); }
  store::Status rename(const std::string& from, const std::string& to) override { return real_->rename(from, to); }
  store::Status rename_new(const std::string& from, const std::string& to) override {
    return real_->rename_new(from, to);
  }
  store::Status stat(const std::string& path, store::PathStat& out, bool follow_links) override {
    return real_->stat(path, out, follow_links);
  }
  // Like NoSyncFile::sync(), this returns a default Status without reaching the real environment.
  store::Status sync_folder(const std::string&) override { return {}; }
  store::Status free_space(const std::string& folder, std::uint64_t& bytes) override {
    return real_->free_space(folder, bytes);
  }
  long long now_ns() override { return real_->now_ns(); }

 private:
  // Wraps the file only when the real call succeeded and produced a file. On failure, both the
  // status and `out` are returned untouched.
  static store::Status wrapped(store::Status opened, std::unique_ptr<store::File>& out) {
    if (opened.ok() && out) out = std::make_unique<NoSyncFile>(std::move(out));
    return opened;
  }

  std::shared_ptr<store::Env> real_ = store::posix_env();
};

}  // namespace

std::shared_ptr<store::Env> no_sync_env() { return std::make_shared<NoSyncEnv>(); }

}  // namespace testing_support
