// The save name becomes part of a path: whatever the player typed, what is left is one
// harmless file name in the save folder, or nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "campaign/SaveName.h"

namespace {

TEST(SaveName, CleansTypedNames) {
  struct Case {
    const char* typed;
    const char* kept; // "" means refused
  };
  const Case cases[] = {
      {"savegame001", "savegame001"},
      {"After_Op1_Mis2", "After_Op1_Mis2"},
      {"  my game  ", "my game"},
      {"..\\..\\etc/passwd", "etcpasswd"},
      {"../x", "x"},
      {".hidden", "hidden"},
      {". .x", "x"}, // a blank between dots does not keep the dot in front
      {"a..b", "ab"},
      {"a:b*c?d\"e<f>g|h", "abcdefgh"},
      {"tab\there\nline", "tabhereline"},       // controls go
      {"Caf\xE9 \x80 \x81x", "Caf\xE9 \x80 x"}, // Windows-1252 letters stay, unassigned bytes go
      {"\xA0 name \xA0", "name"},               // the no-break space is a blank too
      {"", ""},
      {"   ", ""},
      {"..", ""},
      {"/\\:*?", ""},
      {"0123456789012345678901234567890123456789", "0123456789012345678901234567890"},
      {"012345678901234567890123456789 x", "012345678901234567890123456789"}, // no blank at the cut
  };
  for (const Case& c : cases) {
    char out[saveNameMaxLength + 1];
    std::memset(out, 'z', sizeof out);
    const bool usable = sanitizeSaveName(c.typed, out, sizeof out);
    EXPECT_EQ(usable, c.kept[0] != '\0') << c.typed;
    EXPECT_STREQ(out, c.kept) << c.typed;
  }
}

TEST(SaveName, StaysInsideASmallBuffer) {
  char out[6];
  EXPECT_TRUE(sanitizeSaveName("abcdefghij", out, sizeof out));
  EXPECT_STREQ(out, "abcde");
  EXPECT_FALSE(sanitizeSaveName(nullptr, out, sizeof out));
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(sanitizeSaveName("x", out, 0));
}

} // namespace
