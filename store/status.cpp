#include "store/status.h"

#include <cstring>

namespace store {

std::string Status::message() const {
  return file_ + ": " + (ok() ? std::string("done") : std::string(std::strerror(error_)));
}

}  // namespace store
