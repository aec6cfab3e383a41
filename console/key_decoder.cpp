#include "console/key_decoder.h"

#include <array>
#include <cstddef>
#include <vector>

#include "console/cp437.h"

namespace console {
namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr std::string_view paste_end_marker = "\x1b[201~";
constexpr std::size_t longest_kept_sequence = 64;

Key extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// The keys that come as escape sequences, and their PC scan codes alone and
// with one modifier (0: the PC keyboard has no code for that combination).
enum class Named { up, down, left, right, home, end, page_up, page_down, insert, del, centre, f1 };

struct PcCodes {
  int plain, shift, ctrl, alt;
};

PcCodes pc_codes(Named key, int function_number) {
  switch (key) {
    case Named::up:
      return {72, 0, 141, 152};
    case Named::down:
      return {80, 0, 145, 160};
    case Named::left:
      return {75, 0, 115, 155};
    case Named::right:
      return {77, 0, 116, 157};
    case Named::home:
      return {71, 0, 119, 151};
    case Named::end:
      return {79, 0, 117, 159};
    case Named::page_up:
      return {73, 0, 132, 153};
    case Named::page_down:
      return {81, 0, 118, 161};
    case Named::insert:
      return {82, 0, 146, 162};
    case Named::del:
      return {83, 0, 147, 163};
    case Named::centre:
      return {76, 0, 143, 0};
    case Named::f1:
      if (function_number <= 10) {
        const int i = function_number - 1;
        return {59 + i, 84 + i, 94 + i, 104 + i};
      }
      return function_number == 11 ? PcCodes{133, 135, 137, 139} : PcCodes{134, 136, 138, 140};
  }
  return {};
}

// Modifier bits as terminals send them: parameter = 1 + bits.
constexpr int mod_shift = 1, mod_alt = 2, mod_ctrl = 4;

Key pc_key(Named key, int function_number, int mods) {
  const PcCodes codes = pc_codes(key, function_number);
  int code = 0;
  switch (mods) {
    case 0:
      code = codes.plain;
      break;
    case mod_shift:
      code = codes.shift;
      break;
    case mod_ctrl:
      code = codes.ctrl;
      break;
    case mod_alt:
      code = codes.alt;
      break;
    default:
      break;  // two or more modifiers, Meta, ...
  }
  return code == 0 ? key_unnamed : extended(code);
}

struct NamedKey {
  Named key;
  int function_number = 0;  // 1-12 for Named::f1
};

// CSI number ~ (VT220, xterm, rxvt, the Linux console, tmux, screen).
std::optional<NamedKey> tilde_key(int number) {
  switch (number) {
    case 1:
    case 7:
      return NamedKey{Named::home};  // 1: VT220 Find, sent for Home by tmux and screen; 7: rxvt
    case 2:
      return NamedKey{Named::insert};
    case 3:
      return NamedKey{Named::del};
    case 4:
    case 8:
      return NamedKey{Named::end};  // 4: VT220 Select; 8: rxvt
    case 5:
      return NamedKey{Named::page_up};
    case 6:
      return NamedKey{Named::page_down};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return NamedKey{Named::f1, number - 10};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return NamedKey{Named::f1, number - 11};
    case 23:
    case 24:
      return NamedKey{Named::f1, number - 12};
    default:
      return std::nullopt;
  }
}

// CSI or SS3 with a letter as its final byte.
std::optional<NamedKey> letter_key(char final) {
  switch (final) {
    case 'A':
      return NamedKey{Named::up};
    case 'B':
      return NamedKey{Named::down};
    case 'C':
      return NamedKey{Named::right};
    case 'D':
      return NamedKey{Named::left};
    case 'H':
      return NamedKey{Named::home};
    case 'F':
      return NamedKey{Named::end};
    case 'E':
      return NamedKey{Named::centre};
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return NamedKey{Named::f1, final - 'P' + 1};
    default:
      return std::nullopt;
  }
}

// rxvt's arrows with a modifier: CSI a-d with Shift, SS3 a-d with Ctrl.
std::optional<Named> rxvt_arrow(char final) {
  switch (final) {
    case 'a':
      return Named::up;
    case 'b':
      return Named::down;
    case 'c':
      return Named::right;
    case 'd':
      return Named::left;
    default:
      return std::nullopt;
  }
}

// SS3 from the numeric keypad in application mode: the character of the key.
std::optional<char> keypad_character(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
  switch (final) {
    case 'M':
      return '\r';
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return std::nullopt;
  }
}

// Alt with a key of the main keyboard (ESC and the key's byte): the PC code.
int alt_scan_code(std::uint8_t b) {
  static constexpr std::string_view rows[] = {"qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static constexpr int first_code[] = {16, 30, 43};
  if (b >= 'A' && b <= 'Z') b = static_cast<std::uint8_t>(b - 'A' + 'a');
  for (std::size_t r = 0; r < 3; ++r) {
    const auto at = rows[r].find(static_cast<char>(b));
    if (at != std::string_view::npos) return first_code[r] + static_cast<int>(at);
  }
  if (b >= '1' && b <= '9') return 120 + (b - '1');
  switch (b) {
    case '0':
      return 129;
    case '-':
      return 130;
    case '=':
      return 131;
    case 0x7F:
    case 0x08:
      return 14;  // Backspace
    case '\r':
    case '\n':
      return 28;  // Enter
    case '\t':
      return 165;
    default:
      return 0;
  }
}

Key alt_key(std::uint8_t b) {
  const int code = alt_scan_code(b);
  return code == 0 ? key_unnamed : extended(code);
}

// The numbers of a parameter string ("1;5" -> 1, 5; an empty one is 0);
// nullopt when it holds anything but digits and ';' (private markers,
// sub-parameters), which no key of ours uses.
std::optional<std::vector<int>> parameters(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (numbers.back() > 9999) return std::nullopt;
      numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// The modifier bits of a parameter (0 or 1: none).
int modifier_bits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

}  // namespace

void KeyDecoder::add_sequence(std::string bytes, Key key) {
  if (bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == esc) extra_[std::move(bytes)] = std::move(key);
}

std::optional<TerminalInput> KeyDecoder::next() {
  if (out_.empty()) return std::nullopt;
  TerminalInput input = std::move(out_.front());
  out_.pop_front();
  return input;
}

std::optional<std::chrono::milliseconds> KeyDecoder::waiting() const {
  if (in_paste_) return paste_wait;
  switch (state_) {
    case State::ground:
      return std::nullopt;
    case State::escape:
      return escape_wait;
    default:
      return sequence_wait;
  }
}

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) byte(static_cast<std::uint8_t>(c));
}

