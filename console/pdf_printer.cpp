// Print jobs as PDF files, drawn with cairo's PDF surface. cairo is opened
// with dlopen at the first job; its header gives the types and the
// signatures of the functions looked up.
#include "console/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace console {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// "2026-12-12-140501": the local time a job started, to the second.
std::string time_stamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
  return text;
}

// The start of each character of a UTF-8 text (a stray byte counts as one).
std::vector<std::size_t> character_starts(std::string_view utf8) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 || starts.empty()) starts.push_back(i);
  return starts;
}

bool all_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::optional<Paper> paper_from_setting(const char* setting) {
  if (setting == nullptr || *setting == '\0') return Paper::letter;
  if (same_ignoring_case(setting, "letter")) return Paper::letter;
  if (same_ignoring_case(setting, "a4")) return Paper::a4;
  return std::nullopt;
}

PdfPageLayout pdf_page_layout(Paper paper) {
  PdfPageLayout page;
  if (paper == Paper::a4) {
    page.width = 595.276;  // 210 x 297 mm
    page.height = 841.890;
  } else {
    page.width = 612;  // 8.5 x 11 inches
    page.height = 792;
  }
  // The printer page stands in the middle of the sheet.
  page.left = (page.width - page.columns * page.column_width) / 2;
  page.top = (page.height - page.lines * page.line_height) / 2;
  return page;
}

// The cairo functions the jobs draw with, looked up in the loaded library.
// The library stays loaded for the rest of the run (fontconfig, which it
// loads, keeps state that outlives an unload).
struct PdfPrinter::Cairo {
  decltype(&::cairo_pdf_surface_create_for_stream) cairo_pdf_surface_create_for_stream = nullptr;
  decltype(&::cairo_surface_status) cairo_surface_status = nullptr;
  decltype(&::cairo_surface_finish) cairo_surface_finish = nullptr;
  decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
  decltype(&::cairo_create) cairo_create = nullptr;
  decltype(&::cairo_destroy) cairo_destroy = nullptr;
  decltype(&::cairo_status) cairo_status = nullptr;
  decltype(&::cairo_select_font_face) cairo_select_font_face = nullptr;
  decltype(&::cairo_set_font_size) cairo_set_font_size = nullptr;
  decltype(&::cairo_set_source_rgb) cairo_set_source_rgb = nullptr;
  decltype(&::cairo_get_scaled_font) cairo_get_scaled_font = nullptr;
  decltype(&::cairo_scaled_font_status) cairo_scaled_font_status = nullptr;
  decltype(&::cairo_scaled_font_text_to_glyphs) cairo_scaled_font_text_to_glyphs = nullptr;
  decltype(&::cairo_show_text_glyphs) cairo_show_text_glyphs = nullptr;
  decltype(&::cairo_glyph_free) cairo_glyph_free = nullptr;
  decltype(&::cairo_text_cluster_free) cairo_text_cluster_free = nullptr;
  decltype(&::cairo_show_page) cairo_show_page = nullptr;

  // The functions of the library `file`, or nullptr with why in `error`.
  static std::unique_ptr<Cairo> load(const std::string& file, std::string& error) {
    void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr) {
      const char* why = ::dlerror();
      error = why != nullptr ? why : file + ": cannot be loaded";
      return nullptr;
    }
    auto cairo = std::make_unique<Cairo>();
    const bool complete =
        find(library, "cairo_pdf_surface_create_for_stream", cairo->cairo_pdf_surface_create_for_stream, file, error) &&
        find(library, "cairo_surface_status", cairo->cairo_surface_status, file, error) &&
        find(library, "cairo_surface_finish", cairo->cairo_surface_finish, file, error) &&
        find(library, "cairo_surface_destroy", cairo->cairo_surface_destroy, file, error) &&
        find(library, "cairo_create", cairo->cairo_create, file, error) &&
        find(library, "cairo_destroy", cairo->cairo_destroy, file, error) &&
        find(library, "cairo_status", cairo->cairo_status, file, error) &&
        find(library, "cairo_select_font_face", cairo->cairo_select_font_face, file, error) &&
        find(library, "cairo_set_font_size", cairo->cairo_set_font_size, file, error) &&
        find(library, "cairo_set_source_rgb", cairo->cairo_set_source_rgb, file, error) &&
        find(library, "cairo_get_scaled_font", cairo->cairo_get_scaled_font, file, error) &&
        find(library, "cairo_scaled_font_status", cairo->cairo_scaled_font_status, file, error) &&
        find(library, "cairo_scaled_font_text_to_glyphs", cairo->cairo_scaled_font_text_to_glyphs, file, error) &&
        find(library, "cairo_show_text_glyphs", cairo->cairo_show_text_glyphs, file, error) &&
        find(library, "cairo_glyph_free", cairo->cairo_glyph_free, file, error) &&
        find(library, "cairo_text_cluster_free", cairo->cairo_text_cluster_free, file, error) &&
        find(library, "cairo_show_page", cairo->cairo_show_page, file, error);
    ::dlclose(library);  // RTLD_NODELETE keeps it loaded
    return complete ? std::move(cairo) : nullptr;
  }

 private:
  template <class Function>
  static bool find(void* library, const char* name, Function& function, const std::string& file, std::string& error) {
    void* found = ::dlsym(library, name);
    if (found == nullptr) {
      error = file + " lacks " + name + " (cairo 1.10 or later is needed)";
      return false;
    }
    function = reinterpret_cast<Function>(found);
    return true;
  }
};

