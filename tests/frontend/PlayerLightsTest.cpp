// The player lights: one light per player, the blink of checked-in players on one timer, the
// statuses they refuse, the name shown for the light under the mouse, and the picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"
#include "gui/GuiTestSupport.h"
#include "gui/aTimerManager.h"
#include "support/GoldenText.h"

namespace {

// Drives the row of player lights on the screen the session fixture supplies: the tests set ids
// and statuses, send mouse events and let the fixture's clock run, then read back state and
// pixels. SetUp initialises a fresh row for each test and hangs it on the screen. TearDown takes
// it off before deleting it and before the fixture dismantles the rest, so the screen keeps no
// pointer to a dead child. The tests call setNumPlayers before setPlayerID, because an id for a
// light beyond the row is dropped.
class PlayerLights : public sessiontest::SessionFixture {
protected:
  void SetUp() override {
    // A fatal failure in the base SetUp only returns from that function, so it is passed on here
    // to stop this one too.
    ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
    lights = new MPPlayerLights;
    ASSERT_EQ(lights->init(), 0);
    screen->addChild(lights);
  }
  void TearDown() override {
    // Null when SetUp stopped before the row was made.
    if (lights != nullptr) {
      screen->removeChild(lights);
      delete lights;
    }
    SessionFixture::TearDown();
  }
  MPPlayerLights* lights = nullptr;
};

TEST_F(PlayerLights, TwoPlayersMakeARowTwoLightsWideAndAThirdIdIsIgnored) {
  lights->setNumPlayers(2);
  EXPECT_EQ(lights->lightWidth(), 12);
  EXPECT_EQ(lights->width(), 24);
  lights->setPlayerID(0, 10);
  lights->setPlayerID(1, 20);
  // With two players the indexes are 0 and 1, so id 30 is stored nowhere: its slot reads 0 and its
  // status -1.
  lights->setPlayerID(2, 30);
  EXPECT_EQ(lights->playerId(2), 0u);
  EXPECT_EQ(lights->status(30), -1);
}

TEST_F(PlayerLights, CheckedInLightsBlinkInStepOnOneTimer) {
  lights->setNumPlayers(3);
  for (int32_t i = 0; i < 3; ++i)
    lights->setPlayerID(i, uint32_t(10 * (i + 1)));
  const int32_t timersBefore = guiTimerManager->count();
  lights->setPlayerStatus(10, lightCheckedIn);
  EXPECT_TRUE(lights->blinking());
  EXPECT_EQ(guiTimerManager->count(), timersBefore + 1);
  lights->setPlayerStatus(20, lightCheckedIn);
  EXPECT_EQ(guiTimerManager->count(), timersBefore + 1) << "no second timer";
  const bool phase = lights->blinkPhase();
  // One millisecond past the period, so that the shared timer has fired.
  advance(lightsBlinkMs + 1);
  EXPECT_NE(lights->blinkPhase(), phase);
  // Both lights show the same overlay.
  const uint8_t* bits = lights->lport()->bits();
  const int32_t pitch = lights->lport()->width();
  // Column 14 is 12 + 2, the same spot in the second light as column 2 in the first.
  EXPECT_EQ(bits[4 * pitch + 2], bits[4 * pitch + 14]);
}

TEST_F(PlayerLights, StatusesOutsideTheRangeAndUnknownIdsChangeNothing) {
  lights->setNumPlayers(2);
  lights->setPlayerID(0, 10);
  lights->setPlayerID(1, 20);
  lights->setPlayerStatus(10, lightReady);
  lights->setPlayerStatus(10, 3);
  lights->setPlayerStatus(10, -1);
  // No light has id 55, so this must not start the blinking either.
  lights->setPlayerStatus(55, lightCheckedIn);
  EXPECT_EQ(lights->status(10), lightReady);
  EXPECT_EQ(lights->status(20), lightPresent);
  EXPECT_FALSE(lights->blinking());
}

TEST_F(PlayerLights, TheLightUnderTheMouseNamesItsPlayerInTheTicker) {
  lights->setNumPlayers(2);
  lights->setPlayerID(0, 10);
  lights->setPlayerID(1, 20);
  Ticker* ticker = makeLogisticsTicker(screen);
  ASSERT_NE(ticker, nullptr);
  // 15 pixels into the row is light 1 (15 / 12), which holds id 20.
  fronttest::deliver(lights, aEventMouseMove, lightsX + 12 + 3, 5);
  EXPECT_STREQ(ticker->text(), "Birch");
  fronttest::deliver(lights, aEventMouseMove, lightsX + 2, 5);
  EXPECT_STREQ(ticker->text(), "Ash");
  screen->removeChild(ticker);
  ticker->destroy();
  delete ticker;
  logisticsTicker = nullptr;
}

TEST_F(PlayerLights, ALightPictureNoWiderThanNothingIsRefused) {
  // A picture of width 0 cannot place the lights.
  std::vector<uint8_t> flat = fronttest::tgaFilled(1, 16, 3);
  // Bytes 12 and 13 of a TGA header are the width, low byte first.
  flat[12] = 0;
  flat[13] = 0;
  writeArt("logart/lsc_p1.tga", flat);
  MPPlayerLights other;
  EXPECT_EQ(other.init(), lightsBadArt);
  EXPECT_EQ(other.lightWidth(), 0);
}

TEST_F(PlayerLights, TheRowMatchesItsGolden) {
  lights->setNumPlayers(4);
  for (int32_t i = 0; i < 4; ++i)
    lights->setPlayerID(i, uint32_t(10 * (i + 1)));
  // Ids 10 and 40 keep the status they got with their id, so the picture holds all three kinds of
  // light.
  lights->setPlayerStatus(20, lightReady);
  lights->setPlayerStatus(30, lightCheckedIn);
  lights->draw();
  lPort* port = lights->lport();
  EXPECT_TRUE(testsupport::matchesGoldenText(
      "frontend/golden", "player_lights",
      guitest::render(port->bits(), port->width(), port->height(), port->width())));
}

} // namespace
