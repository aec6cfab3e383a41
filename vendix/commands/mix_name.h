#pragma once
// A mix name given on the command line passes the same check as one typed on
// the file list screen: a DOS name of 1 to 8 characters, nothing that could
// reach another folder or match other files. It is typed in this system's
// UTF-8 and checked, and used, in the records' character set, as the screens
// use it.
#include <optional>
#include <string>
#include <string_view>

#include "cli/text.h"
#include "store/dos_path.h"

namespace vendix::commands {

// The name in the records' character set, when it is a mix name.
inline std::optional<std::string> mix_name_of(std::string_view typed) {
  std::optional<std::string> name = cli::to_record_text(typed);
  if (!name || !store::is_dos_base_name(*name)) return std::nullopt;
  return name;
}

inline std::string not_a_mix_name(std::string_view typed) {
  return "\"" + std::string(typed) +
         "\" is not a mix name: 1 to 8 letters, digits or ! # $ % & ' ( ) - @ ^ _ ` { } ~ (the file is NAME.MIX)";
}

}  // namespace vendix::commands
