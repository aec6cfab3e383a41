/*
 * Turns a stored errno into the store's failure kinds and into text. code() maps the errno afresh
 * on each call through code_of_errno, so kind and errno never disagree. Unlisted errno values fall
 * to failed, and 0 to ok. message() is reason() with the file name in front.
 */
#include "store/status.h"

#include <cstring>

namespace store {

StatusCode code_of_errno(int error) {
  switch (error) {
    case 0:
      return StatusCode::ok;
    case ENOENT:
    case ENOTDIR:
      return StatusCode::not_found;
    case EISDIR:
    case EINVAL:
    case ENAMETOOLONG:
    case ELOOP:
    case ENXIO:
    case EEXIST:
      return StatusCode::bad_name;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return StatusCode::no_space;
    case EROFS:
    case EACCES:
    case EPERM:
      return StatusCode::read_only;
    case EILSEQ:
      return StatusCode::corrupt;
    case EBUSY:
    case EAGAIN:
    case ETXTBSY:
    case EDEADLK:
      return StatusCode::busy;
    case ENOLCK:
    case EOPNOTSUPP:
    case ENOSYS:
      return StatusCode::no_locks;
    default:
      return StatusCode::failed;
  }
}

StatusCode Status::code() const { return code_of_errno(error_); }

// A success reads "done", so a default Status gives the message ": done" with its empty file name.
std::string Status::reason() const { return ok() ? std::string("done") : std::string(std::strerror(error_)); }

std::string Status::message() const { return file_ + ": " + reason(); }

}  // namespace store
