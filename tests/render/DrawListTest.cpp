/*
 * Checks the list that orders one frame's elements, the pool that holds them and the pixels they
 * draw. A test opens groups, adds elements made with new, then calls sort and draw in that order;
 * groups come out farthest first, and so do the elements within a sorted group. Elements made with
 * new live in the ElementPool arena, so nothing deletes them and a pool reset takes them all back
 * at once. Order tests read the ids that Probe elements leave in the shared vector drawn, while
 * picture tests draw through the global blitContext into a Canvas and compare its pixels as text.
 */
#include "render/ElementBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/HeapManager.h"
#include "draw/AlphaTable.h"
#include "draw/BlitContext.h"
#include "draw/ShapeScan.h"
#include "gui/FontFile.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiTestSupport.h"
#include "gui/aFont.h"
#include "render/Element.h"
#include "render/ElementPool.h"
#include "render/ElementPrimitives.h"
#include "render/ElementShapes.h"
#include "render/ElementText.h"
#include "render/VectorFont.h"
#include "support/FailureCapture.h"
#include "support/GoldenText.h"

// A pool reset reclaims elements without running destructors. A member that owns memory, such as a
// std::string, would leak on each frame, so these asserts stop the build instead.
static_assert(std::is_trivially_destructible_v<LineElement>);
static_assert(std::is_trivially_destructible_v<EllipseElement>);
static_assert(std::is_trivially_destructible_v<PolygonElement>);
static_assert(std::is_trivially_destructible_v<DeltaElement>);
static_assert(std::is_trivially_destructible_v<VFXElement>);
static_assert(std::is_trivially_destructible_v<FontElement>);

namespace {

// Shared by all Probes; SetUp empties it, and a test that draws several times must empty it in
// between.
std::vector<int> drawn;

// Records its id when drawn.
class Probe : public Element {
public:
  Probe(int id, int32_t depth) : Element(depth), id(id) {}
  void draw() override { drawn.push_back(id); }
  int id;
};
static_assert(std::is_trivially_destructible_v<Probe>);

// Golden images of this layer: tests/render/golden/<name>.txt in the drawing tests' alphabet.
::testing::AssertionResult matchesGolden(const std::string& name, const std::string& text) {
  return testsupport::matchesGoldenText("render/golden", name, text);
}

// A pane of width x height pixels of colour 0 at the origin of its window, so window and pane
// coordinates agree; blitContext points at it while the object lives.
struct Canvas {
  Canvas(int32_t width, int32_t height) : pixels(size_t(width * height), 0) {
    // Window and pane take the last column and row, not the size, hence the - 1.
    window = _window{pixels.data(), width - 1, height - 1, nullptr, nullptr};
    pane = _pane{&window, 0, 0, width - 1, height - 1};
    blitContext.pane = &pane;
    blitContext.zoomLevel = 0;
  }
  // The global context must not keep a pointer to a pane that dies with this object.
  ~Canvas() { blitContext.pane = nullptr; }
  std::string text() const { return guitest::render(window); }
  std::string row(int32_t y) const {
    // Each row of the text is the pixels plus a line break, so rows start wnd_x1 + 2 characters
    // apart: on a canvas 12 wide, row 1 starts at character 13.
    return text().substr(size_t(y) * (window.wnd_x1 + 2), size_t(window.wnd_x1 + 1));
  }
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
};

// A shape table from pictures ('#' transparent, '.' 0, '1'.. as in the goldens), hot spot at
// each picture's top-left corner.
std::vector<uint8_t> shapeTable(const std::vector<std::vector<std::string>>& pictures) {
  std::vector<std::vector<uint8_t>> shapes;
  for (const auto& rows : pictures) {
    const int32_t width = int32_t(rows[0].size()), height = int32_t(rows.size());
    std::vector<uint8_t> pixels;
    // '#' and '.' must be tested before the digits, because both sort below '9' and would
    // otherwise go through c - '0'. Letters go on from 10: 'a' is 10, 'g' is 16.
    for (const std::string& r : rows)
      for (char c : r)
        pixels.push_back(c == '#'   ? 255
                         : c == '.' ? 0
                         : c <= '9' ? uint8_t(c - '0')
                                    : uint8_t(c - 'a' + 10));
    _window window{pixels.data(), width - 1, height - 1, nullptr, nullptr};
    _pane pane{&window, 0, 0, width - 1, height - 1};
    // The first scan has no buffer and only returns the size needed; the second writes the shape
    // into a buffer of that size.
    std::vector<uint8_t> shape(size_t(VFX_shape_scan(&pane, 255, 0, 0, nullptr, 0)));
    VFX_shape_scan(&pane, 255, 0, 0, shape.data(), shape.size());
    shapes.push_back(shape);
  }
  return makeShapeTable(shapes);
}

// Shape k of this table is one pixel of colour 10 + k in column k: a drawn row shows which
// shapes were drawn.
std::vector<uint8_t> columnShapes() {
  return shapeTable({{"a###", "####"}, {"#b##", "####"}, {"##c#", "####"}, {"###d", "####"}});
}

class DrawListTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(ElementPool::init(1 << 16), 0);
    drawn.clear();
    // Global flag that the list raises when it runs out of groups; cleared here so that one test's
    // overflow does not show in the next.
    MaxObjectsDrawn = 0;
    resetAlphaTable();
  }
  void TearDown() override {
    list.free();
    ElementPool::free();
    MaxObjectsDrawn = 0;
  }

  ElementBuffer list;
};

