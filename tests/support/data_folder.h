#pragma once
// A temporary folder that a test runs the programs in: LOCDTA.CFG and the data
// files are made there through the store, and removed afterwards.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "store/records.h"

namespace testing_support {

class DataFolder {
 public:
  DataFolder();
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  bool exists(const std::string& name) const;
  long size_of(const std::string& name) const;  // -1 when absent
  std::vector<unsigned char> bytes_of(const std::string& name) const;
  void write_bytes(const std::string& name, const std::vector<unsigned char>& bytes) const;

  // Record n of a file in the folder, written or read directly. A fixture's
  // writes are not flushed to the disk one by one as the programs' are: the
  // folder lives only as long as the test.
  template <class Record>
  void put(const std::string& name, long n, const Record& r) const {
    put_bytes(name, n, r.bytes.data(), Record::length);
  }
  template <class Record>
  Record get(const std::string& name, long n) const {
    store::RecordFile f(Record::length);
    store::throw_if_failed(f.open(file(name)));
    return f.read_record<Record>(n);
  }

 private:
  // Record n of `length` bytes at (n - 1) * length; a file whose last record
  // is cut short is made whole with zeros, as the store does.
  void put_bytes(const std::string& name, long n, const std::uint8_t* bytes, std::size_t length) const;

  std::string path_;
};

// Changes the current directory for the life of the object.
class InDirectory {
 public:
  explicit InDirectory(const std::string& path);
  ~InDirectory();

 private:
  std::string previous_;
};

// Record builders for fixtures.
store::Ingredient make_ingredient(int number, const std::string& name, float cost, float pack_count, float yield,
                                  const std::string& use_unit = "CUP", const std::string& dept = "");
store::Recipe make_recipe(int number, const std::string& name, const std::vector<std::pair<int, float>>& lines,
                          const std::string& use_unit, float yield);
store::MenuItem make_menu_item(int number, const std::string& name, const std::vector<std::pair<int, float>>& lines,
                               float price, float desired_gp, float desired_gp_pct, const std::string& dept = "");

}  // namespace testing_support
