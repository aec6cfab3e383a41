#pragma once
// A write to a pipe whose reader may have gone: SIGPIPE is held back for the
// write (and taken back if the write raised it), so a closed pipe is an
// EPIPE failure like any other rather than the death of the program. Used
// by the checked standard output of the commands and by the piped printer.
#include <cstddef>

namespace console {

// Writes all bytes, going on after partial writes and interruptions.
// 0, or the errno of the failed write.
int write_all_without_sigpipe(int fd, const char* data, std::size_t size);

}  // namespace console
