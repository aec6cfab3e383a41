#pragma once
// The mix report: the open mix file printed with a heading on every page,
// its lines valued or flagged as on the sheet, and the line count and totals.
#include "vendix/state.h"

namespace vendix {

// Prints the whole report. False when the printer failed (or the mix file
// could not be read); what was sent before stays printed.
bool print_mix_report(VendixState& s);

}  // namespace vendix
