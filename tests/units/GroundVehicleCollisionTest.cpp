// Ground vehicles running into units, buildings, trees and train cars, and their destruction.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GroundVehicleRecordingFixture.h"
#include "units/GroundVehicleDynamics.h"
#include "world/MoverGroup.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

// Calls the vehicle type's collision and destruction handlers directly and checks what they leave
// on the vehicle, its pilot and the world counters. Each test first builds two vehicles with
// pair(), may give a pilot a ram order, then hands the handler the vehicle and the other object;
// nothing has to move. Sounds and part removals arrive through world hooks, which write to the two
// vectors here. These outlive a test and a loop pass, so SetUp and some loops empty them before
// the next count.
std::vector<int32_t> soundsPlayed;
void recordSound(int32_t id, int32_t, GameObject*, int32_t, int32_t) { soundsPlayed.push_back(id); }
std::vector<int32_t> removedParts;
void recordRemoval(int32_t partId) { removedParts.push_back(partId); }
int32_t yes() { return 1; }
int32_t no() { return 0; }

// A unit that answers as a marine (infantry that cannot jump).
class Marine : public Mover {
public:
  Marine() { objectClass = ZozazudidClass; }
  int32_t isMarine() override { return 1; }
};

class GroundVehicleCollisionTest : public GroundVehicleRecordingTest {
protected:
  // The base set-up goes first, so the hooks and limits set after it are the ones the handlers
  // see. Expected numbers in the tests follow from these values: a clock of 10 s, a building
  // radius of 20, a tonnage of 40 and a tree deflection of 10 degrees.
  void SetUp() override {
    GroundVehicleRecordingTest::SetUp();
    soundsPlayed.clear();
    removedParts.clear();
    worldHooks.playDigitalSample = recordSound;
    worldHooks.removeVorn = recordRemoval;
    scenarioTime = 10.0f;
    gvObjectCollisionThreshold = 20.0f;
    gvTonnageCollisionThreshold = 40.0f;
    gvTreeDeflection = 10.0f;
  }
  // Two vehicles, the second a short way ahead of the first.
  void pair(int32_t firstSide, int32_t secondSide) {
    // A call makes fresh vehicles, so a loop pass starts unturned, with no hits and no remembered
    // partner. The pilots are members and are reused, so a loop must also undo what it left in a
    // pilot.
    first = recordingVehicle(pilots[0]);
    second = recordingVehicle(pilots[1]);
    pilots[0].side = firstSide;
    pilots[1].side = secondSide;
    second->position = vector_3d(30.0f, 40.0f, 0.0f);
  }
  // The ram lives in the pilot's order and not in the vehicle, so it stays in force until the
  // order is reset or replaced.
  static void ram(FakePilot& pilot, GameObject* target) {
    pilot.curTacOrder.code = attackObjectOrder;
    pilot.curTacOrder.attackParams.method = 2;
    pilot.curTacOrder.setTarget(target);
  }
  int32_t collide(GameObject* other) {
    return first->getObjectType()->handleCollision(first, other);
  }
  // Degrees the vehicle's first axis turned from the world's (positive toward the second axis).
  static float turned(GroundVehicle* vehicle) {
    // An unturned frame gives atan2(0, 1) = 0. After a quarter turn frame.i is (0, 1), atan2(1, 0)
    // is 1.5708 rad, and times 57.2957795 that is 90 degrees. The result lies between -180 and
    // 180, so a full turn would read as none.
    return std::atan2(vehicle->frame.i.y, vehicle->frame.i.x) * 57.2957795f;
  }

  FakePilot pilots[2];
  RecordingVehicle* first = nullptr;
  RecordingVehicle* second = nullptr;
};

