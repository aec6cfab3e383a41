#include "store/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/env.h"

namespace store {

Status read_whole_file(const std::string& path, std::string& out) {
  out.clear();
  int fd = -1;
  if (Status s = open_regular_file(path, O_RDONLY, fd); !s.ok()) return s;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      out.clear();
      return Status::failure(err, path);
    }
    if (got == 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return {};
}

Status read_file_blocks(const std::string& path, const std::function<bool(std::string_view)>& block) {
  int fd = -1;
  if (Status s = open_regular_file(path, O_RDONLY, fd); !s.ok()) return s;
  std::string buffer(1 << 16, '\0');
  for (;;) {
    ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return Status::failure(err, path);
    }
    if (got == 0 || !block(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) break;
  }
  ::close(fd);
  return {};
}

namespace {

std::string folder_of(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Status write_whole_file(const std::string& path, std::string_view data) {
  std::string temp = folder_of(path) + "/.kostra-write-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Status::failure(errno, path);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Status::failure(err, path);
  };
  // The new file keeps the permissions of the one it replaces.
  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) return fail(errno);
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t put = ::write(fd, data.data() + done, data.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<std::size_t>(put);
  }
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Status::failure(err, path);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Status::failure(err, path);
  }
  return {};
}

bool path_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace store
