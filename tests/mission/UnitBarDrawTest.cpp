// What the unit bar draws: the damage colours, the firepower bar, the clamps that keep odd
// values from becoming pixels, the cursor over an icon, the shuffle frame by frame, and golden
// pictures of an icon and a lance icon drawn from fixture shapes.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "../support/GuiFixture.h"
#include "app/SystemConfig.h"
#include "draw/ShapeScan.h"
#include "draw/ShapeTable.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/UnitBar.h"
#include "support/GoldenText.h"
#include "world/BaseObject.h"
#include "world/Mover.h"

namespace {

// A unit whose body and armour the test sets; the arrays are the test's, handed back before
// the unit goes.
class FakeUnit : public Mover {
public:
  explicit FakeUnit(int32_t kind, int32_t locations = 8, int32_t armours = 11) {
    objectClass = kind;
    bodyLocations = body.data();
    numBodyLocations = static_cast<int8_t>(locations);
    armorLocations = armour.data();
    numArmorLocations = static_cast<uint8_t>(armours);
    for (ArmorLocation& a : armour) {
      a.maxArmor = 20;
      a.armor = 20.0f;
    }
  }
  ~FakeUnit() override {
    bodyLocations = nullptr;
    numBodyLocations = 0;
    armorLocations = nullptr;
    numArmorLocations = 0;
  }
  float getTotalEffectiveness() override { return effectiveness; }

  std::array<BodyLocation, 16> body{};
  std::array<ArmorLocation, 16> armour{};
  float effectiveness = 1.0f;
};

TEST(UnitBarColours, ArmourPercentagesFallIntoTheFourBands) {
  struct Case {
    float armour;
    int32_t maximum;
    uint8_t code;
  };
  const Case cases[] = {
      {20, 20, damageIntact},
      {15.4f, 20, damageIntact},
      {15, 20, damageLight},
      {10.4f, 20, damageLight},
      {10, 20, damageHeavy},
      {5.4f, 20, damageHeavy},
      {5, 20, damageCritical},
      {0, 20, damageCritical},
      {-3, 20, damageCritical},
      // A location that holds no armour at all counts as intact.
      {0, 0, damageIntact},
      {7, 0, damageIntact},
  };
  for (const Case& c : cases)
    EXPECT_EQ(damageColour(armourPercent(c.armour, c.maximum)), c.code)
        << c.armour << " of " << c.maximum;
}

TEST(UnitBarColours, TorsosShowTheWorseSideAndDestroyedLocationsTheirOwnCode) {
  FakeUnit walker(BattleVornClass);
  // Centre torso: front at 80 %, rear (armour location 8) at 40 %.
  walker.armour[1].armor = 16.0f;
  walker.armour[8].armor = 8.0f;
  // The head has no rear: location 0 + 7 is the right leg, which is not consulted.
  walker.armour[7].armor = 0.0f;
  walker.body[5].damageState = 2;
  aVornIcon icon;
  icon.numLocations = 8;
  icon.GetColors(&walker);
  EXPECT_EQ(icon.locationColour[0], damageIntact);
  EXPECT_EQ(icon.locationColour[1], damageHeavy);
  EXPECT_EQ(icon.locationColour[5], damageDestroyed);
  EXPECT_EQ(icon.locationColour[7], damageCritical);

  // A vehicle's locations 1-3 are its own, front only.
  FakeUnit vehicle(GroundVehicleClass, 5, 5);
  vehicle.armour[1].armor = 16.0f;
  icon.numLocations = 5;
  icon.GetColors(&vehicle);
  EXPECT_EQ(icon.locationColour[1], damageIntact);
}

TEST(UnitBarColours, LocationCountsPastTheIconsSlotsOrTheUnitsArraysStayInside) {
  // More locations than the icon has slots, and than the unit has armour: ASan watches.
  FakeUnit unit(BattleVornClass, 12, 4);
  aVornIcon icon;
  icon.numLocations = 40;
  icon.GetColors(&unit);
  for (uint8_t code : icon.locationColour)
    EXPECT_EQ(code, damageIntact);
  icon.numLocations = -3;
  icon.locationColour[0] = damageUnset;
  icon.GetColors(&unit);
  EXPECT_EQ(icon.locationColour[0], damageUnset);
}

TEST(UnitBarFirepower, LengthAndColourFollowTheEffectivenessClamped) {
  struct Case {
    float effectiveness;
    int32_t length;
    uint8_t colour;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.0005f, 0, 239}, {0.01f, 3, 239}, {0.05f, 1, 239}, {0.2f, 5, 239},  {0.3f, 7, 242},
      {0.5f, 12, 14},    {1.0f, 25, 14},  {7.0f, 25, 14},  {-2.0f, 0, 239}, {nan, 0, 239},
  };
  for (const Case& c : cases) {
    const FirepowerBar bar = firepowerBar(c.effectiveness);
    EXPECT_EQ(bar.length, c.length) << c.effectiveness;
    if (bar.length > 0) {
      EXPECT_EQ(bar.colour, c.colour) << c.effectiveness;
    }
  }
}

