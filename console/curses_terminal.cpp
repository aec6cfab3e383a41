#include "console/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/stop_signals.h"

namespace console {
namespace {

constexpr short grey_on_black = 1;

// The error beep on a PC speaker: 110 Hz for a tenth of a second. KDMKTONE
// takes the period in ticks of the PC's 1.19318 MHz timer and the length in
// milliseconds.
constexpr unsigned long pit_hz = 1193180;
constexpr unsigned long tone_hz = 110;
constexpr unsigned long tone_ms = 100;

// tigetstr() answers (char*)-1 for a name that is not a string capability.
const char* capability(const char* name) {
  char* s = tigetstr(name);
  return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;
}

// A terminfo string without its padding marks ("$<5>", "$<2*/>"): the screen
// writer sends strings as they are, and terminals that need the delays are
// long gone.
std::string without_padding(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      const std::size_t close = s.find('>', i + 2);
      if (close != std::string_view::npos &&
          s.substr(i + 2, close - i - 2).find_first_not_of("0123456789.*/") == std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// The screen's bytes go out in one write (more only if the terminal takes
// part of them at a time).
void write_to_terminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;  // the terminal is gone; the key read will notice
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Bracketed paste: the terminal marks pasted text (ESC [ 200 ~ ... ESC [ 201 ~)
// so that the decoder can take it as typed characters. Terminals without it
// ignore the request.
void set_bracketed_paste(bool on) {
  std::fputs(on ? "\x1b[?2004h" : "\x1b[?2004l", stdout);
  std::fflush(stdout);
}

// Key sequences the terminal's description names, as PC keys.
struct TerminfoKey {
  const char* capability;
  int scan_code;  // 0: Enter
};
constexpr TerminfoKey terminfo_keys[] = {
    {"kcuu1", 72}, {"kcud1", 80}, {"kcub1", 75}, {"kcuf1", 77}, {"khome", 71}, {"kend", 79}, {"kpp", 73}, {"knp", 81},
    {"kich1", 82}, {"kdch1", 83}, {"kb2", 76},   {"kcbt", 15},  {"ka1", 71},   {"kc1", 79},  {"ka3", 73}, {"kc3", 81},
    {"kf1", 59},   {"kf2", 60},   {"kf3", 61},   {"kf4", 62},   {"kf5", 63},   {"kf6", 64},  {"kf7", 65}, {"kf8", 66},
    {"kf9", 67},   {"kf10", 68},  {"kf11", 133}, {"kf12", 134}, {"kent", 0},
};

}  // namespace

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
    meta(stdscr, TRUE);  // all eight bits of every byte
    intrflush(stdscr, FALSE);
    typeahead(-1);  // keys are read by read_key() alone: curses never looks at the input
    decoder_ = KeyDecoder(utf8_);
    learn_terminal_key_sequences();
    if (has_colors() && start_color() == OK && init_pair(grey_on_black, COLOR_WHITE, COLOR_BLACK) == OK) {
      colours_ = true;
    }
    writer_.emplace(terminal_strings(), glyph_bytes(), [](std::string_view bytes) { write_to_terminal(bytes); });
  }
  // Curses takes the terminal into its own modes (and, coming back after
  // release(), out of the shell's) with one refresh of its empty screen. From
  // then on the screen writer draws: curses is never asked to draw again.
  wrefresh(stdscr);
  held_ = true;
  set_bracketed_paste(true);
  writer_->forget();
  draw();
}

TerminalStrings CursesTerminal::terminal_strings() const {
  TerminalStrings t;
  const auto text = [](const char* name) {
    const char* s = capability(name);
    return s == nullptr ? std::string() : without_padding(s);
  };
  t.clear = text("clear");
  const std::string cup = text("cup");
  t.move = [cup](int row, int col) {
    const char* s = cup.empty() ? nullptr : tiparm(cup.c_str(), row, col);
    return s == nullptr ? std::string() : without_padding(s);
  };
  t.reset = text("sgr0");
  t.normal = t.reset;
  if (colours_) {
    const std::string setaf = text("setaf"), setab = text("setab");
    if (!setaf.empty() && !setab.empty()) {
      t.normal += without_padding(tiparm(setaf.c_str(), COLOR_WHITE));
      t.normal += without_padding(tiparm(setab.c_str(), COLOR_BLACK));
    }
  }
  t.bold = text("bold");
  t.blink = text("blink");
  t.hide_cursor = text("civis");
  t.show_cursor = text("cnorm");
  // Without the "xenl" flag a terminal scrolls as soon as its bottom-right
  // cell is written; a window taller than the screen has room below.
  t.bottom_right_safe = LINES > screen_rows || tigetflag("xenl") > 0;
  return t;
}

GlyphBytes CursesTerminal::glyph_bytes() const {
  GlyphBytes bytes;
  for (std::size_t b = 0; b < bytes.size(); ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const auto glyph = static_cast<wchar_t>(cp437_to_unicode(byte));
    // A glyph is used only where the locale says it takes exactly one cell.
    const wchar_t shown = (utf8_ && wcwidth(glyph) == 1) ? glyph : static_cast<wchar_t>(cp437_ascii_fallback(byte));
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(encoded, shown, &state);
    bytes[b] = n == static_cast<std::size_t>(-1) ? std::string("?") : std::string(encoded, n);
  }
  return bytes;
}

// The built-in table knows what common terminals send; a terminal whose
// description names other sequences for these keys gets them too.
void CursesTerminal::learn_terminal_key_sequences() {
  for (const TerminfoKey& k : terminfo_keys) {
    const char* sequence = capability(k.capability);
    if (sequence == nullptr) continue;
    decoder_.add_sequence(sequence, k.scan_code == 0 ? key_enter : std::string{'\0', static_cast<char>(k.scan_code)});
  }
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
  if (!window_big_enough()) {
    draw_too_small_notice();
    return;
  }
  if (have_model_) writer_->present(shown_);
}

void CursesTerminal::draw_too_small_notice() {
  const TerminalStrings& t = writer_->strings();
  writer_->send(t.normal + t.clear + t.hide_cursor + "Please make this window at least 80 columns by 25 rows.");
  writer_->forget();  // drawn whole once the window is big enough
}

Key CursesTerminal::read_key() {
  take();
  for (;;) {
    if (const int signal_number = stop_signal(); signal_number != 0) {
      throw RunEnded("stopped by signal " + std::to_string(signal_number));
    }
    // Keys already read count at the size the window had when they came,
    // so they are taken before a new size is.
    if (const auto input = decoder_.next()) {
      if (!window_big_enough()) continue;  // the user cannot see the screen yet
      if (input->kind == TerminalInput::Kind::key) return input->key;
      beep();  // a character code page 437 cannot hold
      continue;
    }
    if (take_window_size_change()) {
      follow_window_size();
      continue;
    }
    wait_for_input();
  }
}

// Sleeps until the terminal sends bytes (fed to the decoder), a signal handler
// writes to the wake-up pipe, or an open sequence's wait runs out.
void CursesTerminal::wait_for_input() {
  const int wake_fd = signal_wake_fd();
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  const nfds_t count = wake_fd >= 0 ? 2 : 1;
  const auto wait = decoder_.waiting();
  const int ready = poll(fds, count, wait ? static_cast<int>(wait->count()) : -1);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    throw RunEnded("the terminal cannot be read");
  }
  if (ready == 0) {
    decoder_.time_out();
    return;
  }
  if (count == 2 && (fds[1].revents & POLLIN) != 0) {
    char drained[64];
    while (read(wake_fd, drained, sizeof drained) > 0) {
    }
  }
  if ((fds[0].revents & POLLIN) != 0) {
    char bytes[4096];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
      return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    throw RunEnded("the terminal was closed");  // end of input: no key will ever come
  }
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw RunEnded("the terminal was closed");
}

void CursesTerminal::follow_window_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  writer_->forget();
  draw();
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
  set_bracketed_paste(false);
  held_ = false;
  reprint_after_release();
}

// endwin() may switch the terminal back from its alternate screen, which
// would take the program's last screen away. So the screen is written once
// more, plainly, on the normal screen, and the cursor put on the row below
// the last one in use, where the shell's prompt will appear.
void CursesTerminal::reprint_after_release() {
  if (!have_model_ || !window_big_enough()) return;
  const TerminalStrings& t = writer_->strings();
  if (t.clear.empty() || t.move(0, 0).empty()) return;
  int last_used_row = 0;
  for (int r = 1; r <= screen_rows; ++r) {
    for (int c = 1; c <= screen_cols; ++c) {
      if (!shows_blank(shown_.at(r, c))) last_used_row = r;
    }
  }
  ScreenModel last = shown_;
  last.cursor_visible = true;
  last.row = std::min(last_used_row + 1, screen_rows);
  last.col = 1;
  writer_->forget();
  std::string out = writer_->changes(last) + t.reset;
  if (last_used_row == screen_rows) out += "\n";
  writer_->send(out);
  writer_->forget();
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
