#pragma once
// Printed output. Reports write through one PrintStream that keeps the printer
// line rules: a text placed at a column is preceded by blanks up to it (a tab),
// a character written into column 80 ends the printer line at once, a line end
// is CR LF, a page ends with a form feed. The stream goes to a Printer: by the
// KOSTRA_PRINTER setting a file (default PRINTER.TXT in the current folder,
// appended to), a device, "|command" to pipe the job to a command, or
// "pdf:FOLDER" for a PDF file per job in that folder (pdf_printer.h).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace console {

// Where the bytes of a print job go. Every call reports failure with false.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual bool open() = 0;
  virtual bool write(std::string_view bytes) = 0;  // already UTF-8
  virtual bool close() = 0;                        // ends the job; a piped command's failure shows here
  // Where the jobs go, for a message: "PRINTER.TXT (/home/chef/PRINTER.TXT)",
  // "the command lp -d kitchen", the PDF file of the last job.
  virtual std::string where() const { return "the printer"; }
  // Why the last call that failed did, for a message; empty when none did or
  // no reason is known.
  virtual std::string problem() const { return {}; }
};

// Appends to a file or device.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  bool open() override;
  bool write(std::string_view bytes) override;
  bool close() override;
  std::string where() const override;
  std::string problem() const override;

 private:
  std::string path_;
  int fd_ = -1;
  int error_ = 0;  // errno of the last failed call
};

// Pipes the job to a shell command (the setting after its "|").
class PipePrinter : public Printer {
 public:
  explicit PipePrinter(std::string command) : command_(std::move(command)) {}
  ~PipePrinter() override;
  bool open() override;
  bool write(std::string_view bytes) override;
  bool close() override;
  std::string where() const override { return "the command " + command_; }
  std::string problem() const override { return problem_; }

 private:
  std::string command_;
  int fd_ = -1;
  int pid_ = -1;
  std::string problem_;
};

// Keeps the job in memory; fails every write once fail_after bytes are taken.
class MemoryPrinter : public Printer {
 public:
  explicit MemoryPrinter(std::size_t fail_after = static_cast<std::size_t>(-1)) : fail_after_(fail_after) {}
  bool open() override {
    ++opens_;
    return !fail_open_;
  }
  bool write(std::string_view bytes) override;
  bool close() override {
    ++closes_;
    return !fail_close_;
  }
  std::string where() const override { return "the memory printer"; }
  const std::string& text() const { return text_; }  // UTF-8 as the printer got it
  void fail_open(bool f) { fail_open_ = f; }
  void fail_close(bool f) { fail_close_ = f; }
  int opens() const { return opens_; }
  int closes() const { return closes_; }

 private:
  std::size_t fail_after_;
  std::string text_;
  bool fail_open_ = false, fail_close_ = false;
  int opens_ = 0, closes_ = 0;
};

// Chooses the printer from the KOSTRA_PRINTER setting's value (nullptr: unset).
// PDF files are named after `program` and set on the paper of the
// KOSTRA_PAPER setting's value `paper`.
std::unique_ptr<Printer> printer_from_setting(const char* setting, std::string_view program = "kostra",
                                              const char* paper = nullptr);

// Makes printers for the reports; the real one reads KOSTRA_PRINTER, tests
// hand out a MemoryPrinter.
class PrinterFactory {
 public:
  virtual ~PrinterFactory() = default;
  virtual Printer& printer() = 0;
};

class SettingPrinterFactory : public PrinterFactory {
 public:
  // program: "kostra" or "vendix", the first part of a PDF job's file name.
  explicit SettingPrinterFactory(std::string program) : program_(std::move(program)) {}
  Printer& printer() override;

 private:
  std::string program_;
  std::unique_ptr<Printer> printer_;
};

// The printer-line rules over a Printer. Text is code page 437; it is sent as
// UTF-8, one character for each code page 437 character, and control bytes
// found in the text are printed as blanks (only the stream's own CR, LF and
// form feed control the printer). Once a printer call fails the stream stays
// failed and sends nothing more. A tab to a column below 1 is a tab to 1, one
// beyond 80 a tab to 80.
//
// The stream gathers what is printed and hands it to the printer in pieces
// of 64 KiB, one write each; the rest goes at flush() and close(). A failed
// write is found when a piece goes out, so failed() tells of a failure once
// a piece has been sent: a job calls flush() before the program waits for
// the user, and close() at its end.
class PrintStream {
 public:
  static constexpr std::size_t piece_size = 64 * 1024;

  explicit PrintStream(Printer& printer) : printer_(printer) {}
  ~PrintStream();  // what is gathered still goes out
  PrintStream(const PrintStream&) = delete;
  PrintStream& operator=(const PrintStream&) = delete;
  bool open();  // starts the job
  void text(std::string_view cp437);
  void tab(int column);  // blanks up to column (a new line first when past it)
  void at(int column, std::string_view cp437) {
    tab(column);
    text(cp437);
  }
  void line_end();  // CR LF
  void line(std::string_view cp437 = {}) {
    text(cp437);
    line_end();
  }
  void form_feed();                                          // character 12
  void print_using(std::string_view picture, double value);  // through a picture (picture.h)
  void print_int(long n);                                    // " 7 " / "-7 " (picture.h format_int)
  bool flush();                            // sends what is gathered; false when any part of the job failed
  bool close();                            // flushes and ends the job; false when any part of it failed
  bool failed() const { return failed_; }  // a failure found so far
  int column() const { return column_; }   // next column to be written, from 1

 private:
  void send(std::string_view utf8);
  Printer& printer_;
  std::string gathered_;
  int column_ = 1;
  bool failed_ = false;
  bool opened_ = false;
};

}  // namespace console
