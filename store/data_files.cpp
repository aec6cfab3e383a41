/*
 * Opens and holds the program's record files. open_data_files reads the data path from record 1 of
 * LOCDTA.CFG. It then hands that path to open_at, which opens each data file at data path + name
 * through host_path and closes everything again at the first failure. close_all, use_env and
 * writes each act on all six RecordFile members, LOCDTA.CFG included.
 */
#include "store/data_files.h"

namespace store {

bool keeps_no_locks(DataFiles& files) {
  // A closed INV.DTA counts as false, and try_locking is then not called at all.
  return files.inv.is_open() && files.inv.try_locking().code() == StatusCode::no_locks;
}

std::string data_path_of(const ConfigRecord& r) { return data_path_from_text(r.data_path()); }

HostPath DataFiles::host_path(std::string_view file_name) const {
  // The data path and the name are joined with no separator, so the path carries its own:
  // "C:\KOSTRA\DATA\" + "INV.DTA". An empty path leaves the bare name, found in the current
  // directory.
  return resolve_dos_path(data_path_ + std::string(file_name), drives_, *env_);
}

Status DataFiles::open_data_files(bool with_inventory_departments) {
  // Closing first means no file of an earlier data path stays open beside the new ones.
  close_all();
  if (Status s = cfg.open(config_file_name); !s.ok()) return Status::failure(s.error(), config_file_name);
  long records = 0;
  ConfigRecord config;
  if (Status s = cfg.count_records(records); !s.ok()) return Status::failure(s.error(), config_file_name);
  if (records >= 1) {
    if (Status s = cfg.read(1, config.bytes.data()); !s.ok()) return Status::failure(s.error(), config_file_name);
  }
  // A LOCDTA.CFG with no records gives an empty data path, so the data files are opened in the
  // current directory.
  return open_at(records >= 1 ? data_path_of(config) : std::string(), with_inventory_departments);
}

Status DataFiles::open_data_files_at(std::string_view data_path, bool with_inventory_departments, bool read_only) {
  close_all();
  return open_at(data_path, with_inventory_departments, read_only);
}

Status DataFiles::open_at(std::string_view data_path, bool with_inventory_departments, bool read_only) {
  data_path_ = data_path;
  struct Entry {
    RecordFile* file;
    const char* name;
  };
  const Entry order[] = {
      {&inv, "INV.DTA"}, {&rcp, "RECIPE2.DTA"}, {&menu, "MENU2.DTA"}, {&mdept, "DEPART.DTA"}, {&idept, "IDEPT.DTA"}};
  for (const Entry& e : order) {
    // Without inventory departments IDEPT.DTA is left closed.
    if (e.file == &idept && !with_inventory_departments) continue;
    HostPath where = host_path(e.name);
    Status opened;
    if (where.error == 0) {
      opened = e.file->open(where.path, read_only ? OpenMode::ReadOnly : OpenMode::ReadWrite);
      // Only "not found" is passed over in read-only mode; any other failure still ends the open.
      if (read_only && opened.code() == StatusCode::not_found) continue;
    }
    // When the name could not be resolved, no open was tried, so the resolve error is the one
    // reported.
    int err = where.error != 0 ? where.error : opened.error();
    if (err != 0) {
      // This also closes LOCDTA.CFG, which open_data_files left open, so a failed open leaves no
      // file open.
      close_all();
      return Status::failure(err, data_path_ + e.name);
    }
  }
  return {};
}

void DataFiles::close_all() {
  // Every write was flushed when it was made.
  for (RecordFile* f : {&inv, &rcp, &menu, &mdept, &cfg, &idept}) (void)f->close();
}

Status DataFiles::write_data_path(std::string_view text) {
  if (!cfg.is_open()) {
    if (Status s = cfg.open(config_file_name); !s.ok()) return s;
  }
  ConfigRecord r;
  r.set_data_path(text);
  // data_path_ is not changed here; the new path takes effect at the next open.
  return cfg.write_record(1, r);
}

void DataFiles::use_env(std::shared_ptr<Env> env) {
  // Stored first, so every later host_path resolves names through the new env as well.
  env_ = env;
  // A file that cannot be opened again through the new env stays closed, as
  // after any failed open.
  for (RecordFile* f : {&inv, &rcp, &menu, &mdept, &cfg, &idept}) (void)f->use_env(env);
}

unsigned long DataFiles::writes() const {
  unsigned long total = 0;
  for (const RecordFile* f : {&inv, &rcp, &menu, &mdept, &cfg, &idept}) total += f->writes();
  return total;
}

}  // namespace store
