// The machine facts agree with what the system reports elsewhere.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/SystemInfo.h"

namespace {

// A "/proc/meminfo" figure in bytes.
uint64_t memInfo(const std::string& key) {
  std::ifstream info("/proc/meminfo");
  std::string name, unit;
  uint64_t kilobytes = 0;
  while (info >> name >> kilobytes >> unit)
    if (name == key + ":")
      return kilobytes * 1024;
  return 0;
}

TEST(SystemInfo, TotalMemoryIsRamPlusSwapInBytes) {
  uint64_t expected = memInfo("MemTotal") + memInfo("SwapTotal");
  ASSERT_GT(expected, 0u);
  uint64_t total = totalMemoryBytes();
  // Both come from the same counters; allow for a little drift between the two reads.
  EXPECT_NEAR(static_cast<double>(total), static_cast<double>(expected), 64.0 * 1024 * 1024);
}

TEST(SystemInfo, CpuBrandIsTrimmedText) {
  std::string brand = cpuBrand();
  if (brand.empty())
    GTEST_SKIP() << "the processor gives no brand text";
  EXPECT_NE(brand.front(), ' ');
  EXPECT_NE(brand.back(), ' ');
  EXPECT_EQ(brand.find('\0'), std::string::npos);
}

} // namespace
