/*
 * Sends a terminfo capability string to stdout through tputs, padded for one line.
 */
#include "console/terminfo_output.h"

#include <curses.h>
#include <term.h>

#include <cstdio>

namespace console {

void put_terminfo_string(const char* capability_string) {
  if (capability_string != nullptr) tputs(capability_string, 1, std::putchar);
}

}  // namespace console