TEST_F(GroundVehicleCollisionTest, UnitsCollideOnlyWhenAnEnemyRams) {
  struct Case {
    const char* what;
    int32_t secondSide;
    int32_t rammer; // -1 nobody, 0 the first vehicle, 1 the second
    bool counts;
  };
  // Both conditions are needed: opposite sides and a ram order on one of the two. Which of them
  // rams does not matter, as the last two rows show.
  const Case cases[] = {{"friends bump", 1, -1, false},
                        {"a friend rams", 1, 0, false},
                        {"enemies bump", -1, -1, false},
                        {"it rams the enemy", -1, 0, true},
                        {"the enemy rams it", -1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    soundsPlayed.clear();
    pair(1, c.secondSide);
    if (c.rammer == 0)
      ram(pilots[0], second);
    else if (c.rammer == 1)
      ram(pilots[1], first);
    EXPECT_EQ(collide(second), 0);
    EXPECT_EQ(first->bounces, c.counts ? 1 : 0);
    EXPECT_EQ(soundsPlayed, c.counts ? std::vector<int32_t>{4} : std::vector<int32_t>{});
    EXPECT_NEAR(turned(first), c.counts ? 90.0f : 0.0f, 0.01f);
    EXPECT_EQ(first->getCollisionFreeFrom(), c.counts ? second : nullptr);
    ASSERT_EQ(first->hits.size(), c.counts ? 1u : 0u);
    // The handler deals with the one vehicle it is called for; the other is only its partner and
    // takes no damage from this call.
    EXPECT_TRUE(second->hits.empty());
    if (c.counts) {
      const _WeaponShotInfo& shot = first->hits[0].shot;
      // The partner is named as attacker even in the case where the struck vehicle did the
      // ramming.
      EXPECT_EQ(shot.attacker, second);
      EXPECT_EQ(shot.masterId, -1);
      EXPECT_FLOAT_EQ(shot.damage, 1.0f);
      EXPECT_EQ(shot.hitLocation, vehicleRear);
      EXPECT_NEAR(shot.entryAngle, first->relFacingTo(second->position, -1), 0.01f);
      EXPECT_EQ(first->hits[0].network, 0);
      ASSERT_EQ(first->locationAsks.size(), 1u);
      EXPECT_EQ(first->locationAsks[0].attacker, second);
      EXPECT_EQ(first->locationAsks[0].hitKind, 1);
    }
    // The pilots carry over to the next pass, so without this an order to ram the old vehicle
    // would still stand there.
    pilots[0].curTacOrder.init();
    pilots[1].curTacOrder.init();
  }
}

TEST_F(GroundVehicleCollisionTest, AMarineIsRunOverWithoutNotice) {
  pair(1, -1);
  Marine marine;
  marine.alignment = -1;
  marine.setPartId(4000);
  // Ram order and opposite sides are both present, which would count against a vehicle, so the
  // marine alone accounts for the missing hit, sound and bounce.
  ram(pilots[0], &marine);
  collide(&marine);
  EXPECT_TRUE(first->hits.empty());
  EXPECT_TRUE(soundsPlayed.empty());
  EXPECT_EQ(first->bounces, 0);
}

TEST_F(GroundVehicleCollisionTest, TheSamePartnerCountsOnceInTwoSeconds) {
  pair(1, -1);
  ram(pilots[0], second);
  collide(second);
  ASSERT_EQ(first->hits.size(), 1u);
  // The window runs from the counted collision: 10 + 2 = 12, so a second touch at 11.9 changes
  // nothing.
  EXPECT_FLOAT_EQ(first->getCollisionFreeTime(), 12.0f);
  scenarioTime = 11.9f;
  collide(second);
  EXPECT_EQ(first->hits.size(), 1u);
  EXPECT_EQ(first->bounces, 1);
  EXPECT_NEAR(turned(first), 90.0f, 0.01f);
  // Another object in between takes over the window; the first partner counts again.
  BigGameObject car;
  car.objectClass = TrainCarClass;
  collide(&car);
  // Only the latest partner is remembered. The car replaced the second vehicle, so this touch
  // counts at once, still at 11.9, and moves the window to 13.9. The car itself did no damage,
  // hence two hits.
  collide(second);
  EXPECT_EQ(first->hits.size(), 2u);
  // Past the two seconds the same partner counts again.
  scenarioTime = 14.1f;
  collide(second);
  EXPECT_EQ(first->hits.size(), 3u);
  // Four sounds for three hits: the train car sounds without hurting, and the touch inside the
  // window is silent.
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{4, 4, 4, 4}));
}

