#include "console/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "console/cp437.h"
#include "console/stop_signals.h"
#include "console/terminfo_output.h"

namespace console {
namespace {

constexpr int key_wait_ms = 200;  // how often a waiting key read looks for a stop request
constexpr short grey_on_black = 1;

// The error beep on a PC speaker: 110 Hz for a tenth of a second. KDMKTONE
// takes the period in ticks of the PC's 1.19318 MHz timer and the length in
// milliseconds.
constexpr unsigned long pit_hz = 1193180;
constexpr unsigned long tone_hz = 110;
constexpr unsigned long tone_ms = 100;

TerminalInput key(std::string k) { return {TerminalInput::Kind::key, std::move(k)}; }
// An extended key as the PC keyboard gives it: a zero byte and the scan code.
TerminalInput extended(int scan_code) { return key(std::string{'\0', static_cast<char>(scan_code)}); }

attr_t attributes_of(std::uint8_t colour) {
  attr_t a = A_NORMAL;
  if (colour & 8) a |= A_BOLD;    // 15: bright white
  if (colour & 16) a |= A_BLINK;  // 31: bright white, blinking
  return a;
}

bool is_blank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0 || cell.ch == 255; }

// tigetstr() answers (char*)-1 for a name that is not a string capability.
const char* capability(const char* name) {
  char* s = tigetstr(name);
  return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;
}

void put_capability(const char* s) { put_terminfo_string(s); }

// Standard input hung up or closed: no key will ever come.
bool input_gone() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, 0) == 1 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

TerminalInput key_from_curses(bool function_key, std::uint32_t code) {
  if (function_key) {
    switch (code) {
      case KEY_UP: return extended(72);
      case KEY_DOWN: return extended(80);
      case KEY_LEFT: return extended(75);
      case KEY_RIGHT: return extended(77);
      case KEY_HOME: case KEY_A1: return extended(71);
      case KEY_END: case KEY_C1: return extended(79);
      case KEY_PPAGE: case KEY_A3: return extended(73);
      case KEY_NPAGE: case KEY_C3: return extended(81);
      case KEY_B2: return extended(76);
      case KEY_IC: return extended(82);
      case KEY_DC: return extended(83);
      case KEY_BTAB: return extended(15);
      case KEY_F(11): return extended(133);
      case KEY_F(12): return extended(134);
      case KEY_ENTER: return key(key_enter);
      case KEY_BACKSPACE: return key(key_backspace);
      default:
        if (code >= KEY_F(1) && code <= KEY_F(10)) return extended(59 + static_cast<int>(code - KEY_F(1)));
        return {};
    }
  }
  switch (code) {
    case 0: return {};  // a NUL would read as the start of an extended key
    case '\n': case '\r': return key(key_enter);
    case 8: case 127: return key(key_backspace);
    case 27: return key("\x1b");
    default: break;
  }
  // Control letters arrive as the bytes a PC keyboard gives for them.
  if (code < 32) return key(std::string(1, static_cast<char>(code)));
  if (const auto byte = unicode_to_cp437(code)) return key(std::string(1, static_cast<char>(*byte)));
  return {TerminalInput::Kind::refused, {}};
}

CursesTerminal::~CursesTerminal() {
  release();
  if (screen_ != nullptr) delscreen(screen_);
}

bool CursesTerminal::window_big_enough() const { return LINES >= screen_rows && COLS >= screen_cols; }

void CursesTerminal::take() {
  if (held_) return;
  if (screen_ == nullptr) {
    // Only the character type follows the user's locale: it decides whether
    // the glyphs can be shown. Numbers keep the C locale's decimal point.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) throw std::runtime_error("this terminal type cannot be used");
    set_term(screen_);
    cbreak();  // Ctrl-C still reaches the stop handler
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(25);  // Escape alone must not wait a second for a sequence
    wtimeout(stdscr, key_wait_ms);
    if (has_colors() && start_color() == OK && init_pair(grey_on_black, COLOR_WHITE, COLOR_BLACK) == OK) {
      colours_ = true;
    }
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<std::uint8_t>(b);
      const auto glyph = static_cast<wchar_t>(cp437_to_unicode(byte));
      // A glyph is used only where the locale says it takes exactly one cell.
      glyphs_[b] = (utf8_ && wcwidth(glyph) == 1) ? glyph : static_cast<wchar_t>(cp437_ascii_fallback(byte));
    }
  }
  // Coming back after release(): the screen was written by others meanwhile.
  clearok(curscr, TRUE);
  held_ = true;
  draw();
}

void CursesTerminal::present(const ScreenModel& model) {
  shown_ = model;
  have_model_ = true;
  if (!held_) {
    take();  // draws
    return;
  }
  draw();
}

void CursesTerminal::draw() {
  if (window_big_enough()) {
    draw_model();
  } else {
    draw_too_small_notice();
  }
  wrefresh(stdscr);
}

