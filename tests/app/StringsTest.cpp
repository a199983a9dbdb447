// Texts by number: cutting to the caller's buffer, the language offset, the safe filling of
// table patterns and the memory check that refuses a small machine with entry 853.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AppTestFolder.h"
#include "app/MemoryCheck.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "support/FailureCapture.h"

namespace {

class Strings : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    std::string table =
        folder.write("strings.txt", "640\t1\n642\tRC2 P18\n853\tNeeds 48 Mb.\\nYou have %d Mb\n"
                                    "1642\tRC2 P18 (second language)\n");
    ASSERT_EQ(LoadStringTable(table.c_str()), 0);
    languageOffset = 0;
  }
  void TearDown() override {
    UnloadStringTable();
    languageOffset = 0;
  }
  AppTestFolder folder;
};

TEST_F(Strings, LoadCutsToTheBufferAndClearsAllOfIt) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(cLoadString(642, buffer, 5), 4);
  EXPECT_STREQ(buffer, "RC2 ");
  EXPECT_EQ(buffer[5], 'x'); // nothing beyond `size` is touched

  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(cLoadString(642, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "RC2 P18");

  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(cLoadString(641, buffer, sizeof buffer), 0);
  for (char c : buffer)
    EXPECT_EQ(c, '\0');
  EXPECT_EQ(cLoadString(642, nullptr, 10), 0);
  EXPECT_EQ(cLoadString(642, buffer, 0), 0);
}

TEST_F(Strings, LanguageOffsetPicksTheOtherTexts) {
  languageOffset = 1000;
  char buffer[64];
  EXPECT_GT(cLoadString(642 + languageOffset, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "RC2 P18 (second language)");
}

TEST_F(Strings, AMissingTableLoadsEveryTextEmpty) {
  EXPECT_EQ(LoadStringTable((folder.path + "/none.txt").c_str()), 2);
  char buffer[16] = "stale";
  EXPECT_EQ(cLoadString(642, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

TEST(FormatTableText, FillsPlaceholdersInOrderAndLeavesTheRest) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string_view> args;
    const char* expected;
  };
  const Case cases[] = {
      {"%s Release  Version: %s.%s Build %s",
       {"Ironvale", "1", "0", "RC2 P18"},
       "Ironvale Release  Version: 1.0 Build RC2 P18"},
      {"only %d Mb", {"45"}, "only 45 Mb"},
      {"100%% sure %s", {"yes"}, "100% sure yes"},
      // More placeholders than arguments, unknown ones and a trailing '%' stay as written:
      // a damaged table shows odd text rather than reading what was never passed.
      {"%s and %s", {"one"}, "one and %s"},
      {"%x %n %s", {"a"}, "%x %n a"},
      {"end %", {}, "end %"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatTableText(c.pattern, c.args), c.expected) << c.pattern;
}

TEST_F(Strings, MemoryCheckRefusesBelowTheLimitWithTheTableText) {
  EXPECT_TRUE(CheckTotalMemory(48000000));
  EXPECT_TRUE(CheckTotalMemory(uint64_t(64) << 30));
  try {
    CheckTotalMemory(47999999);
    FAIL() << "a machine below the limit must be refused";
  } catch (const FailureRaised& failure) {
    EXPECT_EQ(failure.code, 0xFFFFFFFFu);
    EXPECT_STREQ(failure.what(), "FFFFFFFF - Needs 48 Mb.\nYou have 45 Mb");
  }
}

} // namespace
