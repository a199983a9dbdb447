// The string table file: entries, comments, escapes and line ends; the damaged files it
// refuses as a whole; and the limits of reading one from disk.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/StringTable.h"

namespace {

TEST(StringTable, ReadsEntriesCommentsEscapesAndLineEnds) {
  StringTable table;
  // Seven lines give five entries, as the comment and the empty line don't count. The carriage
  // return before a line end is dropped, a number followed by a tab alone is an entry with empty
  // text, and the last line needs no line end.
  ASSERT_EQ(table.parse("# comment\n"
                        "640\t1\r\n"
                        "\n"
                        "853\tline one\\nline two\\\\n and a\\tlone backslash\n"
                        "7\t\n"
                        "2147483647\ttabs\tstay\tin text\n"
                        "900\tEnglish"),
            0);
  EXPECT_EQ(table.size(), 5u);
  EXPECT_EQ(*table.find(640), "1");
  // In the file, backslash and n become a line break and a doubled backslash becomes one, so the n
  // after it stays a letter. A backslash before t is no escape and both characters stay.
  EXPECT_EQ(*table.find(853), "line one\nline two\\n and a\\tlone backslash");
  EXPECT_EQ(*table.find(7), "");
  EXPECT_EQ(*table.find(2147483647), "tabs\tstay\tin text");
  EXPECT_EQ(*table.find(900), "English");
  EXPECT_EQ(table.find(641), nullptr);
  EXPECT_EQ(table.find(-1), nullptr);
}

TEST(StringTable, ADamagedFileIsRefusedWhole) {
  struct Case {
    const char* text;
    int32_t code;
    int32_t line;
  };
  const Case cases[] = {
      {"1\tone\n2 two\n", stringTableBadLine, 2},
      {"1\tone\n\tno number\n", stringTableBadLine, 2},
      {"-1\tnegative\n", stringTableBadLine, 1},
      {"12a\tletters\n", stringTableBadLine, 1},
      {" 12\tblank first\n", stringTableBadLine, 1},
      {"2147483648\ttoo big\n", stringTableBadLine, 1},
      {"99999999999999999999\ttoo long\n", stringTableBadLine, 1},
      {"5\tfirst\r\n#\r\n5\tagain\r\n", stringTableDuplicate, 3},
  };
  for (const Case& c : cases) {
    StringTable table;
    // Starts at a value no case expects, so a parse that leaves it untouched fails the check.
    int32_t line = -1;
    EXPECT_EQ(table.parse(c.text, &line), c.code) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
    // Entries read before the damaged line, such as 1 in the first case, must not remain.
    EXPECT_EQ(table.size(), 0u) << c.text;
  }
}

TEST(StringTable, EscapeIsTheInverseOfReading) {
  // The fourth text is a backslash followed by n: unless escape doubles the backslash, it would
  // read back as a line break.
  const std::string texts[] = {"plain", "two\nlines", "back\\slash", "\\n literal", "a\\"};
  for (const std::string& text : texts) {
    StringTable table;
    ASSERT_EQ(table.parse("1\t" + StringTable::escape(text) + "\n"), 0) << text;
    EXPECT_EQ(*table.find(1), text);
  }
  // Carriage returns are dropped, so text containing them doesn't survive the round trip.
  EXPECT_EQ(StringTable::escape("a\r\nb"), "a\\nb");
}

TEST(StringTable, LoadsFromDiskWithinItsLimits) {
  namespace fs = std::filesystem;
  std::string folder = ::testing::TempDir() + "ironvale-strings-XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);

  std::ofstream(folder + "/Strings.txt", std::ios::binary) << "642\tRC2 P18\n";
  StringTable table;
  // The game spells its paths with backslashes and in any letter case.
  EXPECT_EQ(table.load((folder + "\\strings.TXT").c_str()), 0);
  EXPECT_EQ(*table.find(642), "RC2 P18");

  // 2 is the system's code for a missing file. The failed load also empties the table that held
  // entry 642.
  EXPECT_EQ(table.load((folder + "/none.txt").c_str()), 2);
  EXPECT_EQ(table.size(), 0u);

  // Growing the file to one byte over the limit avoids writing that much text.
  fs::resize_file(folder + "/Strings.txt", stringTableMaximumSize + 1);
  EXPECT_EQ(table.load((folder + "/Strings.txt").c_str()), stringTableTooLarge);

  fs::remove_all(folder);
}

} // namespace