void CursesTerminal::draw_model() {
  if (!have_model_) return;
  for (int r = 1; r <= screen_rows; ++r) {
    for (int c = 1; c <= screen_cols; ++c) {
      const Cell& cell = shown_.at(r, c);
      const wchar_t text[2] = {glyphs_[cell.ch], L'\0'};
      cchar_t cc;
      setcchar(&cc, text, attributes_of(cell.colour), colours_ ? grey_on_black : 0, nullptr);
      // The bottom-right cell is written though curses cannot move past it.
      mvwadd_wch(stdscr, r - 1, c - 1, &cc);
    }
  }
  const int row = std::clamp(shown_.row, 1, screen_rows);
  const int col = std::clamp(shown_.col, 1, screen_cols);
  curs_set(shown_.cursor_visible ? 1 : 0);
  wmove(stdscr, row - 1, col - 1);
}

void CursesTerminal::draw_too_small_notice() {
  werase(stdscr);
  curs_set(0);
  mvwaddstr(stdscr, 0, 0, "Please make this window at least 80 columns by 25 rows.");
}

Key CursesTerminal::read_key() {
  take();
  for (;;) {
    if (const int signal_number = stop_signal(); signal_number != 0) {
      throw RunEnded("stopped by signal " + std::to_string(signal_number));
    }
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) {  // no key within the wait, or a signal came
      if (input_gone()) throw RunEnded("the terminal was closed");
      continue;
    }
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      clearok(curscr, TRUE);
      draw();
      continue;
    }
    if (!window_big_enough()) continue;  // the user cannot see the screen yet
    TerminalInput input = key_from_curses(status == KEY_CODE_YES, static_cast<std::uint32_t>(code));
    if (input.kind == TerminalInput::Kind::key) return input.key;
    if (input.kind == TerminalInput::Kind::refused) beep();
  }
}

void CursesTerminal::beep() {
  take();
  if (std::strcmp(termname(), "linux") == 0 &&
      ioctl(STDOUT_FILENO, KDMKTONE, (tone_ms << 16) | (pit_hz / tone_hz)) == 0) {
    return;
  }
  ::beep();
}

void CursesTerminal::release() {
  if (!held_) return;
  endwin();
  held_ = false;
  reprint_after_release();
}

// endwin() may switch the terminal back from its alternate screen, which
// would take the program's last screen away. So the screen is written once
// more, plainly, on the normal screen, and the cursor put on the row below
// the last one in use, where the shell's prompt will appear.
void CursesTerminal::reprint_after_release() const {
  if (!have_model_ || !window_big_enough()) return;
  const char* clear = capability("clear");
  const char* cup = capability("cup");
  if (clear == nullptr || cup == nullptr) return;
  const char* sgr0 = capability("sgr0");
  const char* bold = capability("bold");
  const char* blink = capability("blink");
  const char* setaf = colours_ ? capability("setaf") : nullptr;
  const char* setab = colours_ ? capability("setab") : nullptr;
  // Without the "xenl" flag a terminal scrolls as soon as its bottom-right
  // cell is written.
  const bool bottom_right_safe = LINES > screen_rows || tigetflag("xenl") > 0;

  int last_used_row = 0;
  for (int r = 1; r <= screen_rows; ++r) {
    for (int c = 1; c <= screen_cols; ++c) {
      if (!is_blank(shown_.at(r, c))) last_used_row = r;
    }
  }

  std::fflush(stdout);
  put_capability(clear);
  for (int r = 1; r <= screen_rows; ++r) {
    put_capability(tiparm(cup, r - 1, 0));
    int current_colour = -1;
    for (int c = 1; c <= screen_cols; ++c) {
      const Cell& cell = shown_.at(r, c);
      if (r == screen_rows && c == screen_cols && !bottom_right_safe) break;
      if (cell.colour != current_colour) {
        put_capability(sgr0);
        if (setaf != nullptr && setab != nullptr) {
          put_capability(tiparm(setaf, COLOR_WHITE));
          put_capability(tiparm(setab, COLOR_BLACK));
        }
        if (cell.colour & 8) put_capability(bold);
        if (cell.colour & 16) put_capability(blink);
        current_colour = cell.colour;
      }
      char bytes[MB_LEN_MAX];
      std::mbstate_t state{};
      const std::size_t n = std::wcrtomb(bytes, glyphs_[cell.ch], &state);
      if (n == static_cast<std::size_t>(-1)) {
        std::putchar('?');
      } else {
        std::fwrite(bytes, 1, n, stdout);
      }
    }
    put_capability(sgr0);
  }
  if (last_used_row < screen_rows) {
    put_capability(tiparm(cup, last_used_row, 0));
  } else {
    put_capability(tiparm(cup, screen_rows - 1, 0));
    std::putchar('\n');
  }
  std::fflush(stdout);
}

int run_on_terminal(CursesTerminal& terminal, const std::function<void()>& run) {
  int status = 0;
  std::string failure;
  try {
    run();
  } catch (const RunEnded& ended) {
    if (const int signal_number = stop_signal(); signal_number != 0) {
      status = 128 + signal_number;
    } else {
      status = 1;
      failure = ended.what();
    }
  } catch (const std::exception& error) {
    status = 1;
    failure = error.what();
  } catch (...) {
    status = 1;
    failure = "unexpected failure";
  }
  terminal.release();
  if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
  return status;
}

}  // namespace console
