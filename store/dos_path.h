#pragma once
// The data location is a DOS-style prefix ("C:\KOSTRA\DATA\"). This layer maps
// a DOS file name onto the host: drive C: is the host's root directory (or the
// folder a test names), a bare drive ("C:NAME") is the current directory, other
// drive letters are drives that are not ready, "\" separates names, and each
// name is matched case-insensitively against its directory; names not found are
// used in upper case, as DOS creates them. A name that begins with "/" is this
// platform's own absolute path and is used as it is.
//
// The user may map drive letters to folders (KOSTRA_DRIVES, e.g.
// "A=/media/usb,C=/home/chef/kostra"): a mapped letter's root is that folder,
// and its current directory is its root, so "A:", "A:\" and "A:DATA\" all
// lie inside it. Letters not mapped keep the meaning above.
//
// No name holding a control character (codes 0 to 31 and 127: a line end or a
// tab a text editor left in LOCDTA.CFG, a damaged record) ever reaches the
// file system: such a name cannot be reached, and nothing is created under it.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "store/env.h"

namespace store {

struct DosDrives {
  DosDrives(std::string c_root_folder = "/", std::map<char, std::string> mapped_folders = {})
      : c_root(std::move(c_root_folder)), mapped(std::move(mapped_folders)) {}

  std::string c_root;                  // host folder that drive C: stands for when it is not mapped
  std::map<char, std::string> mapped;  // upper-case letter -> host folder standing for its root

  // The host folder a mapped letter (either case) stands for.
  std::optional<std::string> mapped_root(char letter) const;
};

// The drive mapping of a KOSTRA_DRIVES value: comma-separated LETTER=FOLDER
// entries, the letter A-Z in either case, the folder an absolute path (it
// cannot hold a comma); blanks around an entry and empty entries are passed
// over. Unset or empty maps nothing. A value that does not read so is refused
// as a whole: `error` says what is wrong and nothing is mapped.
struct DrivesSetting {
  DosDrives drives;
  std::string error;  // empty when the value was read
};
DrivesSetting drives_from_setting(const char* value);
// The same for the KOSTRA_DRIVES of this process's environment.
DrivesSetting drives_from_environment();

struct HostPath {
  std::string path;  // host path to open, when error is 0
  int error = 0;     // errno-style reason the name cannot be reached
};

// The host path of a DOS name; EINVAL for a name holding a control character,
// ENXIO for a drive that is not ready.
// Names are matched against the folders through env.
HostPath resolve_dos_path(std::string_view dos_name, const DosDrives& drives, Env& env = default_env());

// True when the text holds a control character (codes 0 to 31 and 127).
bool holds_control_character(std::string_view text);

// The data path a LOCDTA.CFG record or a typed --data value holds, as a text
// editor's save leaves it: spaces, tabs and zero bytes removed at both ends,
// and the line end (CR, LF) with the blanks around it removed at the end. A
// control character left anywhere else stays, and the path is refused when a
// file is opened there.
std::string data_path_from_text(std::string_view text);

// A DOS base name of a mix file: 1 to 8 characters of the DOS name alphabet
// (letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~, and code page 437
// letters from 128 up). No dot, separator, wildcard or blank.
bool is_dos_base_name(std::string_view name);
// Upper case as DOS folds names (ASCII letters only).
std::string dos_upper(std::string_view name);

}  // namespace store
