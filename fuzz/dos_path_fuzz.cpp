// The DOS path layer: any name resolved against a temporary C: root holding a
// few folders and files, and the mix-file base-name check.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "store/dos_path.h"

namespace {

const std::string& c_root() {
  static const std::string root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kostra-fuzz-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    std::filesystem::create_directories(pattern + "/KOSTRA/DATA");
    std::filesystem::create_directories(pattern + "/mixed/Case");
    std::FILE* f = std::fopen((pattern + "/KOSTRA/DATA/INV.DTA").c_str(), "w");
    if (f != nullptr) std::fclose(f);
    return pattern;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view name(reinterpret_cast<const char*>(data), size);
  store::HostPath host = store::resolve_dos_path(name, store::DosDrives{c_root()});
  if (host.error == 0) {
    // A host name the system can open as it stands: no zero byte inside.
    FUZZ_CHECK(host.path.find('\0') == std::string::npos);
    // Nor a line end or another control character: no file is ever made
    // under a name the user can neither see nor type.
    FUZZ_CHECK(!store::holds_control_character(host.path));
    FUZZ_CHECK(!host.path.empty());
  }
  if (store::is_dos_base_name(name)) {
    // A mix-file name never reaches past its folder or names several files.
    FUZZ_CHECK(!name.empty() && name.size() <= 8);
    FUZZ_CHECK(name.find_first_of(std::string_view("/\\.*?: \0", 8)) == std::string_view::npos);
  }
  (void)store::dos_upper(name);
  return 0;
}
