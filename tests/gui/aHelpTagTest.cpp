// The floating help tag: its text cap and sizing by the line font, its pixels, where it goes
// under each class of object, when it stays hidden (paused, not showing, no target, unknown
// part id, object not drawn), and redrawing after its pixels were tossed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "MenuBarFixture.h"
#include "gui/aHelpTag.h"

namespace {

using menubar::Screen;

// Fixed sizes let the expected tag sizes be worked out by hand: characters x 5 + 4 wide, lines x
// (7 + 2) high.
constexpr int32_t glyphWidth = 5;
constexpr int32_t fontHeight = 7;

struct PrintedLine {
  int32_t x;
  int32_t y;
  std::string text;
  int32_t colour;
};
// Shared by the hook functions, which capture nothing and so can't reach the running test object.
// SetUp empties both.
std::vector<PrintedLine> printed;
std::map<int32_t, aFloatHelpTargetView> world;

int32_t widestLine(const char* text) {
  int32_t widest = 0;
  int32_t current = 0;
  // The loop has no end condition because the terminator also closes a line and must be measured
  // first. "Scout\nLance two" has lines of 5 and 9 characters, so the result is 9 x 5 = 45.
  for (const char* c = text;; ++c) {
    if (*c == '\0' || *c == '\n') {
      widest = std::max(widest, current);
      current = 0;
      if (*c == '\0')
        return widest * glyphWidth;
    } else {
      ++current;
    }
  }
}

// A line font of fixed-width glyphs that records what it is asked to draw and marks the pane
// pixel where each line starts.
void installLineFont() {
  floatHelpHooks.lineFontReady = [] { return true; };
  floatHelpHooks.lineFontWidth = widestLine;
  floatHelpHooks.lineFontHeight = [] { return fontHeight; };
  floatHelpHooks.lineFontPrintLine = [](int32_t x, int32_t y, const char* text, int32_t colour,
                                        const _pane* pane) {
    // The text handed over may run on into the following lines, so only the part up to the newline
    // is recorded.
    const char* end = std::strchr(text, '\n');
    printed.push_back(
        {x, y, std::string(text, end ? size_t(end - text) : std::strlen(text)), colour});
    // wnd_x1 is the last column, so a row is one pixel longer than that.
    uint8_t* row = pane->window->buffer + size_t(y) * size_t(pane->window->wnd_x1 + 1);
    row[x] = uint8_t(colour);
  };
}

// Copies the view into the caller's storage when the id is known; otherwise returns false and
// leaves that storage alone.
bool findInWorld(int32_t partId, aFloatHelpTargetView* view) {
  auto found = world.find(partId);
  if (found == world.end())
    return false;
  *view = found->second;
  return true;
}

// Counts the sizings of the tag.
class CountedTag : public aFloatHelp {
public:
  int32_t resize(int32_t width, int32_t height) override {
    ++resizes;
    return aFloatHelp::resize(width, height);
  }
  int resizes = 0;
};

// Starts each test with empty records and default hooks, then puts in the counting line font and
// the small world. TearDown restores the default hooks so that later tests don't call into these.
class HelpTags : public Screen {
protected:
  void SetUp() override {
    Screen::SetUp();
    printed.clear();
    world.clear();
    floatHelpHooks = aFloatHelpHooks{};
    installLineFont();
    floatHelpHooks.findTarget = findInWorld;
  }
  void TearDown() override {
    floatHelpHooks = aFloatHelpHooks{};
    Screen::TearDown();
  }

