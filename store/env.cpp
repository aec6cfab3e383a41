#include "store/env.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace store {
namespace {

class PosixFile : public File {
 public:
  PosixFile(std::string path, int fd) : File(std::move(path)), fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) (void)::close(fd_);
  }

  Status read_at(long long offset, std::uint8_t* out, std::size_t length, std::size_t& got) override {
    got = 0;
    for (;;) {
      ssize_t n = ::pread(fd_, out, length, static_cast<off_t>(offset));
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        return {};
      }
      if (errno != EINTR) return failed();
    }
  }

  Status write_at(long long offset, const std::uint8_t* data, std::size_t length, std::size_t& put) override {
    put = 0;
    for (;;) {
      ssize_t n = ::pwrite(fd_, data, length, static_cast<off_t>(offset));
      if (n >= 0) {
        put = static_cast<std::size_t>(n);
        return {};
      }
      if (errno != EINTR) return failed();
    }
  }

  Status sync() override { return ::fdatasync(fd_) == 0 ? Status() : failed(); }
  Status resize(long long size) override {
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? Status() : failed();
  }

  Status stat(FileStat& out) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return failed();
    out.size = static_cast<long long>(st.st_size);
    out.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return {};
  }

  Status lock() override { return set_lock(F_WRLCK); }
  Status unlock() override { return set_lock(F_UNLCK); }

  Status close() override {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? Status() : failed();
  }

 private:
  Status failed() const { return Status::failure(errno, path()); }

  Status set_lock(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // start 0, length 0: the whole file, however long it grows
    while (::fcntl(fd_, F_OFD_SETLKW, &lock) != 0)
      if (errno != EINTR) return failed();
    return {};
  }

  int fd_;
};

class PosixEnv : public Env {
 public:
  Status open(const std::string& path, std::unique_ptr<File>& out) override {
    int fd = -1;
    if (Status s = open_regular_file(path, O_RDWR | O_CREAT, fd); !s.ok()) return s;
    out = std::make_unique<PosixFile>(path, fd);
    return {};
  }
};

}  // namespace

Status open_regular_file(const std::string& path, int flags, int& fd) {
  fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return Status::failure(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    fd = -1;
    return Status::failure(err, path);
  }
  return {};
}

std::shared_ptr<Env> posix_env() {
  static const std::shared_ptr<Env> env = std::make_shared<PosixEnv>();
  return env;
}

}  // namespace store
