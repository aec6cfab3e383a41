/*
 * POSIX implementation of Env and File. PosixEnv opens only regular files, through open_regular,
 * and wraps each descriptor in a PosixFile that owns it until close() or destruction. Reads and
 * writes use pread and pwrite at explicit offsets, so no shared file position exists, and each
 * call retries when a signal interrupts it. Locks are open-file-description locks over the whole
 * file. posix_env hands out one shared instance that keeps no state.
 */
#include "store/env.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cerrno>
#include <ctime>

namespace store {
namespace {

// 2 s and 5 ns give 2000000005.
long long nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

class PosixFile : public File {
 public:
  PosixFile(std::string path, int fd) : File(std::move(path)), fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) (void)::close(fd_);
  }

  // Only one pread is made: a short count is returned in got and not retried here, so the caller
  // loops for the rest.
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

  // A short write is still a success with put below length; the caller writes the remainder.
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
    out.modified_ns = nanoseconds(st.st_mtim);
    out.device = static_cast<unsigned long long>(st.st_dev);
    out.inode = static_cast<unsigned long long>(st.st_ino);
    return {};
  }

  Status set_mode(unsigned mode) override {
    // The mask keeps the permission, setuid, setgid and sticky bits and drops any file-type bits.
    return ::fchmod(fd_, static_cast<mode_t>(mode & 07777)) == 0 ? Status() : failed();
  }

  Status lock(LockKind kind) override { return set_lock(kind == LockKind::Shared ? F_RDLCK : F_WRLCK); }
  Status unlock() override { return set_lock(F_UNLCK); }

  // fd_ is cleared before close, so the destructor does not close the same number again, even when
  // close reports an error.
  Status close() override {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? Status() : failed();
  }

 private:
  // Reads errno as it is now, so it must be called straight after the failing call.
  Status failed() const { return Status::failure(errno, path()); }

  Status set_lock(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // start 0, length 0: the whole file, however long it grows
    // F_OFD_SETLKW waits until the lock is granted. Because the lock belongs to the open file, two
    // Files on one path in the same process also exclude each other.
    while (::fcntl(fd_, F_OFD_SETLKW, &lock) != 0)
      if (errno != EINTR) return failed();
    return {};
  }

  int fd_;
};

// Opens path with the open(2) flags, never waiting on a FIFO and refusing
// anything but a regular file (a folder EISDIR, anything else EINVAL).
Status open_regular(const std::string& path, int flags, int& fd) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer. Mode 0644, reduced by the
  // umask, applies only to a file the call creates.
  fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return Status::failure(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // When fstat fails, st stays zeroed, so the result is EINVAL, not EISDIR.
    const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    fd = -1;
    return Status::failure(err, path);
  }
  // Reads and writes of a regular file never wait anyway; the flag only
  // kept the open itself from waiting.
  (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {};
}

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::ReadWrite:
      return O_RDWR | O_CREAT;
    case OpenMode::ReadWriteExisting:
      return O_RDWR;
    case OpenMode::ReadOnly:
      return O_RDONLY;
    case OpenMode::CreateNew:
      // O_EXCL makes an existing name fail with EEXIST, which create_temporary relies on to try
      // another name.
      return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
  }
  // A value outside the enum opens read-only, so nothing is created.
  return O_RDONLY;
}

