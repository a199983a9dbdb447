/*
 * Exercises reserving, committing, decommitting and releasing address space by pages, and the
 * reading of memory map lines in the format of /proc/self/maps. The parser is tested on fixed
 * text. The last test reads the live process, whose addresses vary, so it checks order, coverage
 * and permissions instead of exact values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/VirtualMemory.h"

namespace {

TEST(VirtualMemory, DecommitDropsContentsAndRecommitGivesZeros) {
  const size_t page = vmPageSize();
  ASSERT_GE(page, 4096u);
  // Two pages, so that the second can show that decommitting the first stops at the page border.
  auto* range = static_cast<uint8_t*>(vmReserve(2 * page));
  ASSERT_NE(range, nullptr);
  ASSERT_EQ(vmCommit(range, 2 * page), 0);
  // A non-zero fill, so zeros read later prove that the old contents are gone.
  std::memset(range, 0xAB, 2 * page);
  ASSERT_EQ(vmDecommit(range, page), 0);
  ASSERT_EQ(vmCommit(range, page), 0);
  EXPECT_EQ(range[0], 0);
  EXPECT_EQ(range[page - 1], 0);
  EXPECT_EQ(range[page], 0xAB) << "the page left committed keeps its contents";
  vmRelease(range, 2 * page);
  EXPECT_EQ(vmReserve(0), nullptr);
}

TEST(VirtualMemory, ParsesMappingLines) {
  // The same object takes every result, so a successful parse must overwrite what the previous one
  // left: inode 77 has to become 0 and the old path empty.
  VmMapping m;
  ASSERT_TRUE(vmParseMapping("7f59b8660000-7f59b87b6000 r-xp 00026000 fe:00 332835     "
                             "/usr/lib/x86_64-linux-gnu/libc.so.6\n",
                             m));
  EXPECT_EQ(m.start, 0x7f59b8660000u);
  EXPECT_EQ(m.end, 0x7f59b87b6000u);
  EXPECT_TRUE(m.readable);
  EXPECT_FALSE(m.writable);
  EXPECT_TRUE(m.executable);
  EXPECT_FALSE(m.shared);
  EXPECT_EQ(m.inode, 332835u);
  EXPECT_EQ(m.path, "/usr/lib/x86_64-linux-gnu/libc.so.6");

  // The path runs to the end of the line, blanks included.
  ASSERT_TRUE(vmParseMapping("10000-11000 rw-s 00000000 00:05 77 /tmp/a b (deleted)", m));
  EXPECT_TRUE(m.shared);
  EXPECT_EQ(m.path, "/tmp/a b (deleted)");
  ASSERT_TRUE(vmParseMapping("10000-11000 ---p 00000000 00:00 0 ", m));
  EXPECT_EQ(m.inode, 0u);
  EXPECT_EQ(m.path, "");
  ASSERT_TRUE(
      vmParseMapping("ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0  [vsyscall]", m));
  EXPECT_EQ(m.path, "[vsyscall]");

  // Among these are a reversed range, an empty one whose start equals its end, permissions of the
  // wrong length or letter, and addresses of 17 hex digits, which don't fit 64 bits.
  const char* const bad[] = {
      "",
      "10000 r--p 0 00:00 0",
      "zz000-11000 r--p 0 00:00 0",
      "11000-10000 r--p 0 00:00 0",
      "10000-10000 r--p 0 00:00 0",
      "10000-11000 rwxq 0 00:00 0",
      "10000-11000 r-p 0 00:00 0",
      "10000-11000 r--p 0 00:00",
      "10000-11000 r--p 0 00:00 inode",
      "10000000000000000-10000000000000001 r--p 0 00:00 0",
  };
  for (const char* line : bad)
    EXPECT_FALSE(vmParseMapping(line, m)) << line;
}

TEST(VirtualMemory, LiveMappingsCoverWhatTheProcessUses) {
  const size_t page = vmPageSize();
  // Reserved before the mappings are read, so that the list includes it.
  void* reserved = vmReserve(3 * page);
  ASSERT_NE(reserved, nullptr);
  int onStack = 0;
  const std::vector<VmMapping> mappings = vmMappings();
  auto covering = [&](const void* p) -> const VmMapping* {
    // A mapping includes its start but not its end; an address equal to the end belongs to
    // whatever follows.
    const uint64_t address = reinterpret_cast<uintptr_t>(p);
    for (const VmMapping& m : mappings)
      if (address >= m.start && address < m.end)
        return &m;
    return nullptr;
  };
  // Sorted and without overlap, though neighbours may touch.
  for (size_t i = 1; i < mappings.size(); ++i)
    EXPECT_LE(mappings[i - 1].end, mappings[i].start);
  const VmMapping* range = covering(reserved);
  ASSERT_NE(range, nullptr);
  // Reserved pages that were never committed allow no access at all.
  EXPECT_FALSE(range->readable || range->writable || range->executable);
  const VmMapping* stack = covering(&onStack);
  ASSERT_NE(stack, nullptr);
  EXPECT_TRUE(stack->readable && stack->writable);
  // The function's own code comes from a file on disk, hence a non-zero inode and an absolute
  // path.
  const VmMapping* code = covering(reinterpret_cast<const void*>(&vmMappings));
  ASSERT_NE(code, nullptr);
  EXPECT_TRUE(code->executable);
  EXPECT_NE(code->inode, 0u);
  EXPECT_EQ(code->path.front(), '/');
  vmRelease(reserved, 3 * page);
}

} // namespace