struct GroupPlan {
  int32_t depth;
  // 0 leaves the group's elements in insertion order, 1 sorts them by depth.
  int32_t sorted;
  std::vector<int32_t> elementDepths;
};

struct OrderCase {
  const char* what;
  // Counts the group that is open from the start, so a limit of 3 leaves room for two openGroup
  // calls.
  uint32_t maxGroups;
  std::vector<GroupPlan> groups;
  std::vector<int> order; // element ids (insertion order) as drawn
  // Whether a group was opened beyond the limit. With a limit of one group openGroup is ignored,
  // and that does not count as an overflow.
  bool overflow;
};

TEST_F(DrawListTest, DrawsGroupsAndElementsFarthestFirst) {
  // In the first case ids 0 to 2 lie in group 10, id 3 in group 50, ids 4 and 5 in group 30. Group
  // 50 gives 3, group 30 gives 4, 5, and group 10 with depths 1, 3, 2 gives 1, 2, 0. In the
  // overflow case groups 50 and 5 find no room, so ids 1 to 4 share group 30 with depths 2, 9, 0,
  // 4 and come out as 2, 4, 1, 3, before id 0 of group 10.
  const std::vector<OrderCase> cases = {
      {"groups by depth, then elements by depth",
       8,
       {{10, 1, {1, 3, 2}}, {50, 1, {0}}, {30, 1, {5, 4}}},
       {3, 4, 5, 1, 2, 0},
       false},
      {"equal group depths keep their opening order",
       8,
       {{20, 1, {0}}, {20, 1, {0}}, {20, 1, {0}}, {40, 1, {0}}},
       {3, 0, 1, 2},
       false},
      {"terrain, craters, objects, bars and marks",
       8,
       {{-100000, 1, {0}},
        {-50000, 1, {0}},
        {-200, 1, {0}},
        {30000000, 0, {0}},
        {50000000, 0, {0}}},
       {4, 3, 2, 1, 0},
       false},
      {"an unsorted group keeps insertion order", 8, {{10, 0, {1, 5, 3}}}, {0, 1, 2}, false},
      {"equal element depths are not swapped", 8, {{10, 1, {5, 5, 1}}}, {0, 1, 2}, false},
      {"exchanges with other elements may reorder equal depths",
       8,
       {{10, 1, {3, 5, 5, 7}}},
       {3, 2, 1, 0},
       false},
      {"the last group takes the overflow",
       3,
       {{10, 1, {1}}, {30, 1, {2}}, {50, 1, {9}}, {5, 0, {0, 4}}},
       {2, 4, 1, 3, 0},
       true},
      {"one group: openGroup is ignored and everything sorted",
       1,
       {{10, 0, {1, 3}}, {50, 1, {2}}},
       {1, 2, 0},
       false},
      {"a capacity of 0 groups is one group", 0, {{10, 0, {1, 3}}}, {1, 0}, false},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The same list is initialised anew for each case, which must leave it empty: the pool reset
    // that follows reuses the memory of the previous case's elements.
    ASSERT_EQ(list.init(64, 0, c.maxGroups), 0);
    ElementPool::reset();
    drawn.clear();
    MaxObjectsDrawn = 0;
    // Ids run on through all groups of a case, so an id is also the element's place in insertion
    // order.
    int id = 0;
    for (const GroupPlan& group : c.groups) {
      list.openGroup(group.depth, group.sorted);
      for (int32_t depth : group.elementDepths)
        list.add(new Probe(id++, depth));
    }
    list.sort();
    list.draw();
    EXPECT_EQ(drawn, c.order);
    EXPECT_EQ(MaxObjectsDrawn, c.overflow ? 1 : 0);
    // A capacity of 0 still gives one group.
    EXPECT_LE(list.groupCount, c.maxGroups ? c.maxGroups : 1);
  }
}

