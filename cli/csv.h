#pragma once
// CSV files in and out (RFC 4180): quoted fields with separators, quotes and
// line breaks inside, CRLF or LF line ends, UTF-8 text with or without a
// byte-order mark. Rows keep the line they start on so that every message
// can name it. Rows whose fields are all empty (",,," lines a spreadsheet
// leaves at the end) are left out.
//
// Files are read as managers have them: the separator is ",", ";" (European
// spreadsheets) or a tab, whichever makes the header line name the columns a
// command needs; title lines, blank lines and record-type lines above the
// header are passed over; a first header column "F" (the field line among
// "H" and "P" lines, as order guides write them) or "Record Type" is a
// record-type column and only the product rows ("P") are data. Files are read a block at a time and
// rows are handed on as they come, so a file of any length is never held.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace cli {

struct CsvRow {
  long line = 0;  // line of the file the row starts on, from 1
  std::vector<std::string> fields;
  // Field i, or an empty text when the row is shorter.
  const std::string& field(std::size_t i) const;
};

struct CsvTable {
  std::string file;  // the name used in messages
  long header_line = 0;
  std::vector<std::string> header;
  char separator = ',';        // ',', ';' or '\t'
  bool record_types = false;   // the first column says each row's type; only "P" rows are data
  long other_record_rows = 0;  // rows of another record type, passed over
  std::vector<CsvRow> rows;    // the rows after the header (only where the rows are kept)
  // True where figures are written with a decimal comma (1.296,00): a file
  // separated by ";" as the spreadsheets of those countries write it.
  bool decimal_comma() const { return separator == ';'; }
};

// Which line is the header.
struct CsvHeaderRule {
  long line = 0;  // --header-line: the row starting on this line; 0 finds it
  // True for the fields of a line that names the columns needed. The header
  // is the first such line (and the separator the one that makes it so);
  // when no line does, the first row is the header.
  std::function<bool(const std::vector<std::string>&)> names_columns;
};

// What is done with a file as it is read: on_header sees the header (false
// stops the reading: the command found a problem with it), on_row each data
// row in order.
struct CsvHandlers {
  std::function<bool(const CsvTable&)> on_header;
  std::function<void(const CsvRow&)> on_row;
};

// Reads a file by its host path (through the store) a block at a time.
std::optional<Problem> read_csv_rows(const std::string& path, const CsvHeaderRule& rule, CsvTable& head,
                                     const CsvHandlers& handlers);
// The same over text held already, named file_name in messages.
std::optional<Problem> parse_csv_rows(std::string_view text, const std::string& file_name, const CsvHeaderRule& rule,
                                      CsvTable& head, const CsvHandlers& handlers);

// Parses text as a CSV file named file_name in messages, keeping its rows.
// With has_header the first row is the header; otherwise every row is data.
// A file that is not UTF-8, or a quote out of place, gives the problem at
// its line.
std::optional<Problem> parse_csv(std::string_view text, const std::string& file_name, CsvTable& out,
                                 bool has_header = true);
// Reads and parses a file by its host path (through the store); "-" is
// standard input, named "<stdin>" in messages.
std::optional<Problem> read_csv_file(const std::string& path, CsvTable& out, bool has_header = true);

// One CSV line ended by CRLF: fields holding a comma, quote, CR or LF, or
// blanks at either end, are quoted with their quotes doubled.
std::string csv_line(const std::vector<std::string>& fields);

// The line of text (from 1) where the first byte that is not UTF-8 stands,
// or 0 when the whole text is UTF-8.
long first_non_utf8_line(std::string_view text);

// A value from a file as a message quotes it: in double quotes, cut to a
// screenful (a long value ends in "..." and says how long it was).
std::string quoted_value(std::string_view text);

}  // namespace cli
