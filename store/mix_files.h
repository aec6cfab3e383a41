#pragma once
// The file-system side of the sales-mix files: listing the files that match a
// DOS pattern at the data location, with the free space of the drive, and
// deleting a file. Opening, reading and writing a mix file go through
// RecordFile like every other record file; the lines of a mix are read, and a
// whole mix written, here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/dos_path.h"
#include "store/record_file.h"
#include "store/records.h"

namespace store {

struct DosFileName {
  std::string base;       // 1 to 8 characters, upper case as DOS shows it
  std::string extension;  // without the dot, upper case
};

struct FileListing {
  bool ok = false;                 // false when the folder could not be searched
  std::vector<DosFileName> names;  // in the order the directory search returns them
  std::uint64_t free_bytes = 0;    // free bytes of the drive that holds the folder
};

// The files matching a DOS pattern such as "C:\DATA\*.MIX" ("*" any run of
// characters, "?" any one, letters in either case). Only regular files with a
// DOS name (a base of at most 8 characters of the DOS alphabet and an
// extension of at most 3) are listed: no other file can be opened by name.
FileListing list_dos_files(std::string_view dos_pattern, const DosDrives& drives, Env& env = default_env());

// Removes a file.
Status delete_file(const std::string& host_path, Env& env = default_env());

// The file of a mix in the data location: the mix name in capitals, as DOS
// stores names, followed by ".MIX".
std::string mix_file_name(std::string_view mix_name);

// The lines of an open mix file: its records from 1 up to, not including, the
// first whose menu item number is 0 or less.
Status read_mix_lines(const RecordFile& mix, std::vector<MixLine>& out);

// Reads the records of an open mix file in order, many to one read (a
// printed report of 100,000 lines). A record that cannot be read throws
// ReadFailure.
class MixLineReader {
 public:
  explicit MixLineReader(const RecordFile& mix) : mix_(mix) {}
  MixLine line(long n);

 private:
  static constexpr long records_per_read = 512;
  const RecordFile& mix_;
  long first_ = 0;  // the record number of chunk_[0]
  std::vector<MixLine> chunk_;
};

// Adds a line after the last line of an open mix file, under the file's lock,
// so that two runs adding lines to one mix never write the same record.
// `number` comes in as where this run expects the next line and goes out as
// the record the line was written to.
Status append_mix_line(RecordFile& mix, const MixLine& line, long& number);

// What writing a whole mix file came to.
enum class MixWriteOutcome {
  written,
  exists_already,      // a new mix was asked for, and a mix of that name was made meanwhile
  deleted_meanwhile,   // the mix to be replaced was deleted
  replaced_meanwhile,  // the mix to be replaced was written anew by another run
  failed,              // the disk failed: see the status; nothing was changed
};
struct MixWrite {
  MixWriteOutcome outcome = MixWriteOutcome::failed;
  Status status;
  // Failed only in the last step, the sync of the folder: the new mix is in
  // place, but a power cut may still bring back the old one.
  bool renamed = false;
};

// Makes the lines the whole content of the mix file at host_path, as if the
// file had been made new and the lines entered one by one (line k is record
// k). The lines go to a temporary file in the same folder, reach the disk in
// one sync, and the file is renamed over the mix, then the folder is synced:
// whenever the run is killed, the mix is the old one or the new one whole,
// and a new mix is there whole or not at all.
// `replacing` is the mix as it was found before (nothing: a new mix). It is
// replaced under its lock, after the readers holding a shared lock are done,
// and only while it is still that file.
MixWrite write_mix_file(const std::string& host_path, const std::vector<MixLine>& lines,
                        const std::optional<PathStat>& replacing, Env& env = default_env());

// Deletes the mix file at host_path under its lock, so that no import or
// read is half-way through it; a file written anew meanwhile is the one
// deleted.
Status delete_mix_file(const std::string& host_path, Env& env = default_env());

// Reads every line of the mix file at host_path under a shared lock, opened
// for reading only: the lines as one writer left them.
Status read_mix_file(const std::string& host_path, std::vector<MixLine>& out, Env& env = default_env());

// Makes the lines the whole content of an open mix file, as if the file had
// been made new and the lines entered one by one: line k is record k, and any
// record after the last line is cut off. When a write fails the file's former
// records are put back.
Status replace_mix_lines(RecordFile& mix, const std::vector<MixLine>& lines);

}  // namespace store