TEST(UnitBarFirepower, WoundsShowAsZeroToSix) {
  const std::pair<float, int32_t> cases[] = {{-1.0f, 0},
                                             {0.0f, 0},
                                             {2.9f, 2},
                                             {6.0f, 6},
                                             {9.0f, 6},
                                             {std::numeric_limits<float>::quiet_NaN(), 0},
                                             {std::numeric_limits<float>::infinity(), 6}};
  for (const auto& [wounds, shown] : cases)
    EXPECT_EQ(shownWounds(wounds), shown) << wounds;
}

TEST(UnitBarCursor, TheCursorOverAnIconFollowsTheModeAndTheSelection) {
  struct Case {
    int32_t mode;
    bool any, armed, refit;
    int32_t cursor;
    bool refitMode;
  };
  const Case cases[] = {
      {modeAttackOptimal, false, true, false, cursorNormal, false},
      {modeAttackOptimal, true, true, false, cursorAttack, false},
      {modeAttackShort, true, true, false, cursorAttackShort, false},
      {modeAttackLong, true, false, false, -1, false},
      {modeAttackFromPosition, true, true, false, cursorAttackFromPosition, false},
      {modeAimFirst + 3, true, true, false, cursorAttackFromPosition, false},
      {modeAimLast, true, false, false, -1, false},
      {modeInformation, true, false, false, cursorInformation, false},
      {modeNone, true, true, true, cursorRepair, true},
      {modeNone, true, true, false, cursorNormal, false},
      {modeJump, true, true, false, cursorNormal, false},
  };
  for (const Case& c : cases) {
    const IconCursor choice = iconCursor(c.mode, c.any, c.armed, c.refit);
    EXPECT_EQ(choice.cursor, c.cursor) << "mode " << c.mode;
    EXPECT_EQ(choice.refitMode, c.refitMode) << "mode " << c.mode;
  }
}

// The bar of a started scenario without a world: icons of made-up ids, sounds recorded.
class UnitBarDrawTest : public guitest::GuiFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    savedPath = interfacePath;
    interfacePath = "/nonexistent/";
    sounds.clear();
    savedHooks = missionHooks;
    missionHooks.playEffect = [](int32_t effect) { sounds.push_back(effect); };
    theInterface = new InterfaceObject;
    ASSERT_NE(theInterface, nullptr);
    theInterface->init();
    ASSERT_EQ(theInterface->StartScenario(), 0);
    theInterface->shuffleFrames = 4;
  }

  void TearDown() override {
    theInterface->EndScenario();
    theInterface->destroy();
    delete theInterface;
    theInterface = nullptr;
    interfacePath = savedPath;
    missionHooks = savedHooks;
    GuiFixture::TearDown();
  }

  aVornBar& bar() { return *theInterface->unitBar; }

  static inline std::vector<int32_t> sounds;
  std::string savedPath;
  MissionHooks savedHooks;
};

