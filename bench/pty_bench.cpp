// Key-to-screen times of the real main program in a pseudo-terminal, on the
// full data set: for each browser the program is started, led there from the
// title screen, and sent arrow keys one at a time. The time of a key runs from
// sending it to the last byte of the answer, the answer being everything the
// program writes until it has been quiet for a while. Several builds can be
// measured side by side in one run:
//
//   kostra_pty_bench [--keys N] [--quiet MS] [--only WORD] [--count-calls] [LABEL=PROGRAM ...]
//
// With no program the kostra built beside this benchmark is measured; --only
// keeps the browsers whose name holds the word (e.g. "recipe"). The
// table gives, per browser and program, the median and 90th percentile of the
// key times, the bytes of an answer and how many pieces it arrived in. With
// --count-calls the programs run under strace instead and the table gives
// the write() calls to the terminal and the pread() calls on the data files
// per key (no times: strace slows every call down).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/data_folder.h"
#include "tests/support/full_data_set.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Program {
  std::string label;
  std::string path;
};

struct Screen {
  const char* name;
  const char* menu_key;  // the main menu's key for it
};

constexpr Screen screens[] = {
    {"ingredient browser", "I"},
    {"recipe browser", "B"},
    {"menu item browser", "M"},
};

// One answer to one key.
struct Answer {
  double ms = 0;  // key sent to last byte read
  std::size_t bytes = 0;
  int pieces = 0;  // reads that brought output
};

// The program on a pseudo-terminal of 80 x 25, its output fed to a terminal
// emulator so the keys are sent in the form the program asked for.
class Session {
 public:
  // With a trace path the program runs under strace, which writes every
  // read, write and pread call there.
  Session(const std::string& program, const std::string& folder, const std::string& trace_path = {}) {
    std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                            "PATH=/usr/bin:/bin", "HOME=" + folder};
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program.substr(program.rfind('/') + 1);
    std::vector<std::string> args = {name};
    std::string path = program;
    if (!trace_path.empty()) {
      path = "/usr/bin/strace";
      args = {"strace", "-f", "-qq", "-e", "trace=read,write,pread64", "-o", trace_path, program};
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) throw std::runtime_error("forkpty failed");
    if (child_ == 0) {
      if (chdir(folder.c_str()) == 0) execve(path.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    vt_ = vterm_new(25, 80);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &Session::to_program, this);
    screen_ = vterm_obtain_screen(vt_);
    static const VTermScreenCallbacks callbacks = [] {
      VTermScreenCallbacks c{};
      c.bell = [](void* user) {
        ++static_cast<Session*>(user)->bells_;
        return 1;
      };
      return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
  }

  // Ends the program's run; strace is asked to stop so that it writes out
  // everything it has seen.
  void stop() {
    if (child_ <= 0) return;
    kill(-child_, SIGTERM);  // strace and the program it runs
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
  }

  ~Session() {
    if (child_ > 0) kill(child_, SIGKILL);
    int status = 0;
    if (child_ > 0) waitpid(child_, &status, 0);
    vterm_free(vt_);
    close(master_);
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void type(const char* text) { send(text, std::strlen(text)); }
  void key(VTermKey k) { vterm_keyboard_key(vt_, k, VTERM_MOD_NONE); }

  // Reads until nothing has come for `quiet`; the answer is timed from `sent`.
  Answer answer(Clock::time_point sent, milliseconds quiet) {
    Answer a;
    Clock::time_point last = sent;
    std::string output;
    char buffer[65536];
    for (;;) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(quiet.count())) <= 0) break;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      last = Clock::now();
      output.append(buffer, static_cast<std::size_t>(n));
      ++a.pieces;
    }
    a.ms = std::chrono::duration<double, std::milli>(last - sent).count();
    a.bytes = output.size();
    if (const char* log = std::getenv("KOSTRA_PTY_BENCH_LOG")) {
      if (FILE* f = std::fopen(log, "a")) {
        std::fprintf(f, "\n--- answer of %zu bytes in %d pieces\n", output.size(), a.pieces);
        std::fwrite(output.data(), 1, output.size(), f);
        std::fclose(f);
      }
    }
    vterm_input_write(vt_, output.data(), output.size());
    vterm_screen_flush_damage(screen_);
    return a;
  }

  Answer timed_key(VTermKey k, milliseconds quiet) {
    const Clock::time_point sent = Clock::now();
    key(k);
    return answer(sent, quiet);
  }

  std::string row_text(int row) const {
    std::string text;
    for (int c = 0; c < 80; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{row - 1, c}, &cell);
      text += (cell.chars[0] > 0 && cell.chars[0] < 128) ? static_cast<char>(cell.chars[0]) : ' ';
    }
    return text;
  }

  int bells() const { return bells_; }

 private:
  static void to_program(const char* bytes, std::size_t length, void* user) {
    static_cast<Session*>(user)->send(bytes, length);
  }
  void send(const char* bytes, std::size_t length) {
    while (length > 0) {
      const ssize_t n = write(master_, bytes, length);
      if (n <= 0) return;
      bytes += n;
      length -= static_cast<std::size_t>(n);
    }
  }

  int master_ = -1;
  pid_t child_ = -1;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int bells_ = 0;
};

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

struct Result {
  std::string screen, program;
  double median = 0, p90 = 0, bytes = 0, pieces = 0;
  double writes = 0, written = 0, preads = 0;  // per key, with --count-calls
  std::string problem;
};

