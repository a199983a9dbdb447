/*
 * Checks the line a fatal failure reports and the code it carries. In this build a failure arrives
 * as a FailureRaised exception, so the tests provoke one, catch it and compare its what() text and
 * code.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Failure.h"
#include "support/FailureCapture.h"

namespace {

// Turns the exception back into a string; the fallback text matches no expected line, so a call
// that returns fails the comparison.
std::string lineOf(uint32_t code, const char* text, const char* extra) {
  try {
    Fatal(code, text, extra);
  } catch (const FailureRaised& raised) {
    return raised.what();
  }
  return "<no failure>";
}

TEST(Failure, FormatsCodeTextAndExtra) {
  struct Case {
    uint32_t code;
    const char* text;
    const char* extra;
    std::string line;
  };
  // The line is eight uppercase hex digits, " - ", then both texts with nothing between them. A
  // null main text empties the whole line, code included.
  const Case cases[] = {
      {0xBADF0010u, " Bad file ", "x.pak", "BADF0010 -  Bad file x.pak"},
      {0xFFFFFFFFu, " No RAM to Unpack Files ", nullptr, "FFFFFFFF -  No RAM to Unpack Files "},
      {0x2u, "", nullptr, "00000002 - "},
      {0x2u, nullptr, "ignored", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lineOf(c.code, c.text, c.extra), c.line) << c.line;
}

TEST(Failure, LongTextsAreCutNeverEmptied) {
  std::string text(248, 'a');
  EXPECT_EQ(lineOf(1, text.c_str(), nullptr), "00000001 - " + text);
  std::string longer(400, 'b');
  EXPECT_EQ(lineOf(1, longer.c_str(), nullptr), "00000001 - " + std::string(248, 'b'));
  // An extra text that would overflow the line is dropped, the main text kept.
  EXPECT_EQ(lineOf(1, text.c_str(), "tail"), "00000001 - " + text);
}

TEST(Failure, AssertPassesTrueConditionsThrough) {
  // The tested value itself comes back, so Assert can wrap an expression; -7 counts as true
  // because it is nonzero.
  EXPECT_EQ(Assert(1, 5, " never "), 1);
  EXPECT_EQ(Assert(-7, 5, " never "), -7);
  try {
    Assert(0, 0xBADD0005u, " checked ");
    FAIL() << "Assert(0) returned";
  } catch (const FailureRaised& raised) {
    EXPECT_EQ(raised.code, 0xBADD0005u);
    EXPECT_STREQ(raised.what(), "BADD0005 -  checked ");
  }
}

TEST(Failure, GeneralMsgUsesAllOnesCode) {
  EXPECT_EQ(lineOf(0xFFFFFFFFu, " x ", nullptr), "FFFFFFFF -  x ");
  try {
    GeneralMsg(" x ");
  } catch (const FailureRaised& raised) {
    EXPECT_EQ(raised.code, 0xFFFFFFFFu);
  }
}

} // namespace
