/*
 * Bytes become rows in two stages: a TableReader holds the first megabyte (or the whole input) and
 * tries each separator through throwaway RowStreams to find the separator and header line. It then
 * builds the RowStream it keeps with that separator and replays the held bytes into it. Each
 * RowStream cuts its input at line ends, checks UTF-8 across pieces, and feeds libcsv. Finished
 * rows are queued from libcsv's callbacks and handed to TableReader::take only after each piece is
 * parsed. take passes over rows above the header, keeps the header, drops non-"P" record rows and
 * gives the rest to the caller's handlers.
 */
#include "cli/csv.h"

#include <csv.h>

#include <cstring>
#include <memory>

#include "store/record_bytes.h"
#include "store/whole_file.h"

namespace cli {

// A static empty string, so the returned reference outlives the call even when i is past the row's
// end.
const std::string& CsvRow::field(std::size_t i) const {
  static const std::string none;
  return i < fields.size() ? fields[i] : none;
}

// Only ASCII bytes can be '\n', so lines are counted there alone; a lead byte fixes the sequence
// length and the smallest code point that length may hold.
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
    // A sequence cut short by the end of the text is not UTF-8.
    if (i + length > text.size()) return line;
    // Keeps the lead byte's payload bits: 0x7F >> 2 is 0x1F (5 bits), >> 3 is 0x0F, >> 4 is 0x07.
    char32_t ch = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return line;
      ch = (ch << 6) | (b & 0x3F);
    }
    // Example: C0 80 decodes to 0, below 0x80, so it is an overlong form and refused; surrogates
    // and values past U+10FFFF are refused too.
    if (ch < lowest || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return line;
    i += length;
  }
  // Lines count from 1, so 0 cannot be mistaken for a line.
  return 0;
}

