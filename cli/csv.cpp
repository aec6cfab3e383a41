#include "cli/csv.h"

#include <csv.h>

#include "store/whole_file.h"

namespace cli {

const std::string& CsvRow::field(std::size_t i) const {
  static const std::string none;
  return i < fields.size() ? fields[i] : none;
}

long first_non_utf8_line(std::string_view text) {
  long line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '\n') ++line;
      ++i;
      continue;
    }
    std::size_t length;
    char32_t lowest;  // overlong forms are not UTF-8
    if ((c & 0xE0) == 0xC0) {
      length = 2, lowest = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, lowest = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, lowest = 0x10000;
    } else {
      return line;
    }
    if (i + length > text.size()) return line;
    char32_t ch = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return line;
      ch = (ch << 6) | (b & 0x3F);
    }
    if (ch < lowest || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return line;
    i += length;
  }
  return 0;
}

namespace {

// What the libcsv callbacks build.
struct Collector {
  std::vector<CsvRow> rows;
  CsvRow current;
  long line = 1;             // line of the byte being fed
  bool awaiting_row = true;  // the next byte that is not a line end starts a row
};

void on_field(void* data, std::size_t length, void* context) {
  auto* c = static_cast<Collector*>(context);
  c->current.fields.emplace_back(data == nullptr ? "" : std::string(static_cast<const char*>(data), length));
}

void on_row_end(int, void* context) {
  auto* c = static_cast<Collector*>(context);
  bool all_empty = true;
  for (const std::string& f : c->current.fields) all_empty = all_empty && f.empty();
  if (!all_empty) c->rows.push_back(std::move(c->current));
  c->current = CsvRow{};
  c->awaiting_row = true;
}

}  // namespace

std::optional<Problem> parse_csv(std::string_view text, const std::string& file_name, CsvTable& out,
                                 bool has_header) {
  out = CsvTable{};
  out.file = file_name;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (long bad = first_non_utf8_line(text); bad != 0)
    return Problem{file_name, bad, "not UTF-8 text (save the file as \"CSV UTF-8\")"};

  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return Problem{file_name, 0, "out of memory"};
  Collector c;
  std::optional<Problem> problem;
  // Fed a byte at a time so that each row learns the line it starts on.
  for (char ch : text) {
    if (c.awaiting_row && ch != '\r' && ch != '\n') {
      c.current.line = c.line;
      c.awaiting_row = false;
    }
    if (csv_parse(&parser, &ch, 1, on_field, on_row_end, &c) != 1) {
      problem = Problem{file_name, c.line, std::string("not a CSV row: ") + csv_strerror(csv_error(&parser)) +
                                               " (a quote out of place?)"};
      break;
    }
    if (ch == '\n') ++c.line;
  }
  if (!problem && csv_fini(&parser, on_field, on_row_end, &c) != 0)
    problem = Problem{file_name, c.current.line, "a quoted field is not closed before the end of the file"};
  csv_free(&parser);
  if (problem) return problem;

  auto first = c.rows.begin();
  if (has_header) {
    if (c.rows.empty()) return Problem{file_name, 0, "the file is empty (a header row is needed)"};
    out.header_line = first->line;
    out.header = std::move(first->fields);
    ++first;
  }
  out.rows.assign(std::make_move_iterator(first), std::make_move_iterator(c.rows.end()));
  return std::nullopt;
}

std::optional<Problem> read_csv_file(const std::string& path, CsvTable& out, bool has_header) {
  std::string text;
  if (is_standard_input(path)) {
    store::Status read = store::read_standard_input(standard_input_name, text);
    if (!read.ok()) return Problem{"", 0, read.message()};
    return parse_csv(text, standard_input_name, out, has_header);
  }
  store::Status read = store::read_whole_file(path, text);
  if (!read.ok()) return Problem{"", 0, read.message()};
  return parse_csv(text, path, out, has_header);
}

std::string csv_line(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& f = fields[i];
    bool quote = f.find_first_of(",\"\r\n") != std::string::npos ||
                 (!f.empty() && (f.front() == ' ' || f.back() == ' ' || f.front() == '\t' || f.back() == '\t'));
    if (!quote) {
      line += f;
      continue;
    }
    std::string quoted(f.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), f.data(), f.size()));
    line += quoted;
  }
  return line + "\r\n";
}

}  // namespace cli
