// Gates on the sample types: the map tile a gate writes by orientation group, side, state and
// lock; opening for its own side only, the neutral gate, the script locks and the global switch;
// crushing a unit left in a shutting gate (and never a jumping one); wrecking by damage; a
// render pass that steps the sprite once a frame however many views draw it; set-up errors.

#include <gtest/gtest.h>

#include <vector>

#include "../../tools/datagen/model/SampleTypes.h"
#include "EffectsFixture.h"
#include "app/MainLoop.h"
#include "render/PUAppearance.h"
#include "world/Gate.h"
#include "world/Mover.h"
#include "world/ObjectType.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Sample gates: 644 first group of side 1, 645 second group of side -1, 691 a heavy gate of
// the first group and side -1 that blocks sight and fire while shut.
constexpr int32_t firstGroupGate = 644;
constexpr int32_t secondGroupGate = 645;
constexpr int32_t heavyGate = 691;
// The tile the test gates stand on.
constexpr int32_t gateRow = 3, gateColumn = 4;

// A unit that records the hits it takes and can be set jumping.
class GateUnit : public Mover {
public:
  GateUnit(int32_t side, float x) {
    objectClass = BattleVornClass;
    alignment = side;
    position = vector_3d(x, 0.0f, 0.0f);
  }
  int32_t isJumping(vector_3d*) override { return jumping; }
  int32_t calcHitLocation(GameObject*, int32_t, int32_t, int32_t) override { return 7; }
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t) override {
    hits.push_back(shot->damage);
    return 0;
  }
  int32_t jumping = 0;
  std::vector<float> hits;
};

class GateTest : public EffectsTest {
protected:
  void SetUp() override {
    EffectsTest::SetUp();
    startOpenMap();
    frameLength = effectFrameLength;
    turn = 5;
  }
  void TearDown() override {
    for (GateUnit* unit : units)
      delete unit;
    for (Gate* gate : gates)
      delete gate;
    units.clear();
    gates.clear();
    gatesForcedClosed = 0;
    EffectsTest::TearDown();
  }

  // A placed gate of a sample type at the origin, on the test tile.
  Gate* makeGate(int32_t typeId) {
    auto* gate = dynamic_cast<Gate*>(createGameObject(typeId));
    EXPECT_NE(gate, nullptr) << typeId;
    if (gate == nullptr)
      return nullptr;
    gates.push_back(gate);
    gate->unplaced = 0;
    gate->vertexRow = gateRow;
    gate->vertexColumn = gateColumn;
    gate->position = vector_3d(0.0f, 0.0f, 0.0f);
    return gate;
  }
  GateUnit* makeUnit(int32_t side, float x) {
    units.push_back(new GateUnit(side, x));
    return units.back();
  }
  // One frame: the collision pass's meetings, the update, then the render pass.
  static void frame(Gate* gate, const std::vector<GateUnit*>& near) {
    ++turn;
    for (GateUnit* unit : near)
      gate->type->handleCollision(gate, unit);
    gate->update();
    gate->render();
  }
  // Frames until the gate stands open (false when it never does within 200).
  static bool runUntilOpen(Gate* gate, const std::vector<GateUnit*>& near) {
    for (int32_t n = 0; n < 200 && gate->isOpen == 0; ++n)
      frame(gate, near);
    return gate->isOpen != 0;
  }
  static _MapTile tile() { return GameMap->getTile(gateRow, gateColumn); }
  static int32_t passableCells(const _MapTile& at) {
    int32_t count = 0;
    for (int32_t cell = 0; cell < 9; ++cell)
      count += at.getPassable(cell);
    return count;
  }
  static int32_t clearCells(const _MapTile& at) {
    int32_t count = 0;
    for (int32_t cell = 0; cell < 9; ++cell)
      count += at.getLOS(cell);
    return count;
  }

  std::vector<Gate*> gates;
  std::vector<GateUnit*> units;
};

