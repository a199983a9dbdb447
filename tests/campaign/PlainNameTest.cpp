/*
 * Checks which strings isPlainBaseName accepts: a limit is the longest length allowed, so nine
 * characters pass a limit of 9 and ten fail, while 0 sets no limit.
 */
#include <gtest/gtest.h>

#include "campaign/PlainName.h"

TEST(PlainName, AcceptsOnlyBaseNamesWithinTheLimit) {
  struct Case {
    const char* name;
    size_t limit;
    bool plain;
  };
  const Case cases[] = {
      {"lv0a", 9, true},        {"pvlh2", 8, true},      {"ninechars", 9, true},
      {"tenchars10", 9, false}, {"any length", 0, true}, {"", 9, false},
      {"../x", 0, false},       {"a..b", 0, false},      {"a/b", 0, false},
      {"a\\b", 0, false},       {"c:x", 0, false},       {"tab\there", 0, false},
      {"del\x7f", 0, false},    {"new\nline", 0, false}, {".hidden", 0, true},
  };
  // A leading dot passes, but two dots in a row, separators, colons and control characters do not.
  for (const Case& c : cases)
    EXPECT_EQ(isPlainBaseName(c.name, c.limit), c.plain) << '"' << c.name << '"';
  EXPECT_FALSE(isPlainBaseName(nullptr));
}
