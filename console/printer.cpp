// Printers and the printer-line rules.
#include "console/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/cp437.h"
#include "console/pdf_printer.h"
#include "console/pipe_write.h"
#include "console/picture.h"

// Handed to posix_spawn, so the piped command gets this program's environment.
extern char** environ;

namespace console {
namespace {

// Columns on a printer line: text() breaks the line after this column and tab() never goes past
// it.
constexpr int kLineWidth = 80;

// Writes all bytes, going on after partial writes and interruptions.
bool write_all(int fd, std::string_view bytes) {
  // A closed printer (descriptor -1) fails here without calling write, so errno is left untouched;
  // FilePrinter::write reports EBADF for that case.
  if (fd < 0) return false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A partial write drops the bytes already written and goes round for the rest: 100 bytes of
    // which 60 are taken leaves 40 for the next call.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The descriptor becomes -1 whatever close returns, so it is never closed twice; an already closed
// one gives false.
bool close_fd(int& fd) {
  if (fd < 0) return false;
  const int rc = ::close(fd);
  fd = -1;
  return rc == 0 || errno == EINTR;  // after EINTR the descriptor is gone on Linux
}

}  // namespace

// ---------------------------------------------------------------- FilePrinter

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) close_fd(fd_);
}

bool FilePrinter::open() {
  // Opening again closes the earlier descriptor first. O_APPEND adds each job to the end of the
  // file, and O_CLOEXEC keeps the file away from piped commands.
  if (fd_ >= 0) close_fd(fd_);
  error_ = 0;
  do {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) error_ = errno;
  return fd_ >= 0;
}

bool FilePrinter::write(std::string_view bytes) {
  if (write_all(fd_, bytes)) return true;
  // When no file is open, write_all never called write, so errno would be stale.
  error_ = fd_ < 0 ? EBADF : errno;
  return false;
}

bool FilePrinter::close() {
  const bool was_open = fd_ >= 0;
  if (close_fd(fd_)) return true;
  // Closing a printer that was not open gives false but keeps the earlier error.
  if (was_open) error_ = errno;
  return false;
}

std::string FilePrinter::where() const {
  // A name without a folder is in the current folder: say which one that is.
  if (!path_.empty() && path_.front() == '/') return path_;
  // If getcwd fails, for example with a folder path longer than the buffer, only the bare name is
  // given. "PRINTER.TXT" run in /home/a gives "PRINTER.TXT (/home/a/PRINTER.TXT)".
  char here[4096];
  if (::getcwd(here, sizeof here) == nullptr) return path_;
  return path_ + " (" + here + "/" + path_ + ")";
}

std::string FilePrinter::problem() const { return error_ != 0 ? std::strerror(error_) : std::string(); }

// ---------------------------------------------------------------- PipePrinter
//
// The command runs as `/bin/sh -c command` with the job on its standard input
// and its standard output and error going to /dev/null (the screen belongs to
// the program). Writes are made with SIGPIPE blocked, and a SIGPIPE they raise
// is taken back, so a command that has ended makes the write fail instead of
// ending the program. close() ends the input, waits for the command and
// succeeds only when it exited with status 0.

PipePrinter::~PipePrinter() {
  // Closing here ends the command's input and waits for it, so no finished child is left unreaped.
  if (fd_ >= 0 || pid_ > 0) close();
}

bool PipePrinter::open() {
  // A job still running is ended and waited for before the new command starts.
  if (fd_ >= 0 || pid_ > 0) close();
  int fds[2];
  // Both ends are close-on-exec. The read end reaches the child only through the dup2 action, and
  // that clears the flag on the copy.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  // Standard output is opened on /dev/null first; standard error is then made a copy of it, so
  // this order matters.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The command gets SIGPIPE in its default form even if this program ignores it.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t no_mask;
  sigemptyset(&no_mask);
  posix_spawnattr_setsigmask(&attr, &no_mask);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  // posix_spawn wants non-const char*, so the arguments are copied into strings that outlive the
  // call.
  std::string sh = "/bin/sh", dash_c = "-c", command = command_;
  char* argv[] = {sh.data(), dash_c.data(), command.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[0]);
  problem_.clear();
  // posix_spawn returns its error number instead of setting errno.
  if (rc != 0) {
    ::close(fds[1]);
    problem_ = std::string("it could not be started: ") + std::strerror(rc);
    return false;
  }
  fd_ = fds[1];
  pid_ = pid;
  return true;
}

bool PipePrinter::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  const int error = write_all_without_sigpipe(fd_, bytes.data(), bytes.size());
  if (error != 0) {
    problem_ = error == EPIPE ? "it stopped reading the job" : std::strerror(error);
    // errno carries the failure too, for callers that read it after a false.
    errno = error;
  }
  return error == 0;
}

bool PipePrinter::close() {
  // The pipe is closed before waiting, so the command sees the end of its input. Waiting first
  // could hang on a command that reads to the end.
  bool ok = close_fd(fd_);
  if (pid_ <= 0) return false;
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, 0);
  } while (r < 0 && errno == EINTR);
  pid_ = -1;
  // If waitpid fails, the result is false and problem_ is unchanged.
  if (r < 0) return false;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    problem_ = "it ended with status " + std::to_string(WEXITSTATUS(status));
  else if (WIFSIGNALED(status))
    problem_ = "it was ended by signal " + std::to_string(WTERMSIG(status));
  // Success needs both a clean close of the pipe and exit status 0; a command ended by a signal
  // gives false.
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// -------------------------------------------------------------- MemoryPrinter

