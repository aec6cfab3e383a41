#pragma once
// Whole files beside the record files: a CSV file a command reads, an export
// it writes. Paths are host paths as the user gave them on the command line.
#include <string>
#include <string_view>

#include "store/status.h"

namespace store {

// The whole content of a regular file.
Status read_whole_file(const std::string& path, std::string& out);
// All that standard input holds, read as a stream to its end (a pipe, a
// terminal, a file given with <); a failure names it `name`.
Status read_standard_input(const std::string& name, std::string& out);
// Replaces the file at path by data so that a reader finds either the old
// file or the whole new one, never a part: the data goes to a temporary file
// in the same folder, reaches the disk, and is then renamed over path.
Status write_whole_file(const std::string& path, std::string_view data);
// True when path names something that exists (a file or a folder).
bool path_exists(const std::string& path);
// True when path names a folder.
bool is_folder(const std::string& path);

}  // namespace store