TEST(GateTileTest, OverlayAndCellsByGroupSideStateAndLock) {
  struct Case {
    int32_t group, alignment;
    bool open, lockedClosed, blocks;
    int32_t overlay, passable, clear;
  };
  const Case cases[] = {
      // Shut: the side's closed overlay; passable unless locked closed, clear unless blocking.
      {1, 1, false, false, false, 74, 1, 1},
      {2, 1, false, false, false, 72, 1, 1},
      {1, -1, false, false, false, 70, 1, 1},
      {2, -1, false, false, false, 68, 1, 1},
      {1, 0, false, false, false, 70, 1, 1},
      {2, 0, false, true, false, 68, 0, 1},
      {1, 1, false, true, true, 74, 0, 0},
      {2, -1, false, false, true, 68, 1, 0},
      // Open: 73/71 for side 1 and no side, 69/67 for side -1; every cell passable and clear,
      // whatever the lock or the blocking says.
      {1, 1, true, false, false, 73, 1, 1},
      {2, 1, true, false, false, 71, 1, 1},
      {1, 0, true, false, false, 73, 1, 1},
      {2, 0, true, false, false, 71, 1, 1},
      {1, -1, true, true, true, 69, 1, 1},
      {2, -1, true, false, true, 67, 1, 1},
  };
  for (const Case& c : cases) {
    _MapTile at;
    at.word1 = 0xABCD0000u; // the bits above the overlay are kept
    at.word0 = 0x3FFFu;     // tile type, height and preserved bits are kept
    writeGateTile(at, c.group, c.alignment, c.open, c.lockedClosed, c.blocks);
    const std::string what = "group " + std::to_string(c.group) + " side " +
                             std::to_string(c.alignment) + (c.open ? " open" : " shut");
    EXPECT_EQ(at.getOverlay(), c.overlay) << what;
    EXPECT_EQ(at.word1 & ~0x7Fu, 0xABCD0000u) << what;
    EXPECT_EQ(at.word0 & 0x3FFFu, 0x3FFFu) << what;
    for (int32_t cell = 0; cell < 9; ++cell) {
      EXPECT_EQ(at.getPassable(cell), c.passable) << what << " cell " << cell;
      EXPECT_EQ(at.getLOS(cell), c.clear) << what << " cell " << cell;
    }
  }
  // A gate of no orientation group leaves its tile alone.
  _MapTile untouched;
  untouched.word1 = 5;
  writeGateTile(untouched, 0, 1, true, false, false);
  EXPECT_EQ(untouched.word1, 5u);
  EXPECT_EQ(untouched.word0, 0u);
}

TEST(GateTileTest, TheTypeIdGivesTheOrientationGroup) {
  for (int32_t id : {644, 647, 690, 691})
    EXPECT_EQ(gateOrientationGroup(id), 1) << id;
  for (int32_t id : {645, 646, 692, 693})
    EXPECT_EQ(gateOrientationGroup(id), 2) << id;
  for (int32_t id : {0, 643, 648, 689, 694, -1})
    EXPECT_EQ(gateOrientationGroup(id), 0) << id;
}

TEST_F(GateTest, SetUpTakesTheTypesSideAndStartsShutWithARequest) {
  Gate* gate = makeGate(firstGroupGate);
  Gate* other = makeGate(heavyGate);
  ASSERT_TRUE(gate != nullptr && other != nullptr);
  EXPECT_EQ(gate->objectClass, GateClass);
  EXPECT_EQ(gate->getAlignment(), 1);
  EXPECT_EQ(other->getAlignment(), -1);
  EXPECT_NE(gate->popUpSprite, nullptr);
  EXPECT_EQ(gate->isClosed, 1);
  EXPECT_EQ(gate->isOpen + gate->isOpening + gate->isClosing, 0);
  EXPECT_EQ(gate->openRequest, 1);
  EXPECT_EQ(gate->lockedOpen + gate->lockedClosed + gate->wrecked, 0);
  // The open radius is the extent the collision pass uses.
  EXPECT_FLOAT_EQ(gate->getExtentRadius(), gate->gateType()->OpenRadius);
  EXPECT_EQ(gate->collisionFlag, 1);
  EXPECT_EQ(gate->isBuilding(), 1);
}

TEST_F(GateTest, SetUpErrors) {
  GateType noLook;
  noLook.Appearance = static_cast<int32_t>(appearanceTypeId(9, 0x3FFF));
  Gate first;
  EXPECT_EQ(first.init(&noLook), gateNoAppearanceType);
  // A sprite of another kind (the gun turret's vehicle-style sprite).
  GateType wrongKind;
  wrongKind.Appearance = static_cast<int32_t>(gunTurretType);
  Gate second;
  EXPECT_EQ(second.init(&wrongKind), gateBadAppearanceClass);
  first.type = second.type = nullptr;
}

