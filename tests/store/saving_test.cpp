// Saving while other runs save into the same files, and reads that fail.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "store/mix_files.h"
#include "store/numbering.h"
#include "store/records.h"
#include "store/saving.h"
#include "tests/support/data_folder.h"
#include "tests/support/fault_env.h"

namespace {

using testing_support::DataFolder;

// A failed read of a live record must stop the scan: taken for an empty
// record, it would end the data there and hand its number out as free.
TEST(FailedRead, IsNeverTakenForTheEndOfTheDataOrAFreeSlot) {
  // Three live ingredients are written first. Once every read fails with EIO, each scan must throw
  // instead of stopping at the failed record.
  DataFolder folder;
  for (int n = 1; n <= 3; ++n) folder.put("INV.DTA", n, testing_support::make_ingredient(n, "ITEM", 1, 1, 1));
  store::RecordFile file(store::Ingredient::length);
  ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
  testing_support::fail_reads(file, [](const std::string&, std::size_t) { return EIO; });
  const store::ItemFile items = store::ingredients_of(file);
  EXPECT_THROW((void)items.first_free(), store::ReadFailure);
  EXPECT_THROW((void)items.end_of_data(), store::ReadFailure);
  EXPECT_THROW((void)file.read_record<store::Ingredient>(2), store::ReadFailure);
  store::Ingredient r;
  // The lower-level read reports the failure rather than throwing, and names the error and the
  // file.
  const store::Status read = file.read(2, r.bytes.data());
  EXPECT_EQ(read.error(), EIO);
  EXPECT_EQ(read.file(), folder.file("INV.DTA"));
  // A new item is not written anywhere.
  long number = 2;
  EXPECT_EQ(store::save_new_item(file, store::ItemKind::Ingredient, r, number).error(), EIO);
  // Removing the fault shows the three records and the count of 3 unchanged, so the failed save
  // wrote nothing.
  testing_support::fail_reads(file, nullptr);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(file.read_record<store::Ingredient>(n).item_no(), n);
  EXPECT_EQ(file.record_count(), 3);
}

// Forked runs each save new items into one file at once through the store,
// as two terminals do.
template <class Record>
void each_process_saves(const std::string& path, std::size_t length, store::ItemKind kind, int process, int count,
                        const std::function<Record(int, const std::string&)>& make) {
  // Runs only in a forked child and ends with _exit, so the parent's atexit handlers and buffered
  // test output are not run again in the copy. Exit code 2 means the open failed, 3 a save failed,
  // and 0 means all saves succeeded.
  store::RecordFile file(length);
  if (!file.open(path).ok()) _exit(2);
  for (int k = 0; k < count; ++k) {
    // Names such as "P2 17" are unique to one process and save, so a record written over another
    // shows up as a missing name.
    Record r = make(0, "P" + std::to_string(process) + " " + std::to_string(k));
    // `number` is only a starting guess, so each save_new_item must find a free slot against the
    // other processes' saves.
    long number = 1;  // every run believes slot 1 is free
    if (!store::save_new_item(file, kind, r, number).ok()) _exit(3);
  }
  _exit(0);
}

// Four processes each save 60 items into one file. The parent then requires records 1 to 240 all
// live, 240 distinct names and a record count of exactly 240, so no slot was taken twice and none
// was left empty.
template <class Record>
void run_racing_saves(store::ItemKind kind, const std::string& name,
                      const std::function<Record(int, const std::string&)>& make,
                      const std::function<std::string(const Record&)>& name_of) {
  DataFolder folder;
  const std::string path = folder.file(name);
  constexpr int processes = 4, each = 60;
  std::vector<pid_t> children;
  for (int p = 0; p < processes; ++p) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never returns from this call, so only the parent records the pid.
    if (child == 0) each_process_saves<Record>(path, Record::length, kind, p, each, make);
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Any child exit code other than 0 fails the test here, before the file is examined.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  store::RecordFile file(Record::length);
  ASSERT_TRUE(file.open(path).ok());
  const store::ItemFile items{file, kind};
  std::set<std::string> names;
  for (long n = 1; n <= processes * each; ++n) {
    ASSERT_TRUE(items.is_live(n)) << name << " record " << n;
    // Trimmed because names are padded with spaces to their field width.
    names.insert(store::trim(name_of(file.read_record<Record>(n))));
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(processes * each)) << "a save was written over another";
  EXPECT_EQ(file.record_count(), processes * each);
}

// The same race is run for each of the three item files, with builders that differ only by kind.
TEST(RacingSaves, NewItemsOfManyRunsAreAllKept) {
  run_racing_saves<store::Ingredient>(
      store::ItemKind::Ingredient, "INV.DTA",
      [](int n, const std::string& name) { return testing_support::make_ingredient(n, name, 1, 1, 1); },
      [](const store::Ingredient& r) { return r.name(); });
  run_racing_saves<store::Recipe>(
      store::ItemKind::Recipe, "RECIPE2.DTA",
      [](int n, const std::string& name) {
        return testing_support::make_recipe(n, name, {{1, 1.0f}}, "CUP", 1);
      },
      [](const store::Recipe& r) { return r.name(); });
  run_racing_saves<store::MenuItem>(
      store::ItemKind::MenuItem, "MENU2.DTA",
      [](int n, const std::string& name) {
        return testing_support::make_menu_item(n, name, {{1, 1.0f}}, 1, 0, 0);
      },
      [](const store::MenuItem& r) { return r.name(); });
}

TEST(RacingSaves, MixLinesOfManyRunsAreAllKept) {
  DataFolder folder;
  const std::string path = folder.file("JUNE.MIX");
  constexpr int processes = 4, each = 100;
  std::vector<pid_t> children;
  for (int p = 0; p < processes; ++p) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      store::RecordFile mix(store::MixLine::length);
      if (!mix.open(path).ok()) _exit(2);
      // This run's guess at the end goes stale as soon as another process appends, and
      // append_mix_line must still add its line after the real last one.
      long next = 1;  // where this run believes the end is
      for (int k = 0; k < each; ++k) {
        store::MixLine line;
        line.set_qty(static_cast<float>(p * 1000 + k));
        line.set_menu_no(1);
        if (!store::append_mix_line(mix, line, next).ok()) _exit(3);
        ++next;
      }
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  store::RecordFile mix(store::MixLine::length);
  ASSERT_TRUE(mix.open(path).ok());
  std::vector<store::MixLine> lines;
  ASSERT_TRUE(store::read_mix_lines(mix, lines).ok());
  std::set<float> quantities;
  for (const store::MixLine& line : lines) quantities.insert(line.qty());
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(processes * each));
  EXPECT_EQ(quantities.size(), static_cast<std::size_t>(processes * each));
}

