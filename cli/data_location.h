#pragma once
// Finding and opening the data files for a command, the way the screens find
// them: the data path in LOCDTA.CFG in the current folder (read only; a
// command never creates or changes it), or --data PATH for one run. The data
// path is a DOS-style prefix ("C:\KOSTRA\DATA\") or a folder of this system;
// --data adds the final separator when it is missing, because on the command
// line a folder is meant.
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "store/data_files.h"

namespace cli {

enum class DataFilesWanted {
  MustExist,  // a folder without INV.DTA is an error (reading and changing data)
  MayCreate,  // the files are created empty where absent (making new data)
};

// The data path a command uses: the --data value trimmed and completed with a
// final separator, or the trimmed LOCDTA.CFG record (empty when there is none);
// both trimmed as store::data_path_from_text does.
std::string command_data_path(const std::optional<std::string>& data_option);

// Which program's set of data files a command opens: the sales-mix program
// leaves IDEPT.DTA alone, as its screens do.
enum class DataFilesOf { MainProgram, SalesMix };

// Opens files at the command's data path. nullopt when open, else what went
// wrong (naming the data file). A data path holding a control character is
// not usable: it is refused before any file is looked for.
// ReadOnly: a command that only reads opens the files for reading and
// creates nothing, so it runs on a read-only folder too.
enum class DataAccess { ReadWrite, ReadOnly };

std::optional<Problem> open_data(const std::optional<std::string>& data_option, store::DataFiles& files,
                                 DataFilesWanted wanted = DataFilesWanted::MustExist,
                                 DataFilesOf program = DataFilesOf::MainProgram,
                                 DataAccess access = DataAccess::ReadWrite);

}  // namespace cli
