// A whole mix written beside the old one and renamed over it: what another
// run did meanwhile (deleted the mix, wrote it anew, made a new one of the
// same name) is found and said, a failing disk changes nothing, a deletion
// waits for the lock an import holds, and a reader under its shared lock
// sees one mix whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "store/data_files.h"
#include "store/data_folder.h"
#include "store/mix_files.h"
#include "tests/support/data_folder.h"
#include "tests/support/fault_env.h"

namespace {

namespace fs = std::filesystem;
using store::MixWriteOutcome;
using testing_support::DataFolder;
using testing_support::FaultEnv;
using testing_support::Op;
using testing_support::OpFaults;

std::vector<store::MixLine> lines_of(int count, float qty) {
  std::vector<store::MixLine> lines(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    lines[static_cast<std::size_t>(k)].set_menu_no(static_cast<std::int16_t>(k + 1));
    lines[static_cast<std::size_t>(k)].set_qty(qty);
  }
  return lines;
}

std::vector<unsigned char> bytes_of(const std::vector<store::MixLine>& lines) {
  std::vector<unsigned char> out;
  for (const auto& line : lines) out.insert(out.end(), line.bytes.begin(), line.bytes.end());
  return out;
}

store::PathStat found(const std::string& path) {
  store::PathStat st;
  EXPECT_TRUE(store::posix_env()->stat(path, st).ok());
  return st;
}

std::size_t entries_in(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(WriteMixFile, WritesANewMixAndReplacesAnOldOne) {
  DataFolder folder;
  const std::string mix = folder.file("WEEK.MIX");
  ASSERT_EQ(store::write_mix_file(mix, lines_of(300, 1), std::nullopt).outcome, MixWriteOutcome::written);
  EXPECT_EQ(folder.bytes_of("WEEK.MIX"), bytes_of(lines_of(300, 1)));
  ASSERT_EQ(::chmod(mix.c_str(), 0640), 0);
  ASSERT_EQ(store::write_mix_file(mix, lines_of(7, 2), found(mix)).outcome, MixWriteOutcome::written);
  EXPECT_EQ(folder.bytes_of("WEEK.MIX"), bytes_of(lines_of(7, 2)));
  EXPECT_EQ(found(mix).mode, 0640u);
  EXPECT_EQ(entries_in(folder.path()), 1u);
}

// What another run did between the look at the mix and the write.
TEST(WriteMixFile, SaysWhatAnotherRunDidMeanwhile) {
  {
    SCOPED_TRACE("deleted");
    DataFolder folder;
    const std::string mix = folder.file("WEEK.MIX");
    folder.write_bytes("WEEK.MIX", bytes_of(lines_of(3, 1)));
    const store::PathStat before = found(mix);
    fs::remove(mix);
    EXPECT_EQ(store::write_mix_file(mix, lines_of(5, 2), before).outcome, MixWriteOutcome::deleted_meanwhile);
    EXPECT_FALSE(folder.exists("WEEK.MIX"));
  }
  {
    SCOPED_TRACE("written anew");
    DataFolder folder;
    const std::string mix = folder.file("WEEK.MIX");
    folder.write_bytes("WEEK.MIX", bytes_of(lines_of(3, 1)));
    const store::PathStat before = found(mix);
    folder.write_bytes("OTHER", bytes_of(lines_of(4, 3)));
    fs::rename(folder.file("OTHER"), mix);
    EXPECT_EQ(store::write_mix_file(mix, lines_of(5, 2), before).outcome, MixWriteOutcome::replaced_meanwhile);
    EXPECT_EQ(folder.bytes_of("WEEK.MIX"), bytes_of(lines_of(4, 3)));
  }
  {
    SCOPED_TRACE("made meanwhile");
    DataFolder folder;
    folder.write_bytes("WEEK.MIX", bytes_of(lines_of(4, 3)));
    EXPECT_EQ(store::write_mix_file(folder.file("WEEK.MIX"), lines_of(5, 2), std::nullopt).outcome,
              MixWriteOutcome::exists_already);
    EXPECT_EQ(folder.bytes_of("WEEK.MIX"), bytes_of(lines_of(4, 3)));
    EXPECT_EQ(entries_in(folder.path()), 1u);
  }
}

// Any step of the write failing leaves the old mix (or no mix) and no
// temporary file; only a failed sync of the folder comes after the rename.
TEST(WriteMixFile, AFailingStepChangesNothing) {
  const Op steps[] = {Op::create_temporary, Op::set_mode, Op::sync, Op::close, Op::rename, Op::rename_new, Op::lock};
  for (bool replacing : {false, true}) {
    for (Op step : steps) {
      SCOPED_TRACE(std::to_string(static_cast<int>(step)) + (replacing ? " replacing" : " new"));
      DataFolder folder;
      const std::string mix = folder.file("WEEK.MIX");
      if (replacing) folder.write_bytes("WEEK.MIX", bytes_of(lines_of(9, 1)));
      FaultEnv env;
      auto faults = std::make_shared<OpFaults>(step, 0, EIO, true);
      env.on_op = testing_support::op_hook_for(faults);
      const store::MixWrite written =
          store::write_mix_file(mix, lines_of(20, 2), replacing ? std::optional(found(mix)) : std::nullopt, env);
      const bool reached = faults->count > 0;
      if (!reached) {
        EXPECT_EQ(written.outcome, MixWriteOutcome::written);
        continue;
      }
      EXPECT_EQ(written.outcome, MixWriteOutcome::failed);
      EXPECT_EQ(written.status.error(), EIO);
      EXPECT_FALSE(written.renamed);
      if (replacing)
        EXPECT_EQ(folder.bytes_of("WEEK.MIX"), bytes_of(lines_of(9, 1)));
      else
        EXPECT_FALSE(folder.exists("WEEK.MIX"));
      EXPECT_EQ(entries_in(folder.path()), replacing ? 1u : 0u);
    }
  }
}

// The folder's sync is the one step after the rename: the new mix is in
// place, and the failure says so.
TEST(WriteMixFile, AFailedFolderSyncLeavesTheNewMixAndSaysSo) {
  DataFolder folder;
  const std::string mix = folder.file("WEEK.MIX");
  folder.write_bytes("WEEK.MIX", bytes_of(lines_of(9, 1)));
  FaultEnv env;
  env.on_op = [](Op op, const std::string&) { return op == Op::sync_folder ? EIO : 0; };
  const store::MixWrite written = store::write_mix_file(mix, lines_of(4, 2), found(mix), env);
  EXPECT_EQ(written.outcome, MixWriteOutcome::failed);
  EXPECT_TRUE(written.renamed);
  EXPECT_EQ(folder.bytes_of("WEEK.MIX"), bytes_of(lines_of(4, 2)));
}

// A deletion waits for the lock an import (or a screen adding a line)
// holds, and deletes the mix the path names once it has it.
TEST(DeleteMixFile, WaitsForTheLockOfTheMix) {
  DataFolder folder;
  const std::string mix = folder.file("WEEK.MIX");
  folder.write_bytes("WEEK.MIX", bytes_of(lines_of(3, 1)));
  store::RecordFile held(store::MixLine::length);
  ASSERT_TRUE(held.open(mix).ok());
  std::atomic<bool> deleted{false};
  std::thread deleter;
  {
    store::FileLock lock(held);
    ASSERT_TRUE(lock.held());
    deleter = std::thread([&] {
      EXPECT_TRUE(store::delete_mix_file(mix).ok());
      deleted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(folder.exists("WEEK.MIX"));
    // The mix is written anew meanwhile: that is the mix deleted.
    folder.write_bytes("OTHER", bytes_of(lines_of(2, 5)));
    fs::rename(folder.file("OTHER"), mix);
  }
  deleter.join();
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(folder.exists("WEEK.MIX"));
  EXPECT_EQ(store::delete_mix_file(mix).code(), store::StatusCode::not_found);
}

// A line added from a screen that opened the mix before an import wrote it
// anew goes to the new mix, not to the old file it still had open.
TEST(AppendMixLine, GoesToTheMixThePathNamesNow) {
  DataFolder folder;
  const std::string mix = folder.file("WEEK.MIX");
  folder.write_bytes("WEEK.MIX", bytes_of(lines_of(3, 1)));
  store::RecordFile screen(store::MixLine::length);
  ASSERT_TRUE(screen.open(mix).ok());
  ASSERT_EQ(store::write_mix_file(mix, lines_of(5, 2), found(mix)).outcome, MixWriteOutcome::written);
  store::MixLine line;
  line.set_menu_no(42);
  line.set_qty(7);
  long number = 4;
  ASSERT_TRUE(store::append_mix_line(screen, line, number).ok());
  EXPECT_EQ(number, 6);
  std::vector<store::MixLine> now;
  ASSERT_TRUE(store::read_mix_file(mix, now).ok());
  ASSERT_EQ(now.size(), 6u);
  EXPECT_EQ(now[5].menu_no(), 42);
}

// Commands that only read open the data read-only and create nothing.
TEST(ReadOnlyData, OpensWhatIsThereAndCreatesNothing) {
  DataFolder folder;
  folder.put("INV.DTA", 1, testing_support::make_ingredient(1, "SALT", 1.0f, 1, 1));
  store::DataFiles files;
  ASSERT_TRUE(files.open_data_files_at(folder.path() + "/", true, true).ok());
  EXPECT_EQ(files.ingredient(1).name().substr(0, 4), "SALT");
  EXPECT_EQ(files.recipe(1).bytes, store::Recipe().bytes);  // absent: reads as empty
  EXPECT_EQ(entries_in(folder.path()), 1u);
  store::Ingredient changed = files.ingredient(1);
  EXPECT_FALSE(files.inv.write_record(1, changed).ok());
  store::FileLock lock(files.inv);  // a read-only file takes a shared lock
  EXPECT_TRUE(lock.status().ok());
}

TEST(OutputRefusal, WritesOnlyARegularFileOrANewNameAndNoDataFile) {
  DataFolder folder;
  fs::create_directories(folder.file("data"));
  fs::create_directories(folder.file("out"));
  const std::string data = folder.file("data");
  for (const char* name : {"INV.DTA", "WEEK.MIX"}) std::ofstream(folder.file(std::string("data/") + name)).put('x');
  std::ofstream(folder.file("out/old.csv")).put('x');
  fs::create_symlink(folder.file("out/old.csv"), folder.file("out/link.csv"));
  fs::create_directory_symlink(data, folder.file("datalink"));
  ASSERT_EQ(::mkfifo(folder.file("out/fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    bool refused;
  } cases[] = {
      {folder.file("out/new.csv"), false}, {folder.file("out/old.csv"), false},
      {folder.file("out/link.csv"), true}, {folder.file("out/fifo"), true},
      {folder.file("out"), true},          {"/dev/null", true},
      {data + "/INV.DTA", true},           {data + "/inv.dta", true},
      {data + "/NEW.MIX", true},           {data + "/COSTHIST.DTA", true},
      {data + "/COSTJRNL.DTA", true},      {folder.file("datalink/MENU2.DTA"), true},
      {folder.file("out/INV.DTA"), false}, {data + "/stock.csv", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(store::output_refusal(c.path, data).has_value(), c.refused);
  }
}

}  // namespace
