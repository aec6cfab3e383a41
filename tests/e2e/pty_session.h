#pragma once
// Runs a built program under a pseudo-terminal and reads its screen through a
// terminal emulator (libvterm), so tests see what a user would see.
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

using namespace std::chrono_literals;

struct SessionOptions {
  int rows = 25;
  int cols = 80;
  std::string locale = "C.UTF-8";  // LANG and LC_ALL of the program
  std::string term = "xterm-256color";
  std::vector<std::string> extra_environment{};  // more NAME=VALUE settings of the program
  // Runs with the folder before the program starts in it (to leave a
  // LOCDTA.CFG there, say).
  std::function<void(const std::filesystem::path&)> prepare_folder{};
  // A folder to run in, which the caller keeps (several runs one after the
  // other on the same files); without it each session has a new one.
  std::optional<std::filesystem::path> folder{};
};

struct CellAttributes {
  bool bold = false;
  bool blink = false;
};

class PtySession {
 public:
  // Starts the program (no arguments) in a new empty temporary folder, or in
  // the folder the options name.
  explicit PtySession(const std::string& program, SessionOptions options = {});
  // The same with a command line after the program's name.
  PtySession(const std::string& program, std::vector<std::string> args, SessionOptions options = {});
  // Kills the program if it still runs and removes the folder it made.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // Keys as the terminal sends them (arrows in the mode the program set).
  void type(std::string_view utf8_text);
  void enter();
  void up();
  void down();
  void escape();

  // Reads output until `text` stands at (row, col), counted from 1, or the
  // time is up.
  bool wait_for_text(int row, int col, std::string_view text, std::chrono::milliseconds timeout = 5s);
  // Reads output until the condition holds or the time is up.
  bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s);
  // Reads output until the program has read every byte typed so far (the
  // terminal's input queue is empty), or the time is up.
  bool wait_until_input_read(std::chrono::milliseconds timeout = 5s);
  // Bytes typed that the program has not read yet.
  int unread_input() const;

  // The cells of a row (or part of one) as UTF-8, one character per cell.
  std::string row_text(int row) const;
  std::string text_at(int row, int col, int width) const;
  CellAttributes attributes_at(int row, int col) const;
  bool cursor_visible() const { return events_.cursor_visible; }
  bool on_alternate_screen() const { return events_.alternate_screen; }
  int bells() const { return events_.bells; }
  std::string screen_dump() const;
  // Every byte the program has written so far, as written.
  const std::string& output() const { return output_; }

  void send_signal(int signal_number);
  // Changes the window size as a user resizing the terminal does.
  void resize(int rows, int cols);
  // The wait status once the program has ended, nullopt on timeout. Output
  // written before the end is read in first.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = 5s);
  bool running();
  // Processor time the program has used so far, in clock ticks.
  long cpu_ticks() const;
  // Times the program has given up the processor to wait, so far.
  long voluntary_switches() const;

  // The terminal's line settings as the program left them (or has them now).
  termios terminal_modes() const;

 private:
  void send(std::string_view bytes);
  // Waits up to `timeout` for output and feeds it to the emulator; false
  // when nothing came.
  bool pump(std::chrono::milliseconds timeout);
  // Feeds the emulator whatever output is there already, without waiting.
  void drain();

  std::filesystem::path folder_;
  bool owns_folder_ = false;
  int master_ = -1;
  int slave_ = -1;  // kept open so the line settings outlive the program
  pid_t child_ = -1;
  std::optional<int> exit_status_;
  std::string output_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  // What the emulator reports besides the cells.
  struct Events {
    int master = -1;  // where the emulator's answers and keys go
    bool cursor_visible = true;
    bool alternate_screen = false;
    int bells = 0;
  } events_;
};

// The built program of this project with that name.
std::string program_path(const std::string& name);

}  // namespace e2e
