// The speaking pilot's window over the first sample mission: its movie rectangle, the unit
// bar mark's blink, the callout and giving the star back.

#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "SampleMapPanel.h"
#include "ai/VornRider.h"
#include "world/Mover.h"
#include "world/WorldState.h"

namespace {

class VideoWindowTest : public InterfaceFixture {
protected:
  VornRider* pilotOf(Mover* unit) { return dynamic_cast<VornRider*>(unit->getPilot()); }
};

TEST_F(VideoWindowTest, MovieRectangleLiesBelowTheNameStrip) {
  SampleMapPanel map(20, 10);
  map.addVideoWindow();
  int32_t rect[4] = {};
  map.panel->GetVideoRect(rect);
  // A 48 x 48 window and a line font 7 pixels high: 48 x 37, 11 pixels below its top.
  EXPECT_EQ(rect[0], 20 + 6);
  EXPECT_EQ(rect[1], 10 + 170 + 11);
  EXPECT_EQ(rect[2], 48);
  EXPECT_EQ(rect[3], 37);
  EXPECT_EQ(lineFont->scale, 2.0f);
}

TEST_F(VideoWindowTest, BarMarkBlinksFromHalfASecondAfterTheStarIsSet) {
  SampleMapPanel map;
  VideoWindow* video = map.addVideoWindow();
  Mover* unit = ownUnits().at(0);
  ASSERT_NE(pilotOf(unit), nullptr);
  video->SetStar(pilotOf(unit));
  EXPECT_EQ(video->star(), pilotOf(unit));
  EXPECT_EQ(iface->unitBar->starredId, unit->partId);
  // At once: no toggle. Later draws alternate between the speaker and none.
  video->draw();
  EXPECT_EQ(iface->unitBar->starredId, unit->partId);
  scenarioTime += 0.01f;
  const int32_t expected[] = {unit->partId, -1, unit->partId, -1};
  for (int32_t id : expected) {
    video->draw();
    EXPECT_EQ(iface->unitBar->starredId, id);
  }
}

TEST_F(VideoWindowTest, CalloutShrinksToTheWindowTopWhenTheSpeakerIsOffTheMap) {
  SampleMapPanel map(0, 0);
  VideoWindow* video = map.addVideoWindow();
  Mover* unit = ownUnits().at(0);
  video->SetStar(pilotOf(unit));
  // Whole map: the speaker is on it and the callout reaches its place.
  vector_3d at = unit->getPosition();
  map.panel->worldToTacMap(at, 1);
  EXPECT_FLOAT_EQ(video->anchorX, at.x);
  EXPECT_FLOAT_EQ(video->anchorY, at.y);
  EXPECT_FLOAT_EQ(video->originX, 6 + 24);
  EXPECT_FLOAT_EQ(video->originY, 170);
  // Zoomed in far from it: a callout of no length at the window's top centre.
  map.panel->zoom = 8;
  map.panel->computeMapScale();
  vector_3d far = unit->getPosition();
  map.panel->worldToTacMap(far, 1);
  map.panel->scrollX = far.x < tacticalMapCentreX ? 100 : -100;
  map.panel->scrollY = far.y < tacticalMapCentreY ? 100 : -100;
  video->draw();
  EXPECT_FLOAT_EQ(video->anchorX, video->originX);
  EXPECT_FLOAT_EQ(video->anchorY, video->originY);
  video->display();
}

TEST_F(VideoWindowTest, ClearingTheStarGivesTheUnitBackTheSelectionsMark) {
  SampleMapPanel map;
  VideoWindow* video = map.addVideoWindow();
  const std::vector<Mover*> units = ownUnits();
  ASSERT_GE(units.size(), 2u);
  ASSERT_NE(iface->SelectVorn(units[0]->partId), 0);
  for (Mover* unit : {units[0], units[1]}) {
    video->SetStar(pilotOf(unit));
    scenarioTime += 1.0f;
    video->draw(); // the mark on
    unit->setSelected(unit == units[0] ? 0 : 1);
    video->SetStar(nullptr);
    EXPECT_EQ(iface->unitBar->starredId, -1);
    EXPECT_EQ(unit->selected, unit == units[0] ? 1 : 0) << unit->partId;
    EXPECT_EQ(video->star(), nullptr);
  }
}

TEST_F(VideoWindowTest, PilotWithoutAUnitIsNoSpeakerOnTheMap) {
  SampleMapPanel map;
  VideoWindow* video = map.addVideoWindow();
  VornRider* pilot = pilotOf(ownUnits().at(0));
  Mover* unit = pilot->getVehicle();
  pilot->vehicle = nullptr;
  video->SetStar(pilot);
  EXPECT_EQ(iface->unitBar->starredId, -1);
  scenarioTime += 1.0f;
  video->draw();
  EXPECT_FLOAT_EQ(video->anchorX, video->originX);
  video->SetStar(nullptr);
  EXPECT_EQ(iface->unitBar->starredId, -1);
  pilot->vehicle = unit;
}

} // namespace