// One job: its file, the cairo surface drawing into it, and where the print
// head stands.
struct PdfPrinter::Job {
  explicit Job(const Cairo& library) : cairo(library) {}

  const Cairo& cairo;
  int fd = -1;
  bool write_failed = false;
  PdfPageLayout page;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  cairo_scaled_font_t* font = nullptr;  // owned by cr
  int row = 0;                          // line of the sheet the next text goes on, from 0
  std::string pending;                  // text of the current line not drawn yet
  bool any_text = false;                // something visible was drawn in this job

  static cairo_status_t write_out(void* closure, const unsigned char* data, unsigned int length) {
    auto* job = static_cast<Job*>(closure);
    std::size_t done = 0;
    while (done < length) {
      const ssize_t n = ::write(job->fd, data + done, length - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        job->write_failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
      }
      done += static_cast<std::size_t>(n);
    }
    return CAIRO_STATUS_SUCCESS;
  }

  bool start() {
    surface = cairo.cairo_pdf_surface_create_for_stream(&Job::write_out, this, page.width, page.height);
    if (cairo.cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
    cr = cairo.cairo_create(surface);
    cairo.cairo_select_font_face(cr, pdf_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo.cairo_set_font_size(cr, page.font_size);
    cairo.cairo_set_source_rgb(cr, 0, 0, 0);
    font = cairo.cairo_get_scaled_font(cr);
    return good();
  }

  bool good() const {
    return !write_failed && cr != nullptr && cairo.cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
           cairo.cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS;
  }

  void eject() { cairo.cairo_show_page(cr); }

  // Draws characters of one printer line on the row, each in its own cell,
  // so the columns hold whatever the font's widths are.
  void draw(std::string_view utf8) {
    if (all_blank(utf8)) return;
    while (row >= page.lines) {  // the sheet is full: the page goes on on the next
      eject();
      row -= page.lines;
    }
    const double baseline = page.top + (row + 0.78) * page.line_height;
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int glyph_count = 0, cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo.cairo_scaled_font_text_to_glyphs(font, page.left, baseline, utf8.data(), static_cast<int>(utf8.size()),
                                               &glyphs, &glyph_count, &clusters, &cluster_count,
                                               &flags) != CAIRO_STATUS_SUCCESS)
      return;
    // Each cluster is one or more characters; its glyphs go to the cell of
    // its first character, keeping their offsets within the cluster.
    int glyph = 0;
    std::size_t byte = 0;
    int column = 0;
    for (int c = 0; c < cluster_count; ++c) {
      const double cell_x = page.left + column * page.column_width;
      const double cluster_x = glyph < glyph_count ? glyphs[glyph].x : 0;
      for (int g = 0; g < clusters[c].num_glyphs && glyph < glyph_count; ++g, ++glyph)
        glyphs[glyph].x = cell_x + (glyphs[glyph].x - cluster_x);
      const std::string_view bytes = utf8.substr(byte, static_cast<std::size_t>(clusters[c].num_bytes));
      column += static_cast<int>(character_starts(bytes).size());
      byte += bytes.size();
    }
    cairo.cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyph_count, clusters,
                                 cluster_count, flags);
    cairo.cairo_glyph_free(glyphs);
    cairo.cairo_text_cluster_free(clusters);
    any_text = true;
  }