TEST_F(UnitBarDrawTest, TheShuffleLiftsSlidesAndSettlesFrameByFrame) {
  // Lance 1 first, then lance 0: moving lance 0's unit to lance 1 sends it left.
  ASSERT_EQ(theInterface->AddVorn(601, 1, 1, 1), 0);
  ASSERT_EQ(theInterface->AddVorn(602, 0, 1, 1), 0);
  ASSERT_EQ(theInterface->AddVorn(603, 1, 1, 1), 0);
  bar().PlaceButtons(0);
  FriendlyVornIcon* mover = bar().GetButtonFromID(601);
  FriendlyVornIcon* stayer = bar().GetButtonFromID(602);
  const int32_t from = mover->x();
  ASSERT_GT(from, stayer->x());

  mover->lanceNumber = 0;
  bar().PlaceButtons(1);
  EXPECT_EQ(bar().shuffling, 1);
  EXPECT_EQ(sounds, (std::vector<int32_t>{66}));
  const int32_t target = mover->targetX;
  ASSERT_LT(target, from);
  const int32_t step = bar().lanceIcons[0]->height() / 3 + 1;
  const int32_t lanceY = bar().lanceIcons[0]->y();

  // Phase 0: the icon going left lifts, the one staying put stays down, the lance icons duck.
  for (int32_t frame = 1; frame <= 3; ++frame) {
    bar().DancingButtons();
    EXPECT_EQ(mover->y(), unitIconTop - frame * step) << frame;
    EXPECT_EQ(mover->x(), from) << frame;
    EXPECT_EQ(bar().lanceIcons[0]->y(), lanceY + frame * step) << frame;
  }
  EXPECT_EQ(stayer->y(), unitIconTop);
  EXPECT_EQ(bar().dancePhase, 1);
  // Frames are not drawn while the icons move.
  mover->drawBox(53, -1, -1, -1, -1);

  // Phase 1: sideways by the step for shuffle-frames frames, then exactly onto the target.
  for (int32_t frame = 1; frame < 4; ++frame) {
    bar().DancingButtons();
    EXPECT_EQ(mover->x(), from + frame * mover->stepX) << frame;
    EXPECT_EQ(bar().lanceIcons[0]->IsShowing(), 0);
  }
  bar().DancingButtons();
  EXPECT_EQ(mover->x(), target);
  EXPECT_EQ(bar().dancePhase, 2);

  // Phase 2: down again; after three frames the dance is over.
  for (int32_t frame = 1; frame <= 3; ++frame) {
    EXPECT_EQ(bar().shuffling, 1) << frame;
    bar().DancingButtons();
  }
  EXPECT_EQ(mover->y(), unitIconTop);
  EXPECT_EQ(mover->depth(), 0);
  EXPECT_EQ(bar().lanceIcons[0]->y(), lanceY);
  EXPECT_EQ(bar().shuffling, 0);
  EXPECT_EQ(bar().danceCallback, nullptr);
  EXPECT_EQ(sounds, (std::vector<int32_t>{66, 67}));
}

TEST_F(UnitBarDrawTest, ASecondShuffleOnlyRetargetsTheRunningOne) {
  ASSERT_EQ(theInterface->AddVorn(601, 1, 1, 1), 0);
  ASSERT_EQ(theInterface->AddVorn(602, 0, 1, 1), 0);
  bar().PlaceButtons(0);
  FriendlyVornIcon* icon = bar().GetButtonFromID(601);
  icon->lanceNumber = 0;
  bar().PlaceButtons(1);
  for (int32_t frame = 0; frame < 4; ++frame)
    bar().DancingButtons();
  const int32_t phase = bar().dancePhase, frame = bar().danceFrame;
  const int32_t firstTarget = icon->targetX;

  // Back to lance 1 halfway: same dance, same frame, no new sound, a new target.
  icon->lanceNumber = 1;
  bar().PlaceButtons(1);
  EXPECT_EQ(bar().dancePhase, phase);
  EXPECT_EQ(bar().danceFrame, frame);
  EXPECT_EQ(sounds, (std::vector<int32_t>{66}));
  EXPECT_NE(icon->targetX, firstTarget);
  for (int32_t n = 0; n < 100 && bar().shuffling != 0; ++n)
    bar().DancingButtons();
  EXPECT_EQ(icon->x(), icon->targetX);
}

