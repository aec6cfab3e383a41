#include "store/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace store {

RecordFile::~RecordFile() { close(); }

int RecordFile::open(const std::string& host_path) {
  close();
  int fd = ::open(host_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return errno == 0 ? EIO : errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return err;
  }
  fd_ = fd;
  path_ = host_path;
  error_ = 0;
  scan_memo.reset();
  return 0;
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  scan_memo.reset();
}

FileVersion RecordFile::version() const {
  FileVersion v;
  v.writes = writes_;
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return v;
  v.size = static_cast<long long>(st.st_size);
  v.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return v;
}

bool RecordFile::read(long n, std::uint8_t* out) const {
  std::memset(out, 0, length_);
  if (fd_ < 0 || n < 1) return fd_ >= 0;
  off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(length_);
  std::size_t done = 0;
  while (done < length_) {
    ssize_t got = ::pread(fd_, out + done, length_ - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      std::memset(out, 0, length_);
      return false;
    }
    if (got == 0) break;  // end of file: the rest stays zero
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool RecordFile::write(long n, const std::uint8_t* data) {
  if (fd_ < 0) {
    error_ = EBADF;
    return false;
  }
  if (n < 1) {
    error_ = EINVAL;
    return false;
  }
  off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(length_);
  std::size_t limit = length_;
  ++writes_;  // counted even when it fails: a failed write may have changed the file
  if (fault_hook_) {
    int fault = fault_hook_(path_, length_);
    if (fault > 0) {
      error_ = fault;
      return false;
    }
    if (fault < 0) limit = static_cast<std::size_t>(-fault) < length_ ? static_cast<std::size_t>(-fault) : length_;
  }
  // The record as it stands, so that a write that fails half-way can be
  // undone: a failed save must not leave a torn record behind.
  struct stat st {};
  off_t old_size = ::fstat(fd_, &st) == 0 ? st.st_size : offset;
  std::vector<std::uint8_t> old(length_);
  read(n, old.data());
  auto fail = [&](int error, std::size_t written) {
    if (written > 0) undo_write(offset, old.data(), old_size);
    error_ = error;
    return false;
  };
  std::size_t done = 0;
  while (done < limit) {
    ssize_t put = ::pwrite(fd_, data + done, limit - done, offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      return fail(errno, done);
    }
    done += static_cast<std::size_t>(put);
  }
  if (limit < length_) return fail(ENOSPC, done);
  // A file whose last record was cut short (by a crash or a copy) is made
  // whole: the missing bytes read as zeros anyway, so no reader sees a change,
  // and every file the program writes ends on a record boundary.
  if (::fstat(fd_, &st) == 0 && st.st_size % static_cast<off_t>(length_) != 0) {
    off_t whole = (st.st_size / static_cast<off_t>(length_) + 1) * static_cast<off_t>(length_);
    if (::ftruncate(fd_, whole) != 0) return fail(errno, done);
  }
  if (::fdatasync(fd_) != 0) return fail(errno, done);
  error_ = 0;
  return true;
}

void RecordFile::undo_write(long offset, const std::uint8_t* old, long old_size) {
  if (offset < old_size) {
    std::size_t keep = static_cast<std::size_t>(old_size - offset) < length_
                           ? static_cast<std::size_t>(old_size - offset)
                           : length_;
    std::size_t done = 0;
    while (done < keep) {
      ssize_t put = ::pwrite(fd_, old + done, keep - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
  }
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && st.st_size > old_size) (void)::ftruncate(fd_, static_cast<off_t>(old_size));
  (void)::fdatasync(fd_);
}

bool RecordFile::truncate(long records) {
  if (fd_ < 0 || records < 0) {
    error_ = EBADF;
    return false;
  }
  if (::ftruncate(fd_, static_cast<off_t>(records) * static_cast<off_t>(length_)) != 0 || ::fdatasync(fd_) != 0) {
    error_ = errno;
    return false;
  }
  error_ = 0;
  return true;
}

long RecordFile::record_count() const {
  if (fd_ < 0) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  auto size = static_cast<long>(st.st_size);
  auto len = static_cast<long>(length_);
  return (size + len - 1) / len;
}

}  // namespace store
