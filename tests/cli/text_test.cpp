// Names compared as the commands compare them: letter case aside for every
// letter the records' character set (code page 437) holds.
#include <gtest/gtest.h>

#include "cli/text.h"

namespace {

TEST(NameKeys, CaseIsIgnoredForEveryLetterTheRecordsHold) {
  struct Case {
    const char* typed;   // UTF-8, as a file gives it
    const char* stored;  // code page 437, as a record holds it
  } cases[] = {
      {"Tomato Sauce  ", "TOMATO SAUCE"},
      {"Jalape\xC3\xB1o", "JALAPE\xA5O"},  // ñ finds Ñ
      {"JALAPE\xC3\x91O", "jalape\xA4o"},  // and Ñ finds ñ
      {"cr\xC3\xA8me",
       "CR\x8A"
       "ME"},  // è, which has no capital in the records
      {"CR\xC3\x88ME",
       "cr\x8A"
       "me"},  // È typed finds the è stored
      {"\xC3\xA7"
       "afe",
       "\x80"
       "AFE"},  // ç, Ç
      {"M\xC3\xBC"
       "SLI",
       "m\x81sli"},  // ü
      {"\xCF\x83"
       "x",
       "\xE4X"},  // σ typed, Σ stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    cli::NameIndex index;
    index.add(7, c.stored);
    EXPECT_EQ(index.find(c.typed), std::vector<int>{7});
  }
  cli::NameIndex index;
  index.add(1, "SALT");
  index.add(2, "salt  ");
  index.add(3, "SALTS");
  EXPECT_EQ(index.find(" Salt"), (std::vector<int>{1, 2}));
  EXPECT_TRUE(index.find("").empty());
}

}  // namespace