TEST_F(UnitBarDrawTest, AShuffleStoppedByTheScenarioEndLeavesNoCallback) {
  ASSERT_EQ(theInterface->AddVorn(601, 1, 1, 1), 0);
  ASSERT_EQ(theInterface->AddVorn(602, 0, 1, 1), 0);
  bar().GetButtonFromID(601)->lanceNumber = 0;
  bar().PlaceButtons(1);
  ASSERT_NE(bar().danceCallback, nullptr);
  theInterface->EndScenario();
  EXPECT_EQ(bar().danceCallback, nullptr);
  EXPECT_EQ(bar().shuffling, 0);
  ASSERT_EQ(theInterface->StartScenario(), 0);
}

TEST_F(UnitBarDrawTest, TheBarFramesItsIconsOnTheScreenAndLeavesTheViewShowing) {
  ASSERT_EQ(theInterface->AddVorn(601, 0, 1, 1), 0);
  ASSERT_EQ(theInterface->AddVorn(602, 0, 1, 1), 0);
  ASSERT_EQ(theInterface->AddVorn(603, 0, 1, 1), 0);
  bar().PlaceButtons(0);
  // No picture of its own, even after a resize.
  bar().resize(unitBarWidth - 10, unitBarHeight);
  bar().resize(unitBarWidth, unitBarHeight);
  EXPECT_EQ(bar().port()->bits(), nullptr);
  bar().starredId = 601;
  bar().hoveredId = 603;
  std::fill(pixels.begin(), pixels.end(), uint8_t(99));
  bar().display();
  FriendlyVornIcon* icons[3] = {bar().GetButtonFromID(601), bar().GetButtonFromID(602),
                                bar().GetButtonFromID(603)};
  const uint8_t inner[3] = {239, 99, 11};
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t gx = icons[i]->globalX(), gy = icons[i]->globalY();
    EXPECT_EQ(pixelAt(gx + 20, gy), 53) << i;
    if (inner[i] != 99)
      EXPECT_EQ(pixelAt(gx + 20, gy + 1), inner[i]) << i;
    else
      EXPECT_NE(pixelAt(gx + 20, gy + 1), 53) << i;
  }
  // Beside the icons the view stays as it was.
  EXPECT_EQ(pixelAt(400, bar().globalY() + 30), 99);

  // While the icons dance no frames are drawn.
  std::fill(pixels.begin(), pixels.end(), uint8_t(99));
  bar().shuffling = 1;
  bar().display();
  bar().shuffling = 0;
  EXPECT_NE(pixelAt(icons[1]->globalX() + 20, icons[1]->globalY()), 53);
}

// One character per pixel: the bar's colours by name, any other index as '?'.
std::string screenText(const std::vector<uint8_t>& screen, int32_t stride, int32_t x, int32_t y,
                       int32_t w, int32_t h) {
  const std::map<uint8_t, char> names = {
      {0, '.'},  {16, '-'},  {11, 'o'},  {242, 'l'}, {235, 'h'}, {239, 'c'}, {238, 'C'}, {25, 'x'},
      {14, 'F'}, {241, 'L'}, {229, '1'}, {1, 'a'},   {2, 'b'},   {3, 'd'},   {4, 'e'},   {5, 'f'},
      {60, 'A'}, {61, 'B'},  {62, 'D'},  {63, 'E'},  {64, 'G'},  {65, 'H'},  {181, '3'}, {53, '#'}};
  std::string text;
  for (int32_t row = y; row < y + h; ++row) {
    for (int32_t col = x; col < x + w; ++col) {
      auto it = names.find(screen[size_t(row) * size_t(stride) + size_t(col)]);
      text += it != names.end() ? it->second : '?';
    }
    text += '\n';
  }
  return text;
}

// A fixture diagram: location i a 3 x 4 block at (4i, 0), in colour 60 + i.
std::vector<uint8_t> fixtureShapes(int32_t count) {
  std::vector<std::vector<uint8_t>> shapes;
  for (int32_t i = 0; i < count; ++i) {
    std::vector<uint8_t> pixels(size_t(4 * count) * 4, 255);
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 4 * i; x < 4 * i + 3; ++x)
        pixels[size_t(y) * size_t(4 * count) + size_t(x)] = uint8_t(60 + i);
    _window window{pixels.data(), 4 * count - 1, 3};
    _pane pane{&window, 0, 0, 4 * count - 1, 3};
    std::vector<uint8_t> shape(size_t(VFX_shape_scan(&pane, 255, 0, 0, nullptr, 0)));
    VFX_shape_scan(&pane, 255, 0, 0, shape.data(), shape.size());
    shapes.push_back(shape);
  }
  return makeShapeTable(shapes);
}