TEST_F(GroundVehicleCollisionTest, BuildingsTurnTheVehicleByTheirSizeAndHurtItByTheirWeight) {
  struct Case {
    int32_t objectClass;
    float radius;
    float turn;
  };
  // The turn is large only for a radius strictly above the threshold of 20: 20.5 gives 135
  // degrees, exactly 20 gives 45. Neither an enemy side nor a ram order is needed.
  const Case cases[] = {{BuildingClass, 25.0f, 135.0f},
                        {BuildingClass, 20.0f, 45.0f},
                        {TreeBuildingClass, 20.5f, 135.0f},
                        {TreeBuildingClass, 5.0f, 45.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.objectClass << " radius " << c.radius);
    pair(1, 1);
    ObjectType look;
    look.ExtentRadius = c.radius;
    BigGameObject building;
    building.objectClass = c.objectClass;
    building.type = &look;
    building.tonnage = 150.0f;
    building.position = second->position;
    collide(&building);
    EXPECT_NEAR(turned(first), c.turn, 0.01f);
    EXPECT_EQ(first->bounces, 1);
    ASSERT_EQ(first->hits.size(), 1u);
    // Weight alone sets the damage: 0.5 + 0.01 x 150 = 2.0, the same for each radius.
    EXPECT_FLOAT_EQ(first->hits[0].shot.damage, 0.5f + 0.01f * 150.0f);
    EXPECT_EQ(first->hits[0].shot.attacker, &building);
    EXPECT_EQ(first->locationAsks[0].hitKind, 1);
    building.type = nullptr;
  }
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{4, 4, 4, 4}));
}

TEST_F(GroundVehicleCollisionTest, TreesDeflectOnlyLightVehicles) {
  struct Case {
    float tonnageClass;
    float turn;
  };
  // Below the 40 t threshold: 40 / tonnage x 10 degrees. At or above it, and without any
  // tonnage to compare, the tree only sounds.
  const Case cases[] = {{20.0f, 20.0f}, {32.0f, 12.5f}, {40.0f, 0.0f}, {55.0f, 0.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tonnageClass);
    soundsPlayed.clear();
    pair(1, 1);
    // At 32 t the ratio is 40 / 32 = 1.25, so 12.5 degrees; at 20 t it is 2, so 20 degrees.
    first->tonnageClass = c.tonnageClass;
    BigGameObject tree;
    tree.objectClass = TreeClass;
    collide(&tree);
    EXPECT_NEAR(turned(first), c.turn, 0.01f);
    EXPECT_TRUE(first->hits.empty());
    EXPECT_EQ(first->bounces, 0);
    EXPECT_EQ(soundsPlayed, std::vector<int32_t>{4});
  }
}

TEST_F(GroundVehicleCollisionTest, ATrainCarTurnsOnlyAVehicleThatCanMove) {
  pair(1, 1);
  BigGameObject car;
  car.objectClass = TrainCarClass;
  collide(&car);
  EXPECT_NEAR(turned(first), 90.0f, 0.01f);
  EXPECT_EQ(first->bounces, 1);
  EXPECT_TRUE(first->hits.empty());

  GroundVehicleDynamicsType* limits = first->vehicleType()->dynamicsType;
  const float topSpeed = limits->maxVelocity;
  // The dynamics type is shared with the vehicle made next, so zero speed here makes that one
  // immovable. It is put back right after the call because other vehicles use the same type.
  limits->maxVelocity = 0.0f;
  RecordingVehicle* fixed = recordingVehicle(pilots[1]);
  fixed->getObjectType()->handleCollision(fixed, &car);
  limits->maxVelocity = topSpeed;
  EXPECT_NEAR(turned(fixed), 0.0f, 0.01f);
  // An immovable vehicle skips only the turn; the bounce and the sound still come.
  EXPECT_EQ(fixed->bounces, 1);
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{4, 4}));
}

TEST_F(GroundVehicleCollisionTest, OtherObjectsAndClientsLeaveTheVehicleAlone) {
  pair(1, -1);
  ram(pilots[0], second);
  BigGameObject debris;
  debris.objectClass = DebrisClass;
  collide(&debris);
  // Null shows that debris did not even become the remembered partner.
  EXPECT_EQ(first->getCollisionFreeFrom(), nullptr);
  worldHooks.multiplayer = yes;
  worldHooks.isServer = no;
  collide(second);
  EXPECT_TRUE(first->hits.empty());
  EXPECT_TRUE(soundsPlayed.empty());
  // The server handles it and sends the hit on.
  worldHooks.isServer = yes;
  // The clock has not moved since the client's call, so a hit here also shows that the client's
  // call opened no two-second window.
  collide(second);
  ASSERT_EQ(first->hits.size(), 1u);
  EXPECT_EQ(first->hits[0].network, 1);
}

