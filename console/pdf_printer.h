#pragma once
// A printer that writes each print job as a PDF file of its own in a folder.
// The page is the printer page the reports are laid out for: 80 columns in a
// monospaced font, 66 lines; a form feed starts a new page and a page that
// runs longer than the sheet continues on the next one. Files are named after
// the program and the time the job started ("kostra-2026-12-12-140501.pdf"),
// with "_02", "_03", ... when that second is already taken, and are created
// exclusively, so no job ever overwrites another and the names sort by time.
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/printer.h"

namespace console {

enum class Paper { letter, a4 };

// The paper of the KOSTRA_PAPER setting: unset or empty is letter; "letter"
// and "a4" in any case; anything else is no paper (nullopt).
std::optional<Paper> paper_from_setting(const char* setting);

// Where the printer page stands on the paper, in points (1/72 inch).
struct PdfPageLayout {
  double width = 0, height = 0;  // the sheet
  double left = 0, top = 0;      // the top-left corner of column 1, line 1
  double column_width = 6;       // one character cell
  double line_height = 11;
  double font_size = 10;
  int columns = 80;
  int lines = 66;  // lines a sheet holds
};
PdfPageLayout pdf_page_layout(Paper paper);

// The font the pages are set in (fonts-dejavu-core), found through fontconfig.
inline constexpr const char* pdf_font_family = "DejaVu Sans Mono";

// The library the pages are drawn with. It is loaded when the first job
// opens, not when the program starts: a run that prints no PDF never pays
// for it and its font and X11 libraries.
inline constexpr const char* pdf_library = "libcairo.so.2";

class PdfPrinter : public Printer {
 public:
  using Now = std::function<std::time_t()>;
  // No paper (an unknown KOSTRA_PAPER) makes every open fail.
  PdfPrinter(std::string folder, std::string program, std::optional<Paper> paper, Now now = {});
  ~PdfPrinter() override;
  bool open() override;                         // creates the job's file
  bool write(std::string_view bytes) override;  // UTF-8 with CR, LF and form feeds
  bool close() override;                        // finishes the PDF; a job with no text leaves no file
  // The file of the job opened last (empty before the first open).
  const std::string& file() const { return file_; }
  // The PDF file of the last job (the folder before the first), with the
  // current folder in front when the setting named none.
  std::string where() const override;
  std::string problem() const override;
  // The KOSTRA_PAPER value the paper was read from, for the message when it
  // names no paper.
  void name_paper_setting(std::string value) { paper_setting_ = std::move(value); }
  // Loads the drawing library by another name (a library that is missing,
  // for the message a printer without it gives).
  void use_library(std::string name) { library_name_ = std::move(name); }

 private:
  struct Cairo;
  struct Job;
  std::string library_name_ = pdf_library;
  std::unique_ptr<Cairo> cairo_;  // loaded by the first open
  std::string library_error_;     // why it could not be loaded
  std::string folder_;
  std::string program_;
  std::optional<Paper> paper_;
  Now now_;
  std::string file_;
  std::string paper_setting_;
  int error_ = 0;        // errno of the last failed file operation
  bool failed_ = false;  // the last job could not be drawn or written
  std::unique_ptr<Job> job_;
};

}  // namespace console
