// The vehicle appearance (kind 5): loading, pictures by owner class and angle, frames, the
// turret's place, bars and marks.

#include <cmath>
#include <limits>

#include "render/GVAppearance.h"
#include "render/UnitTestSupport.h"

using unittest::StandIn;
using unittest::State;

namespace {

// Compares false with everything, itself included, so range checks alone may let it through.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
// Kind 5 in the top byte, packet 1 of the type file below it.
constexpr uint32_t vehicle = 5u << 24 | 1;

// Body pictures 0-7, turret 8-15 in each of the states: standing at 0, moving at 16, destroyed
// at 32, refitting at 48.
std::vector<State> fourStates() {
  // The fields are frames, rate, rotations and base. Each state takes 8 body and 8 turret
  // pictures, so the bases step by 16 and the last picture is 63; that is why the tests ask for 64
  // shapes.
  return {{1, 8, 8, 0}, {2, 8, 8, 16}, {1, 8, 8, 32}, {2, 8, 8, 48}};
}
// The same type without the refitting state.
std::vector<State> threeStates() {
  std::vector<State> states = fourStates();
  states.pop_back();
  return states;
}

class VehicleAppearance : public unittest::UnitWorld {};

TEST_F(VehicleAppearance, LoadCodes) {
  using unittest::vehicleText;
  struct Case {
    const char* what;
    std::vector<uint8_t> text;
    int32_t status;
  };
  const std::vector<State> three = threeStates();
  // The five-state text has only four blocks, yet expects the count error: the count is judged
  // before a missing block can matter.
  const Case cases[] = {
      {"three states", vehicleText(three), 0},
      {"four states", vehicleText(fourStates()), 0},
      {"five states", vehicleText(fourStates(), 2, 1.0f, 5), vehicleBadCount},
      {"two states", vehicleText(three, 2, 1.0f, 2), vehicleBadCount},
      {"three parts", vehicleText(three, 3), vehicleBadCount},
      {"no parts", vehicleText(three, 0), vehicleBadCount},
  };
  for (const Case& c : cases)
    EXPECT_EQ(loadStatus<GVAppearanceType>(5, c.text), c.status) << c.what;
  // A missing state block is the reader's error.
  EXPECT_NE(loadStatus<GVAppearanceType>(5, vehicleText(three, 2, 1.0f, 4)), 0);
}

TEST_F(VehicleAppearance, StatesAndTheExtraState) {
  const std::vector<State> three = threeStates();
  start({unittest::vehicleText(three), unittest::vehicleText(fourStates())}, {64, 64});
  StandIn owner;
  GVAppearance* plain = make<GVAppearance>(vehicle, owner);
  GVAppearance* extra = make<GVAppearance>(5u << 24 | 2, owner);
  // State 3 exists only in the four-state type, so the three-state one ignores the request and
  // stays at 0.
  plain->setTypeId(3);
  extra->setTypeId(3);
  EXPECT_EQ(plain->currentState, 0);
  EXPECT_EQ(extra->currentState, 3);
  // Numbers outside the type's states leave the current one as it was.
  extra->setTypeId(-1);
  extra->setTypeId(4);
  EXPECT_EQ(extra->currentState, 3);
}

TEST_F(VehicleAppearance, BodyPictureByClassAndAngle) {
  start({unittest::vehicleText(fourStates())}, {64});
  // 8 rotations: each picture covers 45 degrees of body angle.
  struct Case {
    int32_t objectClass;
    float facing, aim;
    int32_t body;
  };
  // The notes give the angle used, and the picture is that angle divided by 45. The train car
  // shows that 5 degrees are added to the facing: 40 alone would give picture 0. The turret's aim
  // gets no such addition, or -1 would become 4 and show picture 0 instead of 7. For the drone,
  // -135 is 225, which gives picture 5.
  const Case cases[] = {
      {unitClassGroundVehicle, 0, 0, 0},     // 5
      {unitClassGroundVehicle, 50, 0, 1},    // 55
      {unitClassGroundVehicle, -1, 0, 0},    // 4
      {unitClassGroundVehicle, -180, 0, 4},  // -175 is 185
      {unitClassGroundVehicle, 179, 0, 4},   // 184
      {unitClassTurret, 0, 50, 1},           // its own aim
      {unitClassTurret, 0, -1, 7},           // 359
      {unitClassTurret, 0, 720, 0},          // whole turns
      {unitClassTurret, 0, nan, 0},          // not a number counts as 0
      {unitClassTrainCar, 40, 0, 1},         // 50
      {unitClassCameraDrone, 45.4f, 0, 5},   // shown as -135
      {unitClassCameraDrone, -134.3f, 0, 1}, // shown as 45
      {unitClassCameraDrone, -135.5f, 0, 5}, // -135 itself
  };
  for (const Case& c : cases) {
    // The zoom must not change which picture is chosen.
    for (int32_t zoom : {cameraFullZoom, cameraZoomedOut}) {
      StandIn owner;
      owner.objectClass = c.objectClass;
      owner.face(c.facing);
      owner.aim = c.aim;
      // A new actor for each pass, so no state or angle is carried over from the case before.
      GVAppearance* look = make<GVAppearance>(vehicle, owner);
      camera.zoom = zoom;
      clearList();
      look->render(0);
      const std::vector<VFXElement*> shapes = shapeElements();
      ASSERT_FALSE(shapes.empty()) << c.objectClass << " " << c.facing;
      EXPECT_EQ(unittest::UnitWorld::pictureOf(shapes[0]), c.body)
          << "class " << c.objectClass << " facing " << c.facing << " aim " << c.aim;
      // Vehicles are scaled by the draw, never drawn direct.
      EXPECT_EQ(shapes[0]->direct, 0);
      EXPECT_EQ(shapes[0]->mirror, 0);
    }
  }
}

TEST_F(VehicleAppearance, TurretFollowsItsTurnAndSitsOffTheBody) {
  const std::vector<State> three = threeStates();
  // The first type has its turret offset at 2 m; the second has a single part.
  start({unittest::vehicleText(fourStates(), 2, 2.0f), unittest::vehicleText(three, 1)}, {64, 64});
  StandIn owner;
  owner.face(100); // body 105, picture 2, drawn at 90
  owner.turretTurn = 90;
  GVAppearance* tank = make<GVAppearance>(vehicle, owner);
  tank->render(7);
  std::vector<VFXElement*> shapes = shapeElements();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(unittest::UnitWorld::pictureOf(shapes[0]), 2);
  // The body's 105 plus the turn of 90 is 195, and 195 / 45 gives 4, counted from the first turret
  // picture, 8.
  EXPECT_EQ(unittest::UnitWorld::pictureOf(shapes[1]), 8 + 4); // 195 degrees
  // Body first, the turret 2 m x 10 units behind along the body's angle: x - L sin b,
  // y - L cos b / 2.
  EXPECT_EQ(shapes[0]->x, 100);
  // The reach is 20 and the angle is the drawn 90, not 105: 100 - 20 x sin 90 = 80, while cos 90 =
  // 0 leaves y at 100.
  EXPECT_EQ(shapes[1]->x, 80);
  EXPECT_EQ(shapes[1]->y, 100);
  // One group at depth offset - screen y, drawn in adding order.
  EXPECT_EQ(drawList->currentGroup->depth, 7 - 100);
  EXPECT_EQ(drawList->currentGroup->sorted, 0);

  // Zoomed out the turret's reach halves.
  camera.zoom = cameraZoomedOut;
  clearList();
  tank->render(0);
  shapes = shapeElements();
  ASSERT_EQ(shapes.size(), 2u);
  // The reach is now 10, so 100 - 10 = 90.
  EXPECT_EQ(shapes[1]->x, 90);

  // Destroyed: no turret.
  tank->setTypeId(2);
  clearList();
  tank->render(0);
  EXPECT_EQ(shapeElements().size(), 1u);

  // A one-part type never has one.
  GVAppearance* truck = make<GVAppearance>(5u << 24 | 2, owner);
  clearList();
  truck->render(0);
  EXPECT_EQ(shapeElements().size(), 1u);
}

TEST_F(VehicleAppearance, FramesWrapWithTheStateRate) {
  start({unittest::vehicleText(fourStates())}, {64});
  StandIn owner;
  GVAppearance* tank = make<GVAppearance>(vehicle, owner);
  tank->setTypeId(1); // 2 frames at 8 a second: wraps every quarter second
  tank->render(0);
  EXPECT_FLOAT_EQ(tank->frameRate, 8.0f);
  std::vector<int32_t> results, frames;
  // One update is 0.125 s x 8 = one frame, so two frames wrap on every second call. update()
  // returns 0 on the call that wraps and 1 otherwise.
  for (int32_t i = 0; i < 6; ++i) {
    results.push_back(tank->update());
    frames.push_back(tank->currentFrames[0]);
  }
  EXPECT_EQ(results, (std::vector<int32_t>{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 0, 1, 0, 1, 0}));
  // The turret follows the body between wraps.
  EXPECT_EQ(tank->currentFrames[1], 1);
}

TEST_F(VehicleAppearance, BadRatesAndEmptyStatesTakeNoStep) {
  std::vector<State> states = fourStates();
  // At this rate a step would be -8 x 0.125 = -1 frame, below the first one. The infinite rate of
  // state 2 has no usable step at all.
  states[1].rate = -8.0f;
  states[2].rate = std::numeric_limits<float>::infinity();
  start({unittest::vehicleText(states)}, {64});
  StandIn owner;
  GVAppearance* tank = make<GVAppearance>(vehicle, owner);
  for (int32_t state : {1, 2}) {
    tank->setTypeId(state);
    tank->render(0);
    // Each update returns 1, as for a step without a wrap, and the frame stays at 0.
    for (int32_t i = 0; i < 4; ++i)
      EXPECT_EQ(tank->update(), 1);
    EXPECT_EQ(tank->currentFrames[0], 0) << state;
  }
}

TEST_F(VehicleAppearance, BarsByClass) {
  start({unittest::vehicleText(fourStates())}, {64});
  struct Case {
    const char* what;
    int32_t objectClass;
    float effectiveness, refit, fullRefit, damage;
    int32_t points, timeLeft;
    int32_t fill;   // -1: no bar
    int32_t colour; // the fill's colour code
  };
  // A full bar is 38 wide and fractions are cut: 0.3 x 38 = 11.4 gives 11. A small remainder still
  // shows 1, as 0.01 x 38 = 0.38 does. A nonzero fullRefit brings in the refit share, 5 / 10
  // giving 19. Turrets and train cars go by damage against damage points, where 75.9 of 100 leaves
  // about 9. The drone's bar is full while time is left. Effectiveness is set against the expected
  // result in several rows, so a bar taken from the wrong source fails.
  const Case cases[] = {
      {"full vehicle", unitClassGroundVehicle, 1, 0, 0, 0, 0, 0, 38, 257},
      {"half refit", unitClassGroundVehicle, 1, 5, 10, 0, 0, 0, 19, 257},
      {"weak", unitClassGroundVehicle, 0.3f, 0, 0, 0, 0, 0, 11, 258},
      {"nearly gone", unitClassGroundVehicle, 0.01f, 0, 0, 0, 0, 0, 1, 259},
      {"not a number", unitClassGroundVehicle, nan, 0, 0, 0, 0, 0, -1, 0},
      {"above one", unitClassGroundVehicle, 3, 0, 0, 0, 0, 0, 38, 257},
      {"undamaged turret", unitClassTurret, 0, 0, 0, 0, 100, 0, 38, 257},
      {"damaged train car", unitClassTrainCar, 0, 0, 0, 75.9f, 100, 0, 9, 258},
      {"overdamaged", unitClassTrainCar, 0, 0, 0, 500, 100, 0, -1, 0},
      {"no damage points", unitClassTurret, 1, 0, 0, 0, 0, 0, -1, 0},
      {"drone with time", unitClassCameraDrone, 0, 0, 0, 0, 0, 5, 38, 257},
      {"drone out of time", unitClassCameraDrone, 1, 0, 0, 0, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    StandIn owner;
    owner.objectClass = c.objectClass;
    owner.effectiveness = c.effectiveness;
    owner.refit = c.refit;
    owner.fullRefit = c.fullRefit;
    owner.damage = c.damage;
    owner.damagePoints = c.points;
    owner.timeLeft = c.timeLeft;
    // Selection asks for the bar, so where none appears the values are the cause.
    owner.selected = 1;
    GVAppearance* look = make<GVAppearance>(vehicle, owner);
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
    EXPECT_EQ(found[0]->depth, selectionMarkDepth) << c.what;
  }
}

TEST_F(VehicleAppearance, BracketsByAlignmentAndAttackersBringBars) {
  start({unittest::vehicleText(fourStates())}, {64});
  struct Case {
    int32_t alignment, colour;
  };
  // selected = 2 draws the brackets without a bar, whereas 1 in the test above brings the bar.
  for (const Case& c : {Case{-1, 253}, Case{0, 254}, Case{1, 252}}) {
    StandIn owner;
    owner.selected = 2;
    owner.alignment = c.alignment;
    GVAppearance* look = make<GVAppearance>(vehicle, owner);
    clearList();
    look->render(0);
    const std::vector<LineElement*> marks = lines();
    ASSERT_EQ(marks.size(), 7u);
    EXPECT_EQ(marks[0]->colour, c.colour);
    EXPECT_TRUE(bars().empty());
  }
  // Not selected at all: the attackers alone bring the bar.
  StandIn attacked;
  attacked.attackers = 2;
  GVAppearance* look = make<GVAppearance>(vehicle, attacked);
  clearList();
  look->render(0);
  EXPECT_EQ(bars().size(), 1u);
}

TEST_F(VehicleAppearance, TurretOwnersAddTheirScreenOffset) {
  start({unittest::vehicleText(fourStates())}, {64});
  StandIn owner;
  owner.objectClass = unitClassTurret;
  owner.offsetX = 10;
  owner.offsetY = -20;
  GVAppearance* look = make<GVAppearance>(vehicle, owner);
  camera.zoom = cameraZoomedOut;
  look->render(0);
  const std::vector<VFXElement*> shapes = shapeElements();
  ASSERT_FALSE(shapes.empty());
  // Zoomed out, the offset is halved before it is added: 100 + 10 / 2 = 105 and 100 - 20 / 2 = 90.
  EXPECT_EQ(shapes[0]->x, 105);
  EXPECT_EQ(shapes[0]->y, 90);
}

} // namespace
