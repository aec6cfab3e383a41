#pragma once
// What the benchmarks count beside the time: the writes a terminal would be
// sent (through the screen writer the real terminal uses), the printer's
// writes, and the read calls made on the data files.
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/printer.h"
#include "console/screen_writer.h"

namespace bench_support {

// Read calls this process has made so far (Linux keeps the count); the
// benchmarks read no other file while they count.
inline long read_calls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value)
    if (name == "syscr:") return value;
  return -1;
}

// The strings of an xterm's terminfo entry, as the real terminal takes them.
inline console::TerminalStrings xterm_strings() {
  console::TerminalStrings t;
  t.clear = "\x1b[H\x1b[2J";
  t.move = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; };
  t.reset = "\x1b(B\x1b[m";
  t.normal = t.reset + "\x1b[37m\x1b[40m";
  t.bold = "\x1b[1m";
  t.blink = "\x1b[5m";
  t.hide_cursor = "\x1b[?25l";
  t.show_cursor = "\x1b[?12l\x1b[?25h";
  return t;
}

inline console::GlyphBytes utf8_glyphs() {
  console::GlyphBytes g;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    g[static_cast<std::size_t>(b)] = console::cp437_to_utf8(std::string_view(&byte, 1));
  }
  return g;
}

// The terminal's side of a scripted run: every screen shown is sent through
// a screen writer, and its writes and bytes are counted.
struct TerminalCount {
  std::size_t writes = 0;
  std::size_t bytes = 0;
  console::ScreenWriter writer{xterm_strings(), utf8_glyphs(), [this](std::string_view b) {
                                 ++writes;
                                 bytes += b.size();
                               }};
};

// A printer that counts the writes it is given and passes them on.
class CountingPrinter : public console::Printer {
 public:
  explicit CountingPrinter(console::Printer& target) : target_(target) {}
  bool open() override { return target_.open(); }
  bool write(std::string_view bytes) override {
    ++writes;
    return target_.write(bytes);
  }
  bool close() override { return target_.close(); }
  std::size_t writes = 0;

 private:
  console::Printer& target_;
};

}  // namespace bench_support