// A 100-byte value shows its first 57 bytes, then ...", then (100 bytes), so the quoted text stays
// near 60 columns.
std::string quoted_value(std::string_view text) {
  constexpr std::size_t screenful = 60;
  if (text.size() <= screenful) return "\"" + std::string(text) + "\"";
  std::size_t cut = screenful - 3;
  // Never in the middle of a character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + std::string(text.substr(0, cut)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

namespace {

// Checks UTF-8 as it comes, a sequence possibly split between two pieces.
class Utf8Check {
 public:
  // False at the first byte that is not UTF-8.
  bool take(std::string_view piece) {
    // need_, ch_ and lowest_ outlive the call, so a sequence whose bytes arrive in two pieces is
    // finished on the next call.
    for (std::size_t i = 0; i < piece.size(); ++i) {
      auto c = static_cast<unsigned char>(piece[i]);
      if (need_ == 0) {
        if (c < 0x80) continue;
        if ((c & 0xE0) == 0xC0) {
          need_ = 1, lowest_ = 0x80, ch_ = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
          need_ = 2, lowest_ = 0x800, ch_ = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
          need_ = 3, lowest_ = 0x10000, ch_ = c & 0x07;
        } else {
          return false;
        }
        continue;
      }
      if ((c & 0xC0) != 0x80) return false;
      ch_ = (ch_ << 6) | (c & 0x3F);
      // The range checks wait until the last continuation byte, when the code point is whole.
      if (--need_ == 0 && (ch_ < lowest_ || ch_ > 0x10FFFF || (ch_ >= 0xD800 && ch_ <= 0xDFFF))) return false;
    }
    return true;
  }
  // False when the input ended inside a sequence; finish asks this because take cannot know the
  // input is over.
  bool complete() const { return need_ == 0; }

 private:
  int need_ = 0;
  char32_t ch_ = 0, lowest_ = 0;
};

// libcsv's space function: with it, a tab is never trimmed from a field.
int blank_only(unsigned char c) { return c == ' ' ? 1 : 0; }

// Bytes in, whole rows out: libcsv fed a line (or what a block holds of
// one) at a time, so that each row learns the line it starts on.
class RowStream {
 public:
  using RowHandler = std::function<bool(CsvRow&)>;  // false: no more rows wanted

  // When csv_init fails, ready_ stays false: feed and finish then report running out of memory,
  // and the destructor frees nothing. The strict flags make a misplaced quote fail csv_parse and
  // an unclosed quote fail csv_fini.
  RowStream(std::string file, char separator, RowHandler on_row) : file_(std::move(file)), on_row_(std::move(on_row)) {
    ready_ = csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) == 0;
    if (!ready_) return;
    csv_set_delim(&parser_, static_cast<unsigned char>(separator));
    // A tab separates; only a blank is padding around a field.
    if (separator == '\t') csv_set_space_func(&parser_, blank_only);
  }
  ~RowStream() {
    if (ready_) csv_free(&parser_);
  }
  RowStream(const RowStream&) = delete;
  RowStream& operator=(const RowStream&) = delete;

  bool stopped() const { return stopped_; }

  std::optional<Problem> feed(std::string_view bytes) {
    if (!ready_) return Problem{file_, 0, "out of memory"};
    if (first_) {
      first_ = false;
      // The byte-order mark is dropped only from the first bytes ever fed, not from later blocks.
      if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    }
    while (!bytes.empty() && !stopped_) {
      const void* end = std::memchr(bytes.data(), '\n', bytes.size());
      std::size_t length =
          end == nullptr ? bytes.size() : static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data()) + 1;
      std::string_view piece = bytes.substr(0, length);
      bytes.remove_prefix(length);
      if (at_line_start_ && awaiting_row_ && piece.front() != '\r' && piece.front() != '\n') {
        current_.line = line_;
        awaiting_row_ = false;
      }
      if (!utf8_.take(piece)) return Problem{file_, line_, "not UTF-8 text (save the file as \"CSV UTF-8\")"};
      // A row is a line or a few: one of many megabytes is no export of
      // sales or prices, and would only be held to be refused.
      row_bytes_ = awaiting_row_ ? 0 : row_bytes_ + piece.size();
      if (row_bytes_ > longest_row)
        return Problem{file_, current_.line, "a row longer than 16 MB (a quote left open, or not a CSV file?)"};
      // csv_parse answers with the bytes it took; fewer than the piece means strict mode refused
      // it.
      if (csv_parse(&parser_, piece.data(), piece.size(), on_field, on_row_end, this) != piece.size())
        return Problem{file_, line_,
                       std::string("not a CSV row: ") + csv_strerror(csv_error(&parser_)) + " (a quote out of place?)"};
      // Rows go to the handler only here, outside libcsv's callbacks, so a handler stopping the
      // reading leaves the parser consistent.
      hand_on();
      // Only the last piece of a block can lack '\n', and the next block then continues the same
      // line.
      at_line_start_ = piece.back() == '\n';
      if (at_line_start_) ++line_;
    }
    return std::nullopt;
  }

  // csv_fini ends a last row that has no line break after it, e.g. a file ending "a,b"; a stream
  // already stopped skips every check.
  std::optional<Problem> finish() {
    if (!ready_) return Problem{file_, 0, "out of memory"};
    if (stopped_) return std::nullopt;
    if (!utf8_.complete()) return Problem{file_, line_, "not UTF-8 text (save the file as \"CSV UTF-8\")"};
    if (csv_fini(&parser_, on_field, on_row_end, this) != 0)
      return Problem{file_, current_.line, "a quoted field is not closed before the end of the file"};
    hand_on();
    return std::nullopt;
  }

 private:
  // The fields of a row are written over the strings of a row handed on
  // before, so that a row of the usual width costs no allocation.
  static void on_field(void* data, std::size_t length, void* context) {
    auto* s = static_cast<RowStream*>(context);
    std::vector<std::string>& fields = s->current_.fields;
    // A null field from libcsv is taken as an empty one.
    const char* bytes = data == nullptr ? "" : static_cast<const char*>(data);
    if (s->width_ < fields.size())
      fields[s->width_].assign(bytes, data == nullptr ? 0 : length);
    else
      fields.emplace_back(bytes, data == nullptr ? 0 : length);
    ++s->width_;
  }
  static void on_row_end(int, void* context) {
    auto* s = static_cast<RowStream*>(context);
    CsvRow& row = s->current_;
    // Drops the spare strings a wider earlier row left behind.
    row.fields.resize(s->width_);
    s->width_ = 0;
    bool all_empty = true;
    for (const std::string& f : row.fields) all_empty = all_empty && f.empty();
    // A row whose line was never set takes the line being read.
    if (row.line == 0) row.line = s->line_;
    s->row_bytes_ = 0;
    // All-empty rows are dropped, but the row state is still reset below.
    if (!all_empty) {
      // done_ grows only when every slot holds a row still to hand on; otherwise the swap gives
      // current_ the strings of a row already handed on.
      if (s->done_count_ == s->done_.size()) s->done_.emplace_back();
      std::swap(s->done_[s->done_count_++], row);  // row takes the strings of one handed on
    }
    row.line = 0;
    s->awaiting_row_ = true;
  }
  void hand_on() {
    // After a handler returns false no further row is handed on, and the rows still queued are
    // dropped by the reset below.
    for (std::size_t k = 0; k < done_count_; ++k) {
      if (stopped_) break;
      stopped_ = !on_row_(done_[k]);
    }
    done_count_ = 0;
  }

  std::string file_;
  RowHandler on_row_;
  csv_parser parser_{};
  bool ready_ = false, first_ = true, stopped_ = false;
  bool at_line_start_ = true, awaiting_row_ = true;
  long line_ = 1;
  std::size_t row_bytes_ = 0;  // of the row being read so far
  // 16 << 20 is 16,777,216 bytes.
  static constexpr std::size_t longest_row = std::size_t{16} << 20;
  Utf8Check utf8_;
  CsvRow current_;
  std::size_t width_ = 0;     // fields of current_ read so far
  std::vector<CsvRow> done_;  // the first done_count_ are rows to hand on; the rest lend their strings
  std::size_t done_count_ = 0;
};

