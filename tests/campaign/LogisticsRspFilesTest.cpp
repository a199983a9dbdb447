// comp.rsp and objsort.rsp: whole lines, their leading numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFiles.h"
#include "campaign/LogisticsHeap.h"
#include "core/File.h"
#include "support/TestFiles.h"

namespace {

TEST(LogisticsRspFiles, ComponentNumbersCountWholeLines) {
  struct Case {
    std::string text;
    std::vector<int32_t> numbers;
  };
  const std::string longLine(100, '7');
  // A line without a leading number counts as 0 and text after the digits is ignored, so "+7x"
  // gives 7. Numbers beyond the 32-bit range stop at its ends.
  const Case cases[] = {
      {"", {}},
      {"1\r\n2\r\n3\r\n", {1, 2, 3}},
      {"1\n2", {1, 2}},     // a last line without its end counts
      {"\r\n\r\n", {0, 0}}, // empty lines are lines
      {"abc\n-5\n+7x\n  42 \n", {0, -5, 7, 42}},
      {longLine + "\n3\n", {INT32_MAX, 3}}, // one line however long; the number clamps
      {"-99999999999\n", {INT32_MIN}},
  };
  // The numbers are allocated from the logistics heap, so it must exist before the read.
  ASSERT_TRUE(createLogisticsHeap(1u << 16));
  testsupport::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    File file;
    ASSERT_EQ(file.open(folder.writeText("comp.rsp", c.text).c_str()), 0);
    // Deliberately wrong starting values: an empty file has to set both the pointer to null and
    // the count to 0.
    int32_t* numbers = reinterpret_cast<int32_t*>(1);
    int32_t count = -1;
    ASSERT_EQ(readComponentNumbers(file, numbers, count), 0);
    ASSERT_EQ(count, static_cast<int32_t>(c.numbers.size()));
    if (count == 0) {
      EXPECT_EQ(numbers, nullptr);
    }
    for (int32_t n = 0; n < count; ++n)
      EXPECT_EQ(numbers[n], c.numbers[static_cast<size_t>(n)]);
    // The array belongs to the caller, who returns it with logFree before the heap goes.
    logFree(numbers);
  }
  destroyLogisticsHeap();
}

TEST(LogisticsRspFiles, SortTableNeedsAllLines) {
  testsupport::TempFolder folder;
  std::string text;
  // 255 lines, one short of the table's 256.
  for (int32_t n = 0; n < 255; ++n)
    text += std::to_string(n * 2) + "\n";
  int32_t sort[componentSortEntries] = {};
  // The file's first number is 0, so -1 shows whether a refused read wrote anything.
  sort[0] = -1;
  {
    // The inner scope ends this File before the same name is written again.
    File file;
    ASSERT_EQ(file.open(folder.writeText("objsort.rsp", text).c_str()), 0);
    EXPECT_EQ(readComponentSort(file, sort), logisticsBadFile);
    EXPECT_EQ(sort[0], -1); // untouched on refusal
  }
  // The 256th line may lack its end; lines past it are not read.
  text += "510\nextra\n";
  File file;
  ASSERT_EQ(file.open(folder.writeText("objsort.rsp", text).c_str()), 0);
  ASSERT_EQ(readComponentSort(file, sort), 0);
  EXPECT_EQ(sort[0], 0);
  // Entry 255 is the 256th line, 255 * 2 = 510; "extra" is the 257th.
  EXPECT_EQ(sort[255], 510);
}

// Depends on no heap being present, which is why the test that creates one also destroys it.
TEST(LogisticsRspFiles, ComponentNumbersWithoutHeapAreRefused) {
  testsupport::TempFolder folder;
  File file;
  ASSERT_EQ(file.open(folder.writeText("comp.rsp", "1\n").c_str()), 0);
  int32_t* numbers = nullptr;
  int32_t count = 0;
  EXPECT_EQ(readComponentNumbers(file, numbers, count), logisticsNoMemory);
  EXPECT_EQ(count, 0);
}

} // namespace
