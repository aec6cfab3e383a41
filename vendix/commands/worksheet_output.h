#pragma once
// The menu engineering worksheet written out: an 80-column text for the
// screen or the printer, and CSV and JSON with every figure as held.
#include <string>
#include <vector>

#include "vendix/commands/menu_engineering.h"

namespace vendix::commands {

struct WorksheetHeading {
  std::string mix_name;  // in the records' character set
  std::string date;      // today, "mm-dd-yyyy"
};

// The text in code page 437, no line wider than 80 columns, in blocks: one
// per analysis, each ending with its four-quadrant picture, then one with the
// flagged lines when there are any (a mix with neither gives one block that
// says so). On the screen the blocks are set apart by an empty line; on paper
// each takes a page of its own.
using TextBlock = std::vector<std::string>;
std::vector<TextBlock> worksheet_text(const Worksheet& sheet, const WorksheetHeading& heading);

// One table for a spreadsheet: a header row, then per analysis a row per item
// and a totals row, then a row per flagged line. Fields are UTF-8.
std::vector<std::vector<std::string>> worksheet_csv_rows(const Worksheet& sheet);
// A JSON document (UTF-8 text).
std::string worksheet_json(const Worksheet& sheet, const WorksheetHeading& heading);

}  // namespace vendix::commands
