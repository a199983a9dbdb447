/*
 * Checks how shape tables are read and drawn when intact, cut short or filled with extreme values,
 * and how a Shape record takes over and gives back its memory. The tests start from a valid
 * two-shape table and overwrite single little-endian words: the count at byte 4, the first shape's
 * offset at byte 8. Queries must answer zero for shapes they cannot find, and draws must stay
 * within both the table and the pane. The lookaside table and the release hook are global, so
 * tests that set them clear them again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "BlitTestSupport.h"
#include "draw/BlitShape.h"
#include "draw/Shape.h"
#include "draw/ShapeTable.h"

namespace {

// A 5 x 4 picture and a 3 x 2 one, hot spots inside them.
const char* const bigPicture = "#12##\n"
                               "12345\n"
                               "##3##\n"
                               "1###1\n";
const char* const smallPicture = "77#\n"
                                 "#77\n";

// Shape 0 has its hot spot at (2, 1) and shape 1 at its corner, so the two give different corner
// values in the queries.
std::vector<uint8_t> twoShapes() {
  return makeShapeTable({blit::scanPicture(blit::picture(bigPicture), 2, 1),
                         blit::scanPicture(blit::picture(smallPicture), 0, 0)});
}

// Writes the low byte first: 5000 is 0x1388 and is stored as 0x88, 0x13, 0, 0.
void setWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(ShapeTableQueries, CountBoundsResolutionAndCorner) {
  const std::vector<uint8_t> table = twoShapes();
  EXPECT_EQ(2, VFX_shape_count(table.data(), table.size()));
  // Width is packed in the high half and height in the low. Pixels touch all four sides of the
  // picture, so the box size in the next check is the same.
  EXPECT_EQ(5 << 16 | 4, VFX_shape_bounds(table.data(), table.size(), 0));
  EXPECT_EQ(5 << 16 | 4, VFX_shape_resolution(table.data(), table.size(), 0));
  const int32_t corner = VFX_shape_minxy(table.data(), table.size(), 0);
  // The corner is relative to the hot spot, so a hot spot at (2, 1) puts the picture's top left at
  // (-2, -1).
  EXPECT_EQ(-2, shapeMinX(corner));
  EXPECT_EQ(-1, shapeMinY(corner));
  EXPECT_EQ(3 << 16 | 2, VFX_shape_resolution(table.data(), table.size(), 1));
  EXPECT_EQ(0, VFX_shape_minxy(table.data(), table.size(), 1));
  // A negative number, the first one past the end and one far beyond it all give 0.
  for (int32_t missing : {-1, 2, 1000}) {
    EXPECT_EQ(0, VFX_shape_bounds(table.data(), table.size(), missing));
    EXPECT_EQ(0, VFX_shape_resolution(table.data(), table.size(), missing));
  }
}

TEST(ShapeTableQueries, DirectoriesThatDoNotFitAreEmpty) {
  std::vector<uint8_t> table = twoShapes();
  struct Case {
    const char* name;
    uint32_t count;
    size_t length;
  };
  // The count is compared with the bytes really present. Length 12 holds the first offset but not
  // a directory of two, and length 7 ends before the last byte of the count.
  const Case cases[] = {
      {"count beyond the table", 0x7FFFFFFF, table.size()},
      {"negative count", 0xFFFFFFFF, table.size()},
      {"zero count", 0, table.size()},
      {"table cut inside the directory", 2, 12},
      {"shorter than the count word", 2, 7},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> copy = table;
    setWord(copy, 4, c.count);
    EXPECT_EQ(0, VFX_shape_count(copy.data(), c.length)) << c.name;
    ShapeRef shape;
    EXPECT_FALSE(findShape(copy.data(), c.length, 0, shape)) << c.name;
  }
  std::vector<uint8_t> copy = table;
  // Only 10 bytes would remain for a 24-byte header. The entry is judged by itself, so shape 1 is
  // still found.
  setWord(copy, 8, static_cast<uint32_t>(copy.size()) - 10); // header would leave the table
  ShapeRef shape;
  EXPECT_FALSE(findShape(copy.data(), copy.size(), 0, shape));
  EXPECT_TRUE(findShape(copy.data(), copy.size(), 1, shape));
}

// Every prefix of a table, held in a block of exactly that size, draws without reading past
// it or writing outside the pane, through every draw that decodes shape tables.
TEST(ShapeTableHostile, TruncatedTablesStopAtTheirEnd) {
  blit::installBlendTable();
  const std::vector<uint8_t> table = twoShapes();
  uint8_t identity[256];
  for (int i = 0; i < 256; ++i)
    identity[i] = static_cast<uint8_t>(i);
  // Maps each index to itself so that the translating draw has a table to work with. The array is
  // local, which is why the pointer is cleared at the end.
  AG_shape_lookaside(identity);
  std::vector<uint8_t> scratch(shapeScratchSize);
  // Runs from an empty table up to and including the full one, so a cut falls at each byte of the
  // directory, headers and rows.
  for (size_t length = 0; length <= table.size(); ++length) {
    // The block has no spare bytes, so a memory checker can catch a read past the prefix, while
    // guardIntact() covers writes. At length 0 one byte is allocated, but the draws are still told
    // 0.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[length > 0 ? length : 1]);
    std::memcpy(exact.get(), table.data(), length);
    GuardedPane target;
    for (int32_t n = 0; n < 2; ++n) {
      AG_shape_draw(&target.pane, exact.get(), length, n, 8, 8);
      AG_shape_translate_draw(&target.pane, exact.get(), length, n, 8, 8);
      AG_shape_transform(&target.pane, exact.get(), length, n, 8, 8, scratch.data(), 1, 0);
      VFX_shape_draw(&target.pane, exact.get(), length, n, 8, 8);
    }
    EXPECT_TRUE(target.guardIntact()) << length;
  }
  AG_shape_lookaside(nullptr);
}

TEST(ShapeTableHostile, RowsPastTheBoxAndExtremeOffsetsStayInThePane) {
  // Box says 2 x 1 at the hot spot, but the row runs 127 + 127 pixels; then a huge skip.
  std::vector<uint8_t> shape(24, 0);
  // The word at 16 is the box's right edge, inclusive, and the other corners stay 0, which makes
  // the box 2 x 1.
  setWord(shape, 16, 1);
  shape.insert(shape.end(), {254, 9, 254, 9, 1, 255, 1, 255, 254, 9, 0});
  const std::vector<uint8_t> table = makeShapeTable({shape});
  GuardedPane target;
  AG_shape_draw(&target.pane, table.data(), table.size(), 0, 2, 6);
  EXPECT_TRUE(target.guardIntact());
  // The blitter counts from the window, guard included, so its row 6 is row 2 of the pane. The
  // last column is painted although the box ends long before it: the row bytes decide what is
  // drawn, and the pane cuts it.
  EXPECT_EQ(9, target.at(31, 2));

  // Box corners at the ends of the 32-bit range must not overflow the placement.
  for (uint32_t corner : {0x7FFFFFFFu, 0x80000000u}) {
    std::vector<uint8_t> extreme(24, 0);
    setWord(extreme, 8, corner);
    setWord(extreme, 12, corner);
    setWord(extreme, 16, 0x7FFFFFFF);
    setWord(extreme, 20, 0x7FFFFFFF);
    extreme.insert(extreme.end(), {4, 9, 0});
    const std::vector<uint8_t> bad = makeShapeTable({extreme});
    GuardedPane other;
    std::vector<uint8_t> scratch(shapeScratchSize);
    // Corner plus position ranges from -2^32 to 2^32 - 2, beyond 32 bits. The sum nearest the pane
    // is -1, from opposite extremes, and that still misses it, so nothing may be drawn.
    for (int32_t at : {INT32_MIN, 0, INT32_MAX}) {
      AG_shape_draw(&other.pane, bad.data(), bad.size(), 0, at, at);
      AG_shape_transform(&other.pane, bad.data(), bad.size(), 0, at, at, scratch.data(), 0, 1);
    }
    EXPECT_EQ(GuardedPane().pixels, other.pixels);
  }
}

struct RecordingOwner : ShapeOwner {
  std::vector<Shape*> removed;
  void removeShape(Shape* shape) override { removed.push_back(shape); }
};

std::vector<void*> released;
// Only notes the pointer. The blocks belong to vectors in the test, so freeing them here would
// release them twice.
void recordRelease(void* block) { released.push_back(block); }

TEST(ShapeRecord, InitResults) {
  const std::vector<uint8_t> table = twoShapes();
  std::vector<uint8_t> prefixed(6, 0xCC);
  prefixed.insert(prefixed.end(), table.begin(), table.end());
  // Works on a copy, so each case differs from the valid table in one word.
  auto patched = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> copy = table;
    setWord(copy, at, value);
    return copy;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t size;
    int32_t result;
    bool keepsData;
  };
  // An empty table reports an error yet keeps its data, while the other failures leave it null.
  // Size 11 stops one byte short of the first offset's end, and size 10 leaves only 4 bytes behind
  // the 6-byte prefix.
  std::vector<Case> cases = {
      {"bare table", table, static_cast<int32_t>(table.size()), 0, true},
      {"prefixed table", prefixed, static_cast<int32_t>(prefixed.size()), 0, true},
      {"no shapes", patched(4, 0), static_cast<int32_t>(table.size()), shapeEmptyTable, true},
      {"first shape beyond the size", patched(8, 5000), static_cast<int32_t>(table.size()),
       shapeFirstOutside, false},
      {"first shape not after the directory", patched(8, 32), static_cast<int32_t>(table.size()),
       shapeBadDirectory, false},
      {"too short for a table", table, 11, shapeTooShort, false},
      {"prefix with nothing behind it", prefixed, 10, shapeTooShort, false},
  };
  for (Case& c : cases) {
    Shape shape;
    RecordingOwner owner;
    EXPECT_EQ(c.result, shape.init(c.bytes.data(), &owner, c.size)) << c.name;
    EXPECT_EQ(c.keepsData, shape.data != nullptr) << c.name;
    // The owner is recorded even when init fails.
    EXPECT_EQ(&owner, shape.owner) << c.name;
  }
  Shape shape;
  ASSERT_EQ(0, shape.init(prefixed.data(), nullptr, static_cast<int32_t>(prefixed.size())));
  // Two pointers are kept: block is the address handed in and data the table behind the prefix.
  // The table length leaves out those 6 bytes, so bounds checks measured from data end where the
  // block does.
  EXPECT_EQ(prefixed.data(), shape.block);
  EXPECT_EQ(prefixed.data() + 6, shape.data);
  EXPECT_EQ(table.size(), shape.tableLength());
  EXPECT_EQ(2, VFX_shape_count(shape.data, shape.tableLength()));
}

TEST(ShapeRecord, DestroyTellsTheOwnerAndGivesTheBlockBack) {
  std::vector<uint8_t> table = twoShapes();
  std::vector<uint8_t> prefixed(6, 0);
  prefixed.insert(prefixed.end(), table.begin(), table.end());
  // The hook is a plain function pointer without context, so the recorder writes to a global list
  // that is cleared for each block.
  shapeRamRelease = recordRelease;
  for (std::vector<uint8_t>* bytes : {&table, &prefixed}) {
    released.clear();
    RecordingOwner owner;
    Shape shape;
    ASSERT_EQ(0, shape.init(bytes->data(), &owner, static_cast<int32_t>(bytes->size())));
    shape.destroy();
    EXPECT_EQ(std::vector<Shape*>{&shape}, owner.removed);
    // For the prefixed table the released address is the one passed to init, not data, which lies
    // 6 bytes further on.
    EXPECT_EQ(std::vector<void*>{bytes->data()}, released) << "the block's start";
    EXPECT_EQ(nullptr, shape.data);
  }
  shapeRamRelease = nullptr;
}

} // namespace
