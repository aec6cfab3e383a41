// Print pictures: the slot pictures of both programs, or a picture made of
// the input's own bytes, with any double.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/picture.h"
#include "fuzz/fuzz_check.h"

namespace {
constexpr std::string_view known_pictures[] = {"####.##",  "###.##",     " ##.####",  "$$##.####",   "$$####.####",
                                               "###.####", "$##.####",   "$$###.##",  "$$##.##",     "######",
                                               "##.##",    "###,###.##", "#,###,###", "$$###,###.##"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  double value;
  std::memcpy(&value, data + 1, sizeof value);
  const std::size_t known = sizeof known_pictures / sizeof known_pictures[0];
  if (data[0] < known) {
    std::string_view picture = known_pictures[data[0]];
    std::string out = console::format_using(picture, value);
    // A value that fits fills the picture's width exactly; one that does not
    // is marked with "%".
    FUZZ_CHECK(out.size() == picture.size() || (!out.empty() && out[0] == '%'));
    if (std::isfinite(value) && std::fabs(value) < 1e6 && out.size() == picture.size())
      FUZZ_CHECK(out.find_first_of("0123456789") != std::string::npos);
  } else {
    std::string_view picture(reinterpret_cast<const char*>(data + 9), size - 9);
    (void)console::format_using(picture, value);
  }
  (void)console::format_int(static_cast<long>(static_cast<std::int32_t>(data[1] | data[2] << 8 | data[3] << 16)));
  return 0;
}
