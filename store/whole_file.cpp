/*
 * Reads and writes whole host files through an Env, and reads raw streams such as standard input.
 * Reads go in 64 KiB blocks at increasing offsets until a read returns zero bytes. The blocks are
 * either collected into a string that is cleared on failure, or handed to a callback that may stop
 * early. Writes go through write_temporary_file, which leaves nothing behind on failure.
 * write_whole_file then renames the temporary over the target and syncs the folder.
 */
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
      // Cleared so a failed read never hands back part of a file as if it were whole.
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

namespace {

// A stream (a pipe, a terminal) read to its end a block at a time.
Status read_stream_blocks(int fd, const std::string& name, const std::function<bool(std::string_view)>& block) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      // A read cut short by a signal is retried, not reported.
      if (errno == EINTR) continue;
      return Status::failure(errno, name);
    }
    if (got == 0 || !block(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return {};
  }
}

}  // namespace

Status read_whole_stream(int fd, const std::string& name, std::string& out) {
  out.clear();
  Status read = read_stream_blocks(fd, name, [&](std::string_view block) {
    out.append(block);
    return true;
  });
  if (!read.ok()) out.clear();
  return read;
}

Status read_standard_input(const std::string& name, std::string& out) {
  return read_whole_stream(STDIN_FILENO, name, out);
}

Status read_standard_input_blocks(const std::string& name, const std::function<bool(std::string_view)>& block) {
  return read_stream_blocks(STDIN_FILENO, name, block);
}

Status read_file_blocks(const std::string& path, const std::function<bool(std::string_view)>& block, Env& env) {
  std::unique_ptr<File> file;
  if (Status s = env.open(path, OpenMode::ReadOnly, file); !s.ok()) return s;
  std::vector<std::uint8_t> buffer(1 << 16);
  long long at = 0;
  for (;;) {
    std::size_t got = 0;
    if (Status s = file->read_at(at, buffer.data(), buffer.size(), got); !s.ok()) {
      (void)file->close();
      return s;
    }
    // A false answer from the callback leaves the loop like end of file, so the file is closed and
    // success returned.
    if (got == 0 || !block(std::string_view(reinterpret_cast<const char*>(buffer.data()), got))) break;
    at += static_cast<long long>(got);
  }
  (void)file->close();  // nothing was written: a failed close loses nothing
  return {};
}

Status write_temporary_file(const std::string& folder, std::string_view data, long mode, Env& env,
                            std::string& temp_path) {
  temp_path.clear();
  std::unique_ptr<File> temp;
  if (Status s = env.create_temporary(folder, temp); !s.ok()) return s;
  // Every failure after creation goes through this, or removes the file itself after a failed
  // close, so only a complete file is ever handed back.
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
    // A write reporting no bytes and no error would loop forever; it is taken as a full disk.
    if (put == 0) return fail(Status::failure(ENOSPC, temp->path()));
    done += put;
  }
  // Synced before close and before any rename, so the data is on the disk before a name can point
  // at it.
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
  // Every failure here is reported against the target path, not the temporary's name.
  if (Status s = env.stat(path, old); !s.ok()) return Status::failure(s.error(), path);
  std::string temp;
  // Anything but a regular file at path gets mode 0644: read and write for the owner, read for
  // everyone else.
  if (Status s = write_temporary_file(folder, data, old.kind == PathKind::Regular ? old.mode : 0644, env, temp);
      !s.ok())
    return Status::failure(s.error(), path);
  // The temporary is removed, so a failed rename leaves the old file alone and no stray file
  // beside it.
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
