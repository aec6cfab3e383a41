#pragma once
// The data location is a DOS-style prefix ("C:\KOSTRA\DATA\"). This layer maps
// a DOS file name onto the host: drive C: is the host's root directory (or the
// folder a test names), a bare drive ("C:NAME") is the current directory, other
// drive letters are drives that are not ready, "\" separates names, and each
// name is matched case-insensitively against its directory; names not found are
// used in upper case, as DOS creates them. A name that begins with "/" is this
// platform's own absolute path and is used as it is.
#include <string>
#include <string_view>

namespace store {

struct DosDrives {
  std::string c_root = "/";  // host folder that drive C: stands for
};

struct HostPath {
  std::string path;  // host path to open, when error is 0
  int error = 0;     // errno-style reason the name cannot be reached
};

HostPath resolve_dos_path(std::string_view dos_name, const DosDrives& drives);

// A DOS base name of a mix file: 1 to 8 characters of the DOS name alphabet
// (letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~, and code page 437
// letters from 128 up). No dot, separator, wildcard or blank.
bool is_dos_base_name(std::string_view name);
// Upper case as DOS folds names (ASCII letters only).
std::string dos_upper(std::string_view name);

}  // namespace store