// Whether the guess is behind the end, at it or past it, a file of 3 lines gets the new line at 4,
// an empty file gets it at 1, and `number` is set to where it went.
TEST(MixAppend, GoesAfterTheLastLineWhereverThisRunThoughtTheEndWas) {
  DataFolder folder;
  store::RecordFile mix(store::MixLine::length);
  ASSERT_TRUE(mix.open(folder.file("JUNE.MIX")).ok());
  store::MixLine line;
  line.set_menu_no(1);
  struct Case {
    long hint;
    long lines_before;
    long written_at;
  };
  // Behind the end (another run added lines), at the end, and past the end
  // of a file made anew with fewer lines.
  for (const Case& c : {Case{1, 3, 4}, Case{4, 3, 4}, Case{9, 3, 4}, Case{0, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "hint " << c.hint << " over " << c.lines_before << " lines");
    std::vector<store::MixLine> lines(static_cast<std::size_t>(c.lines_before), line);
    ASSERT_TRUE(store::replace_mix_lines(mix, lines).ok());
    long number = c.hint;
    ASSERT_TRUE(store::append_mix_line(mix, line, number).ok());
    EXPECT_EQ(number, c.written_at) << "hint " << c.hint;
    std::vector<store::MixLine> now;
    ASSERT_TRUE(store::read_mix_lines(mix, now).ok());
    EXPECT_EQ(static_cast<long>(now.size()), c.lines_before + 1);
  }
}

// save_over writes `mine` only while the stored record still equals what this run read, and
// otherwise sets `changed`. The first save finds FLOUR unchanged and writes cost 30. After another
// run writes CAKE FLOUR, the stored bytes differ from read_before, so theirs is kept.
TEST(SaveOver, WritesOnlyOverTheBytesThisRunRead) {
  DataFolder folder;
  const store::Ingredient read_before = testing_support::make_ingredient(1, "FLOUR", 24, 6, 24);
  folder.put("INV.DTA", 1, read_before);
  store::RecordFile file(store::Ingredient::length);
  ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
  store::Ingredient mine = read_before;
  mine.set_cost(30);
  bool changed = true;
  ASSERT_TRUE(store::save_over(file, 1, read_before, mine, changed).ok());
  EXPECT_FALSE(changed);
  EXPECT_EQ(file.read_record<store::Ingredient>(1), mine);

  // Another run's save comes between this run's read and its save.
  const store::Ingredient theirs = testing_support::make_ingredient(1, "CAKE FLOUR", 28, 6, 24);
  folder.put("INV.DTA", 1, theirs);
  ASSERT_TRUE(store::save_over(file, 1, read_before, mine, changed).ok());
  EXPECT_TRUE(changed);
  EXPECT_EQ(file.read_record<store::Ingredient>(1), theirs);
}

// Every lock attempt fails with ENOLCK, yet the save still reaches record 1.
TEST(Locks, AFileSystemWithoutLocksStillSaves) {
  DataFolder folder;
  auto no_locks = std::make_shared<testing_support::FaultEnv>();
  no_locks->lock_error = ENOLCK;
  store::RecordFile file(store::Ingredient::length, no_locks);
  ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
  store::Ingredient r = testing_support::make_ingredient(1, "FLOUR", 24, 6, 24);
  long number = 1;
  ASSERT_TRUE(store::save_new_item(file, store::ItemKind::Ingredient, r, number).ok());
  EXPECT_EQ(number, 1);
  EXPECT_EQ(folder.get<store::Ingredient>("INV.DTA", 1).item_no(), 1);
}

}  // namespace