  CountedTag* makeTag() {
    CountedTag* tag = make<CountedTag>(0, 0, 10, 10);
    // The tag starts at 10 x 10, a size none of the texts would give it, so an unsized tag can be
    // recognised.
    tag->ShowGUIWindow(1);
    return tag;
  }
};

TEST_F(HelpTags, InitLeavesAnEmptyUntargetedTagOfKindSeven) {
  aFloatHelp* tag = makeTag();
  EXPECT_EQ(tag->kind(), aFloatHelpKind);
  EXPECT_EQ(tag->color(), 31);
  EXPECT_EQ(tag->backColor(), 255);
  EXPECT_STREQ(tag->text(), "");
  EXPECT_FALSE(tag->hasHelpTarget());
}

TEST_F(HelpTags, TextIsCutToSixtyThreeCharactersAndSizesTheTagToItsLines) {
  CountedTag* tag = makeTag();
  const std::string hundred(100, 'x');
  tag->SetHelpText(hundred.c_str());
  // The cut text is what gets measured: 63 x 5 + 4 = 319 wide, not the 504 of the full hundred
  // characters.
  EXPECT_EQ(std::string(tag->text()), hundred.substr(0, 63));
  EXPECT_EQ(tag->width(), 63 * glyphWidth + 4);
  EXPECT_EQ(tag->height(), fontHeight + 2);

  tag->SetHelpText("Scout\nLance two");
  // The longest line decides the width, 9 x 5 + 4 = 49, and two lines of 9 make the height 18.
  EXPECT_EQ(tag->width(), 9 * glyphWidth + 4);
  EXPECT_EQ(tag->height(), 2 * (fontHeight + 2));

  const int before = tag->resizes;
  tag->SetHelpText("Scout\nLance two");
  EXPECT_EQ(tag->resizes, before) << "the same text must not size the tag again";
}

TEST_F(HelpTags, WithoutTheLineFontTheTextIsKeptButNeitherSizedNorDrawn) {
  // Cleared before the tag is made, so the tag never sees a usable font.
  floatHelpHooks.lineFontReady = nullptr;
  CountedTag* tag = makeTag();
  tag->SetHelpText("Scout");
  EXPECT_STREQ(tag->text(), "Scout");
  // Zero also shows that making the tag doesn't go through resize.
  EXPECT_EQ(tag->resizes, 0);
  EXPECT_EQ(tag->width(), 10);
  EXPECT_TRUE(printed.empty());
}

TEST_F(HelpTags, DrawsAFramedTagWithEachLineBelowTheLast) {
  aFloatHelp* tag = makeTag();
  tag->SetHelpText("One\nTwo\nThree");
  // No draw call came before this: setting the text already draws the tag.
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0].text, "One");
  EXPECT_EQ(printed[1].text, "Two");
  EXPECT_EQ(printed[2].text, "Three");
  for (size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(printed[i].x, 2);
    // Lines start 9 pixels apart, at 2, 11 and 20.
    EXPECT_EQ(printed[i].y, 2 + int32_t(i) * (fontHeight + 2));
    EXPECT_EQ(printed[i].colour, 31);
  }
  const uint8_t* bits = tag->ptr();
  const int32_t w = tag->width();
  const int32_t h = tag->height();
  // The first and last pixels of the buffer are opposite corners of the frame, which is drawn in
  // colour 0.
  EXPECT_EQ(bits[0], 0);
  EXPECT_EQ(bits[size_t(h - 1) * w + size_t(w - 1)], 0);
  EXPECT_EQ(bits[size_t(1) * w + 1], 255) << "inside the frame is the back colour";

  printed.clear();
  tag->setBackColor(0);
  tag->draw();
  // Read through the pointer fetched earlier: with the size unchanged, draw reuses the same
  // pixels.
  EXPECT_EQ(bits[size_t(1) * w + 1], 0);
  EXPECT_EQ(printed.size(), 3u);
}

// One object and the expected place of the tag. When shown is false, x and y are not looked at.
struct PlacementCase {
  const char* name;
  aFloatHelpTargetView view;
  bool shown;
  int32_t x; // of a 24-pixel wide tag
  int32_t y;
};

class HelpTagPlacement : public HelpTags, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(HelpTagPlacement, FollowsItsObjectOrStaysHidden) {
  const PlacementCase& c = GetParam();
  aFloatHelp* tag = makeTag();
  tag->SetHelpText("Tank"); // 4 x 5 + 4 = 24 wide
  ASSERT_EQ(tag->width(), 24);
  // A starting place no case expects, so a hidden tag can be seen not to have moved.
  tag->moveTo(400, 400, 0);
  world[42] = c.view;
  tag->setHelpTarget(42);

  tag->display();
  if (!c.shown) {
    EXPECT_EQ(touchedPixels(), 0u);
    EXPECT_EQ(tag->x(), 400);
    return;
  }
  EXPECT_EQ(tag->x(), c.x);
  EXPECT_EQ(tag->y(), c.y);
  EXPECT_EQ(pixelAt(c.x, c.y), 0) << "the frame's corner is on the screen";
}

aFloatHelpTargetView viewOf(int32_t objectClass, bool drawn, float x, float y,
                            bool appearance = false, int32_t bottom = 0) {
  aFloatHelpTargetView view;
  view.objectClass = objectClass;
  view.drawnThisFrame = drawn;
  view.screenX = x;
  view.screenY = y;
  view.hasAppearance = appearance;
  view.appearanceBottom = bottom;
  return view;
}

