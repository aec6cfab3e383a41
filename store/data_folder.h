#pragma once
// What a data folder already holds: used before a whole set of data files is
// written into a folder, so that no kitchen's records are ever written over.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/env.h"

namespace store {

struct FolderContents {
  int error = 0;                        // errno when the folder cannot be searched
  std::vector<std::string> data_files;  // names as found in the folder
};

// The record files of both programs in a host folder that hold at least one
// byte: INV.DTA, RECIPE2.DTA, MENU2.DTA, DEPART.DTA, IDEPT.DTA, COSTHIST.DTA
// and any .MIX file, names matched ignoring case. Empty files, as the open
// sequence leaves them in a fresh folder, hold no records and are not listed.
FolderContents data_files_in(const std::string& host_folder, Env& env = default_env());

// Why a command may not write its output (an export) to host path `path`,
// or nothing when it may: only a regular file or a new name in an existing
// folder is written, never what a symbolic link names, a device, a FIFO or
// a folder, and never a data file of the data folder `data_folder` (nor
// LOCDTA.CFG there or in the current folder).
std::optional<std::string> output_refusal(const std::string& path, const std::string& data_folder,
                                          Env& env = default_env());

// True for the name of a record file of either program (INV.DTA, ...,
// COSTHIST.DTA, any NAME.MIX), in any letter case.
bool is_data_file_name(std::string_view name);

}  // namespace store
