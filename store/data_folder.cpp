/*
 * Checks host folders and output paths against the names of the record files. is_data_file_name
 * recognises those names. data_files_in lists the ones in a folder that hold something.
 * output_refusal keeps an export off special files and off the data files. Folders are compared by
 * device and inode rather than by their text, so two spellings of one folder still match.
 */
#include "store/data_folder.h"

#include <array>
#include <cerrno>
#include <string_view>

#include "store/dos_path.h"

namespace store {

bool is_data_file_name(std::string_view name) {
  static constexpr std::array<std::string_view, 7> record_files = {
      "INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA", "COSTHIST.DTA", "COSTJRNL.DTA"};
  const std::string upper = dos_upper(name);
  for (std::string_view f : record_files)
    if (upper == f) return true;
  const std::size_t dot = upper.rfind('.');
  // dot > 0 turns away a name that is only an extension: "A.MIX" counts, ".MIX" does not, and
  // "A.MIX.BAK" does not either, since the last dot is used.
  return dot != std::string::npos && dot > 0 && std::string_view(upper).substr(dot) == ".MIX";
}

namespace {

bool same_file(const PathStat& a, const PathStat& b) {
  // A missing name matches nothing, so an absent folder is never taken for the data folder.
  return a.kind != PathKind::Missing && b.kind != PathKind::Missing && a.device == b.device && a.inode == b.inode;
}

}  // namespace

std::optional<std::string> output_refusal(const std::string& path, const std::string& data_folder, Env& env) {
  PathStat target;
  // Links are not followed, so a symbolic link is seen as itself.
  if (Status s = env.stat(path, target, false); !s.ok()) return s.reason();
  switch (target.kind) {
    case PathKind::Missing:
    case PathKind::Regular:
      break;
    case PathKind::Symlink:
      return std::string("is a symbolic link; give the file it names, or a new name");
    case PathKind::Folder:
      return std::string("is a folder");
    case PathKind::Other:
      return std::string("is not a regular file (a device, a FIFO or a socket)");
  }
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const bool config = dos_upper(name) == "LOCDTA.CFG";
  // Any other name is allowed without the folder checks.
  if (!is_data_file_name(name) && !config) return std::nullopt;
  PathStat folder, data, current;
  // Only the stat of the target's own folder can refuse. A failed stat of the data or current
  // folder leaves it Missing, which matches nothing.
  if (Status s = env.stat(folder_of(path), folder); !s.ok()) return s.reason();
  (void)env.stat(data_folder.empty() ? std::string(".") : data_folder, data);
  (void)env.stat(".", current);
  // LOCDTA.CFG is also guarded in the current folder, because open_data_files reads it from there.
  // With data folder "/k/data", "/k/data/inv.dta" is refused and "/k/out.txt" is allowed.
  if (same_file(folder, data) || (config && same_file(folder, current)))
    return std::string("is a data file; the output goes to a file of its own");
  return std::nullopt;
}

FolderContents data_files_in(const std::string& host_folder, Env& env) {
  FolderContents contents;
  std::vector<std::string> names;
  if (Status s = env.list_folder(host_folder, names); !s.ok()) {
    contents.error = s.error();
    return contents;
  }
  for (const std::string& name : names) {
    if (!is_data_file_name(name)) continue;
    PathStat st;
    // A name that cannot be stated, or that vanished after the listing, is passed over.
    if (!env.stat(host_folder + "/" + name, st).ok() || st.kind == PathKind::Missing) continue;
    // A folder or device under a data file's name is in the way as much as a file.
    if (st.kind != PathKind::Regular || st.size > 0) contents.data_files.push_back(name);
  }
  return contents;
}

}  // namespace store
