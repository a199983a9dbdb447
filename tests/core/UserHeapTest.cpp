/*
 * Tests the UserHeap allocator through its public calls and through its own block listing, which
 * is captured as text and compared line by line. Blocks carry an 8-byte header in front of the
 * caller's memory, and a freed block merges with free neighbours, so most tests place small blocks
 * in use to keep holes apart. Expected sizes and addresses come from two small formulas, which a
 * long random run then uses as a model. Damaged headers must be reported once, after which the
 * heap counts as failed. The last test covers systemMalloc and systemFree on top of such a heap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/Failure.h"
#include "core/Heaps.h"
#include "core/UserHeap.h"
#include "support/FailureCapture.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. That query needs
// an #if of its own, because a preprocessor that does not know it cannot parse the call, even
// behind an && defined test.
#define HEAP_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_TEST_ASAN 1
#endif
#endif
#ifdef HEAP_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Global because the sink is a plain function that is handed nothing but the line. captureLine
// copies the text, so it does not matter how long the heap keeps its buffer.
std::vector<std::string> listedLines;
void captureLine(const char* line) { listedLines.emplace_back(line); }

// The heap's own listing of its blocks; walking also checks the chain.
std::vector<std::string> listing(UserHeap& heap, bool freeOnly = false) {
  // Lines from an earlier listing are dropped first, and the former sink is put back afterwards,
  // so walks outside this helper are not recorded.
  listedLines.clear();
  HeapListSink previous = setHeapListSink(captureLine);
  heap.walkHeap(true, freeOnly);
  setHeapListSink(previous);
  return listedLines;
}

// The address is that of the header, and the size includes the header's 8 bytes; usable memory is
// size - 8 bytes from address + 8.
struct FreeBlock {
  uintptr_t address;
  uint32_t size;
};

std::vector<FreeBlock> freeBlocks(UserHeap& heap) {
  std::vector<FreeBlock> blocks;
  for (const std::string& line : listing(heap, true)) {
    uintptr_t address = 0;
    unsigned size = 0;
    // Both numbers must parse, so a change in the wording of the listing fails here instead of
    // yielding zeros.
    EXPECT_EQ(
        std::sscanf(line.c_str(), "Free block at DS:%" SCNxPTR ", size = %u", &address, &size), 2)
        << line;
    blocks.push_back({address, size});
  }
  return blocks;
}

// Must match the heap's output to the character, including the blank before the line break and at
// least eight upper-case hex digits.
std::string blockLine(const char* kind, const void* block, uint32_t size) {
  char line[96];
  std::snprintf(line, sizeof line, "%s block at DS:%08" PRIXPTR ", size = %u \n", kind,
                reinterpret_cast<uintptr_t>(block), size);
  return line;
}

uint8_t* at(void* p) { return static_cast<uint8_t*>(p); }

// Offset of the end marker: what one free block spans in a fresh heap.
uint32_t endOf(uint32_t size) { return (size - 16) & ~7u; }

// The request plus its 8-byte header, rounded up to a multiple of 8 and never below 16: 9 gives
// 24, 100 gives 112. The sum wraps for requests near 4 GB, so it is only used for ordinary sizes.
uint32_t blockFor(uint32_t request) { return std::max<uint32_t>(16, (request + 15) & ~7u); }

TEST(UserHeap, InitLaysOutOneFreeBlockUpToTheEndMarker) {
  UserHeap heap;
  EXPECT_FALSE(heap.isInitialised());
  EXPECT_EQ(heap.init(31, "Tiny"), heapTooSmall);
  EXPECT_FALSE(heap.isInitialised());
  EXPECT_EQ(heap.init(maxUserHeapSize + 1, "Huge"), heapTooLarge);
  EXPECT_FALSE(heap.isInitialised());
  // A heap that was never set up answers like one whose free list is empty, without touching
  // memory.
  EXPECT_EQ(heap.malloc(1), nullptr);
  EXPECT_EQ(heap.lastError(), heapNoFreeList);

  // The smallest heap holds one 16-byte block.
  ASSERT_EQ(heap.init(32, "Small"), 0);
  // 32 bytes less 16 at the end leave one 16-byte block, 8 of them usable, so a single request
  // empties the heap.
  void* only = heap.malloc(8);
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(heap.malloc(1), nullptr);
  EXPECT_EQ(heap.free(only), 1);

  // A whole number of pages still ends the last block 16 bytes before the range's end, and
  // the fresh block's memory is filled with 0xFF.
  ASSERT_EQ(heap.init(4096, "SystemHeap"), 0);
  EXPECT_TRUE(heap.isInitialised());
  EXPECT_TRUE(heap.heapType());
  EXPECT_STREQ(heap.name(), "SystemHeap");
  EXPECT_EQ(heap.heapSize(), 4096u);
  // The figure is what a caller could ask for: the 4080-byte block less its header. With one free
  // block, largest and total agree.
  EXPECT_EQ(heap.coreLeft(), 4096u - 16 - 8);
  EXPECT_EQ(heap.totalCoreLeft(), 4096u - 16 - 8);
  EXPECT_EQ(listing(heap), std::vector<std::string>{blockLine("Free", heap.getHeapPtr(), 4080)});
  auto* memory = at(heap.malloc(100));
  ASSERT_NE(memory, nullptr);
  EXPECT_TRUE(std::all_of(memory, memory + 100, [](uint8_t b) { return b == 0xFF; }));

  // An odd size keeps the end marker 8-aligned below size - 16.
  ASSERT_EQ(heap.init(5003), 0);
  // Setting the heap up again without a name clears the old one. 5003 - 16 = 4987 rounds down to
  // 4984, which leaves 4976 usable bytes.
  EXPECT_EQ(heap.name(), nullptr);
  EXPECT_EQ(heap.coreLeft(), endOf(5003) - 8);
}

TEST(UserHeap, RequestsTakeEightAlignedBlocksFromTheTopOfTheSmallestFit) {
  struct Case {
    uint32_t request;
    uint32_t block;
  };
  const Case cases[] = {{1, 16}, {8, 16}, {9, 24}, {16, 24}, {17, 32}, {100, 112}, {4000, 4008}};
  for (const Case& c : cases) {
    UserHeap heap;
    ASSERT_EQ(heap.init(8192), 0);
    // A fresh heap has one free block, so the drop in coreLeft is exactly the size of the block
    // taken, header included.
    const uint32_t before = heap.coreLeft();
    uint8_t* p = at(heap.malloc(c.request));
    ASSERT_NE(p, nullptr) << c.request;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << c.request;
    EXPECT_EQ(before - heap.coreLeft(), c.block) << c.request;
    // Blocks are cut from the upper end. Request 100 in 8192 bytes takes 112 below the marker at
    // 8176, so its header is at 8064 and its memory at 8072.
    EXPECT_EQ(p, heap.getHeapPtr() + endOf(8192) - c.block + 8) << c.request;
    // Checks the helper itself against the table, since the random run relies on it.
    EXPECT_EQ(blockFor(c.request), c.block);
  }
}

TEST(UserHeap, FreeBlockIsSplitOnlyWhenSixteenBytesOrMoreRemain) {
  struct Case {
    uint32_t request;
    ptrdiff_t offsetFromHole; // where the memory lands relative to the freed 64-byte block's memory
    // A split costs another header: the hole offered 56 usable bytes, and after 48 are cut off its
    // 16-byte rest offers 8, a drop of 48. Handing out the whole block drops all 56.
    uint32_t totalDrop;
  };
  const Case cases[] = {
      {40, 16, 48}, // block 48 out of 64: split, the caller gets the upper 48
      {48, 0, 56},  // block 56 out of 64 leaves 8: the whole block is handed out
      {56, 0, 56},  // exact fit
  };
  for (const Case& c : cases) {
    UserHeap heap;
    ASSERT_EQ(heap.init(4096), 0);
    // The first block lies at the top, directly under the end marker, and the next one separates
    // it from the large free block below.
    uint8_t* hole = at(heap.malloc(56)); // a 64-byte block
    ASSERT_NE(heap.malloc(8), nullptr);  // keeps the hole from merging with the big block
    ASSERT_EQ(heap.free(hole), 1);
    // Measured after the free, so both figures include the hole and the differences below come
    // from the one request under test.
    const uint32_t largest = heap.coreLeft();
    const uint32_t total = heap.totalCoreLeft();
    uint8_t* p = at(heap.malloc(c.request));
    EXPECT_EQ(p - hole, c.offsetFromHole) << c.request;
    EXPECT_EQ(total - heap.totalCoreLeft(), c.totalDrop) << c.request;
    EXPECT_EQ(heap.coreLeft(), largest) << "the big block is untouched";
    // Without a listing this is purely a check of the block chain.
    heap.walkHeap();
  }
}

TEST(UserHeap, SmallestFittingFreeBlockIsChosen) {
  UserHeap heap;
  ASSERT_EQ(heap.init(1 << 16), 0);
  // Holes of 208, 112 and 312 bytes between blocks in use.
  std::vector<uint8_t*> holes;
  // Each small request puts a 16-byte block in use under the hole before it, so the three holes
  // cannot merge when freed.
  for (uint32_t request : {200u, 104u, 304u}) {
    holes.push_back(at(heap.malloc(request)));
    ASSERT_NE(heap.malloc(8), nullptr);
  }
  for (uint8_t* hole : holes)
    ASSERT_EQ(heap.free(hole), 1);
  EXPECT_EQ(heap.malloc(90), holes[1]);       // 104 fits only 112 and above: 112 is whole
  EXPECT_EQ(heap.malloc(150), holes[0] + 48); // 160 out of 208: split, upper end
  EXPECT_EQ(heap.malloc(290), holes[2]);      // 304 out of 312: whole, as 8 remain
  // 40 bytes are needed and 48 are there; the 8 left over are too few for a block, so the memory
  // starts where the hole did. This depends on the split two lines up.
  EXPECT_EQ(heap.malloc(32), holes[0]);       // the 48 left of the 208 hole is now the smallest
  heap.walkHeap();
}

TEST(UserHeap, FailedRequestsReturnNullAndLeaveTheHeapAlone) {
  struct Case {
    uint32_t request;
    int32_t code;
  };
  // Adding 15 to 0xFFFFFFF9 wraps round to 8 and would look like a tiny block, so it must be
  // caught as an overflow. 0xFFFFFFF0 + 15 still fits into 32 bits and fails only because no block
  // is that large.
  const Case cases[] = {
      {0, heapZeroRequest},
      {0xFFFFFFF9u, heapSizeOverflow},
      {0xFFFFFFFFu, heapSizeOverflow},
      {0xFFFFFFF0u, heapNoFreeBlock},
      {4096, heapNoFreeBlock},
      {4072 + 1, heapNoFreeBlock},
  };
  UserHeap heap;
  ASSERT_EQ(heap.init(4096), 0);
  // With one block in use the listing has two entries, so a failed request that disturbed either
  // of them would be noticed.
  ASSERT_NE(heap.malloc(100), nullptr);
  const std::vector<std::string> before = listing(heap);
  for (const Case& c : cases) {
    EXPECT_EQ(heap.malloc(c.request), nullptr) << c.request;
    EXPECT_EQ(heap.lastError(), c.code) << c.request;
    EXPECT_EQ(listing(heap), before) << c.request;
  }
  EXPECT_NE(heap.malloc(8), nullptr);
  // A success clears the error left by the failures before it.
  EXPECT_EQ(heap.lastError(), 0);
}

TEST(UserHeap, FullHeapHasNothingLeft) {
  UserHeap heap;
  ASSERT_EQ(heap.init(4096), 0);
  std::vector<void*> taken;
  // Each round takes a 16-byte block, so 4080 / 16 = 255 requests succeed. The last failure is
  // heapNoFreeList, because no free block is left, and not heapNoFreeBlock, which means that those
  // left are too small.
  while (void* p = heap.malloc(8))
    taken.push_back(p);
  EXPECT_EQ(heap.lastError(), heapNoFreeList);
  EXPECT_EQ(taken.size(), endOf(4096) / 16);
  EXPECT_EQ(heap.coreLeft(), 0u);
  EXPECT_EQ(heap.totalCoreLeft(), 0u);
  EXPECT_TRUE(listing(heap, true).empty());
  // Both neighbours are in use, so the freed block stays at 16 bytes, 8 of them usable, and is the
  // only place the next request can go.
  ASSERT_EQ(heap.free(taken[7]), 1);
  EXPECT_EQ(heap.coreLeft(), 8u);
  EXPECT_EQ(heap.malloc(8), taken[7]);
}

TEST(UserHeap, FreeingEverythingInAnyOrderLeavesOneBlock) {
  const size_t count = 40;
  std::vector<std::vector<size_t>> orders(4, std::vector<size_t>(count));
  // Ascending, descending, every other one, and shuffled with a fixed seed. Between them a block
  // is freed with a free neighbour above, below, on both sides or on neither.
  std::iota(orders[0].begin(), orders[0].end(), 0);
  std::iota(orders[1].rbegin(), orders[1].rend(), 0);
  for (size_t i = 0; i < count; ++i) // every other block first, then the ones between
    orders[2][i] = i < count / 2 ? 2 * i : 2 * (i - count / 2) + 1;
  orders[3] = orders[0];
  std::shuffle(orders[3].begin(), orders[3].end(), std::mt19937(7));

  for (const std::vector<size_t>& order : orders) {
    UserHeap heap;
    ASSERT_EQ(heap.init(16384), 0);
    std::vector<void*> taken;
    // Sizes vary from 1 to 97 bytes but follow from the index, so each order frees the same
    // layout.
    for (size_t i = 0; i < count; ++i)
      taken.push_back(heap.malloc(static_cast<uint32_t>(1 + i * 13 % 97)));
    for (size_t i : order)
      ASSERT_EQ(heap.free(taken[i]), 1) << i;
    // One block up to the end marker means that every merge happened and no header was left
    // behind.
    EXPECT_EQ(listing(heap),
              std::vector<std::string>{blockLine("Free", heap.getHeapPtr(), endOf(16384))});
    EXPECT_EQ(heap.coreLeft(), endOf(16384) - 8);
    EXPECT_EQ(heap.totalCoreLeft(), endOf(16384) - 8);
  }
}

TEST(UserHeap, FreeIgnoresPointersThatAreNotItsBlocks) {
  UserHeap heap;
  UserHeap other;
  ASSERT_EQ(heap.init(8192, "Main"), 0);
  ASSERT_EQ(other.init(4096, "Other"), 0);
  uint8_t* top = at(heap.malloc(64));
  uint8_t* middle = at(heap.malloc(64));
  uint8_t* low = at(heap.malloc(64));
  // Blocks lie from the top down, so middle leaves a 72-byte hole between top and low. The 48-byte
  // block for absorbed is cut from the upper end of it, while below no longer fits into the
  // remaining 24 and comes from the large block.
  ASSERT_EQ(heap.free(middle), 1);
  uint8_t* absorbed = at(heap.malloc(40));
  uint8_t* below = at(heap.malloc(40));
  ASSERT_EQ(heap.free(below), 1);
  ASSERT_EQ(heap.free(absorbed), 1); // merged into the free block below it
  void* fromStandardHeap = std::malloc(32);
  void* fromOther = other.malloc(32);
  int onStack = 0;
  uint8_t* base = heap.getHeapPtr();

  struct Case {
    const char* what;
    void* pointer;
  };
  // Each pointer must be turned down before anything is written through it. After the merge,
  // absorbed points into the inside of a larger free block, so an old header there must not be
  // taken for a live one.
  const Case cases[] = {
      {"null", nullptr},
      {"second free", middle},
      {"second free after a merge", absorbed},
      {"standard heap", fromStandardHeap},
      {"another heap", fromOther},
      {"stack", &onStack},
      {"misaligned", low + 1},
      {"inside a block", low + 16},
      {"the base", base},
      {"the end marker's memory", base + endOf(8192) + 8},
      {"past the end marker", base + 8192 - 8},
      {"end of the range", base + 8192},
  };
  const std::vector<std::string> before = listing(heap);
  for (const Case& c : cases) {
    // A pointer that is not a live block counts as a mistake of the caller and not as damage:
    // nothing is freed, the state stays 0 and the listing is unchanged.
    EXPECT_EQ(heap.free(c.pointer), 0) << c.what;
    EXPECT_EQ(heap.heapState(), 0) << c.what;
    EXPECT_EQ(listing(heap), before) << c.what;
  }
  // The blocks still in use can be freed normally after all the refusals.
  EXPECT_EQ(heap.free(top), 1);
  EXPECT_EQ(heap.free(low), 1);
  std::free(fromStandardHeap);
}

TEST(UserHeap, CorruptTagFailsTheCheckOnceAndForAll) {
  struct Case {
    const char* what;
    void (*corrupt)(uint8_t* inUse, uint8_t* freed);
  };
  // The bytes before the memory hold the size at -8 and the link to the previous block at -4; a
  // free block keeps its list links in the first 8 bytes of its memory. A 32-byte request makes a
  // 40-byte block, so 0x41, which is 64 with the lowest bit set, is a wrong size, and 0x2D is 44
  // with that bit, not a multiple of 8.
  const Case cases[] = {
      {"size word", [](uint8_t* inUse, uint8_t*) { std::memcpy(inUse - 8, "\x41\0\0\0", 4); }},
      {"odd size", [](uint8_t* inUse, uint8_t*) { std::memcpy(inUse - 8, "\x2D\0\0\0", 4); }},
      {"previous link", [](uint8_t* inUse, uint8_t*) { std::memset(inUse - 4, 0, 4); }},
      {"free link", [](uint8_t*, uint8_t* freed) { std::memset(freed + 4, 0x08, 4); }},
      {"free link out of range", [](uint8_t*, uint8_t* freed) { std::memset(freed, 0x7F, 4); }},
  };
  for (const Case& c : cases) {
    UserHeap heap;
    ASSERT_EQ(heap.init(4096, "Corrupt"), 0);
    ASSERT_NE(heap.malloc(32), nullptr);
    // Blocks in use on both sides keep the freed one separate, so it has links of its own to
    // damage.
    uint8_t* freed = at(heap.malloc(32));
    uint8_t* inUse = at(heap.malloc(32));
    ASSERT_NE(heap.malloc(32), nullptr);
    ASSERT_EQ(heap.free(freed), 1);
    // The chain must pass first, so that the failure below can only come from the damage.
    heap.walkHeap();
    c.corrupt(inUse, freed);
    try {
      heap.walkHeap();
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const FailureRaised& raised) {
      EXPECT_EQ(raised.code, 0xBADD0005u) << c.what;
      EXPECT_STREQ(raised.what(), "BADD0005 - Heap check failed.\n Corrupt\n") << c.what;
    }
    // The failure sticks: the heap reports no memory left, and later walks neither raise again nor
    // follow the broken chain to list blocks.
    EXPECT_EQ(heap.heapState(), heapCheckFailed) << c.what;
    EXPECT_EQ(heap.coreLeft(), 0u) << c.what;
    EXPECT_EQ(heap.totalCoreLeft(), 0u) << c.what;
    EXPECT_NO_THROW(heap.walkHeap()) << c.what;
    EXPECT_TRUE(listing(heap).empty()) << c.what;
  }
}

TEST(UserHeap, FreeOfACorruptBlockRunsTheCheck) {
  UserHeap heap;
  ASSERT_EQ(heap.init(4096, "Checked"), 0);
  uint8_t* p = at(heap.malloc(32));
  ASSERT_NE(heap.malloc(32), nullptr);
  // 0x19 is 24 with the lowest bit set. The size is a valid multiple of 8, so it is exposed only
  // by not agreeing with the neighbouring block.
  std::memcpy(p - 8, "\x19\0\0\0", 4); // claims 24 bytes instead of 40
  EXPECT_THROW(heap.free(p), FailureRaised);
  EXPECT_EQ(heap.heapState(), heapCheckFailed);

  // Without a handler the state is still recorded and free reports nothing freed.
  ErrorHandlerFunction saved = ErrorHandler;
  // With no handler to throw, free returns to its caller, and the result and the recorded state
  // are all that tell of the damage. The handler is put back at the end because other tests expect
  // the exception.
  ErrorHandler = nullptr;
  UserHeap quiet;
  ASSERT_EQ(quiet.init(4096), 0);
  uint8_t* q = at(quiet.malloc(32));
  std::memset(q - 4, 0x10, 4);
  EXPECT_EQ(quiet.free(q), 0);
  EXPECT_EQ(quiet.heapState(), heapCheckFailed);
  ErrorHandler = saved;
}

TEST(UserHeap, WalkHeapListsBlocksInAddressOrder) {
  UserHeap heap;
  ASSERT_EQ(heap.init(4096), 0);
  uint8_t* base = heap.getHeapPtr();
  uint8_t* a = at(heap.malloc(8));
  uint8_t* b = at(heap.malloc(20));
  ASSERT_EQ(heap.free(a), 1);
  // The first request lies highest, so the listing runs the other way round from the requests:
  // 4032 free bytes, then 32 for b, then the 16 that a gave back.
  const std::vector<std::string> all = {
      blockLine("Free", base, 4080 - 48),
      blockLine("Allocated", b - 8, 32),
      blockLine("Free", a - 8, 16),
  };
  EXPECT_EQ(listing(heap), all);
  EXPECT_EQ(listing(heap, true), (std::vector<std::string>{all[0], all[2]}));
  // Without a sink the walk only checks.
  listedLines.clear();
  // listing has put the former sink back, so asking for output here must add no lines.
  heap.walkHeap(true, false);
  EXPECT_TRUE(listedLines.empty());
}

// A long random run against a model of the live blocks: every request must land in the
// smallest free block that fits, never overlap a live block, and keep its contents; the
// chain must pass its check after every step.
TEST(UserHeap, RandomRunMatchesModel) {
  const uint32_t heapSize = 1 << 18;
  UserHeap heap;
  ASSERT_EQ(heap.init(heapSize, "Random"), 0);
  // The fixed seed makes a failing step number reproducible.
  std::mt19937 random(20240601);
  struct Live {
    uint32_t size;
    uint8_t stamp;
  };
  // Sorted by address, so the neighbours of a new block are found directly. order holds the same
  // addresses in a vector, from which a random one can be picked by index.
  std::map<uintptr_t, Live> live;
  std::vector<uintptr_t> order;

  // Byte i holds stamp + i modulo 256, so both overwritten and shifted contents are noticed.
  auto verify = [](uintptr_t p, const Live& l) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(p);
    for (uint32_t i = 0; i < l.size; ++i)
      if (bytes[i] != static_cast<uint8_t>(l.stamp + i))
        return false;
    return true;
  };

  for (int step = 0; step < 6000; ++step) {
    // Taken before the step, as the model decides from the free blocks the request will meet. The
    // listing walks the heap and so also checks the chain.
    const std::vector<FreeBlock> blocks = freeBlocks(heap);
    uint64_t total = 0;
    uint32_t largest = 0;
    for (const FreeBlock& f : blocks) {
      total += f.size - 8;
      largest = std::max(largest, f.size);
    }
    ASSERT_EQ(heap.coreLeft(), largest ? largest - 8 : 0) << step;
    ASSERT_EQ(heap.totalCoreLeft(), total) << step;

    // Slightly more requests than frees, so the heap fills up over time and failed requests occur
    // as well.
    const bool allocate = live.empty() || random() % 100 < 55;
    if (allocate) {
      const uint32_t pick = random() % 100;
      // 70 in 100 requests are at most 64 bytes, 27 up to 2000 and 3 up to 30000, which mixes
      // small holes with large demands.
      const uint32_t request = pick < 70   ? 1 + random() % 64
                               : pick < 97 ? 1 + random() % 2000
                                           : 1 + random() % 30000;
      const uint32_t need = blockFor(request);
      const FreeBlock* best = nullptr;
      // Finds the size of the best fit. Several blocks can share it, and the heap may use any of
      // them, so the check further down accepts each block of that size.
      for (const FreeBlock& f : blocks)
        if (f.size >= need && (!best || f.size < best->size))
          best = &f;
      auto* p = at(heap.malloc(request));
      if (!best) {
        ASSERT_EQ(p, nullptr) << step;
        // An empty free list and a list without a large enough block are told apart by their
        // codes.
        ASSERT_EQ(heap.lastError(), blocks.empty() ? heapNoFreeList : heapNoFreeBlock) << step;
        continue;
      }
      ASSERT_NE(p, nullptr) << step;
      const uintptr_t block = reinterpret_cast<uintptr_t>(p) - 8;
      bool inBest = false;
      for (const FreeBlock& f : blocks)
        if (f.size == best->size && block >= f.address && block < f.address + f.size) {
          // The same rule as in the split test: under 16 bytes left over, the block is used whole
          // and starts at its own address; otherwise the request gets the upper end. 160 out of
          // 208 starts 48 bytes in.
          const bool whole = f.size - need < 16;
          inBest = block == (whole ? f.address : f.address + f.size - need);
        }
      ASSERT_TRUE(inBest) << step << ": not the top of a smallest fitting block";
      const uintptr_t address = reinterpret_cast<uintptr_t>(p);
      // The first live block at or above the new memory must start after the request ends; the one
      // before it must end at or below the new address. Checking these two is enough, because the
      // live blocks do not overlap each other.
      auto next = live.lower_bound(address);
      ASSERT_TRUE(next == live.end() || next->first >= address + request) << step;
      if (next != live.begin()) {
        auto previous = std::prev(next);
        ASSERT_LE(previous->first + previous->second.size, address) << step;
      }
      const Live entry{request, static_cast<uint8_t>(random())};
      for (uint32_t i = 0; i < request; ++i)
        p[i] = static_cast<uint8_t>(entry.stamp + i);
      live[address] = entry;
      order.push_back(address);
    } else {
      const size_t index = random() % order.size();
      const uintptr_t address = order[index];
      // The last entry fills the gap, which removes the address without shifting the rest. Order
      // does not matter here.
      order[index] = order.back();
      order.pop_back();
      // Contents are checked before the free, since afterwards the heap may reuse the memory.
      ASSERT_TRUE(verify(address, live[address])) << step;
      live.erase(address);
      ASSERT_EQ(heap.free(reinterpret_cast<void*>(address)), 1) << step;
    }
  }
  // Blocks that were never picked for freeing are checked here, before the heap is emptied in
  // random order.
  for (const auto& [address, entry] : live)
    ASSERT_TRUE(verify(address, entry));
  std::shuffle(order.begin(), order.end(), random);
  for (uintptr_t address : order) {
    ASSERT_EQ(heap.free(reinterpret_cast<void*>(address)), 1);
    heap.walkHeap();
  }
  // All merges must have worked for the full size to be back in one block.
  EXPECT_EQ(heap.coreLeft(), endOf(heapSize) - 8);
  EXPECT_EQ(heap.heapState(), 0);
}

#ifdef HEAP_TEST_ASAN
TEST(UserHeap, FreeMemoryAndSlackArePoisoned) {
  UserHeap heap;
  ASSERT_EQ(heap.init(4096), 0);
  // 20 bytes take a 32-byte block with 24 usable, so 4 bytes behind the request are slack that the
  // caller must not touch.
  uint8_t* p = at(heap.malloc(20));
  ASSERT_NE(heap.malloc(8), nullptr);
  // Returns the first poisoned address, so null means that all 20 bytes can be used.
  EXPECT_EQ(__asan_region_is_poisoned(p, 20), nullptr);
  EXPECT_TRUE(__asan_address_is_poisoned(p + 20)) << "slack behind the request";
  ASSERT_EQ(heap.free(p), 1);
  // Looks 8 bytes in, past the list links that a free block keeps at the start of its memory.
  EXPECT_TRUE(__asan_address_is_poisoned(p + 8)) << "freed memory";
  uint8_t* again = at(heap.malloc(20));
  // The hole is the smallest fit and is used whole, so the same memory comes back and must be open
  // to access again.
  EXPECT_EQ(again, p);
  EXPECT_EQ(__asan_region_is_poisoned(again, 20), nullptr);
  heap.destroy();
}
#endif

TEST(Heaps, SystemMallocUsesTheSystemHeapOnceItIsReady) {
  // The test sets the global itself and needs it to be empty at the start.
  ASSERT_EQ(systemHeap, nullptr);
  void* early = systemMalloc(64);
  ASSERT_NE(early, nullptr);

  UserHeap heap;
  systemHeap = &heap;
  // The pointer is set but the heap is not, so the request must still go to the standard heap.
  void* beforeInit = systemMalloc(16);
  EXPECT_FALSE(heap.owns(beforeInit));
  ASSERT_EQ(heap.init(8192, "SystemHeap"), 0);
  const uint32_t full = heap.totalCoreLeft();
  void* late = systemMalloc(64);
  EXPECT_TRUE(heap.owns(late));
  // 2^33 does not fit the heap's 32-bit sizes and would be cut down to 0, so it must be refused as
  // it stands.
  EXPECT_EQ(systemMalloc(size_t{1} << 33), nullptr);

  // Memory from before the heap existed still goes back to the standard heap.
  systemFree(early);
  systemFree(beforeInit);
  systemFree(late);
  systemFree(nullptr);
  // Only late came from this heap; the full figure shows that it was given back and that the other
  // two were not mixed in.
  EXPECT_EQ(heap.totalCoreLeft(), full);
  // The heap is a local object, so the global must not outlive it.
  systemHeap = nullptr;
}

} // namespace
