#pragma once
// `kostra sample-data DIR`: writes the sample restaurant into an existing
// folder that holds no data files yet, through the store's record files.
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace kostra::commands {

struct SampleDataOptions {
  std::string folder;  // a folder of this system, not a DOS data path
};

void add_sample_data(cli::Program& program, SampleDataOptions& options, const cli::CommandIo& io);
int sample_data(const SampleDataOptions& options, const cli::CommandIo& io);

struct SampleOutcome {
  enum class Result { Written, FolderUnreadable, FolderHoldsData, WriteFailed };
  Result result = Result::Written;
  int error = 0;                        // errno of an unreadable folder or a failed write
  std::string failed_file;              // host path of the file a write failed on
  std::vector<std::string> data_files;  // the data files found in the folder
  bool ok() const { return result == Result::Written; }
};

// Writes every sample file into the host folder. today is the system date
// "mm-dd-yyyy": the cost history and the cost and price dates are dated back
// from it. A folder that cannot be searched or already holds data files is
// left untouched; when a write fails, the files written so far are removed.
SampleOutcome write_sample_data(const std::string& folder, std::string_view today);

// "mm-dd-yyyy" a number of days before date; date itself when it is not a
// real date.
std::string days_before(std::string_view date, int days);

}  // namespace kostra::commands
