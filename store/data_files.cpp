#include "store/data_files.h"

#include <cerrno>

namespace store {

std::string data_path_of(const ConfigRecord& r) { return trim(r.data_path()); }

HostPath DataFiles::host_path(std::string_view file_name) const {
  return resolve_dos_path(data_path_ + std::string(file_name), drives_);
}

OpenResult DataFiles::open_data_files(bool with_inventory_departments) {
  close_all();
  if (int err = cfg.open(config_file_name); err != 0) return {false, config_file_name, err};
  std::string data_path = cfg.record_count() >= 1 ? data_path_of(cfg.read_record<ConfigRecord>(1)) : std::string();
  return open_at(data_path, with_inventory_departments);
}

OpenResult DataFiles::open_data_files_at(std::string_view data_path, bool with_inventory_departments) {
  close_all();
  return open_at(data_path, with_inventory_departments);
}

OpenResult DataFiles::open_at(std::string_view data_path, bool with_inventory_departments) {
  data_path_ = data_path;
  struct Entry {
    RecordFile* file;
    const char* name;
  };
  const Entry order[] = {{&inv, "INV.DTA"}, {&rcp, "RECIPE2.DTA"}, {&menu, "MENU2.DTA"},
                         {&mdept, "DEPART.DTA"}, {&idept, "IDEPT.DTA"}};
  for (const Entry& e : order) {
    if (e.file == &idept && !with_inventory_departments) continue;
    HostPath where = host_path(e.name);
    int err = where.error != 0 ? where.error : e.file->open(where.path);
    if (err != 0) {
      close_all();
      return {false, data_path_ + e.name, err};
    }
  }
  return {};
}

void DataFiles::close_all() {
  for (RecordFile* f : {&inv, &rcp, &menu, &mdept, &cfg, &idept}) f->close();
}

bool DataFiles::write_data_path(std::string_view text) {
  if (!cfg.is_open()) {
    if (int err = cfg.open(config_file_name); err != 0) return false;
  }
  ConfigRecord r;
  r.set_data_path(text);
  return cfg.write_record(1, r);
}

void DataFiles::set_write_fault_hook(const WriteFaultHook& hook) {
  for (RecordFile* f : {&inv, &rcp, &menu, &mdept, &cfg, &idept}) f->set_write_fault_hook(hook);
}

}  // namespace store
