/*
 * Formats today's local date with strftime in the records' "mm-dd-yyyy" form.
 */
#include "console/clock.h"

#include <ctime>

namespace console {

std::string SystemClock::today() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace console