// Ties of width or line keep the earlier separator here, since every comparison is strict.
constexpr char separators[] = {',', ';', '\t'};

// The first rows of the text as the separator cuts them.
std::vector<CsvRow> first_rows(std::string_view text, char separator, bool whole, std::size_t most) {
  std::vector<CsvRow> rows;
  RowStream stream("", separator, [&](CsvRow& row) {
    rows.push_back(std::move(row));
    return rows.size() < most;
  });
  // Without whole the sample may end inside a row, so finish is not called and that part row is
  // never counted; a feed problem skips it too.
  if (!stream.feed(text) && whole) (void)stream.finish();
  return rows;
}

struct Layout {
  char separator = ',';
  long header_line = 0;  // 0: the first row
};

// The separator and the header line, from the first part of the file.
std::optional<Problem> find_layout(std::string_view start, bool whole, const std::string& file,
                                   const CsvHeaderRule& rule, Layout& out) {
  // At most 200 rows per separator are looked at.
  constexpr std::size_t looked_at = 200;
  std::optional<std::pair<long, char>> named;          // the earliest line naming the columns, and its separator
  std::optional<std::pair<std::size_t, char>> widest;  // the widest first (or given) row
  bool line_found = false;
  for (char separator : separators) {
    std::vector<CsvRow> rows = first_rows(start, separator, whole, looked_at);
    for (const CsvRow& row : rows) {
      bool names = rule.names_columns && rule.names_columns(row.fields);
      // With a given line only that row is weighed, by whether it names the columns and by its
      // width; a row starting elsewhere is passed over.
      if (rule.line != 0) {
        if (row.line != rule.line) continue;
        line_found = true;
        if (names && !named) named = {row.line, separator};
        if (!widest || row.fields.size() > widest->first) widest = {row.fields.size(), separator};
        break;
      }
      if (names) {
        if (!named || row.line < named->first) named = {row.line, separator};
        break;
      }
    }
    if (rule.line == 0 && !rows.empty() && (!widest || rows.front().fields.size() > widest->first))
      widest = {rows.front().fields.size(), separator};
  }
  if (rule.line != 0 && !line_found)
    return Problem{file, rule.line,
                   "no header row starts on this line (--header-line " + std::to_string(rule.line) + ")"};
  if (named) {
    out = {named->second, named->first};
  } else {
    // With no row under any separator the separator is ','; a header line of 0 makes take use the
    // first row.
    out = {widest ? widest->second : ',', rule.line};
  }
  return std::nullopt;
}

