#include "store/mix_files.h"

#include "store/whole_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace store {
namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// DOS-style wildcard match, ignoring case.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip)
      if (wildcard_match(pattern.substr(1), name.substr(skip))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pattern.front() != '?' && upper(pattern.front()) != upper(name.front())) return false;
  return wildcard_match(pattern.substr(1), name.substr(1));
}

// "JUNE.MIX" -> {JUNE, MIX} when it is a DOS name, else nothing.
bool split_dos_name(std::string_view name, DosFileName& out) {
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (!is_dos_base_name(base)) return false;
  if (ext.size() > 3 || (!ext.empty() && !is_dos_base_name(ext))) return false;
  out = {dos_upper(base), dos_upper(ext)};
  return true;
}

}  // namespace

FileListing list_dos_files(std::string_view dos_pattern, const DosDrives& drives, Env& env) {
  FileListing listing;
  HostPath where = resolve_dos_path(dos_pattern, drives);
  if (where.error != 0) return listing;
  std::string folder = ".", pattern = where.path;
  if (std::size_t slash = where.path.rfind('/'); slash != std::string::npos) {
    folder = slash == 0 ? "/" : where.path.substr(0, slash);
    pattern = where.path.substr(slash + 1);
  }
  std::vector<std::string> names;
  if (!env.list_folder(folder, names).ok()) return listing;
  for (const std::string& name : names) {
    DosFileName dos;
    if (!wildcard_match(pattern, name) || !split_dos_name(name, dos)) continue;
    PathStat st;
    if (!env.stat(folder + "/" + name, st).ok() || st.kind != PathKind::Regular) continue;
    listing.names.push_back(std::move(dos));
  }
  (void)env.free_space(folder, listing.free_bytes);  // 0 when it cannot be told
  listing.ok = true;
  return listing;
}

Status delete_file(const std::string& host_path, Env& env) { return env.remove(host_path); }

std::string mix_file_name(std::string_view mix_name) { return dos_upper(mix_name) + ".MIX"; }

Status read_mix_lines(const RecordFile& mix, std::vector<MixLine>& out) {
  out.clear();
  MixLineReader reader(mix);
  try {
    for (long n = 1;; ++n) {
      const MixLine line = reader.line(n);
      if (line.menu_no() <= 0) return {};
      out.push_back(line);
    }
  } catch (const ReadFailure& failure) {
    out.clear();
    return failure.status();
  }
}

MixLine MixLineReader::line(long n) {
  if (n < first_ || n >= first_ + static_cast<long>(chunk_.size())) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(records_per_read) * MixLine::length);
    chunk_.clear();
    throw_if_failed(mix_.read_run(n, records_per_read, bytes.data()));
    first_ = n;
    chunk_.resize(static_cast<std::size_t>(records_per_read));
    for (std::size_t k = 0; k < chunk_.size(); ++k)
      std::copy_n(bytes.data() + k * MixLine::length, MixLine::length, chunk_[k].bytes.data());
  }
  return chunk_[static_cast<std::size_t>(n - first_)];
}

namespace {

Status holds_line(const RecordFile& mix, long n, bool& line) {
  MixLine record;
  Status s = mix.read(n, record.bytes.data());
  line = s.ok() && record.menu_no() > 0;
  return s;
}

}  // namespace

namespace {

Status append_under_lock(RecordFile& mix, const MixLine& line, long& number) {
  // Lines only ever go on at the end, so the search starts where this run
  // expects the end, unless the lines before it are gone (the file was
  // made anew meanwhile).
  long n = number < 1 ? 1 : number;
  bool taken = false;
  if (n > 1) {
    if (Status s = holds_line(mix, n - 1, taken); !s.ok()) return s;
    if (!taken) n = 1;
  }
  for (;; ++n) {
    if (Status s = holds_line(mix, n, taken); !s.ok()) return s;
    if (!taken) break;
  }
  if (Status s = mix.write(n, line.bytes.data()); !s.ok()) return s;
  number = n;
  return {};
}

}  // namespace

Status append_mix_line(RecordFile& mix, const MixLine& line, long& number) {
  // An import may have written the mix anew since this run opened it: the
  // line goes to the mix the path names now, never to the old file left
  // open here.
  for (int attempt = 0;; ++attempt) {
    {
      FileLock lock(mix);
      if (!lock.held()) return lock.status();
      bool same = false;
      PathKind kind = PathKind::Missing;
      if (Status s = mix.still_at_path(same, kind); !s.ok()) return s;
      if (kind == PathKind::Missing) return Status::failure(ENOENT, mix.host_path());
      if (same || attempt == 3) return append_under_lock(mix, line, number);
    }
    const std::string path = mix.host_path();
    if (Status s = mix.open(path, OpenMode::ReadWriteExisting); !s.ok()) return s;
  }
}

namespace {

std::string bytes_of(const std::vector<MixLine>& lines) {
  std::string data;
  data.reserve(lines.size() * MixLine::length);
  for (const MixLine& line : lines) data.append(reinterpret_cast<const char*>(line.bytes.data()), MixLine::length);
  return data;
}

MixWrite outcome(MixWriteOutcome o, Status s = {}) { return {o, std::move(s)}; }

}  // namespace

