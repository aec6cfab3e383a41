// The PDF printer: one file per job, named by program and time; pages of 80
// columns and 66 lines; every code page 437 character as itself.
#include "console/pdf_printer.h"

#include <cairo.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "tests/support/pdf_reader.h"

namespace console {
namespace {

using testing_support::PageLines;
using testing_support::pages_of_pdf;
using testing_support::pdf_page_count;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = ::testing::TempDir() + "kostra_pdf_XXXXXX";
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TempFolder() {
    // Removed without a shell: nothing in the name is ever read as a command.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    if (DIR* d = opendir(path_.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') out.emplace_back(e->d_name);
      closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::string path_;
};

// Local time is UTC while a test runs, so file names are known.
class UtcTime {
 public:
  UtcTime() {
    if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  ~UtcTime() {
    if (had_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

constexpr std::time_t k140501 = 1797084301;  // 2026-12-12 14:05:01 UTC

// Prints one job and gives back the file it made ("" when the job failed).
std::string print_job(PdfPrinter& printer, const std::string& utf8) {
  if (!printer.open()) return "";
  const bool wrote = printer.write(utf8);
  const bool closed = printer.close();
  return wrote && closed ? printer.file() : "";
}

// "LINE 1" CR LF ... "LINE n" CR LF, and the page lines from..to they give.
std::string lines(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "LINE " + std::to_string(i) + "\r\n";
  return out;
}
PageLines numbered(int from, int to) {
  PageLines out;
  for (int i = from; i <= to; ++i) out.push_back("LINE " + std::to_string(i));
  return out;
}

TEST(PdfPrinter, EachJobItsOwnFileNamedByProgramAndTime) {
  UtcTime utc;
  TempFolder dir;
  std::time_t now = k140501;
  PdfPrinter kostra(dir.path(), "kostra", Paper::letter, [&] { return now; });
  PdfPrinter vendix(dir.path() + "/", "vendix", Paper::letter, [&] { return now; });
  // A file another run made in the same second is never written over.
  std::ofstream(dir.file("kostra-2026-12-12-140501_02.pdf")) << "another run's job";

  EXPECT_EQ(print_job(kostra, "FIRST\r\n"), dir.file("kostra-2026-12-12-140501.pdf"));
  EXPECT_EQ(print_job(kostra, "SECOND\r\n"), dir.file("kostra-2026-12-12-140501_03.pdf"));
  EXPECT_EQ(print_job(vendix, "MIX\r\n"), dir.file("vendix-2026-12-12-140501.pdf"));
  now += 59;
  EXPECT_EQ(print_job(kostra, "THIRD\r\n"), dir.file("kostra-2026-12-12-140600.pdf"));

  // Sorted by name, the jobs of a program stand in the order they were printed.
  const std::vector<std::string> expected = {"kostra-2026-12-12-140501.pdf", "kostra-2026-12-12-140501_02.pdf",
                                             "kostra-2026-12-12-140501_03.pdf", "kostra-2026-12-12-140600.pdf",
                                             "vendix-2026-12-12-140501.pdf"};
  EXPECT_EQ(dir.names(), expected);
  std::ifstream other(dir.file("kostra-2026-12-12-140501_02.pdf"));
  std::string kept((std::istreambuf_iterator<char>(other)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "another run's job");
  const std::pair<const char*, const char*> jobs[] = {{"kostra-2026-12-12-140501.pdf", "FIRST"},
                                                      {"kostra-2026-12-12-140501_03.pdf", "SECOND"},
                                                      {"kostra-2026-12-12-140600.pdf", "THIRD"},
                                                      {"vendix-2026-12-12-140501.pdf", "MIX"}};
  for (const auto& [name, text] : jobs) {
    SCOPED_TRACE(name);
    EXPECT_EQ(pages_of_pdf(dir.file(name), Paper::letter), std::vector<PageLines>{{text}});
  }
}

TEST(PdfPrinter, FailuresAreFailuresOfThePrinter) {
  TempFolder dir;
  std::ofstream(dir.file("plain")) << "x";
  const struct {
    const char* name;
    std::string folder;
    std::optional<Paper> paper;
  } cases[] = {
      {"folder missing", dir.file("missing"), Paper::letter},
      {"folder is a file", dir.file("plain"), Paper::letter},
      {"no paper", dir.path(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdfPrinter printer(c.folder, "kostra", c.paper);
    EXPECT_FALSE(printer.open());
    EXPECT_FALSE(printer.write("X\r\n"));
    EXPECT_FALSE(printer.close());
  }
  EXPECT_EQ(dir.names(), std::vector<std::string>{"plain"});
}

// Without the drawing library a PDF job fails as the printer's failure,
// leaves no file, and says what is missing; the next job tries again.
TEST(PdfPrinter, WithoutItsLibraryAJobFailsAndSaysWhatIsMissing) {
  TempFolder dir;
  PdfPrinter printer(dir.path(), "kostra", Paper::letter);
  printer.use_library("libcairo-not-installed.so.2");
  EXPECT_FALSE(printer.open());
  EXPECT_FALSE(printer.write("X\r\n"));
  EXPECT_FALSE(printer.close());
  const std::string why = printer.problem();
  EXPECT_EQ(why.rfind("PDF printing needs the cairo library (the package libcairo2): ", 0), 0u) << why;
  EXPECT_NE(why.find("libcairo-not-installed.so.2"), std::string::npos) << why;
  EXPECT_TRUE(dir.names().empty());

  printer.use_library(console::pdf_library);
  ASSERT_TRUE(printer.open());
  EXPECT_TRUE(printer.write("X\r\n"));
  EXPECT_TRUE(printer.close());
  EXPECT_TRUE(printer.problem().empty());
  EXPECT_EQ(dir.names().size(), 1u);
}

TEST(PdfPrinter, AJobWithoutTextLeavesNoFile) {
  TempFolder dir;
  PdfPrinter printer(dir.path(), "kostra", Paper::letter);
  ASSERT_TRUE(printer.open());
  EXPECT_TRUE(printer.write("   \r\n\r\n"));
  EXPECT_TRUE(printer.close());
  EXPECT_TRUE(dir.names().empty());
}

TEST(PdfPrinter, PagesFollowFormFeedsAndOverlongPagesContinue) {
  const struct {
    const char* name;
    std::string job;
    std::vector<PageLines> pages;
  } cases[] = {
      {"one line, no form feed", "A\r\n", {{"A"}}},
      {"a page ended by its form feed", "A\r\n\f", {{"A"}}},
      {"line ends after the last form feed add no page", "A\r\n\f\r\n", {{"A"}}},
      {"two pages", "A\r\n\fB\r\n\f", {{"A"}, {"B"}}},
      {"an empty page between form feeds stays", "A\f\fB\f", {{"A"}, {}, {"B"}}},
      {"66 lines fill one sheet", lines(66) + "\f", {numbered(1, 66)}},
      {"the 67th line goes on on the next sheet", lines(67) + "\f", {numbered(1, 66), {"LINE 67"}}},
      {"a long continuous report takes sheet after sheet",
       lines(140),
       {numbered(1, 66), numbered(67, 132), numbered(133, 140)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    PdfPrinter printer(dir.path(), "kostra", Paper::letter);
    const std::string pdf = print_job(printer, c.job);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pages_of_pdf(pdf, Paper::letter), c.pages);
    EXPECT_EQ(pdf_page_count(pdf), static_cast<int>(c.pages.size()));
  }
}

// Text keeps its columns: blanks before it, between words and inside
// figures, on a line of 80 columns, on either paper.
TEST(PdfPrinter, ColumnsAndPaper) {
  const std::string ruler = "         1         2         3         4         5         6         7         8";
  const std::string full = "1234567890123456789012345678901234567890123456789012345678901234567890123456789X";
  const PageLines page = {
      "        NUMBER:  12", "", "          1.00  PORTION @  $0.7500 = $ 0.7500  GROUND BEEF", ruler, full, "  ***"};
  std::string job;
  for (const std::string& l : page) job += l + "\r\n";
  const struct {
    const char* name;
    Paper paper;
    const char* size;
  } cases[] = {{"letter", Paper::letter, "612 x 792 pts (letter)"}, {"a4", Paper::a4, "595.276 x 841.89 pts (A4)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    PdfPrinter printer(dir.path(), "kostra", c.paper);
    const std::string pdf = print_job(printer, job + "\f");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(testing_support::pdf_page_size(pdf), c.size);
    EXPECT_EQ(pages_of_pdf(pdf, c.paper), std::vector<PageLines>{page});
  }
}

// The mix report of JUNE as the sales-mix program prints it: CR LF line
// ends, the page ended by a form feed and its own CR LF.
TEST(PdfPrinter, MixReportExample) {
  const PageLines page = {"      This report uses KOSTRA data defined as of 12-10-91",
                          "",
                          "      Current File = JUNE",
                          "                                 Unit   Unit    Total       Total       Total",
                          "                                 Sales  Food    Sales        Food       Gross",
                          " Qty        Menu Item Name        Rev   Cost   Revenue       Cost      Profit",
                          "------ ------------------------- ----- ------ ---------- ----------- -----------",
                          "    12 HAMBURGER PLATE            4.25  1.375      51.00      16.500      34.500",
                          "  ******* THIS ITEM WAS DELETED OR NAME WAS CHANGED IN MENU ITEM FILE *******",
                          "--------------------------------------------------------------------------------",
                          "         LINE COUNT =  2          $ TOTALS =       51.00      16.500      34.500"};
  std::string job = "\r\n\r\n\r\n";
  for (const std::string& l : page) job += l + "\r\n";
  job += "\f\r\n";
  TempFolder dir;
  PdfPrinter printer(dir.path(), "vendix", Paper::letter);
  const std::string pdf = print_job(printer, job);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(pages_of_pdf(pdf, Paper::letter), std::vector<PageLines>{page});
  EXPECT_EQ(pdf_page_count(pdf), 1);
}

// Every character a printout can hold: code page 437 from 32 up (the stream
// prints control bytes as blanks), as UTF-8, in lines of 64. The job is
// written a byte at a time, as a buffered stream may cut a character.
TEST(PdfPrinter, EveryCodePage437CharacterShowsAsItself) {
  PageLines page, read_back;
  for (int first = 32; first < 256; first += 64) {
    std::string cp437;
    for (int b = first; b < first + 64 && b < 256; ++b) cp437 += static_cast<char>(b == 127 ? ' ' : b);
    page.push_back(cp437_to_utf8(cp437));
    // 255 is the no-break space: a blank on paper, read back as one.
    if (cp437.back() == '\xff') cp437.back() = ' ';
    read_back.push_back(cp437_to_utf8(cp437));
  }
  TempFolder dir;
  PdfPrinter printer(dir.path(), "kostra", Paper::letter);
  ASSERT_TRUE(printer.open());
  for (const std::string& l : page)
    for (char byte : l + "\r\n") ASSERT_TRUE(printer.write(std::string_view(&byte, 1)));
  ASSERT_TRUE(printer.close());
  EXPECT_EQ(pages_of_pdf(printer.file(), Paper::letter),
            std::vector<PageLines>{testing_support::trimmed_page(read_back)});

  // ... and the font draws each of them with a glyph of its own, not a
  // stand-in for a character it lacks.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, pdf_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  for (int b = 33; b < 256; ++b) {
    if (b == 127) continue;
    const std::string utf8 = cp437_to_utf8(std::string(1, static_cast<char>(b)));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    ASSERT_EQ(
        cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.c_str(), -1, &glyphs, &count, nullptr, nullptr, nullptr),
        CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(count, 1) << utf8;
    if (count == 1) {
      EXPECT_NE(glyphs[0].index, 0UL) << "no glyph for " << utf8 << " (code page 437 " << b << ")";
    }
    cairo_glyph_free(glyphs);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(PdfPrinter, PaperSetting) {
  const struct {
    const char* value;
    std::optional<Paper> paper;
  } cases[] = {{nullptr, Paper::letter}, {"", Paper::letter}, {"letter", Paper::letter}, {"LETTER", Paper::letter},
               {"a4", Paper::a4},        {"A4", Paper::a4},   {"legal", std::nullopt},   {"a4 ", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    EXPECT_EQ(paper_from_setting(c.value), c.paper);
  }
}

// KOSTRA_PRINTER=pdf:FOLDER through the factory both programs use, with the
// paper of KOSTRA_PAPER and the program's name on the file.
TEST(PdfPrinter, ChosenByTheSetting) {
  TempFolder dir;
  EXPECT_NE(dynamic_cast<PdfPrinter*>(printer_from_setting(("pdf:" + dir.path()).c_str()).get()), nullptr);
  EXPECT_NE(dynamic_cast<PdfPrinter*>(printer_from_setting("PDF:jobs").get()), nullptr);
  EXPECT_NE(dynamic_cast<FilePrinter*>(printer_from_setting("pd:jobs").get()), nullptr);

  setenv("KOSTRA_PRINTER", ("pdf:" + dir.path()).c_str(), 1);
  setenv("KOSTRA_PAPER", "a4", 1);
  SettingPrinterFactory factory("vendix");
  Printer& printer = factory.printer();
  ASSERT_TRUE(printer.open());
  EXPECT_TRUE(printer.write("MIX REPORT\r\n\f"));
  EXPECT_TRUE(printer.close());
  unsetenv("KOSTRA_PRINTER");
  unsetenv("KOSTRA_PAPER");
  const std::vector<std::string> names = dir.names();
  ASSERT_EQ(names.size(), 1U);
  EXPECT_EQ(names[0].rfind("vendix-", 0), 0U) << names[0];
  EXPECT_EQ(testing_support::pdf_page_size(dir.file(names[0])), "595.276 x 841.89 pts (A4)");
}

// "pdf:" alone is the current folder.
TEST(PdfPrinter, EmptyFolderIsTheCurrentFolder) {
  TempFolder dir;
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  auto printer = printer_from_setting("pdf:", "kostra");
  const bool opened = printer->open();
  const bool wrote = printer->write("X\r\n");
  const bool closed = printer->close();
  EXPECT_EQ(chdir(old), 0);
  EXPECT_TRUE(opened && wrote && closed);
  EXPECT_EQ(dir.names().size(), 1U);
}

}  // namespace
}  // namespace console