TEST_F(DrawListTest, OverflowKeepsTheLastGroupsDepthAndFlag) {
  ASSERT_EQ(list.init(16, 0, 2), 0);
  list.openGroup(100, 0);
  list.add(new Probe(0, 1));
  // The limit of 2 is used up by the starting group and the one at depth 100.
  list.openGroup(-5, 1); // no group left
  list.add(new Probe(1, 9));
  EXPECT_EQ(list.groupCount, 2u);
  EXPECT_EQ(list.currentGroup->depth, 100.0f);
  EXPECT_EQ(list.currentGroup->sorted, 0);
  EXPECT_EQ(list.currentGroup->count, 2u);
  list.sort();
  list.draw();
  // Depths 1 and 9 would come out as 1, 0 if the refused group's sort flag had been taken over.
  EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
}

TEST_F(DrawListTest, LeavingAGroupSortsIt) {
  ASSERT_EQ(list.init(16, 0, 4), 0);
  list.openGroup(10, 1);
  Probe* near = new Probe(0, 1);
  Probe* far = new Probe(1, 7);
  list.add(near);
  list.add(far);
  // Opening the next group closes this one and sorts its stretch of the element array in place,
  // before sort is called.
  list.openGroup(5, 1);
  EXPECT_EQ(list.elements[0], far);
  EXPECT_EQ(list.elements[1], near);
  // Group 0 is the empty starting group and group 1 holds the two probes, so the new group begins
  // at element 2.
  EXPECT_EQ(list.groups[2].first, 2u);
}

TEST_F(DrawListTest, FullArrayAndResetAndUnmadeList) {
  ElementBuffer unmade; // never initialised: takes nothing, draws nothing
  unmade.openGroup(1, 1);
  unmade.add(new Probe(9, 0));
  unmade.sort();
  unmade.draw();
  EXPECT_TRUE(drawn.empty());

  ASSERT_EQ(list.init(3, 0, 4), 0);
  list.openGroup(0, 0);
  // A null element is skipped and takes no place: the three places go to probes 0 to 2, and probes
  // 3 and 4 are dropped.
  list.add(nullptr);
  for (int i = 0; i < 5; ++i)
    list.add(new Probe(i, 0));
  EXPECT_EQ(list.elementCount, 3u);
  list.sort();
  list.draw();
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));

  // Reset forgets the elements and leaves just the starting group open, with the group order back
  // at its beginning.
  list.reset();
  EXPECT_EQ(list.elementCount, 0u);
  EXPECT_EQ(list.groupCount, 1u);
  EXPECT_EQ(list.lastGroupEntry, list.groupOrder);
  drawn.clear();
  list.draw();
  EXPECT_TRUE(drawn.empty());
}

