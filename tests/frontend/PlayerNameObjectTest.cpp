// The session screen's player names: the drag that follows the mouse and ends in a drop event
// to the parent, the stripe the name never paints over, and names from the multiplayer game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/PlayerNameObject.h"
#include "frontend/lEvents.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"

namespace {

using fronttest::deliver;

// Keeps the drops its children report.
class Slots : public lObject {
public:
  // A drop event carries the dropped object in spareWord. It is recorded first, and every event
  // still goes on to the base class.
  void handleEvent(aEvent* event) override {
    if (event->eventType == lEventNameDrop)
      drops.push_back(event->spareWord);
    lObject::handleEvent(event);
  }
  // Pointers to the dropped names in the order of arrival; used only for comparison, not owned.
  std::vector<void*> drops;
};

class PlayerName : public fronttest::FrontendFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
    useSampleFonts();
    slots = make<Slots>(100, 100, 400, 300, screenWindow);
  }

  // A name at screen (110, 110), 120 x 16.
  PlayerNameObject* name(bool draggable) {
    // The position is relative to slots at (100, 100), which gives 110 on the screen.
    auto* n = make<PlayerNameObject>(10, 10, 120, 16, slots);
    n->setDraggable(draggable);
    n->setPlayerName("Raven");
    return n;
  }

  Slots* slots = nullptr;
};

TEST_F(PlayerName, ADragFollowsTheMouseAndTheDropReachesTheParent) {
  PlayerNameObject* n = name(true);
  // The press is 40 pixels right of the name's left edge and 5 below its top. The grip keeps the 5
  // but cuts the 40 to the stripe's 20, so the move to (300, 200) puts the name at (280, 195).
  deliver(n, aEventLeftDown, 150, 115);
  EXPECT_EQ(guiInput.grab, n);
  // The grip is at most the stripe's width from the left edge.
  deliver(n, aEventMouseMove, 300, 200);
  EXPECT_EQ(n->globalX(), 280);
  EXPECT_EQ(n->globalY(), 195);
  EXPECT_EQ(n->frame()->x0, 280);
  // The same grip holds for the whole drag: 120 - 20 = 100.
  deliver(n, aEventMouseMove, 120, 130);
  EXPECT_EQ(n->globalX(), 100);
  EXPECT_TRUE(slots->drops.empty());

  // Only the release reports the drop; the moves before it left the list empty.
  deliver(n, aEventLeftUp, 120, 130);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(slots->drops, (std::vector<void*>{n}));
  EXPECT_NE(n->IsShowing(), 0);
}

TEST_F(PlayerName, ANameThatCannotBeDraggedStaysAndDropsNothing) {
  PlayerNameObject* n = name(false);
  deliver(n, aEventLeftDown, 150, 115);
  deliver(n, aEventMouseMove, 300, 200);
  deliver(n, aEventLeftUp, 300, 200);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(n->globalX(), 110);
  EXPECT_TRUE(slots->drops.empty());
}

TEST_F(PlayerName, TheStripeIsKeptAndTheNameHidesWhileDragged) {
  PlayerNameObject* n = name(true);
  n->setBackColor(0);
  // Marks the first and last columns of the 20-pixel stripe, so that painting over either end
  // would show.
  n->lport()->bits()[0] = 9;
  n->lport()->bits()[19] = 9;
  n->draw();
  EXPECT_EQ(n->lport()->bits()[0], 9);
  EXPECT_EQ(n->lport()->bits()[19], 9);
  // A copy, because the second draw below repaints the port.
  const std::vector<uint8_t> written(n->lport()->bits(), n->lport()->bits() + 120 * 16);
  EXPECT_NE(std::count_if(written.begin() + 120 * 2, written.end(),
                          [](uint8_t p) { return p != 0 && p != 9; }),
            0)
      << "the name is written";

  // Holding the grab is enough to count as dragged; no mouse event is needed. Right of the stripe
  // the text must then give way to the back colour 0.
  guiGrab(n);
  n->draw();
  const uint8_t* pixels = n->lport()->bits();
  for (int32_t y = 1; y < 16; ++y)
    for (int32_t x = 20; x < 120; ++x)
      ASSERT_EQ(pixels[y * 120 + x], 0) << x << "," << y;
  guiRelease();
}

TEST_F(PlayerName, ThePlayerIdTakesTheNameTheGameKnows) {
  PlayerNameObject* n = name(false);
  // The id is stored even when no name can be found for it.
  n->setPlayerId(7);
  EXPECT_STREQ(n->playerName(), "Raven") << "no multiplayer game: the name stays";
  EXPECT_EQ(n->getPlayerId(), 7);
  fronttest::FakeNet net;
  frontEndNet = &net;
  // An unknown id must not blank the name already shown.
  n->setPlayerId(3);
  EXPECT_STREQ(n->playerName(), "Raven") << "a player the game does not know";
  n->setPlayerId(7);
  EXPECT_STREQ(n->playerName(), "Seventh Pilot");
}

} // namespace