TEST_F(GroundVehicleCollisionTest, DestructionTellsThePilotAndTheMission) {
  struct Case {
    const char* what;
    bool home;
    bool byAttacker;
  };
  const Case cases[] = {{"an enemy vehicle", false, true},
                        {"a vehicle of the home team", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    friendlyDestroyed = enemyDestroyed = 0;
    removedParts.clear();
    pair(1, -1);
    first->setPartId(600);
    second->setPartId(777);
    // Set beforehand so that the later check for 0 shows the handler clears it.
    first->exploded = 1;
    Team home;
    if (c.home) {
      homeTeam = &home;
      first->team = &home;
    }
    MoverGroup group;
    group.init();
    group.add(first);
    group.setPoint(first);
    EXPECT_EQ(first->getObjectType()->handleDestruction(first, c.byAttacker ? second : nullptr), 1);
    EXPECT_EQ(first->status, moverDestroyed);
    EXPECT_FLOAT_EQ(first->deathTimer, 0.0f);
    EXPECT_EQ(first->exploded, 0);
    EXPECT_EQ(group.getPoint(), nullptr);
    ASSERT_EQ(pilots[0].handled.size(), 1u);
    EXPECT_EQ(pilots[0].handled[0].first, 7);
    // The second value is the attacker's part id, 777, or 0 when there is no attacker.
    EXPECT_EQ(pilots[0].handled[0].second, c.byAttacker ? 777u : 0u);
    EXPECT_EQ(friendlyDestroyed, c.home ? 1 : 0);
    EXPECT_EQ(enemyDestroyed, c.home ? 0 : 1);
    EXPECT_EQ(removedParts, std::vector<int32_t>{600});

    // A blow to the wreck does not start its death again.
    first->deathTimer = -3.0f;
    first->getObjectType()->handleDestruction(first, second);
    EXPECT_EQ(pilots[0].handled.size(), 1u);
    EXPECT_FLOAT_EQ(first->deathTimer, -3.0f);
    EXPECT_EQ(removedParts.size(), 1u);
    // The team and the group are locals of this pass, so the global and the vehicle must let go of
    // them before they go out of scope. The shared pilot's list is emptied so that the next pass
    // again finds one entry.
    homeTeam = nullptr;
    first->team = nullptr;
    first->group = nullptr;
    pilots[0].handled.clear();
  }
}

TEST_F(GroundVehicleCollisionTest, AWithdrawingVehicleIsGoneNotDestroyed) {
  pair(1, -1);
  first->setPartId(601);
  // This order turns the same call into a departure: the pilot gets code 8 instead of 7 and no
  // enemy loss is counted, yet the part is still removed.
  pilots[0].orderCode = withdrawOrderCode;
  EXPECT_EQ(first->getObjectType()->handleDestruction(first, second), 1);
  EXPECT_NE(first->status, moverDestroyed);
  EXPECT_FLOAT_EQ(first->deathTimer, 0.0f);
  ASSERT_EQ(pilots[0].handled.size(), 1u);
  EXPECT_EQ(pilots[0].handled[0].first, 8);
  EXPECT_EQ(enemyDestroyed, 0);
  EXPECT_EQ(removedParts, std::vector<int32_t>{601});
}

TEST_F(GroundVehicleCollisionTest, AVehicleWithoutAPilotIsDestroyedAllTheSame) {
  pair(1, -1);
  // The status, the enemy count and the part removal must not depend on having a pilot to tell.
  first->pilot = nullptr;
  first->setPartId(602);
  EXPECT_EQ(first->getObjectType()->handleDestruction(first, second), 1);
  EXPECT_EQ(first->status, moverDestroyed);
  EXPECT_EQ(enemyDestroyed, 1);
  EXPECT_TRUE(pilots[0].handled.empty());
  EXPECT_EQ(removedParts, std::vector<int32_t>{602});
}

} // namespace
} // namespace unitstest
