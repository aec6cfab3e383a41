// Every way the store reaches the files goes through its Env, so a test env
// can fail any of them: a sync that fails undoes the write it ends, a whole
// file written anew is the old one or the new one whatever step fails, a
// lock that fails fails the save it guards, and the version check runs on
// the env's clock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "store/data_folder.h"
#include "store/mix_files.h"
#include "store/record_file.h"
#include "store/records.h"
#include "store/status.h"
#include "store/whole_file.h"
#include "tests/support/data_folder.h"
#include "tests/support/fault_env.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DataFolder;
using testing_support::FaultEnv;
using testing_support::Op;
using testing_support::OpFaults;

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

std::string text_of(const DataFolder& folder, const std::string& name) {
  const std::vector<unsigned char> bytes = folder.bytes_of(name);
  return {bytes.begin(), bytes.end()};
}

TEST(StatusCode, SaysWhatKindOfFailureAnErrnoIs) {
  const struct {
    int error;
    store::StatusCode code;
  } cases[] = {
      {ENOENT, store::StatusCode::not_found},    {ENOSPC, store::StatusCode::no_space},
      {EDQUOT, store::StatusCode::no_space},     {EROFS, store::StatusCode::read_only},
      {EACCES, store::StatusCode::read_only},    {EILSEQ, store::StatusCode::corrupt},
      {EAGAIN, store::StatusCode::busy},         {ENOLCK, store::StatusCode::no_locks},
      {EOPNOTSUPP, store::StatusCode::no_locks}, {ENOSYS, store::StatusCode::no_locks},
      {EIO, store::StatusCode::failed},          {EISDIR, store::StatusCode::bad_name},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(store::Status::failure(c.error, "F").code(), c.code);
  }
  EXPECT_EQ(store::Status().code(), store::StatusCode::ok);
  EXPECT_EQ(store::Status::corrupt("F").code(), store::StatusCode::corrupt);
}

// The undo after a failed fdatasync: the record's old bytes and the file's
// old length come back.
TEST(RecordWrite, AFailedSyncPutsTheOldRecordBack) {
  const struct {
    const char* name;
    long record;
  } cases[] = {{"over a record", 1}, {"at the end", 3}, {"beyond the end", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    const std::vector<unsigned char> before(146, 0x41);
    folder.write_bytes("INV.DTA", before);
    store::RecordFile file(store::Ingredient::length);
    ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
    auto faults = std::make_shared<OpFaults>(Op::sync);
    testing_support::fail_ops(file, testing_support::op_hook_for(faults));
    store::Ingredient r;
    r.set_name("NEW NAME");
    EXPECT_EQ(file.write_record(c.record, r).code(), store::StatusCode::failed);
    EXPECT_EQ(faults->count, 2);  // the failed one, and the undo's own
    EXPECT_EQ(folder.bytes_of("INV.DTA"), before);
  }
}

// A whole file written anew, failed at each step in turn: the file is the
// old one whole or the new one whole, the failure is reported, and no
// temporary file is left.
TEST(WholeFileWrite, AnyFailingStepLeavesTheOldFileOrTheNewOne) {
  const Op steps[] = {Op::create_temporary, Op::stat, Op::set_mode, Op::sync, Op::close, Op::rename, Op::sync_folder};
  for (Op step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    DataFolder folder;
    folder.write_bytes("out.csv", {'o', 'l', 'd'});
    FaultEnv env;
    auto faults = std::make_shared<OpFaults>(step, 0, EIO);
    env.on_op = testing_support::op_hook_for(faults);
    const store::Status written = store::write_whole_file(folder.file("out.csv"), "new text\n", env);
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.file(), folder.file("out.csv"));
    EXPECT_EQ(faults->count, 1);
    const std::string now = text_of(folder, "out.csv");
    EXPECT_TRUE(now == "old" || now == "new text\n") << now;
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"out.csv"});
  }
}

