// Infantry running into walking machines, vehicles, buildings, trees, train cars and other
// infantry: who is hurt, how far the squad turns, the two-second partner rule and the sound.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../world/FakePilot.h"
#include "ZozazudidFixture.h"
#include "units/GroundVehicle.h"
#include "units/VornRules.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

// The hook function has no object to write to, so the ids are kept here. Loops that make several
// collisions clear the list themselves; SetUp clears it once for each test.
std::vector<int32_t> soundsPlayed;
void recordSound(int32_t id, int32_t, GameObject*, int32_t, int32_t) { soundsPlayed.push_back(id); }

// A squad that keeps the hits it is handed.
class HitSquad : public Zozazudid {
public:
  // The shot is copied because the pointer belongs to the caller. The base handler is not called,
  // so the squad takes no damage and a test sees exactly what the collision code handed over.
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t send) override {
    shots.push_back(*shot);
    sent.push_back(send);
    return 0;
  }
  std::vector<_WeaponShotInfo> shots;
  // Runs parallel to shots: entry n is the send argument that came with shot n.
  std::vector<int32_t> sent;
};

// Degrees the squad turned between two frames (positive: the first axis toward the second).
float turnedBy(const frame_of_ref& before, const frame_of_ref& after) {
  // The operator | is the dot product here. The new first axis against the old second axis gives
  // the sine, against the old first axis the cosine; a quarter turn gives atan2(1, 0), or 90
  // degrees. The result lies between -180 and 180.
  return std::atan2(after.i | before.j, after.i | before.i) * 57.2957795f;
}

class ZozazudidCollisionTest : public ZozazudidTest {
protected:
  void SetUp() override {
    ZozazudidTest::SetUp();
    soundsPlayed.clear();
    worldHooks.playDigitalSample = recordSound;
    scenarioTime = 10.0f;
    // Tests overwrite these global thresholds, so the values are kept here and put back in
    // TearDown.
    savedTonnage = tonnageCollisionThreshold;
    savedDeflection = treeDeflection;
    savedObject = objectCollisionThreshold;
  }
  void TearDown() override {
    tonnageCollisionThreshold = savedTonnage;
    treeDeflection = savedDeflection;
    objectCollisionThreshold = savedObject;
    ZozazudidTest::TearDown();
  }

  // A squad of the sample type at the origin, of a side, driven by `pilot` (none: null).
  HitSquad* hitSquad(int32_t typeId, FakePilot* pilot, int32_t side) {
    auto* unit = new HitSquad;
    // The squad array is filled up to eight. ADD_FAILURE does not stop the test, hence the null
    // return, which callers check before using the squad.
    if (numSquads == 8) {
      delete unit;
      ADD_FAILURE() << "too many squads";
      return nullptr;
    }
    // The squad is now listed in the fixture's array. A test that deletes one itself must also
    // clear its slot and lower the count.
    squads[numSquads++] = unit;
    // The fields below are set after init so that the test's values are the ones that stand.
    EXPECT_EQ(unit->init(), 0);
    ZozazudidType* type = squadType(typeId);
    unit->type = type;
    unit->jumpCapable = type != nullptr ? type->canJump : 1;
    unit->alignment = side;
    unit->frame = NULL_frame_of_ref;
    unit->tonnage = 4.0f;
    unit->pilot = pilot;
    if (pilot != nullptr)
      pilot->side = side;
    return unit;
  }
  // Goes through the squad's type object, so the squad needs a type. The first argument is the one
  // that is turned and hurt; the order matters when both are squads.
  static int32_t collide(Zozazudid* unit, GameObject* other) {
    return unit->getObjectType()->handleCollision(unit, other);
  }

  float savedTonnage = 0.0f, savedDeflection = 0.0f, savedObject = 0.0f;
};

