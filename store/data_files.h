#pragma once
// The data files of both programs, found through LOCDTA.CFG in the current
// directory and kept open for the whole run.
#include <string>
#include <string_view>

#include "store/dos_path.h"
#include "store/record_file.h"
#include "store/records.h"

namespace store {

inline constexpr const char* config_file_name = "LOCDTA.CFG";

class DataFiles {
 public:
  explicit DataFiles(DosDrives drives = {}) : drives_(std::move(drives)) {}

  RecordFile cfg{76};    // LOCDTA.CFG, file 5
  RecordFile inv{73};    // INV.DTA, file 1
  RecordFile rcp{152};   // RECIPE2.DTA, file 2
  RecordFile menu{131};  // MENU2.DTA, file 3
  RecordFile mdept{60};  // DEPART.DTA, file 4
  RecordFile idept{48};  // IDEPT.DTA, file 6

  // The open sequence: LOCDTA.CFG from the current directory, then the data
  // files at data path + name, each created empty when absent. The sales-mix
  // program leaves IDEPT.DTA closed.
  // A failure names the file by its DOS name (data path + name).
  Status open_data_files(bool with_inventory_departments = true);
  // The data files at the given data path, LOCDTA.CFG left alone (a command
  // given its data location).
  // With `read_only` the files are opened for reading only and nothing is
  // created: a data file that is not there stays closed and reads as empty
  // (a command that only reads, on a read-only folder such as a backup).
  Status open_data_files_at(std::string_view data_path, bool with_inventory_departments = true, bool read_only = false);
  void close_all();
  // Stores text as record 1 of LOCDTA.CFG (padded or cut to 76). LOCDTA.CFG is
  // opened for the write if it is not open.
  Status write_data_path(std::string_view text);

  // The trimmed data path read by the last open.
  const std::string& data_path() const { return data_path_; }
  // Host path of a file named by data path + name.
  HostPath host_path(std::string_view file_name) const;
  const DosDrives& drives() const { return drives_; }

  // Whole-record access by record number; a record that cannot be read
  // throws ReadFailure.
  Ingredient ingredient(long n) const { return inv.read_record<Ingredient>(n); }
  Recipe recipe(long n) const { return rcp.read_record<Recipe>(n); }
  MenuItem menu_item(long n) const { return menu.read_record<MenuItem>(n); }
  InventoryDepartments inventory_departments() const { return idept.read_record<InventoryDepartments>(1); }
  MenuDepartments menu_departments() const { return mdept.read_record<MenuDepartments>(1); }

  // Every data file, and every file opened beside them, reaches the disk
  // through env from now on (tests give one that fails on purpose).
  void use_env(std::shared_ptr<Env> env);
  const std::shared_ptr<Env>& env() const { return env_; }
  // Writes made by this run to the data files, failed ones included.
  unsigned long writes() const;

 private:
  // The data files at data path + name (LOCDTA.CFG as it is).
  Status open_at(std::string_view data_path, bool with_inventory_departments, bool read_only = false);

  DosDrives drives_;
  std::shared_ptr<Env> env_ = posix_env();
  std::string data_path_;
};

// True when the data files lie on a file system that keeps no locks: the
// programs then go on unlocked and say so once.
bool keeps_no_locks(DataFiles& files);

// The data path held by a LOCDTA.CFG record: its text with blanks removed on
// both sides (zero bytes of a never-written record count as blanks) and a
// text editor's line end removed (see data_path_from_text).
std::string data_path_of(const ConfigRecord& r);

}  // namespace store
