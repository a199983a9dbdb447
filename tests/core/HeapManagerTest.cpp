/*
 * Exercises reserving and committing heap memory, and the text map that the memory dump writes of
 * an address space. The heap tests reserve a range, commit it in steps and check the status code
 * and byte counts after each one. The map tests feed hand-built mappings to the writer through a
 * temporary file and compare the text. The last tests dump the running process to a real file,
 * parse it back and look up a heap made moments earlier. Error reports arrive through a global
 * handler, which the test that swaps it must put back.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/Failure.h"
#include "core/HeapManager.h"
#include "core/MemoryDump.h"
#include "core/UserHeap.h"
#include "platform/VirtualMemory.h"

namespace {

// The second check goes through a base reference, so the answer has to come from the object
// itself, not from the declared type.
TEST(HeapManager, HeapTypeTellsTheKindsApart) {
  HeapManager bare;
  UserHeap user;
  HeapManager& asBase = user;
  EXPECT_FALSE(bare.heapType());
  EXPECT_TRUE(asBase.heapType());
}

// Traces a three-page reserve: asking for 1 byte commits one page, asking for a page commits the
// second, and asking for three pages gets only the one left.
TEST(HeapManager, CommitsGrowFromWhatIsAlreadyCommitted) {
  const uint32_t page = vmPageSize();
  HeapManager heap;
  EXPECT_EQ(heap.createHeap(0), heapReserveRefused);
  ASSERT_EQ(heap.createHeap(3 * page), 0);
  EXPECT_EQ(heap.getHeapPtr(), nullptr) << "nothing committed yet";
  // The limit is the whole reserve, not what is left: four pages of three is an error, while three
  // pages with one left is trimmed further down.
  EXPECT_EQ(heap.commitHeap(4 * page), heapCommitTooLarge);

  ASSERT_EQ(heap.commitHeap(1), 0);
  EXPECT_EQ(heap.committedSize(), page) << "counted in whole pages";
  uint8_t* base = heap.getHeapPtr();
  ASSERT_NE(base, nullptr);
  base[0] = 1;
  ASSERT_EQ(heap.commitHeap(page), 0);
  base[2 * page - 1] = 2; // the second page is usable: the step did not recommit the first
  ASSERT_EQ(heap.commitHeap(3 * page), 0) << "cut to what is left";
  base[3 * page - 1] = 3;
  EXPECT_EQ(base[0], 1);
  EXPECT_EQ(heap.committedSize(), 3 * page);
  EXPECT_EQ(heap.commitHeap(1), heapNoFreeBlock);
  EXPECT_EQ(heap.commitHeap(0), heapNoFreeBlock);

  heap.destroy();
  EXPECT_EQ(heap.getHeapPtr(), nullptr);
  EXPECT_EQ(heap.reservedSize(), 0u);
  EXPECT_EQ(heap.committedSize(), 0u);
}

TEST(HeapManager, SizeThatIsNoPageMultipleCommitsOnce) {
  HeapManager heap;
  ASSERT_EQ(heap.createHeap(5000), 0);
  // Zero asks for the entire reserve. With 4096-byte pages, 5000 bytes reach into a second page,
  // and the heap must then count as full although 5000 is no page multiple.
  ASSERT_EQ(heap.commitHeap(0), 0);
  EXPECT_GE(heap.committedSize(), 5000u);
  heap.getHeapPtr()[4999] = 1;
  EXPECT_EQ(heap.commitHeap(0), heapNoFreeBlock);
  EXPECT_EQ(heap.commitHeap(1), heapNoFreeBlock);
}

// The handler has no context argument, so its results pass to the test through these globals.
uint32_t reportedCode;
std::string reportedText;
int recordError(uint32_t code, const char* text, const char* extra) {
  reportedCode = code;
  reportedText = text;
  EXPECT_EQ(extra, nullptr);
  return 0;
}

TEST(HeapManager, RefusedCommitIsReportedWithTheSystemsError) {
  const uint32_t page = vmPageSize();
  HeapManager heap;
  ASSERT_EQ(heap.createHeap(2 * page), 0);
  ASSERT_EQ(heap.commitHeap(page), 0);
  // Take the second page away behind the manager's back so the system refuses it.
  vmRelease(heap.getHeapPtr() + page, page);
  // The handler is process-wide. It is restored before the remaining checks, and no ASSERT stands
  // in between that could return early and leave it set for later tests.
  ErrorHandlerFunction saved = ErrorHandler;
  ErrorHandler = recordError;
  reportedCode = 0;
  EXPECT_EQ(heap.commitHeap(page), heapCommitRefused);
  ErrorHandler = saved;
  EXPECT_EQ(reportedCode, static_cast<uint32_t>(ENOMEM));
  EXPECT_EQ(reportedText, " Could Not Commit " + std::to_string(page) + " bytes in Heap of size " +
                              std::to_string(2 * page) + " ");
  // A refused commit must leave the count at the one page that was committed before.
  EXPECT_EQ(heap.committedSize(), page);
}

std::string mapText(const std::vector<VmMapping>& mappings) {
  std::FILE* out = std::tmpfile();
  EXPECT_NE(out, nullptr);
  writeMemoryMap(out, mappings);
  // The position after writing equals the text length, so it sizes the string before the rewind.
  std::string text(static_cast<size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  EXPECT_EQ(std::fread(text.data(), 1, text.size(), out), text.size());
  std::fclose(out);
  return text;
}

// Takes permissions as four characters such as "rw-p"; a position counts as set only if it holds
// its own letter, so 'p' in the last one means not shared.
VmMapping mapping(uint64_t start, uint64_t end, const char* perms, uint64_t inode,
                  const char* path) {
  VmMapping m;
  m.start = start;
  m.end = end;
  m.readable = perms[0] == 'r';
  m.writable = perms[1] == 'w';
  m.executable = perms[2] == 'x';
  m.shared = perms[3] == 's';
  m.inode = inode;
  m.path = path;
  return m;
}

// Neighbouring mappings of one file form one region, here three blocks of 16384 bytes in total,
// while the heap starts its own region although it touches the file. The two adjacent inaccessible
// mappings (8192 + 4096) join into a single 12288-byte Reserve block.
TEST(MemoryDump, MapsRegionsBlocksAndGaps) {
  const std::vector<VmMapping> mappings = {
      mapping(0x400000, 0x401000, "r--p", 5, "/usr/bin/game"),
      mapping(0x401000, 0x403000, "r-xp", 5, "/usr/bin/game"),
      mapping(0x403000, 0x404000, "rw-p", 5, "/usr/bin/game"),
      mapping(0x404000, 0x405000, "rw-p", 0, "[heap]"),
      mapping(0x10000000, 0x10001000, "rw-p", 0, ""),
      mapping(0x10001000, 0x10003000, "---p", 0, ""),
      mapping(0x10003000, 0x10004000, "---p", 0, ""),
      mapping(0x20000000, 0x20002000, "r--s", 9, "/data/x.pak"),
      mapping(0x7FF00000, 0x7FF10000, "rw-p", 0, "[stack]"),
  };
  // Gaps are listed from address zero: 0x10000000 - 0x405000 gives 264220672 free bytes. Nothing
  // is listed after the last mapping. A region line shows the protection of its first block.
  const std::string expected =
      "00000000     Free        4194304       \n"
      "   00000000  Free        4194304         \n"
      "00400000     Image         16384      3  -R--     /usr/bin/game\n"
      "   00400000  Image          4096         -R-- --\n"
      "   00401000  Image          8192         ER-- --\n"
      "   00403000  Image          4096         -RWC --\n"
      "00404000     Private        4096      1  -RW-     Default Process Heap\n"
      "   00404000  Private        4096         -RW- --\n"
      "00405000     Free      264220672       \n"
      "   00405000  Free      264220672         \n"
      "10000000     Private       16384      2  -RW-     \n"
      "   10000000  Private        4096         -RW- --\n"
      "   10001000  Reserve       12288         ---- --\n"
      "10004000     Free      268419072       \n"
      "   10004000  Free      268419072         \n"
      "20000000     Mapped         8192      1  -R--     \n"
      "   20000000  Mapped         8192         -R-- --\n"
      "20002000     Free     1609555968       \n"
      "   20002000  Free     1609555968         \n"
      "7FF00000     Private       65536      1  -RW-     Thread Stack\n"
      "   7FF00000  Private       65536         -RW- --\n";
  EXPECT_EQ(mapText(mappings), expected);
}

TEST(MemoryDump, ProtectionTexts) {
  struct Case {
    const char* perms;
    uint64_t inode;
    const char* text;
  };
  // The trailing C appears only for private, writable, file-backed memory: "rw-p" with inode 3 has
  // it, but loses it when shared or without an inode.
  const Case cases[] = {
      {"---p", 0, "----"}, {"r--p", 0, "-R--"},    {"rw-p", 0, "-RW-"}, {"rw-p", 3, "-RWC"},
      {"rw-s", 3, "-RW-"}, {"--xp", 3, "E---"},    {"r-xp", 3, "ER--"}, {"rwxp", 0, "ERW-"},
      {"rwxp", 3, "ERWC"}, {"-w-p", 0, "Unknown"},
  };
  for (const Case& c : cases) {
    const std::string text = mapText({mapping(0x1000, 0x2000, c.perms, c.inode, "/f")});
    // The three leading spaces select the block line, since the region line has the same address
    // at its very start.
    const std::string blockLine = text.substr(text.rfind("   00001000"));
    EXPECT_EQ(blockLine.substr(blockLine.size() - std::string(c.text).size() - 4),
              std::string(c.text) + " --\n")
        << c.perms << c.inode;
  }
}

// One indented line of the dump; protection stays empty for free blocks, which print none.
struct DumpBlock {
  uint64_t start;
  uint64_t size;
  std::string storage;
  std::string protection;
};

// A fresh folder for files the dump writes, removed afterwards.
class MemoryDumpFile : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("memdump-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(MemoryDumpFile, WritesTheLiveAddressSpaceAnew) {
  const std::string path = (folder / "memdump.txt").string();
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the dump runs.
  std::ofstream(path) << "stale content that must go\n";
  const uint32_t page = vmPageSize();
  HeapManager heap;
  ASSERT_EQ(heap.createHeap(4 * page), 0);
  ASSERT_EQ(heap.commitHeap(page), 0);
  const uint64_t base = reinterpret_cast<uintptr_t>(heap.getHeapPtr());

  HeapManager::MemoryDump(path.c_str());

  std::ifstream in(path);
  const std::regex region(
      R"([0-9A-F]{8,16}     (Free   |Image  |Mapped |Private)  [ 0-9]{10,}  )"
      R"(( {0,4}[0-9]+  (----|-R--|-RW-|-RWC|E---|ER--|ERW-|ERWC|Unknown))?     .*)");
  // The protection group is optional because free blocks end after their size.
  const std::regex block(
      R"(   [0-9A-F]{8,16}  (Free   |Image  |Mapped |Private|Reserve)  [ 0-9]{10,}         )"
      R"(((----|-R--|-RW-|-RWC|E---|ER--|ERW-|ERWC|Unknown) --)?)");
  std::vector<DumpBlock> blocks;
  std::string line;
  bool stack = false;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_NE(line, "stale content that must go");
    if (line.rfind("   ", 0) == 0) {
      EXPECT_TRUE(std::regex_match(line, block)) << line;
      std::istringstream fields(line);
      DumpBlock b;
      // Addresses are hexadecimal and sizes decimal; without the switch back, 4096 would be read
      // as 16534.
      fields >> std::hex >> b.start >> b.storage >> std::dec >> b.size >> b.protection;
      blocks.push_back(b);
    } else {
      EXPECT_TRUE(std::regex_match(line, region)) << line;
      stack = stack || line.find("Thread Stack") != std::string::npos;
    }
  }
  // Guards against an empty dump, which would pass the line checks without running them.
  EXPECT_GT(lines, 10);
  EXPECT_TRUE(stack);
  // Searches by containment, not by equal start, because the system may merge the heap's pages
  // with neighbouring mappings into a larger block.
  auto blockAt = [&](uint64_t address) -> const DumpBlock* {
    for (const DumpBlock& b : blocks)
      if (address >= b.start && address < b.start + b.size)
        return &b;
    return nullptr;
  };
  const DumpBlock* committed = blockAt(base);
  const DumpBlock* reserved = blockAt(base + page);
  ASSERT_NE(committed, nullptr);
  ASSERT_NE(reserved, nullptr);
  EXPECT_EQ(committed->storage, "Private");
  EXPECT_EQ(committed->protection, "-RW-");
  EXPECT_EQ(reserved->storage, "Reserve");
  EXPECT_EQ(reserved->protection, "----");
}

// The parent folder is never created, so opening the file fails and the dump must return without
// making anything.
TEST_F(MemoryDumpFile, UncreatableFileWritesNothing) {
  const std::filesystem::path path = folder / "missing" / "memdump.txt";
  HeapManager::MemoryDump(path.string().c_str());
  EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
