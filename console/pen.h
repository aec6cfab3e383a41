#pragma once
// What a drawing helper draws with: the console and the print pictures. A
// helper that only draws takes a Pen (or only the console), never the whole
// run-wide state.
#include "console/console.h"
#include "console/picture.h"

namespace console {

struct Pen {
  Console& con;
  const Pictures& pics;
};

}  // namespace console
