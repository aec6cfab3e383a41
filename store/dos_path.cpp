#include "store/dos_path.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace store {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The entry of dir whose name matches component ignoring case; an exact match wins.
std::string match_in_directory(const std::string& dir, const std::string& component, Env& env) {
  PathStat exact;
  if (env.stat(dir + component, exact, false).ok() && exact.kind != PathKind::Missing) return component;
  std::vector<std::string> names;
  if (!env.list_folder(dir.empty() ? "." : dir, names).ok()) return dos_upper(component);
  for (const std::string& name : names)
    if (same_ignoring_case(name, component)) return name;
  return dos_upper(component);
}

std::vector<std::string> split_names(std::string_view rest) {
  std::vector<std::string> names;
  std::string current;
  for (char c : rest) {
    if (c == '\\' || c == '/') {
      names.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  names.push_back(current);
  return names;
}

}  // namespace

std::optional<std::string> DosDrives::mapped_root(char letter) const {
  const auto found = mapped.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  if (found == mapped.end()) return std::nullopt;
  return found->second;
}

DrivesSetting drives_from_setting(const char* value) {
  DrivesSetting setting;
  if (value == nullptr) return setting;
  const std::string_view text(value);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view entry = text.substr(start, comma - start);
    start = comma + 1;
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    if (entry.empty()) continue;

    const bool letter = entry.size() >= 3 && std::isalpha(static_cast<unsigned char>(entry[0])) &&
                        static_cast<unsigned char>(entry[0]) < 128 && entry[1] == '=';
    if (!letter || entry[2] != '/') {
      setting.error =
          "KOSTRA_DRIVES: \"" + std::string(entry) + "\" is not LETTER=FOLDER with a folder starting with /";
      setting.drives.mapped.clear();
      return setting;
    }
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
    if (!setting.drives.mapped.emplace(drive, std::string(entry.substr(2))).second) {
      setting.error = "KOSTRA_DRIVES: drive " + std::string(1, drive) + " is mapped twice";
      setting.drives.mapped.clear();
      return setting;
    }
  }
  return setting;
}

DrivesSetting drives_from_environment() { return drives_from_setting(std::getenv("KOSTRA_DRIVES")); }

std::string dos_upper(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

HostPath resolve_dos_path(std::string_view dos_name, const DosDrives& drives, Env& env) {
  // A zero byte (from a damaged LOCDTA.CFG) would end the host name early, and
  // different DOS names would open one and the same host file; a line end or
  // another control character would make a file the user can neither see nor
  // type, while the real data seemed gone.
  if (holds_control_character(dos_name)) return {"", EINVAL};
  if (!dos_name.empty() && dos_name.front() == '/') return {std::string(dos_name), 0};

  std::string base;  // host folder the relative rest starts from, ending in "/" or empty
  std::string_view rest = dos_name;
  auto is_separator = [](char c) { return c == '\\' || c == '/'; };
  if (rest.size() >= 2 && rest[1] == ':') {
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    rest.remove_prefix(2);
    if (const std::optional<std::string> root = drives.mapped_root(drive)) {
      base = *root;  // its root and its current directory alike
      if (!rest.empty() && is_separator(rest.front())) rest.remove_prefix(1);
    } else if (drive != 'C') {
      return {"", ENXIO};  // a drive that is not ready
    } else if (!rest.empty() && is_separator(rest.front())) {
      base = drives.c_root;
      rest.remove_prefix(1);
    }
  } else if (!rest.empty() && is_separator(rest.front())) {
    base = drives.mapped_root('C').value_or(drives.c_root);  // the root of the current drive, C:
    rest.remove_prefix(1);
  }
  if (!base.empty() && base.back() != '/') base += '/';
  if (rest.empty()) return {base.empty() ? std::string(".") : base, 0};

  // ".." goes up one name, but never above a drive's root: the parent of a
  // root is the root, as on DOS, so no path leaves a mapped folder. Only a
  // path from the current directory (no root) may climb above it.
  std::vector<std::string> names = split_names(rest);
  std::vector<std::string> parts;
  auto joined = [&] {
    std::string folder = base;
    for (const std::string& part : parts) folder += part + '/';
    return folder;
  };
  bool ends_in_name = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const bool last = i + 1 == names.size();
    ends_in_name = false;
    if (name.empty()) {
      if (last) break;  // a trailing separator names the folder itself
      return {"", ENOENT};
    }
    if (name == ".") continue;
    if (name == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (base.empty())
        parts.push_back("..");
      continue;
    }
    parts.push_back(match_in_directory(joined(), name, env));
    ends_in_name = true;
  }
  std::string path = joined();
  if (path.empty()) return {".", 0};
  if (ends_in_name) path.pop_back();  // a file, or a folder named without a trailing separator
  return {path, 0};
}

bool holds_control_character(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127) return true;
  }
  return false;
}

std::string data_path_from_text(std::string_view text) {
  auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\0'; };
  auto is_blank_or_line_end = [&](char c) { return is_blank(c) || c == '\r' || c == '\n'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank_or_line_end(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool is_dos_base_name(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  static constexpr std::string_view extra = "!#$%&'()-@^_`{}~";
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    bool ok = std::isalnum(c) || c >= 128 || extra.find(ch) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

}  // namespace store
