#pragma once
// Reads back what a PDF printer wrote, through poppler-utils: the text of
// each page laid out in the printer's own character cells (pdftotext with
// the page's column width, cropped to the printer page), the page count and
// the paper size (pdfinfo). Header-only so that every test program can use it.
#include <cairo.h>
#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "console/pdf_printer.h"

namespace testing_support {

// cairo and fontconfig keep the fonts they have loaded for the whole
// process; they are given back at exit, so that the leak checker of the
// sanitizer builds reports only what the program itself left behind.
struct FontCachesGivenBackAtExit {
  ~FontCachesGivenBackAtExit() {
    cairo_debug_reset_static_data();
    FcFini();
  }
};
inline FontCachesGivenBackAtExit font_caches_given_back_at_exit;

// Standard output of a shell command.
inline std::string output_of(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

inline std::string quoted(const std::string& path) { return "'" + path + "'"; }

// A page as lines, with trailing blanks removed and the empty lines at its
// top and bottom left out (blank paper holds no text to read back).
using PageLines = std::vector<std::string>;

inline PageLines trimmed_page(const std::vector<std::string>& lines) {
  PageLines out;
  for (std::string l : lines) {
    while (!l.empty() && l.back() == ' ') l.pop_back();
    out.push_back(l);
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  std::size_t first = 0;
  while (first < out.size() && out[first].empty()) ++first;
  return PageLines(out.begin() + static_cast<long>(first), out.end());
}

// The pages of a printout as the printer stream sends it (CR LF line ends,
// form feeds); the text after the last form feed is a page only when it
// holds something.
inline std::vector<PageLines> pages_of_printout(const std::string& text) {
  std::vector<PageLines> pages;
  std::vector<std::string> lines(1);
  auto end_page = [&] {
    pages.push_back(trimmed_page(lines));
    lines.assign(1, "");
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\f')
      end_page();
    else if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  const PageLines last = trimmed_page(lines);
  if (!last.empty()) pages.push_back(last);
  return pages;
}

// The pages of a PDF written by the PDF printer on the given paper.
inline std::vector<PageLines> pages_of_pdf(const std::string& pdf, console::Paper paper) {
  const console::PdfPageLayout page = console::pdf_page_layout(paper);
  std::ostringstream command;
  command << "pdftotext -q -fixed " << page.column_width << " -x " << static_cast<int>(page.left) << " -y 0 -W "
          << static_cast<int>(page.columns * page.column_width + 1) << " -H " << static_cast<int>(page.height) << " "
          << quoted(pdf) << " -";
  const std::string text = output_of(command.str());
  std::vector<PageLines> pages;
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\f') {
      pages.push_back(trimmed_page(lines));
      lines.assign(1, "");
    } else if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return pages;
}

// "Pages:" of pdfinfo, -1 when it cannot be read.
inline int pdf_page_count(const std::string& pdf) {
  const std::string info = output_of("pdfinfo " + quoted(pdf) + " 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  return std::stoi(info.substr(at + 6));
}

// "Page size:" of pdfinfo, e.g. "612 x 792 pts (letter)".
inline std::string pdf_page_size(const std::string& pdf) {
  const std::string info = output_of("pdfinfo " + quoted(pdf) + " 2>/dev/null");
  const std::size_t at = info.find("Page size:");
  if (at == std::string::npos) return {};
  const std::size_t start = info.find_first_not_of(' ', at + 10);
  return info.substr(start, info.find('\n', start) - start);
}

// The PDF files of a folder, full paths, sorted by name.
inline std::vector<std::string> pdf_files_in(const std::string& folder) {
  std::vector<std::string> out;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0) out.push_back(folder + "/" + name);
    }
    ::closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace testing_support