void KeyDecoder::reset_sequence() {
  state_ = State::ground;
  sequence_.clear();
  alt_prefix_ = false;
  overlong_ = false;
  character_after_escape_ = false;
}

void KeyDecoder::byte(std::uint8_t b) {
  if (in_paste_) {
    paste_byte(b);
    return;
  }
  switch (state_) {
    case State::ground:
      ground_byte(b);
      return;
    case State::utf8:
      if (!continue_character(b)) ground_byte(b);
      return;
    case State::escape:
      if (b == '[') {
        sequence_ += '[';
        state_ = State::csi;
      } else if (b == 'O') {
        sequence_ += 'O';
        state_ = State::ss3;
      } else if (b == esc) {
        // ESC ESC: Alt with the key that follows. A third ESC leaves the
        // first as an Escape key of its own.
        if (alt_prefix_) emit_key("\x1b");
        alt_prefix_ = true;
      } else if (b >= 0x80 && utf8_) {
        character_after_escape_ = true;
        start_character(b);
      } else {
        sequence_ += static_cast<char>(b);
        end_sequence();
      }
      return;
    case State::csi:
      if (sequence_ == "\x1b[" && b == '[') {  // the Linux console's F1-F5: ESC [ [ A-E
        sequence_ += '[';
        state_ = State::linux_function_key;
        return;
      }
      // rxvt ends its Shift-modified keys with '$', which the grammar counts
      // as an intermediate byte; no key sends '$' as one.
      sequence_byte(b, (b >= 0x40 && b <= 0x7E) || (b == '$' && sequence_.size() > 2));
      return;
    case State::ss3:
      sequence_byte(b, b >= 0x40 && b <= 0x7E);
      return;
    case State::linux_function_key:
      if (b >= 0x40 && b <= 0x7E) {
        keep(b);
        end_sequence();
      } else {
        abandon_sequence(b);
      }
      return;
  }
}

void KeyDecoder::keep(std::uint8_t b) {
  if (sequence_.size() < longest_kept_sequence) {
    sequence_ += static_cast<char>(b);
  } else {
    overlong_ = true;
  }
}