TEST_F(ZozazudidCollisionTest, JumpInfantryStepsAsideUnlessRammedMarinesAreRunDown) {
  struct Case {
    const char* what;
    int32_t type;
    int32_t otherSide;
    bool squadRams, otherRams, windowOpen;
    bool hit;
  };
  // The squad is on side 1, so -1 marks an enemy. Jump infantry is hit only when an enemy is
  // involved in a ram and no window is open with it; marines are hit in every case listed, even
  // inside the window.
  const Case cases[] = {
      {"jump infantry, a friend passing", sampleJumpSquadType, 1, false, false, false, false},
      {"jump infantry, an enemy passing", sampleJumpSquadType, -1, false, false, false, false},
      {"jump infantry ramming an enemy", sampleJumpSquadType, -1, true, false, false, true},
      {"jump infantry rammed by an enemy", sampleJumpSquadType, -1, false, true, false, true},
      {"jump infantry rammed by a friend", sampleJumpSquadType, 1, false, true, false, false},
      {"jump infantry rammed again within 2 s", sampleJumpSquadType, -1, false, true, true, false},
      {"a marine and a friend passing", sampleMarineType, 1, false, false, false, true},
      {"a marine hit again within 2 s", sampleMarineType, -1, false, false, true, true},
  };
  // Squads made here stay in the array until the test ends, so these eight cases use all eight
  // slots. A further case needs the squad deleted at the end of each round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    soundsPlayed.clear();
    FakePilot mine, theirs;
    HitSquad* unit = hitSquad(c.type, &mine, 1);
    BattleVorn* machine = bareMachine(sampleType(100));
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(machine, nullptr);
    machine->pilot = &theirs;
    theirs.side = c.otherSide;
    machine->position = vector_3d(30.0f, 40.0f, 0.0f);
    // A ram is an attack order with method 2 aimed at the other party, so all three fields are
    // set.
    if (c.squadRams) {
      mine.curTacOrder.code = attackObjectOrder;
      mine.curTacOrder.attackParams.method = 2;
      mine.curTacOrder.target = machine;
    }
    if (c.otherRams) {
      theirs.curTacOrder.code = attackObjectOrder;
      theirs.curTacOrder.attackParams.method = 2;
      theirs.curTacOrder.target = unit;
    }
    // The window is a partner plus the time it ends: here the machine, with one second still to
    // run.
    if (c.windowOpen) {
      unit->setCollisionFreeFrom(machine);
      unit->setCollisionFreeTime(scenarioTime + 1.0f);
    }
    const frame_of_ref before = unit->frame;
    EXPECT_EQ(collide(unit, machine), 0);
    // ASSERT, because shots[0] is read below.
    ASSERT_EQ(unit->shots.size(), c.hit ? 1u : 0u);
    EXPECT_TRUE(soundsPlayed.empty());
    if (c.hit) {
      const _WeaponShotInfo& shot = unit->shots[0];
      EXPECT_EQ(shot.attacker, machine);
      EXPECT_FLOAT_EQ(shot.damage, 5.0f);
      EXPECT_EQ(shot.hitLocation, 0);
      // The expected angle is worked out after the collision, when the squad has already turned.
      EXPECT_FLOAT_EQ(shot.entryAngle, unit->relFacingTo(machine->position, -1));
      EXPECT_EQ(unit->sent[0], 0) << "every machine applies its own collisions";
      EXPECT_NEAR(turnedBy(before, unit->frame), 90.0f, 1e-3f);
      EXPECT_EQ(unit->getCollisionFreeFrom(), machine);
      // The hit opens a new window: at time 10 it ends at 12.
      EXPECT_FLOAT_EQ(unit->getCollisionFreeTime(), scenarioTime + 2.0f);
    } else {
      EXPECT_NEAR(turnedBy(before, unit->frame), 0.0f, 1e-3f);
    }
  }
}

TEST_F(ZozazudidCollisionTest, VehiclesCountAsUnitsAndInfantryNeverCollides) {
  HitSquad* marine = hitSquad(sampleMarineType, nullptr, 1);
  HitSquad* other = hitSquad(sampleJumpSquadType, nullptr, -1);
  ASSERT_NE(marine, nullptr);
  ASSERT_NE(other, nullptr);
  // Neither has a pilot: the sides are the units' own.
  GroundVehicle vehicle;
  vehicle.alignment = -1;
  vehicle.position = vector_3d(10.0f, 0.0f, 0.0f);
  // Two collisions at the same moment give two hits, since the two-second window does not protect
  // marines.
  collide(marine, &vehicle);
  collide(marine, &vehicle);
  EXPECT_EQ(marine->shots.size(), 2u);

  // Tried both ways round, because only the first squad of a call is handled as the one running
  // into something.
  collide(marine, other);
  collide(other, marine);
  EXPECT_EQ(marine->shots.size(), 2u);
  EXPECT_TRUE(other->shots.empty());
  // No partner is recorded either, so meeting another squad does not use up the window for a real
  // collision.
  EXPECT_EQ(other->getCollisionFreeFrom(), nullptr);
}