TEST_F(GateTest, OnlyAFriendOpensItAndItShutsWithoutARequest) {
  Gate* gate = makeGate(firstGroupGate);
  ASSERT_NE(gate, nullptr);
  const float inside = gate->gateType()->OpenRadius * 0.5f;
  GateUnit* enemy = makeUnit(-1, inside);
  // The request pending from creation starts the first rise: an enemy does not keep it going,
  // and the gate comes down again without ever reporting open.
  frame(gate, {enemy});
  EXPECT_EQ(gate->isOpening, 1);
  for (int32_t n = 0; n < 200 && gate->isClosed == 0; ++n) {
    frame(gate, {enemy});
    EXPECT_EQ(gate->isOpen, 0) << n;
  }
  EXPECT_EQ(gate->isClosed, 1);
  EXPECT_EQ(gate->openRequest, 0);
  for (int32_t n = 0; n < 50; ++n) {
    frame(gate, {enemy});
    EXPECT_EQ(gate->isClosed, 1) << n;
  }
  EXPECT_EQ(tile().getOverlay(), 74);
  EXPECT_EQ(passableCells(tile()), 9);

  // A friend inside the radius opens it; one outside does not count.
  GateUnit* farFriend = makeUnit(1, gate->gateType()->OpenRadius * 1.5f);
  frame(gate, {farFriend});
  EXPECT_EQ(gate->isClosed, 1);
  GateUnit* friendUnit = makeUnit(1, inside);
  frame(gate, {friendUnit});
  EXPECT_EQ(gate->isOpening, 1);
  ASSERT_TRUE(runUntilOpen(gate, {friendUnit}));
  EXPECT_EQ(isGateOpen(gate), 1);
  EXPECT_EQ(tile().getOverlay(), 73);

  // The first frame without a request starts it shutting.
  frame(gate, {});
  EXPECT_EQ(gate->isClosing, 1);
  EXPECT_EQ(gate->isOpen, 0);
  EXPECT_EQ(tile().getOverlay(), 74);
}

TEST_F(GateTest, AGateOfNoSideStaysOpenUnlessLockedClosed) {
  Gate* gate = makeGate(secondGroupGate);
  ASSERT_NE(gate, nullptr);
  gate->setAlignment(0);
  ASSERT_TRUE(runUntilOpen(gate, {}));
  for (int32_t n = 0; n < 30; ++n) {
    frame(gate, {});
    EXPECT_EQ(gate->isOpen, 1) << n;
  }
  EXPECT_EQ(tile().getOverlay(), 71);
  // Anybody's request counts for it too.
  GateUnit* enemy = makeUnit(-1, 1.0f);
  gate->type->handleCollision(gate, enemy);
  EXPECT_EQ(gate->openRequest, 1);

  lockGateClosed(gate);
  for (int32_t n = 0; n < 200 && gate->isClosed == 0; ++n)
    frame(gate, {});
  EXPECT_EQ(gate->isClosed, 1);
  EXPECT_EQ(tile().getOverlay(), 68);
  // Locked closed its cells are shut to every unit; merely closed they stay passable.
  EXPECT_EQ(passableCells(tile()), 0);
  releaseGateLock(gate);
  gate->setAlignment(-1);
  frame(gate, {});
  EXPECT_EQ(gate->isClosed, 1);
  EXPECT_EQ(passableCells(tile()), 9);
  EXPECT_EQ(clearCells(tile()), 9);
}

TEST_F(GateTest, LocksAndTheGlobalSwitchOverrideTheRequests) {
  Gate* gate = makeGate(heavyGate);
  ASSERT_NE(gate, nullptr);
  lockGateOpen(gate);
  ASSERT_TRUE(runUntilOpen(gate, {}));
  EXPECT_EQ(tile().getOverlay(), 69);
  EXPECT_EQ(clearCells(tile()), 9);
  // The global switch beats a lock open; a heavy gate that is not open blocks sight.
  gatesForcedClosed = 1;
  frame(gate, {});
  EXPECT_EQ(gate->isClosing, 1);
  EXPECT_EQ(tile().getOverlay(), 70);
  EXPECT_EQ(clearCells(tile()), 0);
  EXPECT_EQ(passableCells(tile()), 9);
  gatesForcedClosed = 0;
  ASSERT_TRUE(runUntilOpen(gate, {}));
  // A friend's request does not open a gate locked closed (it stands clear of the gate itself,
  // which would crush it).
  lockGateClosed(gate);
  GateUnit* friendUnit = makeUnit(-1, 100.0f);
  for (int32_t n = 0; n < 200 && gate->isClosed == 0; ++n)
    frame(gate, {friendUnit});
  EXPECT_EQ(gate->isClosed, 1);
  EXPECT_EQ(isGateOpen(gate), 0);
  // The script calls do nothing to anything else.
  GateUnit* notAGate = makeUnit(1, 0.0f);
  lockGateOpen(notAGate);
  EXPECT_EQ(isGateOpen(notAGate), 0);
  EXPECT_EQ(isGateOpen(nullptr), 0);
}