// A byte inside a CSI or SS3 sequence: a final byte ends it, a parameter or
// intermediate byte is kept, anything else abandons it.
void KeyDecoder::sequence_byte(std::uint8_t b, bool final_byte) {
  if (final_byte) {
    keep(b);
    end_sequence();
  } else if (b >= 0x20 && b <= 0x3F) {
    keep(b);
  } else {
    abandon_sequence(b);
  }
}

void KeyDecoder::ground_byte(std::uint8_t b) {
  switch (b) {
    case esc:
      state_ = State::escape;
      sequence_.assign(1, static_cast<char>(esc));
      return;
    case '\r':
    case '\n':
      emit_key(key_enter);
      return;
    case 0x08:
    case 0x7F:
      emit_key(key_backspace);
      return;
    case 0x00:
      emit_key(extended(3));
      return;  // Ctrl+@ (Ctrl+2 on a PC)
    default:
      break;
  }
  if (b < 0x80) {
    emit_key(std::string(1, static_cast<char>(b)));  // control letters as the PC gives them
  } else if (utf8_) {
    start_character(b);
  } else {
    emit_character(b);
  }
}

void KeyDecoder::start_character(std::uint8_t b) {
  int more = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    more = 1;
    code_ = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    more = 2;
    code_ = b & 0x0Fu;
  } else if (b >= 0xF0 && b <= 0xF4) {
    more = 3;
    code_ = b & 0x07u;
  }
  if (more == 0) {  // not the first byte of a character
    end_character(false);
    return;
  }
  continuation_left_ = more;
  continuation_total_ = more;
  state_ = State::utf8;
}

bool KeyDecoder::continue_character(std::uint8_t b) {
  if ((b & 0xC0) != 0x80) {
    end_character(false);
    return false;
  }
  code_ = (code_ << 6) | (b & 0x3Fu);
  if (--continuation_left_ > 0) return true;
  static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
  const bool valid = code_ >= least[continuation_total_] && code_ <= 0x10FFFF && (code_ < 0xD800 || code_ > 0xDFFF);
  end_character(valid);
  return true;
}

void KeyDecoder::end_character(bool valid) {
  const bool alt = character_after_escape_;
  reset_sequence();
  if (alt) {
    emit_key(key_unnamed);  // Alt with a character beyond ASCII
  } else if (valid) {
    emit_character(code_);
  } else {
    emit_refused();
  }
}

void KeyDecoder::emit_character(char32_t ch) {
  if (const auto byte = unicode_to_cp437(ch)) {
    emit_key(std::string(1, static_cast<char>(*byte)));
  } else {
    emit_refused();
  }
}

// A byte that cannot continue the open sequence: the sequence ends as if
// time ran out, and the byte starts afresh.
void KeyDecoder::abandon_sequence(std::uint8_t b) {
  end_open_sequence();
  byte(b);
}

void KeyDecoder::time_out() {
  if (in_paste_) {
    // The paste never ended: what is held is text, and keys act again.
    flush_held_end_marker();
    if (state_ == State::utf8) end_character(false);
    in_paste_ = false;
    paste_after_cr_ = false;
    return;
  }
  end_open_sequence();
}

void KeyDecoder::end_open_sequence() {
  switch (state_) {
    case State::ground:
      return;
    case State::escape:
      emit_key("\x1b");
      if (alt_prefix_) emit_key("\x1b");
      break;
    case State::csi:
      emit_key(sequence_ == "\x1b[" ? alt_key('[') : key_unnamed);
      break;
    case State::ss3:
      emit_key(sequence_ == "\x1bO" ? alt_key('O') : key_unnamed);
      break;
    case State::linux_function_key:
      emit_key(key_unnamed);
      break;
    case State::utf8:
      end_character(false);
      return;
  }
  reset_sequence();
}

