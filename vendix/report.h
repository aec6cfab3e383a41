#pragma once
// The mix report: the open mix file printed with a heading on every page,
// its lines valued or flagged as on the sheet, and the line count and totals.
#include "vendix/state.h"

namespace vendix {

// Prints the whole report. False when the printer failed; what was sent
// before stays printed. A mix file the disk cannot read throws ReadFailure.
bool print_mix_report(VendixState& s);

}  // namespace vendix
