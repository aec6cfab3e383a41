// The command-line conventions: help, version, exit statuses, messages, and
// finding the data location as the screens do.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "cli/data_location.h"
#include "cli/version.h"
#include "store/status.h"
#include "tests/support/data_folder.h"

namespace {

using testing_support::DataFolder;
using testing_support::InDirectory;
using testing_support::make_ingredient;

// Everything one run leaves behind: the exit status, the text sent to each stream, whether the
// show callback was reached, and the values the parser stored for show.
struct Ran {
  int status;
  std::string out, err;
  bool ran_command;
  std::string what, format;  // what the command was given
};

// Builds a fresh program named kostra with the commands show and export on every call, so no
// parsed value carries over from one case to the next. Output and errors go to string streams.
// help_width is passed through to run.
Ran run_program(std::vector<const char*> args, int help_width = 80) {
  std::ostringstream out, err;
  cli::Program program("kostra", "Test program.");
  bool ran = false;
  std::string what, format;
  // The callback captures ran, what and format by reference, and the parser fills them in before
  // the callback runs. Its result becomes the status: "unreadable" throws a ReadFailure carrying
  // EIO for /data/INV.DTA, "bad" returns exit_bad_input, and anything else returns exit_ok.
  CLI::App& cmd = program.add_command("show", "Shows a thing.", [&] {
    ran = true;
    if (what == "unreadable") throw store::ReadFailure(store::Status::failure(EIO, "/data/INV.DTA"));
    return what == "bad" ? cli::exit_bad_input : cli::exit_ok;
  });
  // what is a required positional, so a bare "show" is a usage error. The long description of
  // --format is the text that the wrapping test searches for.
  cmd.add_option("what", what, "The thing")->required();
  cmd.add_option("--format", format,
                 "How the thing is written out: as a table of text, as comma-separated "
                 "values for a spreadsheet, or as JSON for another program to read");
  // export gives the nearest-command suggestion a second name to choose from, as when "exp" turns
  // up "export".
  program.add_command("export", "Writes things out.", [] { return cli::exit_ok; });
  // The parser expects argv[0] to be the program name, so the cases list only the words that
  // follow it.
  args.insert(args.begin(), "kostra");
  int status = program.run(static_cast<int>(args.size()), args.data(), out, err, help_width);
  return {status, out.str(), err.str(), ran, what, format};
}

// A record the disk could not read stops the command with its reason: never
// taken for an empty record, never ending in a crash.
TEST(CommandLine, DiskReadFailureEndsTheCommandWithStatusOne) {
  // run catches the ReadFailure thrown inside the callback and turns it into exit_bad_input. It
  // writes the path, the system text for EIO and a fixed note to err, and writes nothing to out.
  Ran r = run_program({"show", "unreadable"});
  EXPECT_EQ(r.status, cli::exit_bad_input);
  EXPECT_EQ(r.err, "/data/INV.DTA: Input/output error (the disk could not be read; nothing more was written)\n");
  EXPECT_EQ(r.out, "");
}

// Each case pins three things: the status, whether the command body was reached, and which stream
// carries a marker text. An empty marker always matches, because find("") returns 0.
TEST(CommandLine, ExitStatusesAndWhereTheTextGoes) {
  struct Case {
    const char* label;
    std::vector<const char*> args;
    int status;
    bool ran;
    const char* out_has;
    const char* err_has;
  } cases[] = {
      {"version", {"--version"}, 0, false, "kostra ", ""},
      {"program help", {"--help"}, 0, false, "show", ""},
      {"command help", {"show", "--help"}, 0, false, "The thing", ""},
      {"command runs", {"show", "x"}, 0, true, "", ""},
      {"command fails on its input", {"show", "bad"}, 1, true, "", ""},
      {"unknown command", {"shout"}, 2, false, "", "--help"},
      {"no command", {}, 2, false, "", "--help"},
      {"missing argument", {"show"}, 2, false, "", "what"},
      {"unknown option", {"show", "x", "--colour"}, 2, false, "", "--colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Ran r = run_program(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.ran_command, c.ran);
    EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
    // Usage errors are held to a stricter rule: out must be wholly empty, not merely lack the
    // marker.
    if (c.status == 2) {
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
  }
  // --version prints exactly the name, a space, cli::program_version and a newline on out.
  EXPECT_EQ(run_program({"--version"}).out, std::string("kostra ") + cli::program_version + "\n");
}

// A wrong command line is answered as git answers it: the unknown word named,
// the nearest known one offered, the help to read; status 2 and nothing run.
TEST(CommandLine, UnknownWordsAreNamedWithTheNearestOne) {
  struct Case {
    const char* label;
    std::vector<const char*> args;
    const char* err;
  } cases[] = {
      {"unknown command", {"bogus"}, "kostra: 'bogus' is not a command; see kostra --help\n"},
      {"a slip in a command",
       {"shwo", "x"},
       "kostra: 'shwo' is not a command; see kostra --help\nThe most similar command is 'show'.\n"},
      {"a command begun",
       {"exp"},
       "kostra: 'exp' is not a command; see kostra --help\nThe most similar command is 'export'.\n"},
      {"unknown option of the program", {"--bogus"}, "kostra: unknown option '--bogus'; see kostra --help\n"},
      {"unknown option of a command",
       {"show", "x", "--colour"},
       "kostra show: unknown option '--colour'; see kostra show --help\n"},
      {"a slip in an option",
       {"show", "x", "--fromat", "csv"},
       "kostra show: unknown option '--fromat'; see kostra show --help\nThe most similar option is '--format'.\n"},
      {"an option with its value",
       {"show", "x", "--colour=red"},
       "kostra show: unknown option '--colour'; see kostra show --help\n"},
      {"no command", {}, "kostra: a command is needed; see kostra --help\n"},
      {"an argument too many", {"show", "x", "y"}, "kostra show: "},
  };
  // Every case must end with exit_bad_usage, the callback not run and out empty. "--colour=red" is
  // reported as "--colour" alone. Messages that end in a newline are compared whole, while the
  // extra-positional case fixes only its "kostra show: " prefix.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Ran r = run_program(c.args);
    EXPECT_EQ(r.status, cli::exit_bad_usage);
    EXPECT_FALSE(r.ran_command);
    // The prefix comparison comes first so that a message which begins wrongly gives a readable
    // failure, even in the case whose full text is not fixed.
    EXPECT_EQ(r.err.substr(0, std::string(c.err).size()), c.err);
    if (std::string(c.err).back() == '\n') {
      EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(r.out, "");
  }
}

// Values and files that look like options are taken as what they are.
TEST(CommandLine, ValuesAndFilesThatLookLikeOptions) {
  // A lone "-" is taken as the positional, not as an option.
  Ran dash = run_program({"show", "-"});
  EXPECT_EQ(dash.status, 0) << dash.err;
  EXPECT_EQ(dash.what, "-");
  // After "--" every word is positional, so "-file" lands in what.
  Ran after = run_program({"show", "--", "-file"});
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.what, "-file");
  // The word after --format is its value even when it starts with a dash, and "y" then fills what.
  Ran value = run_program({"show", "--format", "-x", "y"});
  EXPECT_EQ(value.status, 0) << value.err;
  EXPECT_EQ(value.format, "-x");
  // An option may come after the positional and may join its value with "=".
  Ran joined = run_program({"show", "y", "--format=csv"});
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(joined.format, "csv");
}

// At widths 80, 60 and 45, every line of both the program help and the show help must fit within
// the width. At 45 the --format description must wrap. Finding "comma-separated" near its start
// and "to read" at its end shows that wrapping drops no words.
TEST(CommandLine, HelpIsWrappedToTheWidthGiven) {
  for (int width : {80, 60, 45}) {
    SCOPED_TRACE(width);
    for (std::vector<const char*> args : {std::vector<const char*>{"--help"}, {"show", "--help"}}) {
      Ran r = run_program(args, width);
      EXPECT_EQ(r.status, 0);
      std::istringstream lines(r.out);
      std::string line;
      while (std::getline(lines, line)) EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << line;
      // Nothing is lost: every word of the description is there.
      if (args.size() == 2) {
        EXPECT_NE(r.out.find("comma-separated"), std::string::npos);
        EXPECT_NE(r.out.find("to read"), std::string::npos);
      }
    }
  }
}

TEST(CommandLine, WrappedLinesContinueUnderTheirDescription) {
  // The description starts at column 17 (two spaces, "--data TEXT" and four spaces), so the
  // continuation is indented 17 spaces. "Data location for this" ends at 39 columns, and adding "
  // run" would reach 43, past 40.
  EXPECT_EQ(cli::wrap_help("  --data TEXT    Data location for this run of the program\n", 40),
            "  --data TEXT    Data location for this\n"
            "                 run of the program\n");
  // A line already within the width comes back unchanged.
  EXPECT_EQ(cli::wrap_help("short line\n", 40), "short line\n");
  // With no option column, the continuation starts at the left edge. "A description that is far
  // longer than" is 37 columns, and " the" would make it 41.
  EXPECT_EQ(cli::wrap_help("A description that is far longer than the forty columns\n", 40),
            "A description that is far longer than\n"
            "the forty columns\n");
}

// nearest returns the closest known name, or an empty string when none is close enough. Swapped
// letters ("exprot"), a dropped letter ("import-cost") and a typed prefix ("sample") are found.
// "bogus", "x" and "history" get nothing, even though "history" is a whole part of "cost-history".
TEST(CommandLine, NearestWord) {
  const std::vector<std::string> commands = {"import-costs", "cost-history", "export", "sample-data"};
  struct Case {
    const char* typed;
    const char* nearest;
  } cases[] = {{"exprot", "export"},
               {"import-cost", "import-costs"},
               {"cost-histroy", "cost-history"},
               {"sample", "sample-data"},
               {"bogus", ""},
               {"x", ""},
               {"history", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(cli::nearest(c.typed, commands), c.nearest);
  }
}

// record_date accepts ISO yyyy-mm-dd or the screens' mm-dd-yyyy and returns mm-dd-yyyy. It checks
// the calendar: 2024-02-29 passes as a leap day, while 2026-02-29 and month 13 do not. Two-digit
// month and day with dashes are required, so "2026-1-5", "12/01/2026", "20261201" and the empty
// string are refused.
TEST(CommandLine, DatesInIsoOrAsTheScreensWriteThem) {
  struct Case {
    const char* typed;
    std::optional<std::string> held;
  } cases[] = {
      {"2026-12-01", "12-01-2026"}, {"12-01-2026", "12-01-2026"}, {"2024-02-29", "02-29-2024"},
      {"2026-02-29", std::nullopt}, {"2026-13-01", std::nullopt}, {"20261201", std::nullopt},
      {"2026-1-5", std::nullopt},   {"12/01/2026", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(cli::record_date(c.typed), c.held);
  }
}

// to_text writes file:line: what, drops the line when it is 0 and drops the file when it is empty.
// report writes each problem on its own line.
TEST(Problems, FileLineAndWhat) {
  EXPECT_EQ(cli::to_text({"prices.csv", 12, "no cost"}), "prices.csv:12: no cost");
  EXPECT_EQ(cli::to_text({"prices.csv", 0, "empty"}), "prices.csv: empty");
  EXPECT_EQ(cli::to_text({"", 0, "nothing"}), "nothing");
  std::ostringstream err;
  cli::report(err, {{"a.csv", 2, "x"}, {"a.csv", 5, "y"}});
  EXPECT_EQ(err.str(), "a.csv:2: x\na.csv:5: y\n");
}

class CommandData : public ::testing::Test {
 protected:
  DataFolder folder;
  InDirectory here{folder.path()};
  store::DosDrives drives{folder.path()};  // drive C: is the test folder
  // Stores a config record holding data_path in LOCDTA.CFG at the top of the folder, where the
  // data location is looked up when --data is not given.
  void put_config(const std::string& data_path) {
    store::ConfigRecord cfg;
    cfg.set_data_path(data_path);
    folder.put("LOCDTA.CFG", 1, cfg);
  }
  // Creates the subfolder and puts one ingredient, FLOUR, in its INV.DTA. That is the file whose
  // absence open_data reports.
  void make_data(const std::string& sub) {
    std::filesystem::create_directories(folder.file(sub));
    folder.put(sub + "/INV.DTA", 1, make_ingredient(1, "FLOUR", 10, 1, 10));
  }
};

// command_data_path trims the blanks around the LOCDTA.CFG value. For --data it adds a trailing
// separator of the kind the path already uses: a backslash for C:\OTHER, a slash for /srv/kitchen
// and data/kitchen. It never doubles one, and leaves a bare drive "A:" as it is.
TEST_F(CommandData, DataPathComesFromLocdtaOrTheOption) {
  EXPECT_EQ(cli::command_data_path(std::nullopt), "");  // no LOCDTA.CFG: the current folder
  EXPECT_FALSE(folder.exists("LOCDTA.CFG"));            // and it is not created
  put_config("  C:\\KOSTRA\\DATA\\  ");
  EXPECT_EQ(cli::command_data_path(std::nullopt), "C:\\KOSTRA\\DATA\\");
  EXPECT_EQ(cli::command_data_path(std::string("C:\\OTHER")), "C:\\OTHER\\");
  EXPECT_EQ(cli::command_data_path(std::string("C:\\OTHER\\")), "C:\\OTHER\\");
  EXPECT_EQ(cli::command_data_path(std::string("/srv/kitchen")), "/srv/kitchen/");
  EXPECT_EQ(cli::command_data_path(std::string("data/kitchen")), "data/kitchen/");
  EXPECT_EQ(cli::command_data_path(std::string("A:")), "A:");
}

// The config names the folder in lower case while it was created as KOSTRA/DATA, and the open
// still succeeds. A returned Problem means failure, so no value means success.
TEST_F(CommandData, OpensWhereLocdtaPointsWithDosRules) {
  make_data("KOSTRA/DATA");
  put_config("c:\\kostra\\data\\");  // names matched ignoring case, as on DOS
  store::DataFiles files(drives);
  ASSERT_FALSE(cli::open_data(std::nullopt, files).has_value());
  EXPECT_EQ(files.ingredient(1).name().substr(0, 5), "FLOUR");
}

// LOCDTA.CFG points at a folder that does not exist, so the open succeeding shows that the --data
// value was used instead. A host path with slashes is accepted there.
TEST_F(CommandData, TheOptionWinsOverLocdta) {
  make_data("ELSEWHERE");
  put_config("C:\\NOWHERE\\");
  store::DataFiles files(drives);
  ASSERT_FALSE(cli::open_data(folder.path() + "/ELSEWHERE", files).has_value());
  EXPECT_EQ(files.ingredient(1).name().substr(0, 5), "FLOUR");
}

// Without INV.DTA the open fails with a message naming the location as given and the --data
// option, and it creates nothing in the folder.
TEST_F(CommandData, AFolderWithoutDataIsAnErrorAndGetsNoFiles) {
  std::filesystem::create_directory(folder.file("EMPTY"));
  store::DataFiles files(drives);
  std::optional<cli::Problem> p = cli::open_data(std::string("C:\\EMPTY\\"), files);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(cli::to_text(*p), "no data files in C:\\EMPTY\\ (INV.DTA not found); give the data location with --data");
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("EMPTY")));
  EXPECT_TRUE(cli::open_data(std::string("B:\\"), files).has_value());  // a drive that is not ready
}

// With MayCreate, open_data makes the data files in an empty folder; INV.DTA and MENU2.DTA are
// checked as two of them.
TEST_F(CommandData, MakingNewDataCreatesTheFiles) {
  std::filesystem::create_directory(folder.file("NEW"));
  store::DataFiles files(drives);
  ASSERT_FALSE(cli::open_data(std::string("C:\\NEW"), files, cli::DataFilesWanted::MayCreate).has_value());
  EXPECT_TRUE(folder.exists("NEW/INV.DTA"));
  EXPECT_TRUE(folder.exists("NEW/MENU2.DTA"));
}

}  // namespace
