// The pop-up appearance (kind 9): loading, rising and sinking, pictures at both zooms, bars.

#include <cmath>
#include <limits>

#include "render/PUAppearance.h"
#include "render/UnitTestSupport.h"

using unittest::StandIn;
using unittest::State;

namespace {

// The type id holds the kind, 9, in its top byte and the packet number, 1, in the low 24 bits.
constexpr uint32_t popUp = 9u << 24 | 1;

// Down, rising (R frames), up, lowering (L frames), destroyed, destroyed down; 4 rotations,
// the half-size set after each state's full-size pictures.
std::vector<State> sixStates(int32_t rise = 12, int32_t lower = 7) {
  // Each state owns 8 pictures, 4 full-size and 4 half-size, so the last number, the state's first
  // picture, rises by 8. The order of the states is the order of their numbers.
  return {{1, 8, 4, 0},      {rise, 8, 4, 8}, {1, 8, 4, 16},
          {lower, 8, 4, 24}, {1, 8, 4, 32},   {1, 8, 4, 40}};
}

class PopUpAppearance : public unittest::UnitWorld {
protected:
  PUAppearance* gate(const std::vector<State>& states) {
    // The 48 pictures are 6 states of 8 each, just enough for the highest base, 40, plus 7.
    start({unittest::popUpText(states)}, {48});
    return make<PUAppearance>(popUp, owner);
  }
  // The appearance looks at this object when it renders, so a test changes the owner and renders
  // again to see the effect.
  StandIn owner;
};

TEST_F(PopUpAppearance, LoadCodes) {
  using unittest::popUpText;
  std::vector<State> seven = sixStates();
  seven.push_back(seven.back());
  EXPECT_EQ(loadStatus<PUAppearanceType>(9, popUpText(sixStates())), 0);
  EXPECT_EQ(loadStatus<PUAppearanceType>(9, popUpText(sixStates(), -1)), 0); // "Scaled" optional
  // The last argument is the state count written in the text, separate from the states listed.
  // Both 5 and 7 are refused with popUpBadCount; a count of 6 with five states listed passes that
  // check and fails on the missing block.
  EXPECT_EQ(loadStatus<PUAppearanceType>(9, popUpText(sixStates(), 1, 5)), popUpBadCount);
  EXPECT_EQ(loadStatus<PUAppearanceType>(9, popUpText(seven)), popUpBadCount);
  std::vector<State> five = sixStates();
  five.pop_back();
  EXPECT_NE(loadStatus<PUAppearanceType>(9, popUpText(five, 1, 6)), 0); // State5 missing
}

// update() plays the rise but does not end it: it returns 0 and stays at frame 2 in the rising
// state. It takes another setCombatMode(1) to find the rise finished and move to the up state.
TEST_F(PopUpAppearance, RisesHoldsAndBecomesUpOnTheNextCall) {
  PUAppearance* look = gate(sixStates(3, 3));
  EXPECT_EQ(look->setCombatMode(1), popUpRising);
  look->render(0);
  // 3 frames at 8 a second: frame 1, frame 2, then held on the last frame (0).
  EXPECT_EQ(look->update(), 1);
  EXPECT_EQ(look->update(), 1);
  EXPECT_EQ(look->currentFrame, 2);
  EXPECT_EQ(look->update(), 0);
  EXPECT_EQ(look->update(), 0);
  EXPECT_EQ(look->currentFrame, 2);
  EXPECT_EQ(look->currentState, popUpRising);
  EXPECT_EQ(look->setCombatMode(1), popUpUp);
  // A new state starts at frame -1, before its first frame.
  EXPECT_EQ(look->currentFrame, -1);
  EXPECT_EQ(look->setCombatMode(0), popUpLowering);
}

// A sinking that is broken off is turned into the matching height of the rise. Frame 3 of 0 to 6
// is half way, which is frame 6 of the 12-frame rise, and frame 0 is still fully up, which is
// frame 11. Frame -1 counts as not yet started.
TEST_F(PopUpAppearance, RisingAgainContinuesFromWhereTheSinkingWas) {
  struct Case {
    int32_t rise, lower, frame, expected;
  };
  const Case cases[] = {
      {12, 7, 3, 6},                   // half way down
      {12, 7, 0, 11},                  // just started sinking: as far up as it goes
      {12, 7, 6, 0},                   // all the way down
      {12, 7, -1, 11}, {12, 1, -1, 0}, // a one-frame sinking rises from the start
  };
  for (const Case& c : cases) {
    PUAppearance* look = gate(sixStates(c.rise, c.lower));
    look->currentState = popUpLowering;
    look->currentFrame = c.frame;
    // A sinking at its last frame is down first, then rises from 0.
    const int32_t expectedState = popUpRising;
    EXPECT_EQ(look->setCombatMode(1), expectedState);
    // For the row at frame 6 of 7 the table's 0 is not used: the sinking is over, so a whole new
    // rise begins at frame -1.
    EXPECT_EQ(look->currentFrame, c.frame == c.lower - 1 ? -1 : c.expected)
        << c.rise << " " << c.lower << " " << c.frame;
    // Each pass calls gate() anew, so everything from this one is taken down first. The appearance
    // leaves the list before it is deleted, so that no dangling pointer stays there.
    appearances.pop_back();
    delete look;
    list.destroy();
    manager.destroy();
    spriteManager = nullptr;
  }
}

// Which wreck is chosen depends on the state at that moment: a fresh appearance is down, so it
// becomes destroyed down. The up state is then set by hand to skip the rise.
TEST_F(PopUpAppearance, Destroyed) {
  PUAppearance* look = gate(sixStates());
  look->setDestroyed();
  EXPECT_EQ(look->currentState, popUpDestroyedDown);
  look->currentState = popUpUp;
  look->setDestroyed();
  EXPECT_EQ(look->currentState, popUpDestroyed);
}

// The picture is the base of the up state, 16, plus 4 when zoomed out, plus the angle in steps of
// 90 degrees. Aim 100 gives 1, aim -1 is 359 and gives 3, and a vehicle's facing and turn add up
// to 200 and give 2. The order of the rows matters, since the gate shows the angle left by the
// vehicle before it.
TEST_F(PopUpAppearance, PicturesByAngleAndZoom) {
  PUAppearance* look = gate(sixStates());
  look->setTypeId(popUpUp);
  struct Case {
    int32_t objectClass;
    float facing, turn, aim;
    int32_t zoom;
    int32_t picture;
  };
  const Case cases[] = {
      {unitClassTurret, 0, 0, 100, cameraFullZoom, 16 + 1},
      {unitClassTurret, 0, 0, -1, cameraFullZoom, 16 + 3},
      {unitClassTurret, 0, 0, -1, cameraZoomedOut, 16 + 4 + 3},
      {unitClassGroundVehicle, 100, 100, 0, cameraFullZoom, 16 + 2},
      {unitClassGate, 100, 0, 100, cameraFullZoom, 16 + 2}, // keeps the last angle
  };
  for (const Case& c : cases) {
    owner.objectClass = c.objectClass;
    owner.face(c.facing);
    owner.turretTurn = c.turn;
    owner.aim = c.aim;
    camera.zoom = c.zoom;
    clearList();
    look->render(0);
    const std::vector<VFXElement*> shapes = shapeElements();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(unittest::UnitWorld::pictureOf(shapes[0]), c.picture) << c.objectClass;
    EXPECT_EQ(shapes[0]->direct, 1);
  }
}

TEST_F(PopUpAppearance, UnscaledTypesKeepTheirFullSizePictures) {
  start({unittest::popUpText(sixStates(), 0)}, {48});
  PUAppearance* look = make<PUAppearance>(popUp, owner);
  owner.objectClass = unitClassTurret;
  owner.aim = 100;
  camera.zoom = cameraZoomedOut;
  look->render(0);
  ASSERT_EQ(shapeElements().size(), 1u);
  // The fresh appearance is in the down state with base 0, so aim 100 gives picture 1. With
  // scaling on it would be 0 + 4 + 1 = 5.
  EXPECT_EQ(unittest::UnitWorld::pictureOf(shapeElements()[0]), 1);
}

// A full bar is 38 wide. A gate with 60 of 100 points lost has 0.4 left, and 38 * 0.4 = 15.2 is
// cut to 15; a vehicle at 0.1 gets 3. A fill of -1 in the table means that no bar may be drawn, as
// for zero damage points, a health above 1 or a value that is not a number.
TEST_F(PopUpAppearance, BarsOfTurretsGatesAndMovers) {
  struct Case {
    const char* what;
    int32_t objectClass, poppedUp;
    float damage;
    int32_t points;
    float health, effectiveness;
    int32_t fill, colour;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"turret still down", unitClassTurret, 0, 0, 100, 1, 1, -1, 0},
      {"turret up", unitClassTurret, 1, 0, 100, 1, 1, 38, 11},
      {"gate half broken", unitClassGate, 0, 60, 100, 1, 1, 15, 242},
      {"gate of no points", unitClassGate, 0, 0, 0, 1, 1, -1, 0},
      {"vehicle", unitClassGroundVehicle, 0, 0, 0, 1, 0.1f, 3, 239},
      {"vehicle of bad health", unitClassGroundVehicle, 0, 0, 0, 2, 1, -1, 0},
      {"vehicle of no number", unitClassGroundVehicle, 0, 0, 0, 1, nan, -1, 0},
  };
  PUAppearance* look = gate(sixStates());
  for (const Case& c : cases) {
    owner.objectClass = c.objectClass;
    owner.poppedUp = c.poppedUp;
    owner.damage = c.damage;
    owner.damagePoints = c.points;
    owner.health = c.health;
    owner.effectiveness = c.effectiveness;
    owner.selected = -1;
    // Elements of the earlier case would otherwise be counted with this one's.
    clearList();
    look->render(0);
    const std::vector<PolygonElement*> found = bars();
    if (c.fill < 0) {
      EXPECT_TRUE(found.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_EQ(found[0]->data.barFill, c.fill) << c.what;
    EXPECT_EQ(found[0]->data.barColour, c.colour) << c.what;
  }
}

} // namespace