TEST_F(ZozazudidCollisionTest, BuildingsTurnTheSquadByTheirSizeAndHurtByTheirWeight) {
  objectCollisionThreshold = 10.0f;
  struct Case {
    float tonnage, extent;
    float damage, turn;
  };
  // 0.5 + 2.4 = 2.9 takes 2; 0.5 + 0.4 takes nothing; a radius at the threshold is small.
  const Case cases[] = {{24.0f, 11.0f, 2.0f, 135.0f},
                        {4.0f, 11.0f, 0.0f, 135.0f},
                        {24.0f, 10.0f, 2.0f, 45.0f},
                        {95.0f, 3.0f, 10.0f, 45.0f}};
  // Both classes must give the same results, so the whole table runs for each.
  for (const int32_t buildingClass : {BuildingClass, TreeBuildingClass}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tonnage);
      soundsPlayed.clear();
      HitSquad* unit = hitSquad(sampleJumpSquadType, nullptr, 1);
      ASSERT_NE(unit, nullptr);
      // The building only borrows this local type, and is detached from it again before the
      // building is destroyed.
      ObjectType kind;
      kind.ExtentRadius = c.extent;
      BigGameObject building;
      building.objectClass = buildingClass;
      building.type = &kind;
      building.tonnage = c.tonnage;
      building.position = vector_3d(-20.0f, 5.0f, 0.0f);
      const frame_of_ref before = unit->frame;
      collide(unit, &building);
      // One shot is expected even in the 4-ton case: the hit is still delivered, with zero damage.
      ASSERT_EQ(unit->shots.size(), 1u);
      EXPECT_FLOAT_EQ(unit->shots[0].damage, c.damage);
      EXPECT_EQ(unit->shots[0].hitLocation, 0);
      EXPECT_EQ(unit->shots[0].attacker, &building);
      EXPECT_FLOAT_EQ(unit->shots[0].entryAngle, unit->relFacingTo(building.position, -1));
      // A radius of 11 is over the threshold of 10 and turns the squad 135 degrees; 10 and 3 turn
      // it 45. The weight plays no part in the turn.
      EXPECT_NEAR(turnedBy(before, unit->frame), c.turn, 1e-3f);
      EXPECT_EQ(soundsPlayed, std::vector<int32_t>{4});
      building.type = nullptr;
      // The squad made this round is the last in the array, so lowering the count frees its slot
      // and leaves no pointer to the deleted squad.
      delete unit;
      squads[--numSquads] = nullptr;
    }
  }
}

TEST_F(ZozazudidCollisionTest, TheSameObjectCountsOnceInTwoSeconds) {
  HitSquad* unit = hitSquad(sampleJumpSquadType, nullptr, 1);
  ASSERT_NE(unit, nullptr);
  BigGameObject building;
  building.objectClass = BuildingClass;
  building.tonnage = 30.0f;
  BigGameObject car;
  car.objectClass = TrainCarClass;
  collide(unit, &building);
  // The first hit at 10.0 opened a window until 12.0, so at 11.9 the building is ignored.
  scenarioTime += 1.9f;
  collide(unit, &building);
  EXPECT_EQ(unit->shots.size(), 1u);
  // Another object in between opens the window with it instead.
  frame_of_ref before = unit->frame;
  collide(unit, &car);
  EXPECT_NEAR(turnedBy(before, unit->frame), 90.0f, 1e-3f);
  // Still 11.9, but the car has replaced the building as partner, so the building counts again and
  // its window now ends at 13.9.
  collide(unit, &building);
  EXPECT_EQ(unit->shots.size(), 2u);
  // The time is now 14.0, just past that end, so the same building hits a third time.
  scenarioTime += 2.1f;
  collide(unit, &building);
  EXPECT_EQ(unit->shots.size(), 3u);
  // One sound for each hit by the building; the ignored collision and the car add none.
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{4, 4, 4}));
  // A train car: the quarter turn only, silently.
  scenarioTime += 2.1f;
  before = unit->frame;
  collide(unit, &car);
  EXPECT_NEAR(turnedBy(before, unit->frame), 90.0f, 1e-3f);
  EXPECT_EQ(unit->shots.size(), 3u);
  EXPECT_EQ(soundsPlayed.size(), 3u);
}