class PosixEnv : public Env {
 public:
  Status open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) override {
    int fd = -1;
    if (Status s = open_regular(path, open_flags(mode), fd); !s.ok()) return s;
    out = std::make_unique<PosixFile>(path, fd);
    return {};
  }

  Status create_temporary(const std::string& folder, std::unique_ptr<File>& out) override {
    // The names start with a dot and are no DOS names, so no listing of
    // the data files ever shows one left behind by a kill.
    static std::atomic<unsigned> serial{0};
    // Each name joins the process id, a counter shared by all calls and the monotonic nanoseconds,
    // so clashes are rare. Only EEXIST leads to another try; after 100 clashes the failure names
    // the folder.
    for (int attempt = 0; attempt < 100; ++attempt) {
      timespec t{};
      clock_gettime(CLOCK_MONOTONIC, &t);
      const std::string path = (folder.empty() ? std::string(".") : folder) + "/.kostra-" + std::to_string(::getpid()) +
                               "-" + std::to_string(serial++) + "-" + std::to_string(t.tv_nsec);
      Status s = open(path, OpenMode::CreateNew, out);
      if (s.ok() || s.error() != EEXIST) return s;
    }
    return Status::failure(EEXIST, folder);
  }

  Status list_folder(const std::string& folder, std::vector<std::string>& names) override {
    names.clear();
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return Status::failure(errno, folder);
    // readdir returns null both at the end and on an error, and only a cleared errno tells the two
    // apart.
    errno = 0;
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
      errno = 0;
    }
    const int err = errno;
    ::closedir(dir);
    if (err != 0) {
      // Cleared so a failed listing never hands back part of a folder.
      names.clear();
      return Status::failure(err, folder);
    }
    return {};
  }

  Status remove(const std::string& path) override {
    return ::unlink(path.c_str()) == 0 ? Status() : Status::failure(errno, path);
  }

  Status rename(const std::string& from, const std::string& to) override {
    // A failure names the destination, not the source.
    return ::rename(from.c_str(), to.c_str()) == 0 ? Status() : Status::failure(errno, to);
  }

  Status rename_new(const std::string& from, const std::string& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    // EINVAL or ENOSYS means the kernel or file system lacks RENAME_NOREPLACE. link then fails
    // with EEXIST where the name is taken, keeping the no-replace rule.
    if (errno != EINVAL && errno != ENOSYS) return Status::failure(errno, to);
    // A file system that cannot rename so still links a name only where
    // none is.
    if (::link(from.c_str(), to.c_str()) != 0) return Status::failure(errno, to);
    (void)::unlink(from.c_str());
    return {};
  }

  Status stat(const std::string& path, PathStat& out, bool follow_links) override {
    out = PathStat{};
    struct stat st {};
    if ((follow_links ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
      // ENOTDIR covers a path through a regular file, such as "INV.DTA/x". Both cases return
      // success with out still reset to Missing.
      if (errno == ENOENT || errno == ENOTDIR) return {};
      return Status::failure(errno, path);
    }
    out.kind = S_ISREG(st.st_mode)   ? PathKind::Regular
               : S_ISDIR(st.st_mode) ? PathKind::Folder
               : S_ISLNK(st.st_mode) ? PathKind::Symlink
                                     : PathKind::Other;
    out.size = static_cast<long long>(st.st_size);
    out.modified_ns = nanoseconds(st.st_mtim);
    out.mode = static_cast<unsigned>(st.st_mode & 07777);
    out.device = static_cast<unsigned long long>(st.st_dev);
    out.inode = static_cast<unsigned long long>(st.st_ino);
    return {};
  }

  Status sync_folder(const std::string& folder) override {
    const std::string name = folder.empty() ? std::string(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Status::failure(errno, name);
    const bool synced = ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their renames are as safe as
    // they can be made.
    if (!synced && err != EINVAL && err != EROFS) return Status::failure(err, name);
    return {};
  }

  Status free_space(const std::string& folder, std::uint64_t& bytes) override {
    bytes = 0;
    struct statvfs fs {};
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &fs) != 0) return Status::failure(errno, folder);
    // Blocks free to unprivileged users times the fragment size: 1000 blocks of 4096 bytes give
    // 4096000 bytes.
    bytes = static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
    return {};
  }

  long long now_ns() override {
    timespec now{};
    // A failing clock reads as 0.
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
    return nanoseconds(now);
  }
};

}  // namespace

std::shared_ptr<Env> posix_env() {
  // The local static is built once, even under concurrent first calls, and every caller gets a
  // copy of the same pointer.
  static const std::shared_ptr<Env> env = std::make_shared<PosixEnv>();
  return env;
}

// The reference stays valid to the end of the program, since the static still holds the instance.
Env& default_env() { return *posix_env(); }

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  // "a/b/c" gives "a/b", "/x" gives "/", "x" gives ".", and "a/" gives "a".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace store
