/*
 * Supplies one expected whole screen, the one shown when the data files cannot be opened, as text
 * rows and a colour mask matched by index, so that both the LOCDTA.CFG tests and the data path
 * tests check the same picture through screen_matches. Element i of each list stands for screen
 * row i + 1 in the one-based row and column of the tests' shows calls. For example, rows[22]
 * starts with nine blanks, so its message begins at row 23, column 10, where the data path tests
 * look for it in bright white.
 */
#pragma once
// The data-location screens as a whole, for the tests of the data path and
// of LOCDTA.CFG: A marks bright white, every other cell is grey.
#include "tests/support/screen_expect.h"

namespace shell_testing {

// The screen shown when the data files cannot be opened, waiting for a path
// (the entry box empty).
inline testing_support::ExpectedScreen open_failure_screen() {
  // The colour mask marks the whole frame of the entry box bright, the two side bars included,
  // while the 76 cells inside stay grey; on the first-pass screen the same frame rows carry no
  // marks, so the frame colour tells the two screens apart.
  return {
      .rows =
          {
              "",
              "   * Drive\\path must be a valid DOS location or an error will result.",
              "   * KOSTRA will not move your current data to a new location if you change",
              "     the drive or path.  Copy your data to the new location from DOS.",
              "   * If you add a path after the drive spec you must end with a BACK SLASH (\\).",
              "",
              " Input drive\\path then <Enter>, or just <Enter> for default program drive\\path.",
              " ┌────────────────────────────────────────────────────────────────────────────┐",
              " │                                                                            │",
              " └────────────────────────────────────────────────────────────────────────────┘",
              "",
              "                             Examples:",
              "",
              "                             A:",
              "",
              "                             A:\\",
              "",
              "                             B:",
              "",
              "                             C:\\KOSTRA\\DATA\\",
              "",
              "",
              "         Invalid data drive\\path specification or unavailable drive.",
          },
      .colours =
          {
              "",
              "",
              "",
              "",
              "",
              "",
              ".AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
              ".AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
              ".A............................................................................A",
              ".AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
              "",
              ".............................AAAAAAAAA",
              "",
              "",
              "",
              "",
              "",
              "",
              "",
              "",
              "",
              "",
              ".........AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
          },
  };
}

}  // namespace shell_testing