bool MemoryPrinter::write(std::string_view bytes) {
  // A write that crosses the limit keeps the bytes that fit and fails. With fail_after 10 and 7
  // bytes held, a 5-byte write appends 3 and returns false.
  if (text_.size() >= fail_after_) return false;
  const std::size_t room = fail_after_ - text_.size();
  if (bytes.size() <= room) {
    text_.append(bytes);
    return true;
  }
  text_.append(bytes.substr(0, room));
  return false;
}

// ---------------------------------------------------------- choosing a printer

std::unique_ptr<Printer> printer_from_setting(const char* setting, std::string_view program, const char* paper) {
  // An unset or empty setting appends to PRINTER.TXT in the current folder.
  if (setting == nullptr || *setting == '\0') return std::make_unique<FilePrinter>("PRINTER.TXT");
  // Everything after the '|' is the command; "|" alone gives an empty command.
  if (*setting == '|') return std::make_unique<PipePrinter>(std::string(setting + 1));
  const std::string_view value(setting);
  constexpr std::string_view pdf_prefix = "pdf:";
  // The prefix is matched without regard to case, so "PDF:out" chooses the folder "out". A value
  // shorter than the prefix is a file name.
  if (value.size() >= pdf_prefix.size()) {
    std::string head(value.substr(0, pdf_prefix.size()));
    for (char& c : head)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (head == pdf_prefix) {
      auto pdf = std::make_unique<PdfPrinter>(std::string(value.substr(pdf_prefix.size())), std::string(program),
                                              paper_from_setting(paper));
      if (paper != nullptr) pdf->name_paper_setting(paper);
      return pdf;
    }
  }
  // Any other value, a device path included, is opened as a file for appending.
  return std::make_unique<FilePrinter>(std::string(setting));
}

Printer& SettingPrinterFactory::printer() {
  // Each call reads the settings again and replaces the previous printer, so a reference from an
  // earlier call is left dangling.
  printer_ = printer_from_setting(std::getenv("KOSTRA_PRINTER"), program_, std::getenv("KOSTRA_PAPER"));
  return *printer_;
}

// ---------------------------------------------------------------- PrintStream

PrintStream::~PrintStream() {
  // Only the gathered bytes are sent; the printer itself is not closed here.
  if (opened_) flush();
}

bool PrintStream::open() {
  failed_ = false;
  column_ = 1;
  gathered_.clear();
  // A failed open leaves the stream failed, so everything sent before the next open is dropped.
  opened_ = printer_.open();
  if (!opened_) failed_ = true;
  return opened_;
}

void PrintStream::send(std::string_view utf8) {
  if (failed_ || utf8.empty()) return;
  // The whole text is appended before the size is checked, so a write can exceed piece_size:
  // 65,000 gathered plus 1,000 sent goes out as one write of 66,000.
  if (gathered_.capacity() < piece_size + 256) gathered_.reserve(piece_size + 256);
  gathered_.append(utf8);
  if (gathered_.size() >= piece_size) flush();
}

bool PrintStream::flush() {
  // Once the stream has failed, gathered bytes are thrown away instead of written.
  if (!failed_ && !gathered_.empty() && !printer_.write(gathered_)) failed_ = true;
  gathered_.clear();
  return !failed_;
}

void PrintStream::text(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + 8);
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127)
      out += ' ';
    else if (byte < 127)
      out += c;  // plain ASCII is itself in UTF-8
    else
      append_utf8(out, cp437_to_unicode(byte));
    // Writing column 80 moves column_ to 81, which ends the line at once. An 80-character line
    // followed by line_end() therefore also prints an empty line.
    if (++column_ > kLineWidth) {  // column 80 written: the printer line ends
      out += "\r\n";
      column_ = 1;
    }
  }
  send(out);
}

void PrintStream::tab(int column) {
  if (column < 1) column = 1;
  if (column > kLineWidth) column = kLineWidth;
  std::string out;
  // A tab to a column left of the current one starts a new line. A tab to the current column sends
  // nothing, because send() ignores empty text.
  if (column < column_) {
    out += "\r\n";
    column_ = 1;
  }
  // With column_ at 5, tab(10) adds 5 blanks and leaves column_ at 10.
  out.append(static_cast<std::size_t>(column - column_), ' ');
  column_ = column;
  send(out);
}

void PrintStream::line_end() {
  send("\r\n");
  column_ = 1;
}

void PrintStream::form_feed() {
  send("\f");
  column_ = 1;
}

void PrintStream::print_using(std::string_view picture, double value) { text(format_using(picture, value)); }

void PrintStream::print_int(long n) { text(format_int(n)); }

bool PrintStream::close() {
  if (!opened_) return false;
  flush();
  opened_ = false;
  const bool closed = printer_.close();
  // The result is false when the close fails or when any earlier write had failed.
  if (!closed) failed_ = true;
  return !failed_;
}

}  // namespace console
