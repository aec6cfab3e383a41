/*
 * Runs a program under a pseudo-terminal and keeps a libvterm picture of what it drew, so tests
 * can type keys, wait for text at a row and column, signal the child and read its state. The
 * constructor builds the environment and arguments, forks the child into the folder and wires
 * libvterm's output callback to write into the master. pump reads what the master holds, feeds it
 * to libvterm and keeps the raw bytes in output_; wait_until and wait_exit call it in a loop until
 * their condition holds or time runs out. running() reaps the child once and caches its status,
 * which the destructor and wait_exit depend on.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "console/cp437.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Characters in a UTF-8 text: bytes that do not continue a sequence.
int utf8_length(std::string_view text) {
  int n = 0;
  // A continuation byte has the form 10xxxxxx, so a two-byte character counts once: its first byte
  // adds 1, its second adds 0.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

template <typename Events>
int on_settermprop(VTermProp prop, VTermValue* value, void* user) {
  auto* events = static_cast<Events*>(user);
  // Only these two properties are recorded; the callback returns 1 for every property, the ones it
  // ignores included.
  if (prop == VTERM_PROP_CURSORVISIBLE) events->cursor_visible = value->boolean != 0;
  if (prop == VTERM_PROP_ALTSCREEN) events->alternate_screen = value->boolean != 0;
  return 1;
}

template <typename Events>
int on_bell(void* user) {
  ++static_cast<Events*>(user)->bells;
  return 1;
}

// Keys and answers to the program's queries go back into the terminal.
template <typename Events>
void on_output(const char* bytes, std::size_t length, void* user) {
  // The same writer serves keys encoded by libvterm and bytes sent by send().
  const int master = static_cast<Events*>(user)->master;
  while (length > 0) {
    const ssize_t n = write(master, bytes, length);
    // An interrupted write is retried; any other failure or a zero-byte write ends the loop with
    // the rest unsent.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

}  // namespace

// PROGRAM_DIR comes from the build, so "kostra" becomes PROGRAM_DIR + "/kostra".
std::string program_path(const std::string& name) { return std::string(PROGRAM_DIR) + "/" + name; }

PtySession::PtySession(const std::string& program, SessionOptions options) : PtySession(program, {}, options) {}

PtySession::PtySession(const std::string& program, std::vector<std::string> args, SessionOptions options) {
  if (options.folder) {
    folder_ = *options.folder;
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "kostra-e2e-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the real folder name;
    // owns_folder_ makes the destructor remove it.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    owns_folder_ = true;
  }
  // Runs before the fork, so the child finds the prepared files at its first read.
  if (options.prepare_folder) options.prepare_folder(folder_);

  // Everything the child needs is prepared before the fork.
  std::vector<std::string> environment = {"TERM=" + options.term, "LANG=" + options.locale, "LC_ALL=" + options.locale,
                                          "PATH=/usr/bin:/bin", "HOME=" + folder_.string()};
  environment.insert(environment.end(), options.extra_environment.begin(), options.extra_environment.end());
  std::vector<char*> envp;
  // envp and argv point into these strings, which must stay alive until execve; argv[0] is the
  // file name only, not the full path.
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = std::filesystem::path(program).filename().string();
  std::vector<char*> argv = {name.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Copied before the fork so the child only calls chdir, execve and _exit.
  const std::string folder = folder_.string();

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.cols);
  // forkpty opens master and slave with this window size and makes the slave the child's
  // controlling terminal and standard streams.
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) {
    if (chdir(folder.c_str()) == 0) execve(program.c_str(), argv.data(), envp.data());
    // 127 is the status the parent sees when chdir or execve fails.
    _exit(127);
  }
  // The parent keeps its own slave descriptor: unread_input() and terminal_modes() read through
  // it.
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  // Non-blocking, so pump's read loop ends once the master is empty instead of blocking.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  events_.master = master_;

  vt_ = vterm_new(options.rows, options.cols);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, on_output<Events>, &events_);
  screen_ = vterm_obtain_screen(vt_);
  // Built once and shared by every session; each session's state reaches the callbacks through
  // &events_.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = on_settermprop<Events>;
    c.bell = on_bell<Events>;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, &events_);
  // Like xterm: a program that switches to the alternate screen loses what it
  // drew there when it switches back.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
  // A child still running is killed and reaped so no zombie is left.
  if (running()) {
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
  }
  if (vt_ != nullptr) vterm_free(vt_);
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
  if (owns_folder_) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

// Bytes go to the master as they are; type() does the same with UTF-8 text.
void PtySession::send(std::string_view bytes) { on_output<Events>(bytes.data(), bytes.size(), &events_); }

void PtySession::type(std::string_view utf8_text) { send(utf8_text); }
// Named keys go through libvterm, which encodes them for its current keypad mode and writes them
// through on_output.
void PtySession::enter() { vterm_keyboard_key(vt_, VTERM_KEY_ENTER, VTERM_MOD_NONE); }
void PtySession::up() { vterm_keyboard_key(vt_, VTERM_KEY_UP, VTERM_MOD_NONE); }
void PtySession::down() { vterm_keyboard_key(vt_, VTERM_KEY_DOWN, VTERM_MOD_NONE); }
void PtySession::escape() { vterm_keyboard_key(vt_, VTERM_KEY_ESCAPE, VTERM_MOD_NONE); }

bool PtySession::pump(std::chrono::milliseconds timeout) {
  pollfd fd{master_, POLLIN, 0};
  // A negative timeout is clamped to 0, which makes poll return at once.
  const int ready = poll(&fd, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(timeout.count(), 0)));
  if (ready <= 0 || (fd.revents & POLLIN) == 0) return false;
  bool got = false;
  char buffer[16384];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
    output_.append(buffer, static_cast<std::size_t>(n));
    got = true;
  }
  // Flushes libvterm's pending damage once all the output read so far has been fed in.
  vterm_screen_flush_damage(screen_);
  return got;
}

bool PtySession::wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // The condition is tested before any wait, so one that already holds returns true even with a
    // zero timeout.
    if (condition()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    // Some conditions change without output (the program reading its
    // input): look again at every piece of output, and at least every 10 ms.
    pump(std::min(left, std::chrono::milliseconds(10)));
  }
}

bool PtySession::wait_for_text(int row, int col, std::string_view text, std::chrono::milliseconds timeout) {
  // The width counts characters, since each screen cell yields one: "é!" is three bytes and width
  // 2.
  const int width = utf8_length(text);
  return wait_until([&] { return text_at(row, col, width) == text; }, timeout);
}

bool PtySession::wait_until_input_read(std::chrono::milliseconds timeout) {
  return wait_until([&] { return unread_input() == 0; }, timeout);
}

int PtySession::unread_input() const {
  int waiting = 0;
  // FIONREAD on the slave counts bytes typed but not yet read by the program; -1 on failure never
  // equals 0, so wait_until_input_read then times out.
  if (ioctl(slave_, FIONREAD, &waiting) != 0) return -1;
  return waiting;
}

void PtySession::drain() {
  // Zero-timeout pumps until a poll finds nothing more to read.
  while (pump(std::chrono::milliseconds(0))) {
  }
}

std::string PtySession::text_at(int row, int col, int width) const {
  std::string text;
  for (int c = col; c < col + width; ++c) {
    VTermScreenCell cell{};
    // Rows and columns here are 1-based, libvterm's 0-based; a cell off the screen or never
    // written reads as a space.
    if (vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell) == 0 || cell.chars[0] == 0) {
      text += ' ';
      continue;
    }
    // A cell can hold several code points, such as a letter and its combining marks, all appended
    // in order.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) console::append_utf8(text, cell.chars[i]);
  }
  return text;
}

std::string PtySession::row_text(int row) const {
  int rows = 0, cols = 0;
  vterm_get_size(vt_, &rows, &cols);
  return text_at(row, 1, cols);
}

CellAttributes PtySession::attributes_at(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  // Only bold and blink are reported; the return code of the cell lookup is not checked.
  return {cell.attrs.bold != 0, cell.attrs.blink != 0};
}

std::string PtySession::screen_dump() const {
  int rows = 0, cols = 0;
  vterm_get_size(vt_, &rows, &cols);
  std::string dump;
  // The '|' marks where each row ends, so trailing spaces show in a failure message.
  for (int r = 1; r <= rows; ++r) dump += row_text(r) + "|\n";
  return dump;
}

void PtySession::send_signal(int signal_number) { kill(child_, signal_number); }

void PtySession::resize(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  vterm_set_size(vt_, rows, cols);
  ioctl(master_, TIOCSWINSZ, &size);  // the program gets SIGWINCH
}

bool PtySession::running() {
  // Once reaped, the status is cached and waitpid is not called again for this child.
  if (exit_status_ || child_ <= 0) return false;
  int status = 0;
  // WNOHANG: 0 means the child is still running.
  if (waitpid(child_, &status, WNOHANG) == child_) {
    exit_status_ = status;
    return false;
  }
  return true;
}

std::optional<int> PtySession::wait_exit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (running()) {
    // Returns nullopt on timeout; pump also serves as the 20 ms sleep between checks.
    if (Clock::now() >= deadline) return std::nullopt;
    // The end of a process cannot be polled with the terminal: look again
    // at every piece of output, and at least every 20 ms.
    pump(std::chrono::milliseconds(20));
  }
  // Everything the program wrote is in the terminal by now.
  drain();
  return exit_status_;
}

long PtySession::cpu_ticks() const {
  std::ifstream stat("/proc/" + std::to_string(child_) + "/stat");
  std::string line;
  std::getline(stat, line);
  // Fields after the command name, which ends at the last ')': state is the
  // 3rd field of the file, utime and stime the 14th and 15th.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  // utime plus stime, both in clock ticks.
  return utime + stime;
}

long PtySession::voluntary_switches() const {
  std::ifstream status("/proc/" + std::to_string(child_) + "/status");
  const std::string field = "voluntary_ctxt_switches:";
  for (std::string line; std::getline(status, line);) {
    // rfind(field, 0) == 0 tests for a prefix; -1 is returned when no line has the field.
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

termios PtySession::terminal_modes() const {
  termios modes{};
  // Read through the slave, so this shows the modes the program set on its terminal.
  tcgetattr(slave_, &modes);
  return modes;
}

}  // namespace e2e
