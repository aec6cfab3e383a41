#pragma once
// CSV files in and out (RFC 4180): quoted fields with commas, quotes and line
// breaks inside, CRLF or LF line ends, UTF-8 text with or without a
// byte-order mark. A file starts with a header row; rows keep the line they
// start on so that every message can name it. Rows whose fields are all
// empty (",,," lines a spreadsheet leaves at the end) are left out.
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
  std::vector<CsvRow> rows;  // the rows after the header
};

// Parses text as a CSV file named file_name in messages. With has_header the
// first row is the header; otherwise every row is data. A file that is not
// UTF-8, or a quote out of place, gives the problem at its line.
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

}  // namespace cli
