#pragma once
// The standard output of a command, checked. A command's output is part of
// its result: a write that fails (a full disk, a reader that has gone away)
// must end the command with a failure that names where the output went,
// never with a cut file that looks whole or with a silent death by SIGPIPE.
//
// The buffer writes to a file descriptor with SIGPIPE held back for the
// write, so a closed pipe is an EPIPE failure like any other, and keeps the
// errno of the first failed write; once a write has failed nothing more is
// written.
#include <streambuf>
#include <string>

namespace console {

class StandardOutputBuffer : public std::streambuf {
 public:
  explicit StandardOutputBuffer(int fd = 1) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~StandardOutputBuffer() override;
  StandardOutputBuffer(const StandardOutputBuffer&) = delete;
  StandardOutputBuffer& operator=(const StandardOutputBuffer&) = delete;

  int error() const { return error_; }  // errno of the first failed write; 0 while none failed
  // What the output goes to, for a message: "standard output", or
  // "standard output (FILE)" when it was sent to a file.
  std::string name() const;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool send();  // writes what the buffer holds; false once a write failed
  int fd_;
  int error_ = 0;
  char buffer_[64 * 1024];
};

}  // namespace console
