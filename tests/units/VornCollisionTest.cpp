// The walking machine running into units, buildings and trees; its destruction, death sequence
// and withdrawal; and mines under its feet.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "VornMoveFixture.h"
#include "render/Terrain.h"
#include "units/VornDamageRules.h"
#include "units/VornRules.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/StaticCollision.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

// At file scope because the sound hook is a plain function pointer and can carry no fixture; SetUp
// empties it before each test.
std::vector<int32_t> soundsPlayed;
void recordSound(int32_t id, int32_t, GameObject*, int32_t, int32_t) { soundsPlayed.push_back(id); }

// Tests of what handleCollision and handleDestruction do to a pair of machines. The hooks record
// what would have been played, and the two fake pilots record what they are told.
class VornCollisionTest : public VornMoveTest {
protected:
  // The base SetUp goes first because the hook and the clock are then set over its state. The
  // clock starts at 10 rather than 0, so a landing 0.6 s ago is still a positive time and the
  // two-second grace after a bump ends at 12.
  void SetUp() override {
    VornMoveTest::SetUp();
    soundsPlayed.clear();
    worldHooks.playDigitalSample = recordSound;
    scenarioTime = 10.0f;
  }
  // Two machines of the given sides; the second weighs `tons`.
  void pair(int32_t firstSide, int32_t secondSide, float tons) {
    // Each call makes two new machines, so a test that loops over cases starts every case with
    // empty damage accounts. The pilots are the same objects throughout, and their orders and
    // records carry over from one call to the next.
    first = walker(pilots[0]);
    second = walker(pilots[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    pilots[0].side = firstSide;
    pilots[1].side = secondSide;
    second->tonnage = tons;
    // An angle of 0 puts the second machine straight ahead of the first, which makes the first the
    // natural collider.
    second->position = pointAt(first, 0.0f, 50.0f);
  }
  float facingOfSecond() { return first->Mover::relFacingTo(second->position, -1); }

  FakePilot pilots[2];
  BattleVorn* first = nullptr;
  BattleVorn* second = nullptr;
};

// Machines of one side pay a hundredth of the other's tonnage on top of a flat half point: 0.5 +
// 0.01 * 40 = 0.9. The one run into pays nothing, and no sound is played.
TEST_F(VornCollisionTest, FriendlyBumpHurtsTheColliderLightlyAndTurnsIt) {
  pair(1, 1, 40.0f);
  // The j axis of the collider's own frame, not of the second machine. After the bump the i axis
  // must equal it, which is a quarter turn in the ground plane.
  const vector_3d oldSecondAxis = first->frame.j;
  EXPECT_EQ(first->getObjectType()->handleCollision(first, second), 0);
  EXPECT_FLOAT_EQ(first->damageAccount.taken, 0.5f + 0.01f * 40.0f);
  EXPECT_FLOAT_EQ(second->damageAccount.taken, 0.0f);
  EXPECT_FLOAT_EQ(first->frame.i.x, oldSecondAxis.x);
  EXPECT_FLOAT_EQ(first->frame.i.y, oldSecondAxis.y);
  EXPECT_TRUE(soundsPlayed.empty());
  EXPECT_EQ(first->getCollisionFreeFrom(), second);
  // The bump at time 10 buys two seconds in which this same object does not count again.
  EXPECT_FLOAT_EQ(first->getCollisionFreeTime(), 12.0f);
}

// Without a ram order or a fresh landing, a touch between enemies leaves no trace at all: no
// damage, no turn, no sound and no grace period. That last point matters for the second half,
// since a grace period would swallow the next collision.
TEST_F(VornCollisionTest, EnemiesPassWithoutARamOrAJump) {
  pair(1, -1, 40.0f);
  const frame_of_ref before = first->frame;
  first->getObjectType()->handleCollision(first, second);
  EXPECT_FLOAT_EQ(first->damageAccount.taken, 0.0f);
  EXPECT_FLOAT_EQ(first->frame.i.x, before.i.x);
  EXPECT_EQ(first->getCollisionFreeFrom(), nullptr);
  EXPECT_TRUE(soundsPlayed.empty());

  // A ram order makes the same bump count, with the enemy's weight behind it.
  pilots[0].curTacOrder.code = attackObjectOrder;
  // An attack order alone is not enough: method 2 with the other machine as target is what makes
  // it a ram. The rate is then a tenth of the tonnage, 0.5 + 0.1 * 40 = 4.5, ten times the
  // friendly share.
  pilots[0].curTacOrder.attackParams.method = 2;
  pilots[0].curTacOrder.target = second;
  first->getObjectType()->handleCollision(first, second);
  EXPECT_FLOAT_EQ(first->damageAccount.taken, 0.5f + 0.1f * 40.0f);
  EXPECT_EQ(soundsPlayed, std::vector<int32_t>{4});
}

// A recent landing stands in for the ram order, and here the machine landed on is hurt as well.
TEST_F(VornCollisionTest, LandingOnAnEnemyHurtsBothOnlyJustAfterTheJump) {
  struct Case {
    float sinceLanding;
    float colliderDamage, collideeDamage;
  };
  // The two ages lie on either side of the limit: 0.3 s after landing the blow is 0.5 + 0.1 * 60 =
  // 6.5 for both, and at 0.6 s nothing happens.
  const Case cases[] = {{0.3f, 6.5f, 6.5f}, {0.6f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    pair(1, -1, 60.0f);
    first->lastJumpLanding = scenarioTime - c.sinceLanding;
    // SetUp runs once for the whole loop, so the sounds of the case before have to be dropped by
    // hand.
    soundsPlayed.clear();
    first->getObjectType()->handleCollision(first, second);
    EXPECT_FLOAT_EQ(first->damageAccount.taken, c.colliderDamage) << c.sinceLanding;
    EXPECT_FLOAT_EQ(second->damageAccount.taken, c.collideeDamage) << c.sinceLanding;
    if (c.colliderDamage > 0.0f) {
      // The landing is used up by the collision it caused.
      EXPECT_FLOAT_EQ(first->lastJumpLanding, -1.0f);
      // One sound for the pair, although both machines took damage.
      EXPECT_EQ(soundsPlayed, std::vector<int32_t>{4});
    }
  }
}

// The pilots' collision counters have two slots: slot 0 goes up for an attack order, slot 1 for a
// jump order.
TEST_F(VornCollisionTest, EnemyJumpOrdersAndAttacksAreCounted) {
  pair(1, -1, 60.0f);
  pilots[1].curTacOrder.code = attackObjectOrder;
  first->getObjectType()->handleCollision(first, second);
  // The collider has no attack order here; it is the pilot of the machine run into whose attack is
  // counted. The check of the other pilot's slot 1 gives the zero from which the jump part below
  // starts.
  EXPECT_EQ(pilots[1].collisions[0], 1);
  EXPECT_EQ(pilots[0].collisions[1], 0);

  pilots[1].curTacOrder.code = jumpToPointOrder;
  pilots[0].curTacOrder.code = jumpToPointOrder;
  // The jump order's target is the collider itself, and both pilots hold a jump order. The count
  // is expected with the collider's pilot this time.
  pilots[0].curTacOrder.target = first;
  first->getObjectType()->handleCollision(first, second);
  EXPECT_EQ(pilots[0].collisions[1], 1);
}

// With no pilot to ask for a side, the machine's own alignment has to answer. Both pointers are
// cleared after pair() because pair() sets the sides through the pilots.
TEST_F(VornCollisionTest, PilotlessMachinesCollideBySideOfTheirAlignment) {
  pair(1, 1, 40.0f);
  first->pilot = nullptr;
  second->pilot = nullptr;
  first->alignment = 1;
  second->alignment = 1;
  first->getObjectType()->handleCollision(first, second);
  // The friendly rate, 0.9 in all, is the proof: had the two been taken for enemies, the damage
  // without a ram order would be 0.
  EXPECT_FLOAT_EQ(first->damageAccount.taken, 0.5f + 0.01f * 40.0f);
}

// A building needs no order to hurt: its weight counts at the full tenth, 0.5 + 0.1 * 30 = 3.5 a
// hit. The same object must be used for all three calls, as the grace period belongs to the object
// last hit.
TEST_F(VornCollisionTest, ABuildingIsHitOnceInTwoSeconds) {
  pair(1, 1, 40.0f);
  BigGameObject building;
  building.objectClass = BuildingClass;
  building.tonnage = 30.0f;
  building.position = second->position;
  const float each = 0.5f + 0.1f * 30.0f;
  first->getObjectType()->handleCollision(first, &building);
  EXPECT_FLOAT_EQ(first->damageAccount.taken, each);
  // Time 11.9, still inside the grace period that runs from 10 to 12.
  scenarioTime += 1.9f;
  first->getObjectType()->handleCollision(first, &building);
  EXPECT_FLOAT_EQ(first->damageAccount.taken, each);
  // Time 12.1, just past it, so the second hit brings the total to 7.0 and the second sound.
  scenarioTime += 0.2f;
  first->getObjectType()->handleCollision(first, &building);
  EXPECT_FLOAT_EQ(first->damageAccount.taken, 2.0f * each);
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{4, 4}));
}

TEST_F(VornCollisionTest, TreesTurnLightMachinesOnly) {
  tonnageCollisionThreshold = 40.0f;
  treeDeflection = 10.0f;
  struct Case {
    float tonnageClass, turn;
  };
  // With the threshold at 40, class 20 is turned by 20 degrees and class 45 goes straight on.
  // Class 0 lies below the threshold too, yet must not turn.
  const Case cases[] = {{20.0f, 20.0f}, {45.0f, 0.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    pair(1, 1, 40.0f);
    BigGameObject tree;
    tree.objectClass = TreeClass;
    first->tonnageClass = c.tonnageClass;
    // Taken before the collision, straight ahead of the machine, so the bearing to it afterwards
    // is the angle turned. The absolute value lets the tree push to either side.
    const vector_3d mark = pointAt(first, 0.0f, 100.0f);
    first->getObjectType()->handleCollision(first, &tree);
    EXPECT_NEAR(std::fabs(first->Mover::relFacingTo(mark, -1)), c.turn, 0.01f) << c.tonnageClass;
    EXPECT_FLOAT_EQ(first->damageAccount.taken, 0.0f);
  }
}

// The first call does everything: it sets the status, starts the timer at 0.8 s, destroys all body
// locations and tells the pilot alarm 7 with the part id of the attacker.
TEST_F(VornCollisionTest, DestructionRaisesTheAlarmOnceAndStartsTheDeathTimer) {
  pair(1, -1, 40.0f);
  second->partId = 777;
  EXPECT_EQ(first->getObjectType()->handleDestruction(first, second), 1);
  EXPECT_EQ(first->status, moverDestroyed);
  EXPECT_FLOAT_EQ(first->deathTimer, 0.8f);
  ASSERT_EQ(pilots[0].handled.size(), 1u);
  EXPECT_EQ(pilots[0].handled[0].first, 7);
  EXPECT_EQ(pilots[0].handled[0].second, 777u);
  EXPECT_EQ(enemyDestroyed, 1);
  for (int32_t location = 0; location < vornBodyLocations; ++location)
    EXPECT_EQ(first->bodyLocations[location].damageState, vornLocationDestroyed) << location;
  // A blow to the wreck does not start its death again.
  first->deathTimer = 0.3f;
  // The timer was lowered to 0.3 so that a restart would show as 0.8, and the pilot's list still
  // holding one entry shows the alarm was not raised again.
  first->getObjectType()->handleDestruction(first, second);
  EXPECT_EQ(pilots[0].handled.size(), 1u);
  EXPECT_FLOAT_EQ(first->deathTimer, 0.3f);

  // A machine without a pilot (captured) is destroyed all the same.
  second->pilot = nullptr;
  // Covers two nulls at once: the machine has no pilot to alarm and there is no attacker to name.
  EXPECT_EQ(second->getObjectType()->handleDestruction(second, nullptr), 1);
  EXPECT_EQ(second->status, moverDestroyed);
}

// While the withdraw order stands, destruction turns into a departure: the pilot gets alarm 8 in
// place of 7 and the status stays short of destroyed.
TEST_F(VornCollisionTest, AWithdrawingMachineLeavesWithoutDying) {
  pair(1, -1, 40.0f);
  pilots[0].orderCode = withdrawOrderCode;
  // Makes sure the order code really puts the machine in the withdrawing state; without it the
  // checks below would test an ordinary destruction.
  ASSERT_NE(first->isWithdrawing(), 0);
  first->getObjectType()->handleDestruction(first, nullptr);
  EXPECT_NE(first->status, moverDestroyed);
  ASSERT_EQ(pilots[0].handled.size(), 1u);
  EXPECT_EQ(pilots[0].handled[0].first, 8);
}

TEST_F(VornCollisionTest, AWithdrawingMachineOffScreenLeavesOnce) {
  pair(1, -1, 40.0f);
  pilots[0].orderCode = withdrawOrderCode;
  // No camera: the machine is off screen.
  ASSERT_EQ(first->update(), 1);
  EXPECT_EQ(first->withdrawn, 1);
  // The second update must find the machine already withdrawn. Alarm 8 is counted after both
  // updates, so a repeat would make the list two long.
  ASSERT_EQ(first->update(), 1);
  ASSERT_EQ(pilots[0].handled.size(), 1u);
  EXPECT_EQ(pilots[0].handled[0].first, 8);
  EXPECT_EQ(first->collisionFlag, 0);
}

TEST_F(VornCollisionTest, DeathExplodesOnceAfterTheFallThenLeavesAWreck) {
  pair(1, -1, 40.0f);
  first->getObjectType()->handleDestruction(first, nullptr);
  // The death timer runs once the actor reports the fall over (a bare actor ends it at once).
  std::vector<int32_t> fallenAt, explodedAt, wreckedAt;
  // Each flag is compared before and after the update and the frame of every change is noted, so a
  // list of length one means the flag changed once and never went back within the 14 frames.
  for (int32_t frame = 1; frame <= 14; ++frame) {
    const int32_t wasFallen = first->deathAnimationOver;
    const int32_t wasExploded = first->exploded, wasWreck = first->wreck;
    ASSERT_EQ(first->update(), 1);
    if (first->deathAnimationOver != wasFallen)
      fallenAt.push_back(frame);
    if (first->exploded != wasExploded)
      explodedAt.push_back(frame);
    if (first->wreck != wasWreck)
      wreckedAt.push_back(frame);
  }
  ASSERT_EQ(fallenAt.size(), 1u);
  ASSERT_EQ(explodedAt.size(), 1u);
  ASSERT_EQ(wreckedAt.size(), 1u);
  // 0.4 s and 0.8 s of 0.1 s frames, the frame of the fall counting as the first, give or
  // take the rounding of the sums.
  EXPECT_NEAR(explodedAt[0] - fallenAt[0], 3.5, 0.6);
  // Frame differences are whole numbers, so this accepts 7 or 8, and the explosion's check above
  // accepts 3 or 4.
  EXPECT_NEAR(wreckedAt[0] - fallenAt[0], 7.5, 0.6);
  EXPECT_EQ(actorOf(first)->wreck, 1);
}

TEST(VornLostArms, PieceByFacingAndTorso) {
  struct Case {
    bool rightArm;
    float angle;
    bool rightPiece;
    float turn;
  };
  // The sign of the angle picks the piece, with 0 counted as positive. From 0 up a lost right arm
  // uses the other piece and a lost left arm the right one; below 0 it is the reverse. In these
  // cases the right piece is unturned and the other is turned by -180.
  const Case cases[] = {{true, 0.0f, false, -180.0f},
                        {true, 90.0f, false, -180.0f},
                        {true, -0.5f, true, 0.0f},
                        {false, 0.0f, true, 0.0f},
                        {false, -45.0f, false, -180.0f}};
  for (const Case& c : cases) {
    const VornArmPiece piece = vornLostArmPiece(c.rightArm, c.angle);
    EXPECT_EQ(piece.rightArmPiece, c.rightPiece) << c.rightArm << " " << c.angle;
    EXPECT_FLOAT_EQ(piece.turn, c.turn) << c.rightArm << " " << c.angle;
  }
}

// Mines: a terrain of one 8 x 8 block, 128 m a vertex, with a map of open tiles.
class VornMineTest : public VornCollisionTest {
protected:
  // The terrain sizes are static and shared by the whole test program, so they are saved before
  // being overwritten.
  void SetUp() override {
    VornCollisionTest::SetUp();
    saved[0] = Terrain::verticesBlockSide;
    saved[1] = Terrain::blocksMapSide;
    saved[2] = Terrain::verticesMapSide;
    savedMeters[0] = Terrain::metersPerVertex;
    savedMeters[1] = Terrain::metersPerVertexDivMAPCELL_DIM;
    savedMeters[2] = Terrain::metersMapSide;
    Terrain::verticesBlockSide = 8;
    Terrain::blocksMapSide = 1;
    Terrain::verticesMapSide = 4;
    Terrain::metersPerVertex = 128.0f;
    Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f / 3.0f;
    // Must agree with the block above: 8 vertices * 128 m = 1024 m. Each tile is split into 3 x 3
    // cells, hence the division by 3 and the nine cells set per tile.
    Terrain::metersMapSide = 1024.0f;
    std::vector<_MapTile> tiles(64);
    for (_MapTile& tile : tiles)
      for (int32_t cell = 0; cell < 9; ++cell) {
        tile.setPassable(cell, 1);
        tile.setLOS(cell, 1);
      }
    GameMap = new ScenarioMap;
    ASSERT_EQ(GameMap->init(8, 8, 0, tiles), 0);
    MineDamage = 5.0f;
  }
  // Undoes SetUp in reverse: the map and terrain sizes go first, then the base fixture takes down
  // what they were built on.
  void TearDown() override {
    delete GameMap;
    GameMap = nullptr;
    Terrain::verticesBlockSide = saved[0];
    Terrain::blocksMapSide = saved[1];
    Terrain::verticesMapSide = saved[2];
    Terrain::metersPerVertex = savedMeters[0];
    Terrain::metersPerVertexDivMAPCELL_DIM = savedMeters[1];
    Terrain::metersMapSide = savedMeters[2];
    resetMineRules();
    VornCollisionTest::TearDown();
  }
  static int32_t danger(int32_t row, int32_t col, int32_t alignment) {
    // A tile's danger is a two-bit field of word1, one per alignment: bits 25 and 26 for -1, bits
    // 27 and 28 for the other side.
    return static_cast<int32_t>((GameMap->tileAt(row, col)->word1 >> (alignment == -1 ? 25 : 27)) &
                                3);
  }
  // Arms the mines the machine's side fears on a tile.
  static void arm(int32_t row, int32_t col, int32_t alignment) {
    // Sets the upper bit of the two-bit mine state at bit 11 or 13. The field reads as 2 when it
    // was 0 before, which holds for the fresh tiles used here.
    GameMap->tileAt(row, col)->word1 |= 2u << (alignment == -1 ? 11 : 13);
  }

  int32_t saved[3] = {};
  float savedMeters[3] = {};
};

TEST_F(VornMineTest, AMineOnTheLastRowWarnsOnlyTilesInsideTheMap) {
  BattleVorn* unit = walker(pilots[0]);
  ASSERT_NE(unit, nullptr);
  unit->alignment = 1;
  mapTileCellToWorldPos(7, 3, 1, 1, unit->position);
  arm(7, 3, 1);
  unit->mineCheck();
  for (int32_t row = 0; row < 8; ++row)
    for (int32_t col = 0; col < 8; ++col) {
      // The warning covers the 3 x 3 tiles around the mine. Around row 7 that would reach row 8,
      // which does not exist, leaving rows 6 and 7 of columns 2 to 4: six tiles.
      const bool near = row >= 6 && col >= 2 && col <= 4;
      EXPECT_EQ(danger(row, col, 1), near ? 1 : 0) << row << "," << col;
      EXPECT_EQ(danger(row, col, -1), 0) << row << "," << col;
    }
  EXPECT_EQ(GameMap->getTile(7, 3).getKeshMineState(), mineSpent);
  EXPECT_FLOAT_EQ(unit->damageAccount.taken, 5.0f);
  EXPECT_EQ(pilots[0].messages, std::vector<int32_t>{22});
  EXPECT_EQ(pilots[0].pathPauses, 1);
  EXPECT_EQ(unit->onMine, 1);
  // Spent mines do nothing more.
  unit->mineCheck();
  EXPECT_FLOAT_EQ(unit->damageAccount.taken, 5.0f);
}

// The corner tile carries both sides' mines in turn, so one position shows that the other side's
// mine, a jump and finally the machine's own mine are told apart.
TEST_F(VornMineTest, OnlyTheFearedMinesAndNotWhileJumping) {
  BattleVorn* unit = walker(pilots[0]);
  ASSERT_NE(unit, nullptr);
  unit->alignment = -1;
  mapTileCellToWorldPos(0, 0, 1, 1, unit->position);
  arm(0, 0, 1); // the other side's fear: harmless to this machine
  unit->mineCheck();
  EXPECT_FLOAT_EQ(unit->damageAccount.taken, 0.0f);
  arm(0, 0, -1);
  unit->startJump(unit->position);
  unit->mineCheck();
  EXPECT_FLOAT_EQ(unit->damageAccount.taken, 0.0f);
  // Ends the jump by its flag, leaving the machine where it is. The 5 points that follow also show
  // that the check made during the jump did not use up the mine.
  unit->jumpOrdered = 0;
  unit->mineCheck();
  EXPECT_FLOAT_EQ(unit->damageAccount.taken, 5.0f);
  EXPECT_EQ(danger(0, 0, -1), 1);
  EXPECT_EQ(danger(1, 1, -1), 1);
  EXPECT_EQ(danger(2, 2, -1), 0);
}

} // namespace
} // namespace unitstest