TEST_F(DrawListTest, ListArenaAndAllocation) {
  // Counts this large must be refused with no arena left behind, and the list then ignores add as
  // an uninitialised one does.
  EXPECT_EQ(list.init(0xFFFFFFFFu, 0, 0xFFFFFFFFu), elementListTooLarge);
  EXPECT_EQ(list.arena, nullptr);
  list.add(new Probe(0, 0)); // ignored, not a crash
  EXPECT_EQ(list.elementCount, 0u);

  ElementBuffer* heapList = new ElementBuffer;
  ASSERT_NE(heapList, nullptr);
  EXPECT_EQ(heapList->init(100, 0, 10), 0);
  // The one arena has to hold a pointer per element and, per group, its record and two pointers.
  EXPECT_GE(heapList->arena->reservedSize(),
            100 * sizeof(Element*) + 10 * (sizeof(ElementGroup) + 2 * sizeof(ElementGroup*)));
  delete heapList;
}

TEST_F(DrawListTest, PoolCarvesDownwardInSixteenByteSteps) {
  ASSERT_EQ(ElementPool::init(100), 0);
  // The size is rounded down to a multiple of 16: 100 becomes 96.
  EXPECT_EQ(ElementPool::size, 96u);
  uint8_t* top = ElementPool::poolHeap->getHeapPtr() + 96;
  // Blocks come off the top, each rounded up to 16 bytes: 1 takes 16, 17 takes 32, 0 takes 16 and
  // 32 takes 32, which adds up to all 96.
  EXPECT_EQ(ElementPool::addElement(1), top - 16);
  EXPECT_EQ(ElementPool::addElement(17), top - 48);
  EXPECT_EQ(ElementPool::addElement(0), top - 64);  // even nothing takes a block
  EXPECT_EQ(ElementPool::addElement(32), top - 96); // the last bytes
  EXPECT_EQ(ElementPool::addElement(1), nullptr);
  ElementPool::reset();
  EXPECT_EQ(ElementPool::addElement(97), nullptr); // more than the pool holds ...
  EXPECT_EQ(ElementPool::addElement(16), nullptr); // ... leaves it exhausted until a reset
  ElementPool::reset();
  EXPECT_EQ(ElementPool::addElement(96), top - 96);

  // 15 rounds down to 0 bytes, so there is no arena and each later request gets null.
  EXPECT_EQ(ElementPool::init(15), elementPoolNoArena);
  EXPECT_EQ(ElementPool::addElement(1), nullptr);
}

