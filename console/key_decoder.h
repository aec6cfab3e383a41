#pragma once
// Terminal input, byte by byte, turned into the keys of the programs.
//
// A terminal sends a key as one byte (a typed character, a control letter),
// as several bytes of one UTF-8 character, or as an escape sequence:
//   CSI   ESC [ parameters (0x30-0x3F) intermediates (0x20-0x2F) final (0x40-0x7E)
//   SS3   ESC O [parameters] final
//   Alt   ESC and one key
// The decoder knows this whole grammar, so a sequence it has no name for is
// still read whole and becomes one extended key that the screens refuse; no
// byte of it ever reaches a screen as a character. A table names the
// sequences that xterm, VT220 and rxvt, the Linux console, tmux and screen
// send; a terminal's own description can add more (add_sequence).
//
// Keys come out as the PC keyboard gives them: a character (code page 437),
// or a zero byte and the PC scan code (72 up, 80 down, 59 F1, ...). Keys
// with Shift, Ctrl or Alt get the PC codes of those combinations, so a
// modified arrow is never an arrow.
//
// Bracketed paste (ESC [ 200 ~ text ESC [ 201 ~): the markers are dropped
// and the text comes out as typed characters; a line end in it is Enter
// (CR LF counts once), other control bytes in it are dropped, so a paste can
// never act as Escape or an extended key.
//
// Time is the caller's: when waiting() says a sequence is open and no byte
// follows within the wait it names, the caller calls time_out(). A lone ESC
// then is the Escape key.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace console {

// What one piece of terminal input means to the programs.
struct TerminalInput {
  enum class Kind {
    key,      // a key of the system: `key` holds it
    refused,  // a character code page 437 cannot hold: beep and read on
  };
  Kind kind = Kind::key;
  Key key;
  bool operator==(const TerminalInput&) const = default;
};

// An extended key with no PC code of its own (a sequence the table does not
// name, Shift with an arrow, ...): refused by every menu, ignored by line
// entry.
inline const Key key_unnamed = std::string("\0\0", 2);

// How long a started sequence may wait for its next byte.
inline constexpr std::chrono::milliseconds escape_wait{50};     // after a lone ESC
inline constexpr std::chrono::milliseconds sequence_wait{200};  // inside a sequence or character
inline constexpr std::chrono::milliseconds paste_wait{1000};    // inside a paste

class KeyDecoder {
 public:
  // utf8: the terminal sends UTF-8; otherwise each byte from 0x80 up is the
  // Latin-1 character of that number.
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  // A sequence the terminal's description gives for a key. Only sequences
  // that begin with ESC are taken; they are looked up before the table.
  void add_sequence(std::string bytes, Key key);

  void feed(std::string_view bytes);
  // Nothing more came within the wait: an open sequence ends as it stands.
  void time_out();
  // How long to wait for the next byte before time_out(); nullopt when no
  // sequence is open (wait as long as it takes).
  std::optional<std::chrono::milliseconds> waiting() const;

  // The next piece of decoded input, oldest first.
  std::optional<TerminalInput> next();

 private:
  enum class State { ground, escape, csi, linux_function_key, ss3, utf8 };

  void byte(std::uint8_t b);
  void ground_byte(std::uint8_t b);
  void keep(std::uint8_t b);
  void sequence_byte(std::uint8_t b, bool final_byte);
  void reset_sequence();
  void end_sequence();
  void end_open_sequence();
  void abandon_sequence(std::uint8_t b);
  void start_character(std::uint8_t b);
  bool continue_character(std::uint8_t b);
  void end_character(bool valid);
  void paste_byte(std::uint8_t b);
  void paste_text_byte(std::uint8_t b);
  void flush_held_end_marker();
  void emit_key(Key k) { out_.push_back({TerminalInput::Kind::key, std::move(k)}); }
  void emit_character(char32_t ch);
  void emit_refused() { out_.push_back({TerminalInput::Kind::refused, {}}); }

  bool utf8_;
  std::map<std::string, Key, std::less<>> extra_;
  std::deque<TerminalInput> out_;

  State state_ = State::ground;
  std::string sequence_;     // bytes of the open escape sequence
  bool alt_prefix_ = false;  // ESC ESC: Alt with the sequence that follows
  bool overlong_ = false;    // a sequence too long to keep: read to its end, then unnamed

  // A UTF-8 character being read (after ESC it is an Alt key).
  char32_t code_ = 0;
  int continuation_left_ = 0;
  int continuation_total_ = 0;
  bool character_after_escape_ = false;

  bool in_paste_ = false;
  std::size_t end_marker_matched_ = 0;  // bytes of ESC [ 201 ~ seen so far
  bool paste_after_cr_ = false;
};

}  // namespace console