namespace unitstest {
namespace {

// Lays the pilot's path over cells of the map (tile and cell of each step filled in).
MovePath* cellPath(VornMoveTest& test, MovePath* path) {
  for (int32_t i = 0; i < path->numSteps; ++i) {
    _MovePathStep& step = path->stepList[i];
    int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
    // Locks are set by tile and cell while the path is laid from world points, so the two are
    // brought to the same coordinates here.
    GameMap->worldToMapPos(step.destination, tileRow, tileCol, cellRow, cellCol);
    step.tileRow = static_cast<int16_t>(tileRow);
    step.tileCol = static_cast<int16_t>(tileCol);
    step.cellRow = static_cast<int16_t>(cellRow);
    step.cellCol = static_cast<int16_t>(cellCol);
  }
  (void)test;
  return path;
}

TEST_F(VornMineTest, ALockedStepAheadPausesTheWalkUntilItClears) {
  BattleVorn* unit = walker(pilots[0]);
  ASSERT_NE(unit, nullptr);
  vector_3d cells[3];
  mapTileCellToWorldPos(4, 4, 1, 1, unit->position);
  for (int32_t i = 0; i < 3; ++i)
    mapTileCellToWorldPos(4, 5 + i, 1, 1, cells[i]);
  MovePath* path = cellPath(*this, layPath(pilots[0], {cells[0], cells[1], cells[2]}));
  // The machine looks two steps ahead. The steps lie in columns 5, 6 and 7 of row 4, so the lock
  // put on column 6 is the second step and still in range.
  unit->crashAvoidPath = 2;
  unit->crashYieldTime = 1.5f;
  EXPECT_EQ(unit->crashAvoidanceSystem(), 0);

  GameMap->setCellPathLocked(4, 6, 1, 1, 1);
  EXPECT_EQ(unit->crashAvoidanceSystem(), 1);
  EXPECT_EQ(pilots[0].pathPauses, 1);
  // The pause is stored as the time it ends: 10 + 1.5 = 11.5. Once the lock is gone the field goes
  // back to -1.
  EXPECT_FLOAT_EQ(pilots[0].moveOrders.crashPause, scenarioTime + 1.5f);
  EXPECT_EQ(dataOf(unit)->gestureRequest, 1);
  // While the pause runs the lock still holds the machine.
  EXPECT_EQ(unit->crashAvoidanceSystem(), 1);
  EXPECT_EQ(pilots[0].pathPauses, 1);

  GameMap->setCellPathLocked(4, 6, 1, 1, 0);
  EXPECT_EQ(unit->crashAvoidanceSystem(), 0);
  EXPECT_EQ(pilots[0].pathResumes, 1);
  EXPECT_FLOAT_EQ(pilots[0].moveOrders.crashPause, -1.0f);

  // A lock on the last steps (the range runs past the path's end) lasts: the pilot rethinks.
  path->curStep = 2;
  GameMap->setCellPathLocked(4, 7, 1, 1, 1);
  EXPECT_EQ(unit->crashAvoidanceSystem(), 1);
  EXPECT_EQ(pilots[0].rethinks, 1);
  // A convoy hold is not the crash avoidance's business.
  pilots[0].moveOrders.convoyPause = 999999.0f;
  // The lock on column 7 is still set, so the 0 comes from the convoy pause and not from a clear
  // path.
  EXPECT_EQ(unit->crashAvoidanceSystem(), 0);
}

} // namespace
} // namespace unitstest