TEST_F(UnitBarDrawTest, AnIconDrawsItsDiagramFirepowerAndLanceStrip) {
  ASSERT_EQ(theInterface->AddVorn(601, 2, 1, 1), 0);
  FriendlyVornIcon* icon = bar().GetButtonFromID(601);
  FakeUnit unit(BattleVornClass);
  unit.effectiveness = 0.3f;
  unit.armour[0].armor = 12.0f; // 60 %
  unit.armour[2].armor = 8.0f;  // 40 %
  unit.armour[4].armor = 2.0f;  // 10 %
  unit.body[3].damageState = 2;
  // A table of six shapes for eight locations: the missing two are not drawn.
  icon->setShapes(fixtureShapes(6));
  icon->numLocations = 8;
  icon->offsetX = 2;
  icon->offsetY = 14;
  icon->DrawWeapon(&unit);
  icon->GetColors(&unit);
  icon->DrawParts();
  icon->FillBox(2, 2, 49, 9, lanceColour(icon->lanceNumber));
  const _window& port = *icon->port()->frame()->window;
  std::vector<uint8_t> pixels(port.buffer, port.buffer + size_t(52) * 46);
  EXPECT_TRUE(testsupport::matchesGoldenText("mission/golden", "unit_icon_diagram",
                                             screenText(pixels, 52, 0, 0, 52, 20)));
}

TEST_F(UnitBarDrawTest, HostileShapeBytesNeverReachPastTheirBlock) {
  ASSERT_EQ(theInterface->AddVorn(601, 0, 1, 1), 0);
  FriendlyVornIcon* icon = bar().GetButtonFromID(601);
  const std::vector<uint8_t> whole = fixtureShapes(8);
  icon->numLocations = 8;
  std::fill(std::begin(icon->locationColour), std::end(icon->locationColour), damageHeavy);
  // Every cut of a good table, and one whose count claims far more shapes than it holds.
  for (size_t length = 0; length <= whole.size(); length += 7) {
    icon->setShapes(std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)));
    icon->DrawParts();
  }
  std::vector<uint8_t> lying = whole;
  lying[4] = 0xFF;
  lying[5] = 0xFF;
  icon->setShapes(lying);
  icon->DrawParts();
}

TEST_F(UnitBarDrawTest, ALanceIconPutsItsPiecesSideBySideUnderTheLanceBand) {
  LanceIcon* lance = bar().lanceIcons[2];
  ASSERT_NE(lance, nullptr);
  // Fixture pieces: star 3 x 3, curve 2 x 6, short 4 x 3, long 5 x 3, end 1 x 3.
  const std::array<std::array<int32_t, 3>, 5> sizes = {
      {{3, 3, 1}, {2, 6, 2}, {4, 3, 3}, {5, 3, 4}, {1, 3, 5}}};
  for (int32_t i = 0; i < 5; ++i) {
    delete lance->pieces[i];
    lance->pieces[i] = new aPort;
    ASSERT_EQ(lance->pieces[i]->init(sizes[i][0], sizes[i][1]), 0);
    std::fill(lance->pieces[i]->bits(),
              lance->pieces[i]->bits() + size_t(sizes[i][0]) * size_t(sizes[i][1]),
              uint8_t(sizes[i][2]));
  }
  lance->groupId = 2;
  lance->activeMembers = 3;
  lance->resize(30, 13);
  lance->moveTo(4, 2, 0);
  lance->ShowGUIWindow(1);
  lance->display();
  const int32_t gx = lance->globalX(), gy = lance->globalY();
  EXPECT_TRUE(testsupport::matchesGoldenText("mission/golden", "lance_icon",
                                             screenText(pixels, displayWidth, gx, gy, 22, 12)));
}

} // namespace
