#pragma once
// Whole files beside the record files: a CSV file a command reads, an export
// it writes. Paths are host paths as the user gave them on the command line.
#include <functional>
#include <string>
#include <string_view>

#include "store/status.h"

namespace store {

// The whole content of a regular file.
Status read_whole_file(const std::string& path, std::string& out);
// Reads a regular file a block at a time, handing each block on in order;
// a false answer stops the reading early (with a good status).
Status read_file_blocks(const std::string& path, const std::function<bool(std::string_view)>& block);
// Replaces the file at path by data so that a reader finds either the old
// file or the whole new one, never a part: the data goes to a temporary file
// in the same folder, reaches the disk, and is then renamed over path.
Status write_whole_file(const std::string& path, std::string_view data);
// True when path names something that exists (a file or a folder).
bool path_exists(const std::string& path);
// True when path names a folder.
bool is_folder(const std::string& path);

}  // namespace store