TEST(WholeFileWrite, AFailingWriteLeavesTheOldFile) {
  DataFolder folder;
  folder.write_bytes("out.csv", {'o', 'l', 'd'});
  FaultEnv env;
  env.on_write = [](const std::string&, std::size_t) { return -2; };
  EXPECT_EQ(store::write_whole_file(folder.file("out.csv"), "new text\n", env).code(), store::StatusCode::no_space);
  EXPECT_EQ(text_of(folder, "out.csv"), "old");
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"out.csv"});
}

TEST(WholeFileRead, RefusesWhatIsNotARegularFileWithoutWaiting) {
  DataFolder folder;
  const std::string fifo = folder.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string text;
  // A FIFO without a writer would block an ordinary open for ever.
  EXPECT_EQ(store::read_whole_file(fifo, text).code(), store::StatusCode::bad_name);
  EXPECT_EQ(store::read_whole_file(folder.path(), text).code(), store::StatusCode::bad_name);
  EXPECT_EQ(store::read_whole_file(folder.file("none"), text).code(), store::StatusCode::not_found);
}

// Standard input given as "-" is read as a stream, to its end.
TEST(WholeStreamRead, ReadsAPipeToItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string sent = "number,quantity\n1,2\n";
  ASSERT_EQ(::write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  ::close(ends[1]);
  std::string text;
  EXPECT_TRUE(store::read_whole_stream(ends[0], "-", text).ok());
  EXPECT_EQ(text, sent);
  ::close(ends[0]);
}

TEST(FolderOperations, GoThroughTheEnv) {
  DataFolder folder;
  folder.write_bytes("JUNE.MIX", {1});
  folder.write_bytes("INV.DTA", {1});
  FaultEnv env;
  auto faults = std::make_shared<OpFaults>(Op::list_folder, 0, EIO, true);
  env.on_op = testing_support::op_hook_for(faults);
  EXPECT_FALSE(store::list_dos_files(folder.path() + "/*.MIX", {}, env).ok);
  EXPECT_EQ(store::data_files_in(folder.path(), env).error, EIO);
  EXPECT_EQ(faults->count, 2);

  auto removals = std::make_shared<OpFaults>(Op::remove, 0, EROFS, true);
  env.on_op = testing_support::op_hook_for(removals);
  EXPECT_EQ(store::delete_file(folder.file("JUNE.MIX"), env).code(), store::StatusCode::read_only);
  EXPECT_TRUE(folder.exists("JUNE.MIX"));
}

// A lock that fails for any reason but a file system without locks fails
// the save it guards; without locks the save goes on.
TEST(FileLock, KeepsTheLockCallsStatus) {
  const struct {
    int error;
    bool held;
  } cases[] = {{ENOLCK, true}, {EOPNOTSUPP, true}, {ENOSYS, true}, {EIO, false}, {EDEADLK, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    DataFolder folder;
    store::RecordFile file(store::MixLine::length);
    ASSERT_TRUE(file.open(folder.file("JUNE.MIX")).ok());
    testing_support::fault_env_of(file)->lock_error = c.error;
    store::MixLine line;
    line.set_menu_no(1);
    {
      store::FileLock lock(file);
      EXPECT_EQ(lock.status().error(), c.error);
      EXPECT_EQ(lock.held(), c.held);
      EXPECT_EQ(file.write_record(1, line).ok(), c.held);
    }
    EXPECT_EQ(folder.size_of("JUNE.MIX"), c.held ? long{store::MixLine::length} : 0);
    // Once the lock is given back, the file is as any other again.
    testing_support::fault_env_of(file)->lock_error = 0;
    EXPECT_TRUE(file.write_record(2, line).ok());
  }
}

// A file version is trusted only once the env's clock is past its time
// step.
TEST(FileVersion, IsSettledByTheEnvsClock) {
  DataFolder folder;
  folder.write_bytes("INV.DTA", std::vector<unsigned char>(73, 1));
  store::RecordFile file(store::Ingredient::length);
  ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
  auto env = testing_support::fault_env_of(file);
  const long long modified = file.version().modified_ns;
  env->clock_ns = modified + 1'000'000'000LL;
  EXPECT_FALSE(file.version().settled());
  env->clock_ns = modified + 3'000'000'000LL;
  EXPECT_TRUE(file.version().settled());
}

}  // namespace
