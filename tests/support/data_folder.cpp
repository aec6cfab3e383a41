/*
 * Test support that gives each test a fresh folder made by mkdtemp and removes it with everything
 * in it when the object goes away. Files in it are read and written as raw bytes, or one
 * fixed-length record at a time at its offset, with the file padded to whole records. InDirectory
 * switches the current directory for its lifetime, and the builders fill records with fixed units
 * and a fixed date.
 */
#include "tests/support/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

DataFolder::DataFolder() {
  std::string pattern = (fs::temp_directory_path() / "kostra-test-XXXXXX").string();
  // mkdtemp replaces the trailing X's in place, so `pattern` holds the real folder name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

DataFolder::~DataFolder() {
  std::error_code ec;
  // The error-code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

bool DataFolder::exists(const std::string& name) const { return fs::exists(file(name)); }

long DataFolder::size_of(const std::string& name) const {
  std::error_code ec;
  auto size = fs::file_size(file(name), ec);
  // Gives -1 when the size cannot be read, including when the file is absent.
  return ec ? -1 : static_cast<long>(size);
}

std::vector<unsigned char> DataFolder::bytes_of(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  // Stream-buffer iterators copy every byte without skipping whitespace; a missing file gives an
  // empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DataFolder::write_bytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void DataFolder::put_bytes(const std::string& name, long n, const std::uint8_t* bytes, std::size_t length) const {
  const std::string path = file(name);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  // Record 3 of 73 bytes starts at (3 - 1) * 73 = 146; writing past the end leaves zeros in the
  // gap.
  const auto offset = static_cast<off_t>(n - 1) * static_cast<off_t>(length);
  const bool written = ::pwrite(fd, bytes, length, offset) == static_cast<ssize_t>(length);
  struct stat st {};
  bool whole = ::fstat(fd, &st) == 0;
  // A 100-byte file of 73-byte records is extended with zeros to (100 / 73 + 1) * 73 = 146.
  if (whole && st.st_size % static_cast<off_t>(length) != 0)
    whole = ::ftruncate(fd, (st.st_size / static_cast<off_t>(length) + 1) * static_cast<off_t>(length)) == 0;
  ::close(fd);
  // Throws only after closing, and when either the write or the padding failed.
  if (!written || !whole) throw std::runtime_error("cannot write record " + std::to_string(n) + " of " + path);
}

// The old directory is saved before the switch, and a failed switch throws from the constructor,
// so the destructor never runs for it.
InDirectory::InDirectory(const std::string& path) : previous_(fs::current_path().string()) { fs::current_path(path); }
InDirectory::~InDirectory() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

store::Ingredient make_ingredient(int number, const std::string& name, float cost, float pack_count, float yield,
                                  const std::string& use_unit, const std::string& dept) {
  store::Ingredient r;
  r.set_purchase_unit("CASE");
  r.set_pack_count(pack_count);
  r.set_pack_unit("CAN");
  r.set_cost(cost);
  r.set_use_unit(use_unit);
  r.set_yield(yield);
  r.set_item_no(static_cast<std::int16_t>(number));
  r.set_name(name);
  r.set_dept(dept);
  r.set_cost_date("12-10-1991");
  return r;
}

store::Recipe make_recipe(int number, const std::string& name, const std::vector<std::pair<int, float>>& lines,
                          const std::string& use_unit, float yield) {
  store::Recipe r;
  // Recipe numbers are stored 1000 above `number`, the range that decode_line_ref reads as
  // recipes, so recipe 4 is stored as 1004.
  r.set_number(static_cast<std::int16_t>(number + 1000));
  r.set_name(name);
  int k = 1;
  // Lines fill from 1 upward in the order given.
  for (auto [item, qty] : lines) {
    r.set_line_item(k, static_cast<std::int16_t>(item));
    r.set_line_qty(k, qty);
    ++k;
  }
  r.set_use_unit(use_unit);
  r.set_yield(yield);
  return r;
}

store::MenuItem make_menu_item(int number, const std::string& name, const std::vector<std::pair<int, float>>& lines,
                               float price, float desired_gp, float desired_gp_pct, const std::string& dept) {
  store::MenuItem m;
  m.set_number(static_cast<std::int16_t>(number));
  m.set_name(name);
  int i = 1;
  for (auto [item, qty] : lines) {
    m.set_line_item(i, static_cast<std::int16_t>(item));
    m.set_line_qty(i, qty);
    ++i;
  }
  m.set_price(price);
  m.set_desired_gp(desired_gp);
  m.set_desired_gp_pct(desired_gp_pct);
  m.set_dept(dept);
  m.set_price_date("12-10-1991");
  return m;
}

}  // namespace testing_support