TEST_F(ZozazudidCollisionTest, TreesDeflectLightSquadsOnly) {
  tonnageCollisionThreshold = 20.0f;
  treeDeflection = 3.0f;
  struct Case {
    float tonnage, turn;
  };
  // 20 / 4 x 3 = 15 degrees; at or above the threshold, or of no weight, no turn.
  const Case cases[] = {{4.0f, 15.0f}, {10.0f, 6.0f}, {20.0f, 0.0f}, {35.0f, 0.0f}, {0.0f, 0.0f}};
  // The turn shrinks with weight: 20 / 10 x 3 = 6 degrees for 10 tons. The zero-ton case guards
  // the division by the squad's weight.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tonnage);
    soundsPlayed.clear();
    HitSquad* unit = hitSquad(sampleMarineType, nullptr, 1);
    ASSERT_NE(unit, nullptr);
    unit->tonnage = c.tonnage;
    BigGameObject tree;
    tree.objectClass = TreeClass;
    const frame_of_ref before = unit->frame;
    collide(unit, &tree);
    EXPECT_NEAR(turnedBy(before, unit->frame), c.turn, 1e-3f);
    EXPECT_TRUE(unit->shots.empty());
    // The sound plays and the window opens even for squads that are not turned; no tree causes a
    // hit.
    EXPECT_EQ(soundsPlayed, std::vector<int32_t>{4});
    EXPECT_EQ(unit->getCollisionFreeFrom(), &tree);
    delete unit;
    squads[--numSquads] = nullptr;
  }
}

std::vector<std::pair<GameObject*, float>> hitsSent;
void recordHitSent(GameObject* target, _WeaponShotInfo* shot) {
  hitsSent.emplace_back(target, shot->damage);
}
// The hooks take plain functions, so the fixed answers are functions too.
int32_t yes() { return 1; }
int32_t no() { return 0; }

TEST_F(ZozazudidCollisionTest, AClientOnlyTurnsTheSquadTheServerHitsItAndSendsTheHit) {
  // The hooks are global and several are replaced below, so the whole set is copied and put back
  // after the loop.
  const WorldHooks saved = worldHooks;
  struct Case {
    const char* what;
    int32_t (*server)();
    bool hit;
  };
  for (const Case& c : {Case{"client", no, false}, Case{"server", yes, true}}) {
    SCOPED_TRACE(c.what);
    worldHooks.multiplayer = yes;
    worldHooks.isServer = c.server;
    worldHooks.addWeaponHitChunk = recordHitSent;
    hitsSent.clear();
    FakePilot mine, theirs;
    HitSquad* unit = hitSquad(sampleMarineType, &mine, 1);
    BattleVorn* machine = bareMachine(sampleType(100));
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(machine, nullptr);
    machine->pilot = &theirs;
    theirs.side = -1;
    machine->position = vector_3d(30.0f, 40.0f, 0.0f);
    const frame_of_ref before = unit->frame;
    EXPECT_EQ(collide(unit, machine), 0);
    EXPECT_NEAR(turnedBy(before, unit->frame), 90.0f, 1e-3f);
    EXPECT_EQ(unit->shots.size(), c.hit ? 1u : 0u);
    // The test squad's hit handler sends nothing, so a record here comes from the collision code
    // itself. A client records neither a hit nor a send, yet makes the same quarter turn.
    ASSERT_EQ(hitsSent.size(), c.hit ? 1u : 0u);
    if (c.hit) {
      // The record names the squad that was hit, not the machine, with the same 5 points the squad
      // was handed.
      EXPECT_EQ(hitsSent[0].first, unit);
      EXPECT_FLOAT_EQ(hitsSent[0].second, 5.0f);
    }
  }
  worldHooks = saved;
}

} // namespace
} // namespace unitstest
