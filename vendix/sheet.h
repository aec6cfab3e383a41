#pragma once
// The mix sheet: the open mix file with its heading, in mix entry mode (an
// empty file: menu items scrolled, picked and given the quantity sold) or in
// mix listing mode (its lines valued fifteen to a page, then the totals and
// the summary's options).
#include "vendix/state.h"

namespace vendix {

// Reads mix record 1, draws the heading and chooses the mode: entry for a
// file without lines, listing otherwise.
Next show_sheet(VendixState& s);
// After Done: the heading and mix listing mode, even for a file without lines.
Next show_sheet_after_done(VendixState& s);

}  // namespace vendix