// The tag is centred on the object: 100 - 24 / 2 = 88, with fractions dropped. Below the object's
// y go 7 pixels for the walker (50.6 gives 57), 10 for vehicle, building and tree, none for the
// other class. With an appearance the walker's tag hangs 7 below its bottom, 80 + 7 = 87. Class 24
// ignores both the appearance and the drawn flag and uses 50 + 90 = 140.
INSTANTIATE_TEST_SUITE_P(
    Classes, HelpTagPlacement,
    ::testing::Values(
        PlacementCase{"walker", viewOf(2, true, 100.7f, 50.6f), true, 88, 57},
        PlacementCase{"vehicle", viewOf(3, true, 100.0f, 50.0f), true, 88, 60},
        PlacementCase{"building", viewOf(16, true, 100.0f, 50.0f), true, 88, 60},
        PlacementCase{"tree", viewOf(27, true, 100.0f, 50.0f), true, 88, 60},
        PlacementCase{"other", viewOf(5, true, 100.0f, 50.0f), true, 88, 50},
        PlacementCase{"appearanceBottom", viewOf(2, true, 100.0f, 50.0f, true, 80), true, 88, 87},
        PlacementCase{"notDrawn", viewOf(2, false, 100.0f, 50.0f), false, 0, 0},
        PlacementCase{"miscTerrainNotDrawn", viewOf(24, false, 100.0f, 50.0f), true, 88, 140},
        PlacementCase{"miscTerrainIgnoresAppearance", viewOf(24, true, 100.0f, 50.0f, true, 80),
                      true, 88, 140}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step takes away one condition and then puts it back. The display at the end of the sequence
// draws, which shows that nothing else was holding the tag back.
TEST_F(HelpTags, StaysHiddenWithoutAKnownTargetWhilePausedOrNotShowing) {
  aFloatHelp* tag = makeTag();
  tag->SetHelpText("Tank");
  world[7] = viewOf(2, true, 100.0f, 50.0f);

  tag->display();
  EXPECT_EQ(touchedPixels(), 0u) << "no target";

  tag->setHelpTarget(8);
  tag->display();
  EXPECT_EQ(touchedPixels(), 0u) << "a part id the world does not know";

  tag->setHelpTarget(7);
  floatHelpHooks.findTarget = nullptr;
  tag->display();
  EXPECT_EQ(touchedPixels(), 0u) << "no world";
  floatHelpHooks.findTarget = findInWorld;

  gamePaused = 1;
  tag->display();
  EXPECT_EQ(touchedPixels(), 0u) << "paused";
  // A global, so it must be cleared for the steps that follow.
  gamePaused = 0;

  tag->ShowGUIWindow(0);
  tag->display();
  EXPECT_EQ(touchedPixels(), 0u) << "not showing";

  tag->ShowGUIWindow(1);
  tag->display();
  EXPECT_GT(touchedPixels(), 0u);

  // The object goes away: the tag only ever held its id.
  world.erase(7);
  // The last display left the tag on the screen; wiping it lets the count show that nothing is
  // drawn again.
  pixels.assign(pixels.size(), menubar::untouched);
  tag->display();
  EXPECT_EQ(touchedPixels(), 0u);
}

TEST_F(HelpTags, TossedPixelsComeBackWithTheNextDrawOrDisplay) {
  aFloatHelp* tag = makeTag();
  tag->SetHelpText("Tank");
  const int32_t w = tag->width();
  tag->tossBitmaps();
  EXPECT_EQ(tag->ptr(), nullptr);
  EXPECT_EQ(tag->port()->width(), w) << "the port keeps its size";

  printed.clear();
  // The same text would not size the tag again, but with the pixels gone it must still allocate
  // and draw them.
  tag->SetHelpText("Tank");
  ASSERT_NE(tag->ptr(), nullptr);
  EXPECT_EQ(tag->ptr()[0], 0);
  EXPECT_EQ(printed.size(), 1u);

  tag->tossBitmaps();
  world[1] = viewOf(5, true, 200.0f, 100.0f);
  tag->setHelpTarget(1);
  tag->display();
  // Class 5 adds no vertical offset, so the corner is at (200 - 12, 100). Here display alone had
  // to bring the pixels back.
  EXPECT_EQ(pixelAt(200 - w / 2, 100), 0);
}

} // namespace
