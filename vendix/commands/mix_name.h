#pragma once
// A mix name given on the command line passes the same check as one typed on
// the file list screen: a DOS name of 1 to 8 characters, nothing that could
// reach another folder or match other files.
#include <string>
#include <string_view>

#include "store/dos_path.h"

namespace vendix::commands {

inline bool is_mix_name(std::string_view name) { return store::is_dos_base_name(name); }

inline std::string not_a_mix_name(std::string_view name) {
  return "\"" + std::string(name) +
         "\" is not a mix name: 1 to 8 letters, digits or ! # $ % & ' ( ) - @ ^ _ ` { } ~ (the file is NAME.MIX)";
}

}  // namespace vendix::commands