MixWrite write_mix_file(const std::string& host_path, const std::vector<MixLine>& lines,
                        const std::optional<PathStat>& replacing, Env& env) {
  const std::string folder = folder_of(host_path);
  const std::string data = bytes_of(lines);
  std::string temp;
  if (!replacing) {
    if (Status s = write_temporary_file(folder, data, -1, env, temp); !s.ok())
      return outcome(MixWriteOutcome::failed, Status::failure(s.error(), host_path));
    if (Status s = env.rename_new(temp, host_path); !s.ok()) {
      (void)env.remove(temp);
      if (s.error() == EEXIST) return outcome(MixWriteOutcome::exists_already, s);
      return outcome(MixWriteOutcome::failed, s);
    }
  } else {
    // The old mix is locked, so that a reader or a screen adding a line
    // finishes first, and replaced only while the path still names it.
    RecordFile mix(MixLine::length, std::shared_ptr<Env>(&env, [](Env*) {}));
    if (Status s = mix.open(host_path, OpenMode::ReadWriteExisting); !s.ok()) {
      if (s.code() == StatusCode::not_found) return outcome(MixWriteOutcome::deleted_meanwhile, s);
      return outcome(MixWriteOutcome::failed, s);
    }
    FileLock lock(mix);
    if (!lock.held()) return outcome(MixWriteOutcome::failed, lock.status());
    bool same = false;
    PathKind kind = PathKind::Missing;
    if (Status s = mix.still_at_path(same, kind); !s.ok()) return outcome(MixWriteOutcome::failed, s);
    if (kind == PathKind::Missing) return outcome(MixWriteOutcome::deleted_meanwhile);
    if (same) {
      PathStat named;
      if (Status s = env.stat(host_path, named); !s.ok()) return outcome(MixWriteOutcome::failed, s);
      same = named.device == replacing->device && named.inode == replacing->inode;
    }
    if (!same) return outcome(MixWriteOutcome::replaced_meanwhile);
    if (Status s = write_temporary_file(folder, data, replacing->mode, env, temp); !s.ok())
      return outcome(MixWriteOutcome::failed, Status::failure(s.error(), host_path));
    if (Status s = env.rename(temp, host_path); !s.ok()) {
      (void)env.remove(temp);
      return outcome(MixWriteOutcome::failed, s);
    }
  }
  // Until the folder is on the disk a power cut may bring back the old mix
  // (or no mix), never a part of the new one.
  if (Status s = env.sync_folder(folder); !s.ok()) return {MixWriteOutcome::failed, s, true};
  return outcome(MixWriteOutcome::written);
}

Status delete_mix_file(const std::string& host_path, Env& env) {
  const std::shared_ptr<Env> shared(&env, [](Env*) {});
  for (int attempt = 0;; ++attempt) {
    RecordFile mix(MixLine::length, shared);
    if (Status s = mix.open(host_path, OpenMode::ReadWriteExisting); !s.ok()) return s;
    FileLock lock(mix);
    if (!lock.held()) return lock.status();
    bool same = false;
    PathKind kind = PathKind::Missing;
    if (Status s = mix.still_at_path(same, kind); !s.ok()) return s;
    if (kind == PathKind::Missing) return Status::failure(ENOENT, host_path);
    // Written anew while this run waited: the new file is the mix now.
    if (!same && attempt < 3) continue;
    if (Status s = env.remove(host_path); !s.ok()) return s;
    return env.sync_folder(folder_of(host_path));
  }
}

Status read_mix_file(const std::string& host_path, std::vector<MixLine>& out, Env& env) {
  out.clear();
  RecordFile mix(MixLine::length, std::shared_ptr<Env>(&env, [](Env*) {}));
  if (Status s = mix.open(host_path, OpenMode::ReadOnly); !s.ok()) return s;
  FileLock lock(mix, LockKind::Shared);
  if (!lock.held()) return lock.status();
  return read_mix_lines(mix, out);
}

namespace {

// Writes the records back as they were, and the file's old length.
void put_back(RecordFile& mix, const std::vector<MixLine>& old) {
  for (std::size_t k = 0; k < old.size(); ++k) (void)mix.write(static_cast<long>(k + 1), old[k].bytes.data());
  (void)mix.truncate(static_cast<long>(old.size()));
}

}  // namespace

Status replace_mix_lines(RecordFile& mix, const std::vector<MixLine>& lines) {
  FileLock lock(mix);
  // Every record is kept, not only the lines, so a failure leaves the file
  // byte for byte as it was.
  long records = 0;
  if (Status s = mix.count_records(records); !s.ok()) return s;
  std::vector<MixLine> old(static_cast<std::size_t>(records));
  for (std::size_t k = 0; k < old.size(); ++k)
    if (Status s = mix.read(static_cast<long>(k + 1), old[k].bytes.data()); !s.ok()) return s;
  Status written;
  for (std::size_t k = 0; k < lines.size() && written.ok(); ++k)
    written = mix.write(static_cast<long>(k + 1), lines[k].bytes.data());
  if (written.ok() && old.size() > lines.size()) written = mix.truncate(static_cast<long>(lines.size()));
  if (!written.ok()) put_back(mix, old);
  return written;
}

}  // namespace store