// An order guide's field line starts "F" (its other lines "H", "P", ...);
// other files may name the column outright.
bool is_record_type(const std::string& header_cell) {
  // Trimmed and upper-cased in ASCII, so " record type" matches.
  std::string t = store::trim(header_cell);
  for (char& c : t) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return t == "F" || t == "RECORD TYPE" || t == "REC TYPE" || t == "LINE TYPE" || t == "ROW TYPE";
}

// Reads through a layout once found: rows above the header passed over, the
// header, then the data rows.
class TableReader {
 public:
  TableReader(const std::string& file, const CsvHeaderRule& rule, CsvTable& head, const CsvHandlers& handlers)
      : file_(file), rule_(rule), head_(head), handlers_(handlers) {
    // Cleared so nothing from an earlier read of head stays.
    head_ = CsvTable{};
    head_.file = file;
  }

  std::optional<Problem> feed(std::string_view block, bool last) {
    if (!stream_) {
      start_ += block;
      constexpr std::size_t enough = 1 << 20;  // a megabyte shows the header of any real file
      // 1 << 20 is 1,048,576 bytes; blocks are held until then or until the last one.
      if (start_.size() < enough && !last) return std::nullopt;
      Layout layout;
      // last is passed as whole: a sample cut short leaves its last part row unjudged.
      if (std::optional<Problem> p = find_layout(start_, last, file_, rule_, layout)) return p;
      header_line_ = layout.header_line;
      head_.separator = layout.separator;
      stream_ = std::make_unique<RowStream>(file_, layout.separator, [this](CsvRow& row) { return take(row); });
      std::string held;
      // The swap empties start_, so the held bytes are freed once replayed.
      held.swap(start_);
      if (std::optional<Problem> p = stream_->feed(held)) return p;
    } else if (std::optional<Problem> p = stream_->feed(block)) {
      return p;
    }
    if (!last) return std::nullopt;
    if (std::optional<Problem> p = stream_->finish()) return p;
    // A handler that stopped the reading is not taken for an empty file.
    if (!header_seen_ && !stream_->stopped()) return Problem{file_, 0, "the file is empty (a header row is needed)"};
    return std::nullopt;
  }
  bool stopped() const { return stream_ && stream_->stopped(); }

 private:
  bool take(CsvRow& row) {
    if (!header_seen_) {
      // A header_line_ of 0 makes the first row the header.
      if (header_line_ != 0 && row.line < header_line_) return true;  // a title or record line above
      header_seen_ = true;
      head_.header_line = row.line;
      head_.header = std::move(row.fields);
      head_.record_types = !head_.header.empty() && is_record_type(head_.header[0]);
      // on_header returning false stops the stream.
      return !handlers_.on_header || handlers_.on_header(head_);
    }
    // Only "P" or "p" rows are data; every other record row is counted and passed over.
    if (head_.record_types && store::trim(row.field(0)) != "P" && store::trim(row.field(0)) != "p") {
      ++head_.other_record_rows;
      return true;
    }
    if (handlers_.on_row) handlers_.on_row(row);
    return true;
  }

