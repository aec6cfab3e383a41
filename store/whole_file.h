#pragma once
// Whole files beside the record files: a CSV file a command reads, an export
// it writes, a mix written anew. Paths are host paths as the user gave them
// on the command line. Everything goes through an Env (the operating
// system's unless a test gives another).
#include <functional>
#include <string>
#include <string_view>

#include "store/env.h"
#include "store/status.h"

namespace store {

// The whole content of a regular file. It is opened without waiting (a FIFO
// never blocks the open) and anything but a regular file is refused: EISDIR
// for a folder, EINVAL for a device, a FIFO or a socket.
Status read_whole_file(const std::string& path, std::string& out, Env& env = default_env());
// The whole content of an open stream such as standard input (a pipe is read
// as it comes, to its end). `name` is what a failure names.
Status read_whole_stream(int fd, const std::string& name, std::string& out);
// All that standard input holds, read as a stream to its end (a pipe, a
// terminal, a file given with <); a failure names it `name`.
Status read_standard_input(const std::string& name, std::string& out);
// Standard input a block at a time, as read_file_blocks hands a file on.
Status read_standard_input_blocks(const std::string& name, const std::function<bool(std::string_view)>& block);
// Reads a regular file a block at a time, handing each block on in order;
// a false answer stops the reading early (with a good status). Opened as
// read_whole_file opens it.
Status read_file_blocks(const std::string& path, const std::function<bool(std::string_view)>& block,
                        Env& env = default_env());
// Replaces the file at path by data so that a reader finds either the old
// file or the whole new one, never a part: the data goes to a temporary file
// in the same folder, reaches the disk, and is then renamed over path, and
// the folder is synced. The new file keeps the old one's permissions.
Status write_whole_file(const std::string& path, std::string_view data, Env& env = default_env());
// The first steps of such a write: data in a new temporary file in `folder`,
// on the disk and closed, with the permission bits `mode` (as created when
// -1). `temp_path` is its name; on failure nothing is left.
Status write_temporary_file(const std::string& folder, std::string_view data, long mode, Env& env,
                            std::string& temp_path);
// True when path names something that exists (a file or a folder).
bool path_exists(const std::string& path, Env& env = default_env());
// True when path names a folder.
bool is_folder(const std::string& path, Env& env = default_env());

}  // namespace store