TEST_F(GateTest, AUnitLeftInAShuttingGateIsCrushedAndTheGateBreaksOpen) {
  Gate* gate = makeGate(firstGroupGate);
  ASSERT_NE(gate, nullptr);
  gate->gateType()->BlownEffectId = -1;
  GateUnit* friendUnit = makeUnit(1, 100.0f);
  ASSERT_TRUE(runUntilOpen(gate, {friendUnit}));
  // An enemy stands in the gate as it shuts; a jumping one above it is never caught.
  GateUnit* enemy = makeUnit(-1, 5.0f);
  GateUnit* jumper = makeUnit(-1, 2.0f);
  jumper->jumping = 1;
  for (int32_t n = 0; n < 200 && gate->wrecked == 0; ++n)
    frame(gate, {enemy, jumper});
  ASSERT_EQ(gate->wrecked, 1);
  EXPECT_EQ(enemy->hits, std::vector<float>(gateCrushHits, gateCrushDamage));
  EXPECT_TRUE(jumper->hits.empty());
  EXPECT_GE(gate->getDamage(), static_cast<float>(gate->gateType()->DmgLevel) + 5.0f);
  EXPECT_EQ(gate->isOpen, 1);
  EXPECT_EQ(gate->status, 2);
  EXPECT_EQ(gate->collisionFlag, 0);
  EXPECT_EQ(gate->popUpSprite->currentState, popUpDestroyedDown);
  EXPECT_EQ(tile().getOverlay(), 73);
  EXPECT_EQ(passableCells(tile()), 9);
  EXPECT_EQ(inDefaultList(ExplosionClass).size(), 1u);
  // A wreck no longer follows requests or locks.
  lockGateClosed(gate);
  frame(gate, {});
  EXPECT_EQ(gate->isOpen, 1);
  EXPECT_EQ(tile().getOverlay(), 73);
}

TEST_F(GateTest, OnlyAUnitInsideItsLittleExtentIsCrushed) {
  Gate* gate = makeGate(firstGroupGate);
  ASSERT_NE(gate, nullptr);
  GateUnit* friendUnit = makeUnit(1, 100.0f);
  ASSERT_TRUE(runUntilOpen(gate, {friendUnit}));
  // Near the gate but past its little extent (the unit has no extent of its own); a jumping
  // unit on the spot.
  GateUnit* beside = makeUnit(-1, gate->gateType()->LittleExtent + 1.0f);
  GateUnit* jumper = makeUnit(-1, 0.0f);
  jumper->jumping = 1;
  for (int32_t n = 0; n < 200 && gate->isClosed == 0; ++n)
    frame(gate, {beside, jumper});
  for (int32_t n = 0; n < 5; ++n)
    frame(gate, {beside, jumper});
  EXPECT_EQ(gate->isClosed, 1);
  EXPECT_EQ(gate->wrecked, 0);
  EXPECT_TRUE(beside->hits.empty());
  EXPECT_TRUE(jumper->hits.empty());
  EXPECT_EQ(gate->offender(), nullptr);
}

TEST_F(GateTest, DamageWrecksItOpen) {
  Gate* gate = makeGate(heavyGate);
  ASSERT_NE(gate, nullptr);
  frame(gate, {});
  const auto level = static_cast<float>(gate->gateType()->DmgLevel);
  _WeaponShotInfo shot;
  shot.damage = level / 2.0f;
  gate->handleWeaponHit(&shot, 0);
  EXPECT_EQ(gate->wrecked, 0);
  EXPECT_EQ(clearCells(tile()), 0);
  gate->handleWeaponHit(&shot, 0);
  EXPECT_EQ(gate->wrecked, 1);
  EXPECT_EQ(gate->status, 2);
  EXPECT_EQ(gate->isOpen, 1);
  EXPECT_EQ(gate->isClosed + gate->isOpening + gate->isClosing, 0);
  EXPECT_EQ(tile().getOverlay(), 69);
  EXPECT_EQ(passableCells(tile()), 9);
  EXPECT_EQ(clearCells(tile()), 9);
  // Its blown effect is the burning wreck: a fire on it, which is no explosion's place.
  EXPECT_NE(gate->attachedFire(), nullptr);
  EXPECT_EQ(gate->handleWeaponHit(nullptr, 0), 0);
}

TEST_F(GateTest, ASecondRenderInTheSameFrameChangesNothing) {
  Gate* gate = makeGate(firstGroupGate);
  ASSERT_NE(gate, nullptr);
  GateUnit* friendUnit = makeUnit(1, 10.0f);
  int32_t frames = 0;
  while (gate->isOpen == 0 && frames < 200) {
    frame(gate, {friendUnit});
    const int32_t shown = gate->popUpSprite->currentFrame;
    const float elapsed = gate->popUpSprite->elapsed;
    const _MapTile before = tile();
    gate->render(); // a second view over the same ground
    gate->render();
    EXPECT_EQ(gate->popUpSprite->currentFrame, shown) << frames;
    EXPECT_FLOAT_EQ(gate->popUpSprite->elapsed, elapsed) << frames;
    EXPECT_EQ(tile().word0, before.word0);
    EXPECT_EQ(tile().word1, before.word1);
    ++frames;
  }
  ASSERT_EQ(gate->isOpen, 1);
  // The rise took more than one frame: the sprite, stepped once a frame, decides when.
  EXPECT_GT(frames, 2);
}

} // namespace
} // namespace worldtest
