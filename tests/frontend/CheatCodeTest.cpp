// The developer keys' matcher: typed words of scan codes, one released key at a time.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/BriefingScreen.h"

namespace {

// The sequences completed while typing `keys`, in order.
std::vector<int32_t> typed(const std::string& keys) {
  CheatCodeMatcher matcher;
  std::vector<int32_t> completed;
  for (char key : keys)
    if (const int32_t sequence = matcher.feed(letterScanCode(key)); sequence != 0)
      completed.push_back(sequence);
  return completed;
}

TEST(CheatCodeMatcher, TheSequencesHaveTheirLengthsAndLetterKeysOnly) {
  const size_t lengths[cheatSequenceCount] = {13, 11, 12, 17, 17, 4, 14};
  for (int32_t s = 0; s < cheatSequenceCount; ++s) {
    EXPECT_EQ(std::strlen(cheatSequenceWords[s]), lengths[s]) << s;
    for (const char* c = cheatSequenceWords[s]; *c != '\0'; ++c)
      EXPECT_NE(letterScanCode(*c), 0) << cheatSequenceWords[s];
    EXPECT_EQ(typed(cheatSequenceWords[s]), std::vector<int32_t>{s + 1});
  }
}

TEST(CheatCodeMatcher, MatchesKeyByKey) {
  struct Case {
    const char* keys;
    std::vector<int32_t> completed;
  };
  const Case cases[] = {
      {"richquarters", {3}},
      {"richquarter", {}},                  // one key short
      {"richquartersrichquarters", {3, 3}}, // the position restarts after a completion
      {"fillthebins", {2}},                 // shares "fi" with the first word
      {"fixevxfixeverything", {1}},         // a wrong key ends the attempt
      {"ffixeverything", {}},               // the key that ended it does not start a new one
      {"fifillthebins", {}},                // nor here, after a shared prefix
      {"qidle", {6}},                       // a key no word starts with is dropped
      {"idliidle", {6}},
      {"dropweightunbound", {5}},
      {"showfreememoryidle", {7, 6}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(typed(c.keys), c.completed) << c.keys;
}

TEST(CheatCodeMatcher, ScanCodesOfTheLetterKeys) {
  EXPECT_EQ(letterScanCode('q'), 0x10);
  EXPECT_EQ(letterScanCode('p'), 0x19);
  EXPECT_EQ(letterScanCode('a'), 0x1E);
  EXPECT_EQ(letterScanCode('l'), 0x26);
  EXPECT_EQ(letterScanCode('z'), 0x2C);
  EXPECT_EQ(letterScanCode('m'), 0x32);
  EXPECT_EQ(letterScanCode('1'), 0);
  EXPECT_EQ(letterScanCode('\0'), 0);
}

} // namespace
