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

struct OpenResult {
  bool ok = true;
  std::string failed_file;  // the DOS name that could not be opened
  int error = 0;
};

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
  OpenResult open_data_files(bool with_inventory_departments = true);
  // The data files at the given data path, LOCDTA.CFG left alone (a command
  // given its data location).
  OpenResult open_data_files_at(std::string_view data_path, bool with_inventory_departments = true);
  void close_all();
  // Stores text as record 1 of LOCDTA.CFG (padded or cut to 76). LOCDTA.CFG is
  // opened for the write if it is not open. False when the write fails.
  bool write_data_path(std::string_view text);

  // The trimmed data path read by the last open.
  const std::string& data_path() const { return data_path_; }
  // Host path of a file named by data path + name.
  HostPath host_path(std::string_view file_name) const;
  const DosDrives& drives() const { return drives_; }

  // Whole-record access by record number.
  Ingredient ingredient(long n) const { return inv.read_record<Ingredient>(n); }
  Recipe recipe(long n) const { return rcp.read_record<Recipe>(n); }
  MenuItem menu_item(long n) const { return menu.read_record<MenuItem>(n); }
  InventoryDepartments inventory_departments() const { return idept.read_record<InventoryDepartments>(1); }
  MenuDepartments menu_departments() const { return mdept.read_record<MenuDepartments>(1); }

  // Sets one fault hook on every data file (tests only).
  void set_write_fault_hook(const WriteFaultHook& hook);

 private:
  // The data files at data path + name (LOCDTA.CFG as it is).
  OpenResult open_at(std::string_view data_path, bool with_inventory_departments);

  DosDrives drives_;
  std::string data_path_;
};

// The data path held by a LOCDTA.CFG record: its text with blanks removed on
// both sides (zero bytes of a never-written record count as blanks).
std::string data_path_of(const ConfigRecord& r);

}  // namespace store