namespace unitstest {
namespace {

// Objects handed to the static collision hook, in the order they came.
std::vector<GameObject*> offered;
int32_t recordStatic(GameObject*, GameObject* other) {
  offered.push_back(other);
  return 0;
}

// Each object placed differs from an accepted one in a single respect, so a wrong entry in the
// list points at the check that let it through.
TEST_F(VornMineTest, StaticObjectsOfTheMachinesVertexGoToTheCollisionSystem) {
  ASSERT_NE(objectList, nullptr);
  BattleVorn* unit = walker(pilots[0]);
  ASSERT_NE(unit, nullptr);
  mapTileCellToWorldPos(4, 4, 1, 1, unit->position);
  int32_t block = -1, vertex = -1;
  unit->getBlockAndVertexNumber(block, vertex);
  ASSERT_GE(block, 0);
  char name[32];
  // The list is named and numbered after the block the machine stands on, so the objects belong to
  // that block.
  std::snprintf(name, sizeof name, "TBlk%d", block);
  auto* list = new ObjectQueueNode(name, block);
  objectList->addList(list);
  const auto place = [&](int32_t objectClass, const vector_3d& at, bool typed, int32_t flag) {
    auto* object = new GameObject;
    object->objectClass = objectClass;
    object->position = at;
    object->type = typed ? unit->type : nullptr;
    object->collisionFlag = flag;
    list->append(object);
    return object;
  };
  vector_3d far;
  mapTileCellToWorldPos(1, 1, 1, 1, far);
  GameObject* near = place(TreeClass, unit->position, true, 1);
  place(TreeClass, far, true, 1);                 // another vertex
  place(BuildingClass, unit->position, true, 0);  // not colliding
  place(BuildingClass, unit->position, false, 1); // no type
  // Position, type and flag are all in order; its class alone keeps it out, as this pass is for
  // static objects.
  place(BattleVornClass, unit->position, true, 1);
  GameObject* building = place(BuildingClass, unit->position, true, 1);

  const StaticCollisionHook savedHook = staticCollisionHook;
  staticCollisionHook = recordStatic;
  offered.clear();
  unit->collisionFlag = 1;
  // A machine standing still cannot run into anything static, so nothing is offered even with the
  // objects in place.
  unit->velocity = vector_3d(0.0f, 0.0f, 0.0f);
  unit->handleStaticCollision();
  EXPECT_TRUE(offered.empty());
  unit->velocity = vector_3d(1.0f, 0.0f, 0.0f);
  unit->handleStaticCollision();
  // Both accepted objects, in the order they were appended to the list.
  EXPECT_EQ(offered, (std::vector<GameObject*>{near, building}));
  offered.clear();
  // The velocity is still set, so the machine's own collision flag is what stops the pass this
  // time.
  unit->collisionFlag = 0;
  unit->handleStaticCollision();
  EXPECT_TRUE(offered.empty());
  staticCollisionHook = savedHook;
}

} // namespace
} // namespace unitstest
