#pragma once
// What a data folder already holds: used before a whole set of data files is
// written into a folder, so that no kitchen's records are ever written over.
#include <string>
#include <vector>

namespace store {

struct FolderContents {
  int error = 0;                       // errno when the folder cannot be searched
  std::vector<std::string> data_files;  // names as found in the folder
};

// The record files of both programs in a host folder that hold at least one
// byte: INV.DTA, RECIPE2.DTA, MENU2.DTA, DEPART.DTA, IDEPT.DTA, COSTHIST.DTA
// and any .MIX file, names matched ignoring case. Empty files, as the open
// sequence leaves them in a fresh folder, hold no records and are not listed.
FolderContents data_files_in(const std::string& host_folder);

}  // namespace store
