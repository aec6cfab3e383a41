#pragma once
// The one way the store reports how an operation on a file went: success, or
// the errno of the failure and the file it happened on. Reads, writes, opens,
// locks and closes all answer with a Status, and a caller may not drop it.
// Beside the errno a Status carries a small code that says what kind of
// failure it was, so callers decide on the kind, never on errno values.
#include <cerrno>
#include <stdexcept>
#include <string>

namespace store {

enum class StatusCode {
  ok,
  not_found,  // no such file or folder
  bad_name,   // the name cannot stand for a file here (a folder, a device, too long)
  no_space,   // the disk (or the user's quota) is full
  read_only,  // the file or folder may not be written
  corrupt,    // the file holds what no program of this system writes
  busy,       // another run holds it, or it is in use
  no_locks,   // the file system keeps no locks
  failed,     // any other failure of the disk or the system
};

class [[nodiscard]] Status {
 public:
  Status() = default;  // success
  static Status failure(int error, std::string file) { return Status(error == 0 ? EIO : error, std::move(file)); }
  // A file whose content cannot be what it should be.
  static Status corrupt(std::string file) { return Status(EILSEQ, std::move(file)); }

  bool ok() const { return error_ == 0; }
  int error() const { return error_; }  // 0 on success
  StatusCode code() const;
  const std::string& file() const { return file_; }
  // "FILE: No space left on device"
  std::string message() const;
  // "No space left on device" (the errno's text, without the file)
  std::string reason() const;

 private:
  Status(int error, std::string file) : error_(error), file_(std::move(file)) {}
  int error_ = 0;
  std::string file_;
};

// The code an errno value stands for.
StatusCode code_of_errno(int error);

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