// Counts, in an strace log, the write() calls to the terminal, their bytes
// and the pread() calls made after each of the last `keys` keys (a key
// starts with the read that brings its escape byte).
void count_calls(const std::string& trace_path, int keys, Result& r) {
  std::ifstream in(trace_path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<std::size_t> key_starts;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].find("read(0, \"\\33") != std::string::npos) key_starts.push_back(k);
  if (key_starts.size() < static_cast<std::size_t>(keys)) {
    r.problem = "the trace shows fewer keys than were typed";
    return;
  }
  long writes = 0, written = 0, preads = 0;
  for (std::size_t k = key_starts[key_starts.size() - static_cast<std::size_t>(keys)]; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const auto result = line.rfind("= ");
    if (line.find("write(1,") != std::string::npos) {
      ++writes;
      if (result != std::string::npos) written += std::atol(line.c_str() + result + 2);
    } else if (line.find("pread64(") != std::string::npos) {
      ++preads;
    }
  }
  r.writes = static_cast<double>(writes) / keys;
  r.written = static_cast<double>(written) / keys;
  r.preads = static_cast<double>(preads) / keys;
}

Result measure(const Screen& screen, const Program& program, const std::string& folder, int keys, milliseconds quiet,
               bool count) {
  Result r;
  r.screen = screen.name;
  r.program = program.label;
  const std::string trace_path = count ? folder + "/strace.log" : std::string();
  if (count) std::remove(trace_path.c_str());
  Session session(program.path, folder, trace_path);
  session.answer(Clock::now(), milliseconds(500));  // the title screen
  session.type(" ");
  session.answer(Clock::now(), quiet);
  session.type(screen.menu_key);
  session.answer(Clock::now(), milliseconds(200));
  if (session.row_text(7).find("MAIN MENU") != std::string::npos) {
    r.problem = "the main menu did not lead to the browser";
    return r;
  }
  const int bells_before = session.bells();
  std::vector<double> times;
  double bytes = 0, pieces = 0;
  for (int i = 0; i < keys; ++i) {
    // Half the keys go up, then as many come back down.
    const Answer a = session.timed_key(i < keys / 2 ? VTERM_KEY_UP : VTERM_KEY_DOWN, quiet);
    times.push_back(a.ms);
    bytes += static_cast<double>(a.bytes);
    pieces += a.pieces;
    if (a.bytes == 0 && r.problem.empty()) {
      r.problem = "key " + std::to_string(i + 1) + " had no answer";
      for (int row = 1; row <= 25; ++row) std::fprintf(stderr, "%s\n", session.row_text(row).c_str());
    }
  }
  if (session.bells() != bells_before) r.problem = "a key was refused";
  r.median = percentile(times, 0.5);
  r.p90 = percentile(times, 0.9);
  r.bytes = bytes / keys;
  r.pieces = pieces / keys;
  if (count) {
    session.stop();
    if (r.problem.empty()) count_calls(trace_path, keys, r);
    std::remove(trace_path.c_str());
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int keys = 200;
  milliseconds quiet(30);
  std::vector<Program> programs;
  std::string only;
  bool count = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--keys" && i + 1 < argc) {
      keys = std::max(2, std::atoi(argv[++i]));
    } else if (arg == "--quiet" && i + 1 < argc) {
      quiet = milliseconds(std::max(1, std::atoi(argv[++i])));
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--count-calls") {
      count = true;
      quiet = std::max(quiet, milliseconds(200));  // strace slows the answers down
    } else if (const auto eq = arg.find('='); eq != std::string::npos) {
      programs.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
    } else {
      std::fprintf(stderr, "usage: %s [--keys N] [--quiet MS] [--only WORD] [--count-calls] [LABEL=PROGRAM ...]\n",
                   argv[0]);
      return 2;
    }
  }
  if (programs.empty()) programs.push_back({"kostra", std::string(PROGRAM_DIR) + "/kostra"});
  for (Program& p : programs) {
    // The program runs in the data folder: its path must not depend on ours.
    char* absolute = realpath(p.path.c_str(), nullptr);
    if (absolute == nullptr || access(absolute, X_OK) != 0) {
      std::fprintf(stderr, "%s: no program at %s\n", p.label.c_str(), p.path.c_str());
      std::free(absolute);
      return 2;
    }
    p.path = absolute;
    std::free(absolute);
  }

  testing_support::DataFolder folder;
  testing_support::make_full_data_set(folder);

  std::printf("%d arrow keys per browser (half up, half down), an answer ends after %lld ms of quiet\n\n", keys,
              static_cast<long long>(quiet.count()));
  if (count) {
    std::printf("| Browser | Program | write() calls per key | Bytes written per key | pread() calls per key |\n");
    std::printf("|---|---|---|---|---|\n");
  } else {
    std::printf("| Browser | Program | Median | 90th percentile | Bytes per key | Pieces per key |\n");
    std::printf("|---|---|---|---|---|---|\n");
  }
  int status = 0;
  for (const Screen& screen : screens) {
    if (std::string(screen.name).find(only) == std::string::npos) continue;
    for (const Program& program : programs) {
      const Result r = measure(screen, program, folder.path(), keys, quiet, count);
      if (!r.problem.empty()) {
        std::printf("| %s | %s | %s | | |%s\n", r.screen.c_str(), r.program.c_str(), r.problem.c_str(),
                    count ? "" : " |");
        status = 1;
      } else if (count) {
        std::printf("| %s | %s | %.2f | %.0f | %.1f |\n", r.screen.c_str(), r.program.c_str(), r.writes, r.written,
                    r.preads);
      } else {
        std::printf("| %s | %s | %.3f ms | %.3f ms | %.0f | %.1f |\n", r.screen.c_str(), r.program.c_str(), r.median,
                    r.p90, r.bytes, r.pieces);
      }
      std::fflush(stdout);
    }
  }
  return status;
}
