// Terminal input bytes: any bytes decode to keys of one character or a zero
// byte and a code, the same whether they come in one read or byte by byte,
// and nothing stays open once the terminal falls silent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "fuzz/fuzz_check.h"

namespace {

std::vector<console::TerminalInput> drain(console::KeyDecoder& decoder) {
  std::vector<console::TerminalInput> out;
  while (auto input = decoder.next()) out.push_back(*input);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) != 0;  // the first byte chooses the terminal's character set
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  console::KeyDecoder whole(utf8);
  whole.feed(bytes);
  whole.time_out();
  FUZZ_CHECK(!whole.waiting().has_value());
  const auto keys = drain(whole);
  FUZZ_CHECK(keys.size() <= bytes.size());
  for (const auto& k : keys) {
    if (k.kind == console::TerminalInput::Kind::refused) continue;
    FUZZ_CHECK(k.key.size() == 1 || (k.key.size() == 2 && k.key[0] == '\0'));
  }

  console::KeyDecoder bytewise(utf8);
  for (char c : bytes) bytewise.feed(std::string_view(&c, 1));
  bytewise.time_out();
  FUZZ_CHECK(drain(bytewise) == keys);
  return 0;
}
