// Printers and the printer-line rules.
#include "console/printer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace console {
namespace {

// Read in binary mode so that CR LF and form feed bytes come back exactly as written.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = ::testing::TempDir() + "kostra_printer_XXXXXX";
    // mkdtemp fills in the X's. If it fails, path_ stays empty, the destructor removes nothing,
    // and a test can check `path()` before using it.
    char* made = mkdtemp(pattern.data());
    if (made != nullptr) path_ = made;
  }
  ~TempFolder() {
    // Removed without a shell: nothing in the name is ever read as a command.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// ------------------------------------------------------------ PrintStream

struct StreamCase {
  const char* name;
  // A lambda without captures, turned into a plain function pointer so each case can sit in a
  // constant table.
  void (*run)(PrintStream&);
  std::string expected;
};

// One full printer line of 80 columns.
const std::string k80(80, 'x');

TEST(PrintStream, LineRules) {
  const StreamCase cases[] = {
      {"line end is CR LF", [](PrintStream& p) { p.line("AB"); }, "AB\r\n"},
      {"empty line", [](PrintStream& p) { p.line(); }, "\r\n"},
      {"column 80 ends the line, its own line end adds an empty line",
       [](PrintStream& p) { p.line(std::string(80, 'x')); }, k80 + "\r\n\r\n"},
      {"79 columns and a line end", [](PrintStream& p) { p.line(std::string(79, 'x')); },
       std::string(79, 'x') + "\r\n"},
      {"a full line left open continues on the next",
       [](PrintStream& p) {
         // 85 characters: writing column 80 ends the line on its own, and the last 5 characters
         // start the next line.
         p.text(std::string(85, 'x'));
         p.line_end();
       },
       k80 + "\r\n" + std::string(5, 'x') + "\r\n"},
      {"tab sends blanks",
       [](PrintStream& p) {
         // From column 1, tabbing to column 9 sends 8 blanks.
         p.at(9, "NUMBER: ");
         p.line_end();
       },
       "        NUMBER: \r\n"},
      {"tab to the current column sends nothing",
       [](PrintStream& p) {
         p.text("AB");
         p.at(3, "C");
       },
       "ABC"},
      {"tab past the column starts a new line",
       [](PrintStream& p) {
         p.text("ABCDE");
         // The stream is at column 6, past column 3, so it sends CR LF and then two blanks to
         // reach column 3.
         p.at(3, "C");
       },
       "ABCDE\r\n  C"},
      {"tab below 1 is column 1",
       [](PrintStream& p) {
         p.at(0, "A");
         // After "A" the stream is at column 2, so the column of -5, read as 1, lies behind it and
         // starts a new line.
         p.at(-5, "B");
       },
       "A\r\nB"},
      {"tab to 80 then a character ends the line",
       [](PrintStream& p) {
         // 85 is held to column 80: 79 blanks, then "%" fills column 80 and ends the line. The
         // line end that follows adds an empty line.
         p.at(85, "%");
         p.line_end();
       },
       std::string(79, ' ') + "%\r\n\r\n"},
      {"form feed",
       [](PrintStream& p) {
         p.text("AB");
         // A form feed puts the stream back at column 1 without a CR LF, so "C" needs two blanks.
         p.form_feed();
         p.at(3, "C");
       },
       "AB\f  C"},
      {"control bytes are blanks",
       [](PrintStream& p) {
         // The length 15 is given so that the embedded NUL byte is kept. Each of CR, LF, FF, TAB,
         // ESC, DEL and NUL prints as one blank.
         p.text(
             std::string("A\rB\nC\fD\tE\x1b"
                         "F\x7fG\0H",
                         15));
       },
       "A B C D E F G H"},
      {"code page 437 as UTF-8", [](PrintStream& p) { p.text("\xc9\xcd\xbb\x9c"); }, "\u2554\u2550\u2557\u00a3"},
      {"picture and integer",
       [](PrintStream& p) {
         p.at(9, "NUMBER: ");
         p.print_int(12);
         p.at(26, "");
         p.print_using("$$##.####", 0.75);
         p.at(36, "= ");
         p.print_using("$##.####", 0.75);
       },
       // "NUMBER:  12 " ends at column 20; the cost fills columns 26-34, "= " 36-37, the line cost 38-45.
       "        NUMBER:  12 "
       "     "
       "  $0.7500"
       " "
       "= "
       "$ 0.7500"},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPrinter printer;
    PrintStream stream(printer);
    ASSERT_TRUE(stream.open()) << c.name;
    c.run(stream);
    EXPECT_FALSE(stream.failed()) << c.name;
    EXPECT_TRUE(stream.close()) << c.name;
    EXPECT_EQ(printer.text(), c.expected) << c.name;
    // The stream must pass exactly one open and one close to its printer.
    EXPECT_EQ(printer.opens(), 1) << c.name;
    EXPECT_EQ(printer.closes(), 1) << c.name;
  }
}

TEST(PrintStream, ColumnTracking) {
  MemoryPrinter printer;
  PrintStream stream(printer);
  ASSERT_TRUE(stream.open());
  EXPECT_EQ(stream.column(), 1);
  stream.text("ABC");
  EXPECT_EQ(stream.column(), 4);
  stream.tab(10);
  EXPECT_EQ(stream.column(), 10);
  // From column 10, 71 characters fill columns 10 to 80, so the line ends and the column goes back
  // to 1.
  stream.text(std::string(71, 'x'));  // column 80 written
  EXPECT_EQ(stream.column(), 1);
  stream.text("\xcd");  // one column for a two-byte UTF-8 character
  EXPECT_EQ(stream.column(), 2);
  stream.form_feed();
  EXPECT_EQ(stream.column(), 1);
  stream.text("A");
  stream.line_end();
  EXPECT_EQ(stream.column(), 1);
  EXPECT_TRUE(stream.close());
}

TEST(PrintStream, FailureStopsTheJob) {
  // Each limit is below the 84 bytes of the line, so the printer keeps only the first `limit`
  // bytes. The later line and form feed add nothing, yet close still reaches the printer once.
  for (std::size_t limit : {0u, 1u, 5u, 81u, 83u}) {
    MemoryPrinter printer(limit);
    PrintStream stream(printer);
    ASSERT_TRUE(stream.open());
    stream.line(std::string(80, 'x'));  // 84 bytes
    // The failure is found when the gathered bytes go out.
    EXPECT_FALSE(stream.flush()) << limit;
    EXPECT_TRUE(stream.failed()) << limit;
    stream.line("more");
    stream.form_feed();
    EXPECT_FALSE(stream.close()) << limit;
    EXPECT_EQ(printer.text(), (k80 + "\r\n\r\n").substr(0, limit)) << limit;
    EXPECT_EQ(printer.closes(), 1) << limit;
  }
}

TEST(PrintStream, ExactLimitIsNotAFailure) {
  // "AB" CR LF is exactly 4 bytes. Filling the limit counts as success; only a write that goes
  // past it fails.
  MemoryPrinter printer(4);
  PrintStream stream(printer);
  ASSERT_TRUE(stream.open());
  stream.line("AB");
  EXPECT_FALSE(stream.failed());
  EXPECT_TRUE(stream.close());
  EXPECT_EQ(printer.text(), "AB\r\n");
}

TEST(PrintStream, FailedOpenAndClose) {
  MemoryPrinter refuses;
  // A refused open marks the stream failed, and nothing is sent afterwards.
  refuses.fail_open(true);
  PrintStream a(refuses);
  EXPECT_FALSE(a.open());
  EXPECT_TRUE(a.failed());
  a.line("X");
  EXPECT_EQ(refuses.text(), "");
  EXPECT_FALSE(a.close());

  MemoryPrinter jams;
  // Here the writes succeed and only the close fails, which alone is enough to mark the job
  // failed.
  jams.fail_close(true);
  PrintStream b(jams);
  ASSERT_TRUE(b.open());
  b.line("X");
  EXPECT_FALSE(b.failed());
  EXPECT_FALSE(b.close());
  EXPECT_TRUE(b.failed());
}

TEST(PrintStream, OpenStartsAFreshJob) {
  MemoryPrinter printer(3);
  PrintStream stream(printer);
  ASSERT_TRUE(stream.open());
  stream.text("ABCD");
  EXPECT_FALSE(stream.flush());
  EXPECT_TRUE(stream.failed());
  EXPECT_FALSE(stream.close());
  // Opening again clears the failure of the earlier job and starts at column 1.
  ASSERT_TRUE(stream.open());
  EXPECT_FALSE(stream.failed());
  EXPECT_EQ(stream.column(), 1);
}

// Counts the printer's writes; keeps the bytes.
class CountingPrinter : public MemoryPrinter {
 public:
  using MemoryPrinter::MemoryPrinter;
  // Records the size of each write and then passes it on, so the limit and the kept text still
  // apply.
  bool write(std::string_view bytes) override {
    sizes.push_back(bytes.size());
    return MemoryPrinter::write(bytes);
  }
  std::vector<std::size_t> sizes;
};

TEST(PrintStream, LargeReportGoesOutInPiecesOf64KiB) {
  CountingPrinter printer;
  PrintStream stream(printer);
  ASSERT_TRUE(stream.open());
  std::string expected;
  // Each line is 8 + 11 + 6 + 9 bytes of text, 9 bytes for three UTF-8 characters, and CR LF,
  // which makes 45. With the form feed the job is 225,001 bytes: 3 whole pieces of 65,536 and a
  // fourth write for the rest.
  for (int k = 0; k < 5000; ++k) {  // 5000 lines of 45 bytes: 225,000 bytes
    stream.at(5, "LINE");
    stream.at(20, std::to_string(100000 + k));
    stream.at(35, "\xcd\xcd\xcd");  // three characters of three bytes each in UTF-8
    stream.line_end();
    expected +=
        "    LINE" + std::string(11, ' ') + std::to_string(100000 + k) + std::string(9, ' ') + "\u2550\u2550\u2550\r\n";
  }
  stream.form_feed();
  expected += "\f";
  EXPECT_TRUE(stream.close());
  EXPECT_EQ(printer.text(), expected);
  // One write for each whole 64 KiB, one for the rest at the end of the job.
  ASSERT_EQ(printer.sizes.size(), expected.size() / PrintStream::piece_size + 1);
  // A piece goes out once the gathered bytes reach piece_size, so each write before the last
  // carries at least that many bytes.
  for (std::size_t k = 0; k + 1 < printer.sizes.size(); ++k) EXPECT_GE(printer.sizes[k], PrintStream::piece_size);
}

TEST(PrintStream, FlushSendsWhatIsGatheredAtOnce) {
  CountingPrinter printer;
  PrintStream stream(printer);
  ASSERT_TRUE(stream.open());
  stream.line("FIRST");
  stream.line("SECOND");
  // Lines are only gathered until a flush or a full piece, so no write has reached the printer
  // yet.
  EXPECT_TRUE(printer.sizes.empty());
  EXPECT_TRUE(stream.flush());
  EXPECT_EQ(printer.text(), "FIRST\r\nSECOND\r\n");
  EXPECT_TRUE(stream.flush());  // nothing gathered: no write
  EXPECT_EQ(printer.sizes.size(), 1u);
  EXPECT_TRUE(stream.close());
  // Close with nothing gathered adds no write.
  EXPECT_EQ(printer.sizes.size(), 1u);
}

TEST(PrintStream, FailureInALargeJobIsFoundByTheEnd) {
  // 3000 lines of 42 bytes make 126,000 bytes. Limits of 10 and piece_size - 1 fail on the first
  // piece. With 100000 the first 65,536-byte piece fits and the second write fails.
  for (std::size_t limit : {std::size_t{10}, PrintStream::piece_size - 1, std::size_t{100000}}) {
    CountingPrinter printer(limit);
    PrintStream stream(printer);
    ASSERT_TRUE(stream.open());
    std::string expected;
    for (int k = 0; k < 3000; ++k) {  // 126,000 bytes
      stream.line(std::string(40, static_cast<char>('A' + k % 26)));
      expected += std::string(40, static_cast<char>('A' + k % 26)) + "\r\n";
    }
    EXPECT_FALSE(stream.close()) << limit;
    EXPECT_EQ(printer.text(), expected.substr(0, limit)) << limit;
    // Nothing more is sent once a write has failed.
    EXPECT_EQ(printer.sizes.size(), limit < PrintStream::piece_size ? 1u : 2u) << limit;
  }
}

// ----------------------------------------------------------- MemoryPrinter

TEST(MemoryPrinter, KeepsBytesUpToTheLimit) {
  MemoryPrinter p(5);
  EXPECT_TRUE(p.write("abc"));
  // The limit keeps "de" of "defg" and reports failure. From then on every write fails, even an
  // empty one.
  EXPECT_FALSE(p.write("defg"));
  EXPECT_EQ(p.text(), "abcde");
  EXPECT_FALSE(p.write("h"));
  EXPECT_FALSE(p.write(""));
  EXPECT_EQ(p.text(), "abcde");

  MemoryPrinter unlimited;
  EXPECT_TRUE(unlimited.write(std::string(100000, 'x')));
  EXPECT_EQ(unlimited.text().size(), 100000u);
}

// ------------------------------------------------------------- FilePrinter

TEST(FilePrinter, AppendsToTheFile) {
  TempFolder dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir.file("PRINTER.TXT");
  {
    // The second printer on the same path adds to the file and does not replace it.
    FilePrinter p(path);
    ASSERT_TRUE(p.open());
    EXPECT_TRUE(p.write("first\r\n"));
    EXPECT_TRUE(p.close());
  }
  {
    FilePrinter p(path);
    PrintStream stream(p);
    ASSERT_TRUE(stream.open());
    stream.line("second");
    EXPECT_TRUE(stream.close());
  }
  EXPECT_EQ(read_file(path), "first\r\nsecond\r\n");
}

TEST(FilePrinter, MissingFolderFailsAtOpen) {
  TempFolder dir;
  // Open fails because the folder does not exist. Write and close then fail too, and a stream over
  // this printer fails at its own open.
  FilePrinter p(dir.file("no/such/folder/PRINTER.TXT"));
  EXPECT_FALSE(p.open());
  EXPECT_FALSE(p.write("x"));
  EXPECT_FALSE(p.close());
  PrintStream stream(p);
  EXPECT_FALSE(stream.open());
  EXPECT_TRUE(stream.failed());
}

TEST(FilePrinter, DeviceThatRefusesWrites) {
  // /dev/full opens but refuses every write. Because the stream gathers bytes, the failure only
  // shows at flush.
  FilePrinter p("/dev/full");
  if (!p.open()) GTEST_SKIP() << "no /dev/full";
  PrintStream stream(p);
  ASSERT_TRUE(stream.open());
  stream.line("X");
  EXPECT_FALSE(stream.flush());
  EXPECT_TRUE(stream.failed());
  EXPECT_FALSE(stream.close());
}

// ------------------------------------------------------------- PipePrinter

TEST(PipePrinter, DeliversTheBytes) {
  TempFolder dir;
  const std::string out = dir.file("job.txt");
  // The command runs through a shell, so the path is quoted. The stream turns code page 437 byte
  // 0xCD into U+2550.
  PipePrinter p("cat > '" + out + "'");
  PrintStream stream(p);
  ASSERT_TRUE(stream.open());
  stream.line("HELLO \xcd");
  stream.form_feed();
  EXPECT_TRUE(stream.close());
  EXPECT_EQ(read_file(out), "HELLO \u2550\r\n\f");
}

TEST(PipePrinter, LargeJob) {
  TempFolder dir;
  const std::string out = dir.file("job.txt");
  PipePrinter p("cat > '" + out + "'");
  ASSERT_TRUE(p.open());
  const std::string big(1 << 20, 'y');  // larger than a pipe's buffer
  EXPECT_TRUE(p.write(big));
  EXPECT_TRUE(p.close());
  // The byte count is read only after close, so the whole megabyte must have passed through `cat`
  // by the time close returns.
  EXPECT_EQ(read_file(out).size(), big.size());
}

TEST(PipePrinter, FailingCommandFailsAtClose) {
  // A non-zero exit status makes close fail. This includes a command the shell cannot find, while
  // open still succeeds because the shell itself starts.
  for (const char* command : {"exit 3", "false", "cat >/dev/null; exit 1", "no-such-command-kostra"}) {
    PipePrinter p(command);
    PrintStream stream(p);
    ASSERT_TRUE(stream.open()) << command;
    stream.line("X");
    EXPECT_FALSE(stream.close()) << command;
  }
}

TEST(PipePrinter, CommandKilledBySignalFails) {
  // $$ is the shell's own process, so the shell ends by SIGTERM without an exit status, and close
  // reports failure.
  PipePrinter p("kill -TERM $$");
  ASSERT_TRUE(p.open());
  EXPECT_FALSE(p.close());
}

TEST(PipePrinter, DeadCommandIsAWriteFailureNotACrash) {
  // The shell ends without reading anything, so writes reach a pipe with no reader. The pause
  // after the first line gives it time to exit, and 1000 lines bound the attempts.
  PipePrinter p("exit 0");
  PrintStream stream(p);
  ASSERT_TRUE(stream.open());
  // Keep writing until the closed pipe is noticed; the command has ended.
  for (int i = 0; i < 1000 && !stream.failed(); ++i) {
    stream.line(std::string(79, 'x'));
    if (i == 0) usleep(100000);
  }
  EXPECT_TRUE(stream.failed());
  EXPECT_FALSE(stream.close());
  // SIGPIPE was taken back, not left pending.
  sigset_t pending;
  // No SIGPIPE may be left pending for the test process after the failed writes.
  sigemptyset(&pending);
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST(PipePrinter, CloseWithoutOpenFails) {
  // Write and close fail when the printer was never opened.
  PipePrinter p("cat");
  EXPECT_FALSE(p.write("x"));
  EXPECT_FALSE(p.close());
}

// --------------------------------------------------------- the setting

TEST(PrinterFromSetting, ChoosesThePrinter) {
  // A missing or empty setting and a plain path each give a file printer; a leading "|" gives a
  // pipe printer.
  EXPECT_NE(dynamic_cast<FilePrinter*>(printer_from_setting(nullptr).get()), nullptr);
  EXPECT_NE(dynamic_cast<FilePrinter*>(printer_from_setting("").get()), nullptr);
  EXPECT_NE(dynamic_cast<FilePrinter*>(printer_from_setting("/dev/lp0").get()), nullptr);
  EXPECT_NE(dynamic_cast<PipePrinter*>(printer_from_setting("|lpr").get()), nullptr);
}

TEST(PrinterFromSetting, DefaultIsPrinterTxtInTheCurrentFolder) {
  TempFolder dir;
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  auto p = printer_from_setting(nullptr);
  ASSERT_TRUE(p->open());
  EXPECT_TRUE(p->write("X"));
  EXPECT_TRUE(p->close());
  // The test returns to the old folder before checking, because the temporary folder is removed
  // when the test ends.
  EXPECT_EQ(chdir(old), 0);
  EXPECT_EQ(read_file(dir.file("PRINTER.TXT")), "X");
}

TEST(SettingPrinterFactory, ReadsTheSettingEachTime) {
  TempFolder dir;
  const char* saved = std::getenv("KOSTRA_PRINTER");
  // The value is copied because setenv may invalidate the pointer getenv returned.
  const std::string saved_value = saved ? saved : "";
  SettingPrinterFactory factory("kostra");

  setenv("KOSTRA_PRINTER", dir.file("a.txt").c_str(), 1);
  // The factory reads KOSTRA_PRINTER at each call to `printer()`, so the second call, after the
  // setting changes, gets a pipe printer.
  Printer& a = factory.printer();
  ASSERT_TRUE(a.open());
  EXPECT_TRUE(a.write("A"));
  EXPECT_TRUE(a.close());

  setenv("KOSTRA_PRINTER", ("|cat > '" + dir.file("b.txt") + "'").c_str(), 1);
  Printer& b = factory.printer();
  EXPECT_NE(dynamic_cast<PipePrinter*>(&b), nullptr);
  ASSERT_TRUE(b.open());
  EXPECT_TRUE(b.write("B"));
  EXPECT_TRUE(b.close());

  // The setting is restored before the checks, so a failed check cannot leave it changed for later
  // tests.
  if (saved) {
    setenv("KOSTRA_PRINTER", saved_value.c_str(), 1);
  } else {
    unsetenv("KOSTRA_PRINTER");
  }
  EXPECT_EQ(read_file(dir.file("a.txt")), "A");
  EXPECT_EQ(read_file(dir.file("b.txt")), "B");
}

}  // namespace
}  // namespace console
