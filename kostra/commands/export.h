#pragma once
// kostra export inventory|recipes|menu [--format csv|json] [--output FILE] [--data PATH]
//
// Every live record with its stored fields and the figures the costing chain
// derives from them. Text is UTF-8, dates ISO 8601, figures unrounded as held
// (each single written so that it reads back the same).
//
// CSV: one header row and one row per record. The lines of a recipe (19) or a
// menu item (12) stand in numbered columns on the record's own row ("line 1
// item", "line 1 name", ..., "line 2 item", ...), every line's columns present
// and empty past the last line: one row per record sorts and filters as a
// spreadsheet user expects, and the header is the same in every export.
// JSON: an array of objects, the lines as an array of objects.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/json.h"
#include "store/data_files.h"

namespace kostra::commands {

struct ExportOptions {
  std::string what;  // inventory, recipes, menu
  std::string format = "csv";
  std::optional<std::string> output;
  std::optional<std::string> data;
};

void add_export(cli::Program& program, ExportOptions& options, const cli::CommandIo& io);
int export_records(const ExportOptions& options, const cli::CommandIo& io);

// The export of one kind of record, from open files, handed on a record at
// a time; and the same as one text.
using ExportSink = std::function<void(std::string_view)>;
void write_export(const store::DataFiles& files, const std::string& what, const std::string& format,
                  const ExportSink& out);
std::string export_text(const store::DataFiles& files, const std::string& what, const std::string& format);

}  // namespace kostra::commands
