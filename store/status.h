#pragma once
// The one way the store reports how an operation on a file went: success, or
// the errno of the failure and the file it happened on. Reads, writes, opens,
// locks and closes all answer with a Status, and a caller may not drop it.
#include <cerrno>
#include <stdexcept>
#include <string>

namespace store {

class [[nodiscard]] Status {
 public:
  Status() = default;  // success
  static Status failure(int error, std::string file) { return Status(error == 0 ? EIO : error, std::move(file)); }

  bool ok() const { return error_ == 0; }
  int error() const { return error_; }           // 0 on success
  const std::string& file() const { return file_; }
  // "FILE: No space left on device"
  std::string message() const;

 private:
  Status(int error, std::string file) : error_(error), file_(std::move(file)) {}
  int error_ = 0;
  std::string file_;
};

// Thrown by the typed record reads when the disk could not be read: a record
// that was not read can never stand in for an empty one, so the screen that
// asked gives up before it writes anything.
class ReadFailure : public std::runtime_error {
 public:
  explicit ReadFailure(Status status) : std::runtime_error(status.message()), status_(std::move(status)) {}
  const Status& status() const { return status_; }

 private:
  Status status_;
};

// Throws ReadFailure unless the status is a success.
inline void throw_if_failed(Status status) {
  if (!status.ok()) throw ReadFailure(std::move(status));
}

}  // namespace store
