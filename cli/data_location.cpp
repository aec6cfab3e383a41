/*
 * Works out the data path from --data or the LOCDTA.CFG record, refuses a path that holds a
 * control character, and checks for INV.DTA when the data must already exist. It then asks
 * store::DataFiles to open the set. open_data calls command_data_path first, and each failure
 * comes back as a Problem naming the file. An empty data path stands for the current folder.
 */
#include "cli/data_location.h"

#include <cstdio>
#include <cstring>

#include "store/records.h"
#include "store/whole_file.h"

namespace cli {
namespace {

// The path as the user can read it: control characters written as \t, \r,
// \n or \xNN, so that a message never moves the cursor or hides a byte.
std::string shown_with_escapes(std::string_view path) {
  std::string out;
  for (char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\n') {
      out += "\\n";
    } else if (c < 32 || c == 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

std::string command_data_path(const std::optional<std::string>& data_option) {
  if (data_option) {
    std::string path = store::data_path_from_text(*data_option);
    // A path that already ends in a separator or a drive colon is left alone. So "C:\KOSTRA\DATA"
    // gains "\", "/srv/data" gains "/", and "C:" stays as it is.
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') {
      // A host path gets the host separator, a DOS path its own.
      path += path.front() == '/' || path.find('/') != std::string::npos ? '/' : '\\';
    }
    return path;
  }
  std::string bytes;
  // If the config file can't be read, the result is an empty path, meaning the current folder.
  if (!store::read_whole_file(store::config_file_name, bytes).ok()) return {};
  store::ConfigRecord record;
  // Only as many bytes as both the record and the file hold are copied; a short file leaves the
  // rest of the record as constructed.
  for (std::size_t i = 0; i < record.bytes.size() && i < bytes.size(); ++i)
    record.bytes[i] = static_cast<std::uint8_t>(bytes[i]);
  return store::data_path_of(record);
}

std::optional<Problem> open_data(const std::optional<std::string>& data_option, store::DataFiles& files,
                                 DataFilesWanted wanted, DataFilesOf program, DataAccess access) {
  std::string data_path = command_data_path(data_option);
  if (store::holds_control_character(data_path))
    return Problem{data_option ? std::string("--data") : std::string(store::config_file_name), 0,
                   "the data path \"" + shown_with_escapes(data_path) +
                       "\" holds a control character and is not usable; correct it" +
                       (data_option ? std::string() : std::string(", or give the data location with --data"))};
  std::string shown = data_path.empty() ? std::string("the current folder") : data_path;
  store::HostPath inventory = store::resolve_dos_path(data_path + "INV.DTA", files.drives());
  if (inventory.error != 0) return Problem{data_path + "INV.DTA", 0, std::strerror(inventory.error)};
  if (wanted == DataFilesWanted::MustExist && !store::path_exists(inventory.path))
    return Problem{"", 0, "no data files in " + shown + " (INV.DTA not found); give the data location with --data"};
  const store::Status opened =
      files.open_data_files_at(data_path, program == DataFilesOf::MainProgram, access == DataAccess::ReadOnly);
  if (!opened.ok()) return Problem{opened.file(), 0, std::strerror(opened.error())};
  return std::nullopt;
}

}  // namespace cli
