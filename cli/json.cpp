#include "cli/json.h"

#include <cmath>

namespace cli {

// Non-finite floats have no JSON number form, so they become null.
Json json_figure(float value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

}  // namespace cli