TEST_F(DrawListTest, ExhaustedPoolIsFatal) {
  // Sized for exactly one Probe after rounding, so the second must fail.
  ASSERT_EQ(ElementPool::init(sizeof(Probe) <= 16 ? 16 : 32), 0);
  Probe* first = new Probe(0, 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
  try {
    (void)new Probe(1, 0);
    FAIL() << "no failure";
  } catch (const FailureRaised& failure) {
    // The failure arrives here as an exception that carries its code, which lets the test go on
    // after a fatal error.
    EXPECT_EQ(failure.code, uint32_t(elementPoolExhausted));
  }
  // Room for a text element but not for its copy of the text.
  ASSERT_EQ(ElementPool::init(((sizeof(FontElement) + 15) / 16) * 16), 0);
  EXPECT_THROW(new FontElement(nullptr, {0, 0}, "text", 0), FailureRaised);
}

TEST_F(DrawListTest, DepthConversions) {
  struct Case {
    float y;
    float depth;
  };
  // A float depth is rounded down and cut to 16 bits; a sprite's depth is minus its cut y.
  const Case cases[] = {{2.7f, 2}, {-2.5f, -3}, {40000.0f, -25536}, {-40000.5f, 25535}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    // Element has a pure draw, so a class with an empty one is needed to build it from a bare
    // float.
    struct Plain : Element {
      using Element::Element;
      void draw() override {}
    };
    EXPECT_EQ(Plain(c.y).depth, c.depth);
    VFXElement sprite(nullptr, 0, 3.9f, c.y, 0, 0, nullptr, 1, 0);
    EXPECT_EQ(sprite.y, int16_t(c.depth));
    EXPECT_EQ(sprite.x, 3);
    // Minus y makes a sprite lower on the screen count as nearer, so it is drawn later.
    EXPECT_EQ(sprite.depth, -c.depth);
  }
  DeltaElement delta(nullptr, 0, 5, 17, 0, 0, nullptr);
  EXPECT_EQ(delta.depth, -17.0f);
  EllipseElement ellipse({0, 0}, {1, 1}, 3, 1234567);
  // A whole-number depth is not cut to 16 bits; 1234567 survives, and a float holds it exactly.
  EXPECT_EQ(ellipse.depth, 1234567.0f);
}

TEST_F(DrawListTest, ShapeElementsDrawOnlyFramesInTheTable) {
  const std::vector<uint8_t> table = columnShapes();
  std::vector<uint8_t> badVersion = table;
  // Changes the last character of the version, turning 1.10 into 1.11.
  badVersion[3] = '1';
  struct Case {
    const char* what;
    bool delta;
    int32_t frame;
    int32_t direct;
    int32_t mirror;
    bool badTable;
    const char* row;
  };
  // Elements sit at x 2, so shape k colours column 2 + k. Delta frame 2 draws shape 0 and shape 3,
  // giving 'a' in column 2 and 'd' in column 5. If frame + 1 is past the table, the base shape is
  // left out as well. Mirroring flips about the hot spot: the pixel two columns right of x 2 lands
  // two columns left of it, in column 0.
  const Case cases[] = {
      {"delta: base and frame + 1", true, 0, 0, 0, false, "..ab........"},
      {"delta: the last frame", true, 2, 0, 0, false, "..a..d......"},
      {"delta: frame + 1 past the table", true, 3, 0, 0, false, "............"},
      {"delta: far past the table", true, 10, 0, 0, false, "............"},
      {"delta: negative frame", true, -1, 0, 0, false, "............"},
      {"delta: not a 1.10 table", true, 0, 0, 0, true, "............"},
      {"sprite: direct", false, 3, 1, 0, false, ".....d......"},
      {"sprite: through scaleDraw", false, 1, 0, 0, false, "...b........"},
      {"sprite: direct mirrored", false, 2, 1, 1, false, "c..........."},
      {"sprite: frame at the count", false, 4, 1, 0, false, "............"},
      {"sprite: far past the table", false, 10, 0, 0, false, "............"},
      {"sprite: negative frame", false, -1, 1, 0, false, "............"},
      {"sprite: direct, not a 1.10 table", false, 0, 1, 0, true, "............"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new canvas for each case, so no pixel of an earlier one can remain.
    Canvas canvas(12, 2);
    const std::vector<uint8_t>& t = c.badTable ? badVersion : table;
    ElementPool::reset();
    Element* e =
        c.delta
            ? static_cast<Element*>(new DeltaElement(t.data(), t.size(), 2, 0, c.frame, 0, nullptr))
            : new VFXElement(t.data(), t.size(), 2.0f, 0.0f, c.frame, c.mirror, nullptr, c.direct,
                             0);
    e->draw();
    EXPECT_EQ(canvas.row(0), c.row);
  }
}

TEST_F(DrawListTest, LinesAndPolygonsThatDrawNothing) {
  Canvas canvas(8, 4);
  PolyElementData tooMany;
  tooMany.count = 7; // beyond the six vertices the record holds
  for (int i = 0; i < 6; ++i)
    tooMany.vertices[i] = KitVertex{i, i % 4, 5 << 16, 0, 0, 0};
  PolyElementData noVertices;
  PolyElementData unmapped = tooMany;
  // With three vertices and a texture this record could be drawn, which leaves doNotMap as the
  // reason that it is not.
  unmapped.count = 3;
  const uint8_t texel = 9;
  unmapped.texture = &texel;
  unmapped.textureWidth = unmapped.textureHeight = 1;
  unmapped.doNotMap = 1;
  Element* quiet[] = {
      new LineElement({0, 0}, {7, 3}, 5, nullptr, 0, 6), // an end colour other than -1
      new PolygonElement(tooMany, 0),
      new PolygonElement(noVertices, 0),
      new PolygonElement(unmapped, 0),
      new FontElement(nullptr, {0, 0}, "x", 0),
  };
  for (Element* e : quiet)
    e->draw();
  EXPECT_EQ(canvas.text(), "........\n........\n........\n........\n");
  // The canvas still exists, but without a pane in the context an element has nowhere to draw.
  blitContext.pane = nullptr;
  LineElement line({0, 0}, {7, 3}, 5, nullptr, 0);
  line.draw(); // no pane: nothing, no crash
}

TEST_F(DrawListTest, TextElementKeepsItsOwnCopy) {
  char source[] = "Alpha";
  FontElement* e = new FontElement(nullptr, {1.5f, 2.5f}, source, -100000);
  std::strcpy(source, "Omega");
  EXPECT_STREQ(e->text, "Alpha");
  // The copy must lie inside the pool's arena, so that a pool reset takes it back along with its
  // element.
  const uint8_t* arena = ElementPool::poolHeap->getHeapPtr();
  const auto* copy = reinterpret_cast<const uint8_t*>(e->text);
  EXPECT_TRUE(copy >= arena && copy < arena + ElementPool::size);
  EXPECT_EQ(FontElement(nullptr, {0, 0}, nullptr, 0).text, nullptr);
}

// One frame of every kind of element, drawn through the list, with vector text over it.
TEST_F(DrawListTest, MixedFrameMatchesGolden) {
  guitest::TempFolder folder;
  const std::string savedFontPath = fontPath;
  const std::string prefix = folder.path.string() + "/";
  // Strictly smaller, which leaves room for the terminating zero.
  ASSERT_LT(prefix.size(), guiPathSize);
  std::strcpy(fontPath, prefix.c_str());
  FontImage image; // 'H' and 'i' in colour 13, 0 transparent
  image.first = 'H';
  image.last = 'i';
  image.height = 4;
  image.transparent = 0;
  // The image needs a glyph for each code from first to last, so the codes between 'H' and 'i' get
  // default ones to keep the index c - 'H' right.
  for (int c = 'H'; c <= 'i'; ++c) {
    FontGlyphImage glyph;
    if (c == 'H') {
      glyph.width = 4;
      glyph.pixels = {13, 0, 13, 0, 13, 13, 13, 0, 13, 0, 13, 0, 13, 0, 13, 0};
    } else if (c == 'i') {
      glyph.width = 2;
      glyph.pixels = {13, 0, 0, 0, 13, 0, 13, 0};
    }
    image.glyphs.push_back(glyph);
  }
  folder.write("hi.fnt", encodeFontFile(image));
  aFont bitmapFont;
  ASSERT_EQ(bitmapFont.init("hi.fnt"), 0);
  // The global path is put back as soon as the font is loaded, before the rest of the test can
  // fail.
  std::strcpy(fontPath, savedFontPath.c_str());

  const std::vector<uint8_t> sprite =
      shapeTable({{"#ee#", "eeee", "#ee#"}, {"f##f", "####", "f##f"}, {"#gg#", "#gg#", "####"}});
  // Turns 3, the colour of the ground polygon below, into 7 and every other colour into 9.
  uint8_t toSeven[256];
  for (int i = 0; i < 256; ++i)
    toSeven[i] = i == 3 ? 7 : 9;
  const uint8_t texture[4] = {10, 11, 255, 12};

  Canvas canvas(48, 32);
  ASSERT_EQ(list.init(64, 0, 16), 0);
  ElementPool::reset();
  list.reset();

  // Groups are opened in another order than they are drawn. By depth the ground (50000000) comes
  // first, then the object (1000), the sprites (-200), the bar (-50000) and last the marks
  // (-100000).
  list.openGroup(-100000, 1); // marks above everything
  char label[] = "Hi";
  list.add(new FontElement(&bitmapFont, {26.7f, 2.2f}, label, 0));
  label[0] = 0; // the element has its own copy

  list.openGroup(50000000, 0); // the ground
  PolyElementData ground;
  ground.count = 4;
  // The third value is the colour in 16.16 fixed point, so 3 << 16 is colour 3.
  ground.vertices[0] = KitVertex{2, 2, 3 << 16, 0, 0, 0};
  ground.vertices[1] = KitVertex{20, 2, 3 << 16, 0, 0, 0};
  ground.vertices[2] = KitVertex{20, 12, 3 << 16, 0, 0, 0};
  ground.vertices[3] = KitVertex{2, 12, 3 << 16, 0, 0, 0};
  list.add(new PolygonElement(ground, 0));

  list.openGroup(-50000, 1); // a status bar
  PolyElementData bar;
  // A status bar needs only two opposite corners, so count is left at its default.
  bar.statusBar = 1;
  bar.vertices[0] = KitVertex{4, 26, 0, 0, 0, 0};
  bar.vertices[1] = KitVertex{24, 29, 0, 0, 0, 0};
  bar.barColour = 6;
  bar.barFill = 9;
  list.add(new PolygonElement(bar, 0));

  list.openGroup(1000, 1); // an object: its elements sorted among themselves
  // Within this group the depths are 1 for the ellipse, 5 for the line and 3 for the mapped
  // polygon, so the line is drawn first and the ellipse last.
  list.add(new EllipseElement({30.6f, 16.2f}, {8.9f, 5.0f}, 5, 1));
  list.add(new LineElement({0, 0}, {47.8f, 31.0f}, 4, toSeven, 5)); // under the ellipse
  PolyElementData mapped;
  mapped.count = 4;
  mapped.vertices[0] = KitVertex{34, 22, 0, 0, 0, 0};
  // Texture coordinates are 16.16 fixed point too: 2 << 16 is the full width of the two-texel
  // texture.
  mapped.vertices[1] = KitVertex{41, 22, 0, 2 << 16, 0, 0};
  mapped.vertices[2] = KitVertex{41, 29, 0, 2 << 16, 2 << 16, 0};
  mapped.vertices[3] = KitVertex{34, 29, 0, 0, 2 << 16, 0};
  mapped.texture = texture;
  mapped.textureWidth = 2;
  mapped.textureHeight = 2;
  list.add(new PolygonElement(mapped, 3));

  list.openGroup(-200, 1); // sprites: the lower one drawn later
  // Their depths are minus y: -20, -18 and -14. The one at y 14 is drawn first and this one last,
  // over the delta element it overlaps.
  list.add(new VFXElement(sprite.data(), sprite.size(), 10.0f, 20.0f, 0, 0, nullptr, 1, 0));
  list.add(new DeltaElement(sprite.data(), sprite.size(), 12, 18, 1, 0, nullptr));
  list.add(new VFXElement(sprite.data(), sprite.size(), 44.0f, 14.0f, 2, 1, nullptr, 1, 0));

  list.sort();
  list.draw();

  Font vector;
  const uint8_t strokes[] = {'1', 5, 7, 1, 1, 0, 1, 6, 0,             // '1': a stem
                             '2', 5, 7, 1, 0, 0, 3, 0, 1, 3, 0, 3, 3, // '2': top, right,
                             1,   3, 3, 0, 6, 1, 0, 6, 3, 6, 0, 0};   //   diagonal, foot
  ASSERT_EQ(vector.initFromMemory(strokes, sizeof strokes), 0);
  vector.scaled = 0;
  // Printed straight to the pane rather than through the list, so it must come after list.draw to
  // lie on top.
  vector.print(2, 14, "21", 14, &canvas.pane);

  EXPECT_TRUE(matchesGolden("mixed_frame", canvas.text()));
  // The text element holds a pointer to this font, so it may be destroyed only once the list has
  // been drawn.
  bitmapFont.destroy();
}

} // namespace
