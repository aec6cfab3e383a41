#include "store/data_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "store/dos_path.h"

namespace store {
namespace {

bool is_data_file_name(std::string_view name) {
  static constexpr std::array<std::string_view, 6> record_files = {"INV.DTA",     "RECIPE2.DTA", "MENU2.DTA",
                                                                   "DEPART.DTA",  "IDEPT.DTA",   "COSTHIST.DTA"};
  const std::string upper = dos_upper(name);
  for (std::string_view f : record_files)
    if (upper == f) return true;
  const std::size_t dot = upper.rfind('.');
  return dot != std::string::npos && dot > 0 && std::string_view(upper).substr(dot) == ".MIX";
}

}  // namespace

FolderContents data_files_in(const std::string& host_folder) {
  FolderContents contents;
  DIR* dir = ::opendir(host_folder.c_str());
  if (dir == nullptr) {
    contents.error = errno;
    return contents;
  }
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!is_data_file_name(name)) continue;
    struct stat st {};
    if (::stat((host_folder + "/" + name).c_str(), &st) != 0) continue;
    // A folder or device under a data file's name is in the way as much as a file.
    if (!S_ISREG(st.st_mode) || st.st_size > 0) contents.data_files.push_back(name);
  }
  ::closedir(dir);
  return contents;
}

}  // namespace store
