#include "store/mix_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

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

FileListing list_dos_files(std::string_view dos_pattern, const DosDrives& drives) {
  FileListing listing;
  HostPath where = resolve_dos_path(dos_pattern, drives);
  if (where.error != 0) return listing;
  std::string folder = ".", pattern = where.path;
  if (std::size_t slash = where.path.rfind('/'); slash != std::string::npos) {
    folder = slash == 0 ? "/" : where.path.substr(0, slash);
    pattern = where.path.substr(slash + 1);
  }
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return listing;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    DosFileName dos;
    if (!wildcard_match(pattern, name) || !split_dos_name(name, dos)) continue;
    struct stat st {};
    if (::stat((folder + "/" + std::string(name)).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    listing.names.push_back(std::move(dos));
  }
  ::closedir(dir);
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) == 0)
    listing.free_bytes = static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
  listing.ok = true;
  return listing;
}

Status delete_file(const std::string& host_path) {
  return ::unlink(host_path.c_str()) == 0 ? Status() : Status::failure(errno, host_path);
}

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

Status append_mix_line(RecordFile& mix, const MixLine& line, long& number) {
  FileLock lock(mix);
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
