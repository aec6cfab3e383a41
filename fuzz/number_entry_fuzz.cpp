// Typed number lines: the strict parser and the leading value on any bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/number_entry.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  std::optional<float> strict = console::parse_number(line);
  double val = console::leading_value(line);
  FUZZ_CHECK(!std::isnan(val));
  if (strict) {
    // An accepted number is one a single holds, and the leading value reads
    // the same line as the same number: its double, held as a single, may
    // land one step away where the decimal lies next to a halfway point
    // (double rounding).
    FUZZ_CHECK(std::isfinite(*strict));
    float held = static_cast<float>(val);
    FUZZ_CHECK(held == *strict || std::nextafter(*strict, held) == held);
  }
  return 0;
}
