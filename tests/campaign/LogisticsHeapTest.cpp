// The logistics heap's blocks and texts, and the failure record.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/UserHeap.h"

namespace {

// Without a heap, allocation and copying give null, and freeing null is accepted.
TEST(LogisticsHeap, BlocksComeOnlyFromTheHeap) {
  EXPECT_EQ(logMalloc(16), nullptr);
  EXPECT_EQ(logCopyText("x", 4), nullptr);
  logFree(nullptr);

  ASSERT_TRUE(createLogisticsHeap(1u << 16));
  UserHeap* heap = logisticsHeap();
  // Baseline for the comparison at the end: equal free space shows that the copies were given back
  // and the refused requests cost nothing.
  const uint32_t empty = heap->totalCoreLeft();
  struct Case {
    const char* text;
    size_t limit;
    const char* copy;
  };
  // The limit counts characters without the terminator, so 3 keeps "res" and an empty text still
  // gets a block.
  const Case cases[] = {{"resource", 40, "resource"}, {"resource", 3, "res"}, {"", 5, ""}};
  for (const Case& c : cases) {
    char* copy = logCopyText(c.text, c.limit);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(heap->owns(copy));
    EXPECT_STREQ(copy, c.copy);
    logFree(copy);
  }
  EXPECT_EQ(logCopyText(nullptr, 3), nullptr);
  EXPECT_EQ(logMalloc(size_t{1} << 20), nullptr); // more than the heap holds
  EXPECT_EQ(heap->totalCoreLeft(), empty);
  destroyLogisticsHeap();
  EXPECT_EQ(logisticsHeap(), nullptr);
}

TEST(LogisticsError, KeepsTheLastFailure) {
  clearLogisticsError();
  EXPECT_EQ(logisticsErrorCode(), 0);
  EXPECT_STREQ(logisticsErrorText(), "");
  // The detail is appended straight to the message, which brings its own trailing space.
  EXPECT_EQ(logisticsFail(logisticsBadFile, " Could not open mission file ", "sample9"),
            logisticsBadFile);
  EXPECT_STREQ(logisticsErrorText(), " Could not open mission file sample9");
  // A text longer than the record is cut, never overrun.
  const std::string longText(1000, 'x');
  logisticsFail(logisticsNoFile, longText.c_str());
  EXPECT_EQ(logisticsErrorCode(), logisticsNoFile);
  EXPECT_LT(std::strlen(logisticsErrorText()), longText.size());
  // The record outlives the test, so it is emptied for whichever test runs next.
  clearLogisticsError();
}

} // namespace
