#include "store/record_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace store {

bool FileVersion::settled() const {
  constexpr long long step_ns = 2'000'000'000LL;
  if (size < 0 || seen_ns <= 0) return false;
  return seen_ns - modified_ns >= step_ns;
}

RecordFile::~RecordFile() { (void)close(); }

Status RecordFile::not_open() const { return Status::failure(EBADF, path_); }

Status RecordFile::open(const std::string& host_path, OpenMode mode) {
  (void)close();
  std::unique_ptr<File> opened;
  Status s = env_->open(host_path, mode, opened);
  if (!s.ok()) return s;
  file_ = std::move(opened);
  path_ = host_path;
  mode_ = mode;
  lock_depth_ = 0;
  lock_failure_ = {};
  scan_memo.reset();
  return {};
}

Status RecordFile::close() {
  scan_memo.reset();
  lock_depth_ = 0;
  lock_failure_ = {};
  if (!file_) return {};
  Status s = file_->close();
  file_.reset();
  return s;
}

Status RecordFile::use_env(std::shared_ptr<Env> env) {
  env_ = std::move(env);
  if (!file_) return {};
  const std::string path = path_;
  return open(path, mode_ == OpenMode::CreateNew ? OpenMode::ReadWriteExisting : mode_);
}

FileVersion RecordFile::version() const {
  FileVersion v;
  v.writes = writes_;
  FileStat st;
  if (!file_ || !file_->stat(st).ok()) return v;
  v.seen_ns = env_->now_ns();
  v.size = st.size;
  v.modified_ns = st.modified_ns;
  return v;
}

Status RecordFile::still_at_path(bool& same, PathKind& kind) const {
  same = false;
  kind = PathKind::Missing;
  if (!file_) return not_open();
  FileStat open_file;
  if (Status s = file_->stat(open_file); !s.ok()) return s;
  PathStat named;
  if (Status s = env_->stat(path_, named); !s.ok()) return s;
  kind = named.kind;
  same = named.kind == PathKind::Regular && named.device == open_file.device && named.inode == open_file.inode;
  return {};
}

Status RecordFile::read(long n, std::uint8_t* out) const { return read_run(n, 1, out); }

Status RecordFile::read_run(long first, long count, std::uint8_t* out) const {
  const std::size_t bytes = static_cast<std::size_t>(count < 0 ? 0 : count) * length_;
  if (bytes == 0) return {};  // nothing asked: `out` may be no buffer at all
  std::memset(out, 0, bytes);
  // A data file this program never opened (the sales-mix program leaves
  // IDEPT.DTA alone) holds nothing: its records read as zeros.
  if (!file_ || first < 1) return {};
  const long long offset = static_cast<long long>(first - 1) * static_cast<long long>(length_);
  std::size_t done = 0;
  while (done < bytes) {
    std::size_t got = 0;
    Status s = file_->read_at(offset + static_cast<long long>(done), out + done, bytes - done, got);
    if (!s.ok()) {
      std::memset(out, 0, bytes);
      return s;
    }
    if (got == 0) break;  // end of file: the rest stays zero
    done += got;
  }
  return {};
}

Status RecordFile::write(long n, const std::uint8_t* data) { return write_record_bytes(n, data, true); }

Status RecordFile::write_unsynced(long n, const std::uint8_t* data) { return write_record_bytes(n, data, false); }

Status RecordFile::sync() {
  if (!file_) return not_open();
  return file_->sync();
}

Status RecordFile::write_record_bytes(long n, const std::uint8_t* data, bool sync) {
  if (!file_) return not_open();
  if (n < 1) return Status::failure(EINVAL, path_);
  if (!lock_failure_.ok()) return lock_failure_;
  const long long offset = static_cast<long long>(n - 1) * static_cast<long long>(length_);
  const long long length = static_cast<long long>(length_);
  ++writes_;  // counted even when it fails: a failed write may have changed the file
  // The record as it stands, so that a write that fails half-way can be
  // undone: a failed save must not leave a torn record behind.
  FileStat st;
  if (Status s = file_->stat(st); !s.ok()) return s;
  const long long old_size = st.size;
  std::vector<std::uint8_t> old(length_);
  if (Status s = read(n, old.data()); !s.ok()) return s;
  std::size_t done = 0;
  auto fail = [&](Status s) {
    if (done > 0) undo_write(offset, old.data(), old_size);
    return s;
  };
  while (done < length_) {
    std::size_t put = 0;
    Status s = file_->write_at(offset + static_cast<long long>(done), data + done, length_ - done, put);
    done += put;
    if (!s.ok()) return fail(s);
    if (put == 0) return fail(Status::failure(ENOSPC, path_));
  }
  // A file whose last record was cut short (by a crash or a copy) is made
  // whole: the missing bytes read as zeros anyway, so no reader sees a change,
  // and every file the program writes ends on a record boundary.
  if (Status s = file_->stat(st); !s.ok()) return fail(s);
  if (st.size % length != 0) {
    if (Status s = file_->resize((st.size / length + 1) * length); !s.ok()) return fail(s);
  }
  if (sync) {
    if (Status s = file_->sync(); !s.ok()) return fail(s);
  }
  return {};
}

void RecordFile::undo_write(long long offset, const std::uint8_t* old, long long old_size) {
  if (offset < old_size) {
    const std::size_t keep =
        static_cast<std::size_t>(old_size - offset) < length_ ? static_cast<std::size_t>(old_size - offset) : length_;
    std::size_t done = 0;
    while (done < keep) {
      std::size_t put = 0;
      Status s = file_->write_at(offset + static_cast<long long>(done), old + done, keep - done, put);
      if (!s.ok() || put == 0) break;
      done += put;
    }
  }
  FileStat st;
  if (file_->stat(st).ok() && st.size > old_size) (void)file_->resize(old_size);
  (void)file_->sync();
}

Status RecordFile::truncate(long records) {
  if (!file_) return not_open();
  if (records < 0) return Status::failure(EINVAL, path_);
  if (!lock_failure_.ok()) return lock_failure_;
  ++writes_;
  if (Status s = file_->resize(static_cast<long long>(records) * static_cast<long long>(length_)); !s.ok()) return s;
  return file_->sync();
}

Status RecordFile::count_records(long& out) const {
  out = 0;
  if (!file_) return {};
  FileStat st;
  if (Status s = file_->stat(st); !s.ok()) return s;
  const auto len = static_cast<long long>(length_);
  out = static_cast<long>((st.size + len - 1) / len);
  return {};
}

long RecordFile::record_count() const {
  long n = 0;
  throw_if_failed(count_records(n));
  return n;
}

Status RecordFile::lock(LockKind kind) {
  if (!file_) return not_open();
  if (lock_depth_++ > 0) return lock_failure_;
  // A file opened for reading only is only read: a shared lock is the one
  // it can take.
  if (mode_ == OpenMode::ReadOnly) kind = LockKind::Shared;
  Status s = file_->lock(kind);
  if (!s.ok() && s.code() != StatusCode::no_locks) lock_failure_ = s;
  return s;
}

Status RecordFile::unlock() {
  if (!file_ || lock_depth_ == 0) return {};
  if (--lock_depth_ > 0) return {};
  if (!lock_failure_.ok()) {
    lock_failure_ = {};
    return {};
  }
  return file_->unlock();
}

Status RecordFile::try_locking() {
  if (!file_) return not_open();
  if (lock_depth_ > 0) return {};
  if (Status s = file_->lock(LockKind::Shared); !s.ok()) return s;
  return file_->unlock();
}

}  // namespace store
