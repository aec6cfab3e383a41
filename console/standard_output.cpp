/*
 * Buffers a command's output in a 64 KiB array and hands it to the descriptor in whole writes.
 * overflow and sync both go through send, which keeps the errno of the first failing write and
 * then writes nothing more; the destructor sends whatever is left.
 */
#include "console/standard_output.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/pipe_write.h"

namespace console {

StandardOutputBuffer::~StandardOutputBuffer() { send(); }

bool StandardOutputBuffer::send() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  // The put area is emptied before the error check, so after a failure new output still has room
  // and is dropped at the next send instead of running past the array.
  setp(buffer_, buffer_ + sizeof buffer_);
  if (error_ != 0) return false;
  if (size > 0) error_ = write_all_without_sigpipe(fd_, buffer_, size);
  return error_ == 0;
}

StandardOutputBuffer::int_type StandardOutputBuffer::overflow(int_type c) {
  if (!send()) return traits_type::eof();
  // After a successful send the buffer is empty, so there is room for this one character.
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int StandardOutputBuffer::sync() { return send() ? 0 : -1; }

std::string StandardOutputBuffer::name() const {
  // A regular file the shell sent the output to is named: that is the file
  // left cut short.
  struct stat st {};
  // Only a regular file gets its path in the name; a pipe or a terminal stays plain "standard
  // output".
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd_);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0) return "standard output (" + std::string(target, static_cast<std::size_t>(n)) + ")";
  }
  return "standard output";
}

}  // namespace console
