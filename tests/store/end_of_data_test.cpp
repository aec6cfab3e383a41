// Where an item file's data ends is kept with the open file, and found again
// whenever the file changes: by this run, or by another program writing the
// same file (a second terminal).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "store/numbering.h"
#include "store/records.h"
#include "tests/support/data_folder.h"

namespace {

using testing_support::DataFolder;

store::Ingredient with_self_number(int self) {
  store::Ingredient r;
  r.set_item_no(static_cast<std::int16_t>(self));
  return r;
}

// Read calls this process has made so far.
long read_calls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value)
    if (name == "syscr:") return value;
  return -1;
}

// Read calls made by `work`, the reads of /proc/self/io itself taken away.
long reads_made_by(const std::function<void()>& work) {
  const long first = read_calls(), second = read_calls();
  work();
  const long third = read_calls();
  return (third - second) - (second - first);
}

// Puts the file's modification time back to `when`, as a file system with
// coarse time steps leaves it after a second write within one step.
void set_modified(const std::string& path, timespec when) {
  const timespec times[2] = {when, when};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

timespec modified(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mtim;
}

timespec an_hour_before(timespec t) {
  t.tv_sec -= 3600;
  return t;
}

// Records 1 and 2 live, record 3 deleted, record 4 written as zeros (past
// the end of the data, inside the file).
struct TwoTerminals {
  DataFolder folder;
  std::string path = folder.file("INV.DTA");
  store::RecordFile ours{73};
  store::RecordFile theirs{73};  // the same file opened by another program
  TwoTerminals() {
    EXPECT_TRUE(theirs.open(path).ok());
    for (int self : {1, 2, 999, 0})
      EXPECT_TRUE(theirs.write_record(theirs.record_count() + 1, with_self_number(self)).ok());
    EXPECT_TRUE(ours.open(path).ok());
  }
  store::ItemFile items() const { return store::ingredients_of(ours); }
};

TEST(EndOfData, FollowsEveryChangeOfTheFile) {
  struct Case {
    const char* name;
    bool settled;  // the file last changed long ago (else just now)
    std::function<void(TwoTerminals&)> change;
    long end_after;
  };
  const std::vector<Case> cases = {
      {"another program adds a record where the data ended", false,
       [](TwoTerminals& t) { EXPECT_TRUE(t.theirs.write_record(4, with_self_number(4)).ok()); }, 5},
      {"the same, in the same time step as the last change", false,
       [](TwoTerminals& t) {
         const timespec before = modified(t.path);
         EXPECT_TRUE(t.theirs.write_record(4, with_self_number(4)).ok());
         set_modified(t.path, before);
       },
       5},
      {"another program adds a record to a settled file", true,
       [](TwoTerminals& t) { EXPECT_TRUE(t.theirs.write_record(4, with_self_number(4)).ok()); }, 5},
      {"another program appends past the file's end", true,
       [](TwoTerminals& t) {
         EXPECT_TRUE(t.theirs.write_record(4, with_self_number(4)).ok());
         EXPECT_TRUE(t.theirs.write_record(5, with_self_number(5)).ok());
       },
       6},
      {"this run adds a record, the time put back", true,
       [](TwoTerminals& t) {
         const timespec before = modified(t.path);
         EXPECT_TRUE(t.ours.write_record(4, with_self_number(4)).ok());
         set_modified(t.path, before);
       },
       5},
      {"another program deletes a record", true,
       [](TwoTerminals& t) { EXPECT_TRUE(t.theirs.write_record(2, with_self_number(999)).ok()); }, 4},
      {"the file is cut short", true, [](TwoTerminals& t) { ASSERT_EQ(truncate(t.path.c_str(), 73), 0); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoTerminals t;
    if (c.settled) set_modified(t.path, an_hour_before(modified(t.path)));
    ASSERT_EQ(t.items().end_of_data(), 4);
    c.change(t);
    EXPECT_EQ(t.items().end_of_data(), c.end_after);
    EXPECT_EQ(t.items().end_of_data(), c.end_after);  // and what was found again holds
  }
}

TEST(EndOfData, UnchangedSettledFileIsNotWalkedAgain) {
  TwoTerminals t;
  set_modified(t.path, an_hour_before(modified(t.path)));
  ASSERT_EQ(t.items().end_of_data(), 4);
  ASSERT_GE(read_calls(), 0);
  EXPECT_EQ(reads_made_by([&] {
              for (int k = 0; k < 10; ++k) EXPECT_EQ(t.items().end_of_data(), 4);
            }),
            0);
}

TEST(EndOfData, JustChangedFileIsCheckedWithOneRecord) {
  TwoTerminals t;
  ASSERT_EQ(t.items().end_of_data(), 4);
  EXPECT_EQ(reads_made_by([&] { EXPECT_EQ(t.items().end_of_data(), 4); }), 1);
}

}  // namespace