  // Draws the text gathered since the last control character; a line longer
  // than the page's columns goes on on the next line, as on a line printer.
  void flush() {
    const std::vector<std::size_t> starts = character_starts(pending);
    const auto columns = static_cast<std::size_t>(page.columns);
    for (std::size_t first = 0; first < starts.size(); first += columns) {
      if (first > 0) ++row;
      const std::size_t from = starts[first];
      const std::size_t to = first + columns < starts.size() ? starts[first + columns] : pending.size();
      draw(std::string_view(pending).substr(from, to - from));
    }
    pending.clear();
  }

  void take(std::string_view bytes) {
    for (char c : bytes) {
      switch (c) {
        case '\r':  // back to column 1: what follows is drawn over this line
          flush();
          break;
        case '\n':
          flush();
          ++row;
          break;
        case '\f':
          flush();
          eject();
          row = 0;
          break;
        default:
          pending += c;
      }
    }
  }

  // Finishes the PDF and the file; true when everything was written.
  bool finish() {
    flush();
    bool ok = good();
    if (cr != nullptr) cairo.cairo_destroy(cr);
    cr = nullptr;
    if (surface != nullptr) {
      cairo.cairo_surface_finish(surface);
      ok = ok && cairo.cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && !write_failed;
      cairo.cairo_surface_destroy(surface);
      surface = nullptr;
    }
    if (fd >= 0) {
      const int rc = ::close(fd);
      ok = ok && (rc == 0 || errno == EINTR);
      fd = -1;
    }
    return ok;
  }
};

PdfPrinter::PdfPrinter(std::string folder, std::string program, std::optional<Paper> paper, Now now)
    : folder_(std::move(folder)), program_(std::move(program)), paper_(paper), now_(std::move(now)) {
  if (!now_) now_ = [] { return std::time(nullptr); };
  if (folder_.empty()) folder_ = ".";
  if (folder_.back() != '/') folder_ += '/';
}

PdfPrinter::~PdfPrinter() {
  if (job_) close();
}

bool PdfPrinter::open() {
  if (job_) close();
  error_ = 0;
  failed_ = false;
  if (!paper_) return false;
  if (!cairo_) {
    cairo_ = Cairo::load(library_name_, library_error_);
    if (!cairo_) return false;
  }
  auto job = std::make_unique<Job>(*cairo_);
  job->page = pdf_page_layout(*paper_);

  // The first free name of this second, taken with O_EXCL so that a job of
  // another run in the same second cannot take it at the same time.
  const std::string stem = folder_ + program_ + "-" + time_stamp(now_());
  for (int n = 1; job->fd < 0; ++n) {
    char suffix[16] = "";
    if (n > 1) std::snprintf(suffix, sizeof suffix, "_%02d", n);
    file_ = stem + suffix + ".pdf";
    job->fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (job->fd >= 0) break;
    if (errno == EINTR) {
      --n;
      continue;
    }
    if (errno != EEXIST || n >= 10000) {
      error_ = errno;
      return false;
    }
  }
  if (!job->start()) {
    job->finish();
    ::unlink(file_.c_str());
    failed_ = true;
    return false;
  }
  job_ = std::move(job);
  return true;
}

bool PdfPrinter::write(std::string_view bytes) {
  if (!job_) return false;
  job_->take(bytes);
  if (!job_->good()) failed_ = true;
  return job_->good();
}

bool PdfPrinter::close() {
  if (!job_) return false;
  const bool ok = job_->finish();
  const bool any_text = job_->any_text;
  job_.reset();
  // A job that failed leaves no broken file behind, and one that printed
  // nothing leaves no empty page.
  if (!ok || !any_text) ::unlink(file_.c_str());
  if (!ok) failed_ = true;
  return ok;
}

std::string PdfPrinter::where() const {
  std::string place = file_.empty() ? folder_ : file_;
  if (place.rfind("./", 0) == 0) {
    char here[4096];
    if (::getcwd(here, sizeof here) != nullptr) place = std::string(here) + place.substr(1);
  }
  return place;
}

std::string PdfPrinter::problem() const {
  if (!paper_) return "KOSTRA_PAPER is \"" + paper_setting_ + "\", which names no paper (letter or a4)";
  if (!cairo_ && !library_error_.empty())
    return "PDF printing needs the cairo library (the package libcairo2): " + library_error_;
  if (error_ != 0) return folder_ + ": " + std::strerror(error_);
  if (failed_) return file_ + " could not be written";
  return {};
}

}  // namespace console
