#include "store/whole_file.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace store {

Status read_whole_file(const std::string& path, std::string& out, Env& env) {
  out.clear();
  std::unique_ptr<File> file;
  if (Status s = env.open(path, OpenMode::ReadOnly, file); !s.ok()) return s;
  std::vector<std::uint8_t> buffer(65536);
  long long at = 0;
  for (;;) {
    std::size_t got = 0;
    if (Status s = file->read_at(at, buffer.data(), buffer.size(), got); !s.ok()) {
      out.clear();
      return s;
    }
    if (got == 0) break;
    out.append(reinterpret_cast<const char*>(buffer.data()), got);
    at += static_cast<long long>(got);
  }
  (void)file->close();  // nothing was written: a failed close loses nothing
  return {};
}

Status read_whole_stream(int fd, const std::string& name, std::string& out) {
  out.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      out.clear();
      return Status::failure(err, name);
    }
    if (got == 0) return {};
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

Status read_standard_input(const std::string& name, std::string& out) {
  return read_whole_stream(STDIN_FILENO, name, out);
}

Status write_temporary_file(const std::string& folder, std::string_view data, long mode, Env& env,
                            std::string& temp_path) {
  temp_path.clear();
  std::unique_ptr<File> temp;
  if (Status s = env.create_temporary(folder, temp); !s.ok()) return s;
  auto fail = [&](const Status& s) {
    (void)temp->close();
    (void)env.remove(temp->path());
    return s;
  };
  if (mode >= 0) {
    if (Status s = temp->set_mode(static_cast<unsigned>(mode)); !s.ok()) return fail(s);
  }
  std::size_t done = 0;
  while (done < data.size()) {
    std::size_t put = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data()) + done;
    if (Status s = temp->write_at(static_cast<long long>(done), bytes, data.size() - done, put); !s.ok())
      return fail(s);
    if (put == 0) return fail(Status::failure(ENOSPC, temp->path()));
    done += put;
  }
  if (Status s = temp->sync(); !s.ok()) return fail(s);
  if (Status s = temp->close(); !s.ok()) {
    (void)env.remove(temp->path());
    return s;
  }
  temp_path = temp->path();
  return {};
}

Status write_whole_file(const std::string& path, std::string_view data, Env& env) {
  const std::string folder = folder_of(path);
  // The new file keeps the permissions of the one it replaces.
  PathStat old;
  if (Status s = env.stat(path, old); !s.ok()) return Status::failure(s.error(), path);
  std::string temp;
  if (Status s = write_temporary_file(folder, data, old.kind == PathKind::Regular ? old.mode : 0644, env, temp);
      !s.ok())
    return Status::failure(s.error(), path);
  if (Status s = env.rename(temp, path); !s.ok()) {
    (void)env.remove(temp);
    return Status::failure(s.error(), path);
  }
  // The rename is on the disk only once the folder is: until then a power
  // cut may bring back the old file, never a part of the new one.
  if (Status s = env.sync_folder(folder); !s.ok()) return Status::failure(s.error(), path);
  return {};
}

bool path_exists(const std::string& path, Env& env) {
  PathStat st;
  return env.stat(path, st).ok() && st.kind != PathKind::Missing;
}

bool is_folder(const std::string& path, Env& env) {
  PathStat st;
  return env.stat(path, st).ok() && st.kind == PathKind::Folder;
}

}  // namespace store
