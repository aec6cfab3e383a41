#pragma once
// What a program needs from its surroundings: the screen and keys, the date,
// the printer and the way to start the other program. main() supplies the
// real ones, tests supply scripted ones.
#include "console/clock.h"
#include "console/console.h"
#include "console/launcher.h"
#include "console/printer.h"

namespace console {

struct Services {
  Console& con;
  Clock& clock;
  PrinterFactory& printers;
  Launcher& launcher;
};

}  // namespace console