  const std::string file_;
  const CsvHeaderRule& rule_;
  CsvTable& head_;
  const CsvHandlers& handlers_;
  std::string start_;
  std::unique_ptr<RowStream> stream_;
  long header_line_ = 0;
  bool header_seen_ = false;
};

}  // namespace

std::optional<Problem> parse_csv_rows(std::string_view text, const std::string& file_name, const CsvHeaderRule& rule,
                                      CsvTable& head, const CsvHandlers& handlers) {
  // The whole text is one last block.
  TableReader reader(file_name, rule, head, handlers);
  return reader.feed(text, true);
}

std::optional<Problem> read_csv_rows(const std::string& path, const CsvHeaderRule& rule, CsvTable& head,
                                     const CsvHandlers& handlers) {
  const bool from_input = is_standard_input(path);
  TableReader reader(from_input ? std::string(standard_input_name) : path, rule, head, handlers);
  std::optional<Problem> problem;
  // Returning false stops the store reading at a problem or when a handler stopped the rows.
  auto feed = [&](std::string_view block) {
    problem = reader.feed(block, false);
    return !problem && !reader.stopped();
  };
  store::Status read =
      from_input ? store::read_standard_input_blocks(standard_input_name, feed) : store::read_file_blocks(path, feed);
  if (!read.ok()) return Problem{"", 0, read.message()};
  // When a handler stopped the reading, problem is empty and nothing more is read.
  if (problem || reader.stopped()) return problem;
  // The empty last block finds the layout for inputs under a megabyte, then finishes the stream.
  return reader.feed({}, true);
}

namespace {

// Every row is data: the separator is the one that cuts the first row widest.
std::optional<Problem> rows_without_header(std::string_view text, const std::string& file_name, CsvTable& out) {
  out = CsvTable{};
  out.file = file_name;
  // Empty text leaves ',' from CsvTable{}.
  std::size_t widest = 0;
  for (char separator : separators) {
    std::vector<CsvRow> first = first_rows(text, separator, true, 1);
    if (!first.empty() && first.front().fields.size() > widest) {
      widest = first.front().fields.size();
      out.separator = separator;
    }
  }
  RowStream stream(file_name, out.separator, [&](CsvRow& row) {
    out.rows.push_back(std::move(row));
    return true;
  });
  if (std::optional<Problem> p = stream.feed(text)) return p;
  return stream.finish();
}

}  // namespace

std::optional<Problem> parse_csv(std::string_view text, const std::string& file_name, CsvTable& out, bool has_header) {
  if (!has_header) return rows_without_header(text, file_name, out);
  std::vector<CsvRow> rows;
  // on_row gives a const row, so each is copied.
  CsvHandlers keep{nullptr, [&](const CsvRow& row) { rows.push_back(row); }};
  std::optional<Problem> p = parse_csv_rows(text, file_name, CsvHeaderRule{}, out, keep);
  // Rows read before a problem stay in out.
  out.rows = std::move(rows);
  return p;
}

std::optional<Problem> read_csv_file(const std::string& path, CsvTable& out, bool has_header) {
  std::string text;
  // Unlike read_csv_rows, the whole input is held in memory.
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
    // Fields with blanks or tabs at either end are quoted so a reader does not trim them.
    bool quote = f.find_first_of(",\"\r\n") != std::string::npos ||
                 (!f.empty() && (f.front() == ' ' || f.back() == ' ' || f.front() == '\t' || f.back() == '\t'));
    if (!quote) {
      line += f;
      continue;
    }
    // 2n + 2 bytes cover the worst case, every byte a quote doubled plus the two outer quotes;
    // e.g. a"b (3 bytes, buffer 8) becomes "a""b" (6).
    std::string quoted(f.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), f.data(), f.size()));
    line += quoted;
  }
  // CRLF ends each line, as RFC 4180 writes it.
  return line + "\r\n";
}

}  // namespace cli