void KeyDecoder::end_sequence() {
  const std::string seq = sequence_;
  const bool alt = alt_prefix_;
  const bool overlong = overlong_;
  reset_sequence();
  if (overlong) {
    emit_key(key_unnamed);
    return;
  }
  if (!alt) {
    if (const auto it = extra_.find(seq); it != extra_.end()) {
      emit_key(it->second);
      return;
    }
  }
  const int alt_bit = alt ? mod_alt : 0;
  const char kind = seq[1];
  const char final = seq.back();

  if (kind != '[' && kind != 'O') {  // ESC and one key
    emit_key(alt ? key_unnamed : alt_key(static_cast<std::uint8_t>(final)));
    return;
  }
  if (kind == '[' && seq.size() == 4 && seq[2] == '[') {  // Linux console
    if (final >= 'A' && final <= 'E') {
      emit_key(pc_key(Named::f1, final - 'A' + 1, alt_bit));
    } else {
      emit_key(key_unnamed);
    }
    return;
  }

  const auto params = parameters(std::string_view(seq).substr(2, seq.size() - 3));
  if (!params) {
    emit_key(key_unnamed);
    return;
  }
  const std::vector<int>& p = *params;
  const bool no_params = seq.size() == 3;

  if (kind == 'O') {
    if (no_params && !alt) {
      if (const auto ch = keypad_character(final)) {
        emit_key(std::string(1, *ch));
        return;
      }
    }
    // Older xterms put the modifier alone: ESC O 5 P; others ESC O 1 ; 5 P.
    const int mods = modifier_bits(p.back()) | alt_bit;
    if (const auto named = letter_key(final)) {
      emit_key(pc_key(named->key, named->function_number, mods));
    } else if (const auto arrow = rxvt_arrow(final); arrow && no_params) {
      emit_key(pc_key(*arrow, 0, mod_ctrl | alt_bit));
    } else {
      emit_key(key_unnamed);
    }
    return;
  }

  // CSI.
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    if (final == '~' && p.size() == 1 && p[0] == 200) {
      if (alt) emit_key("\x1b");  // Escape, then a paste at once
      in_paste_ = true;
      end_marker_matched_ = 0;
      paste_after_cr_ = false;
      return;
    }
    if (final == '~' && p.size() == 1 && p[0] == 201) return;  // an end of paste with no start
    const auto named = tilde_key(p[0]);
    if (!named || p.size() > 2) {
      emit_key(key_unnamed);
      return;
    }
    int mods = p.size() == 2 ? modifier_bits(p[1]) : 0;
    if (final == '$') mods |= mod_shift;  // rxvt
    if (final == '^') mods |= mod_ctrl;
    if (final == '@') mods |= mod_ctrl | mod_shift;
    emit_key(pc_key(named->key, named->function_number, mods | alt_bit));
    return;
  }
  if (final == 'Z' && no_params) {  // Shift+Tab
    emit_key(alt ? key_unnamed : extended(15));
    return;
  }
  if (const auto named = letter_key(final); named && p.size() <= 2 && (p[0] == 0 || p[0] == 1)) {
    const int mods = (p.size() == 2 ? modifier_bits(p[1]) : 0) | alt_bit;
    emit_key(pc_key(named->key, named->function_number, mods));
    return;
  }
  if (const auto arrow = rxvt_arrow(final); arrow && no_params) {
    emit_key(pc_key(*arrow, 0, mod_shift | alt_bit));
    return;
  }
  emit_key(key_unnamed);
}

// ---------------------------------------------------------------- paste

void KeyDecoder::paste_byte(std::uint8_t b) {
  if (b == static_cast<std::uint8_t>(paste_end_marker[end_marker_matched_])) {
    if (++end_marker_matched_ < paste_end_marker.size()) return;
    end_marker_matched_ = 0;
    in_paste_ = false;
    paste_after_cr_ = false;
    if (state_ == State::utf8) end_character(false);
    return;
  }
  flush_held_end_marker();
  if (b == esc) {
    end_marker_matched_ = 1;
    return;
  }
  paste_text_byte(b);
}

// Bytes that began like the end marker but were not: pasted text.
void KeyDecoder::flush_held_end_marker() {
  const std::size_t held = end_marker_matched_;
  end_marker_matched_ = 0;
  for (std::size_t i = 0; i < held; ++i) paste_text_byte(static_cast<std::uint8_t>(paste_end_marker[i]));
}

void KeyDecoder::paste_text_byte(std::uint8_t b) {
  if (state_ == State::utf8 && continue_character(b)) return;
  const bool after_cr = paste_after_cr_;
  paste_after_cr_ = b == '\r';
  if (b == '\r' || (b == '\n' && !after_cr)) {
    emit_key(key_enter);
  } else if (b < 0x20 || b == 0x7F) {
    // Other control bytes of a paste are dropped: pasted text never acts
    // as Escape, Backspace or a control key.
  } else if (b < 0x80) {
    emit_key(std::string(1, static_cast<char>(b)));
  } else if (utf8_) {
    start_character(b);
  } else {
    emit_character(b);
  }
}

}  // namespace console
