#pragma once
// The file list screen, and opening, deleting and discarding mix files.
#include <optional>

#include "vendix/state.h"

namespace vendix {

// Lists the mix files of the data location and asks for the name of the one
// to create, edit or display.
Next file_list_screen(VendixState& s);
// Opens the mix file named by s.cursors.mix_name (creating it empty) and shows the
// sheet; after Done, the sheet is shown in mix listing mode.
Next open_mix_file(VendixState& s);
Next reopen_mix_file_after_done(VendixState& s);
// The name typed is not one the system can open: tells the user and goes
// back to the file list screen.
Next incorrect_file_name(VendixState& s);
// The disk could not read or write the mix file (or another data file):
// tells the user that nothing was saved and goes back to the file list
// screen.
Next disk_failure(VendixState& s);
// Asks whether the open mix file is to be deleted. Y deletes it and leads to
// the main menu; N clears the question and gives nothing back, so the caller
// draws its options again.
std::optional<Next> delete_confirmation(VendixState& s);
// Cancel in mix entry mode: the file with every line entered is deleted and
// the program restarts.
Next discard_mix_file(VendixState& s);

}  // namespace vendix
