// The ground vehicle's status word: the target and ejection it carries out, the targets it
// cannot name, and the words of other players it applies or drops.

#include <gtest/gtest.h>

#include "GroundVehicleDamageFixture.h"
#include "render/GVAppearance.h"
#include "units/VornDamageRules.h"
#include "world/ObjectQueue.h"
#include "world/StatusChunk.h"
#include "world/TestMover.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

// Packs a status word by hand: body state from bit 0, the eject bit at 4, the target type from bit
// 5 and the target from bit 8, so (0, 1, 1, 9) gives 0x930. The tests run both ways:
// buildStatusChunk turns a vehicle's sprite state, eject flag and pilot's target into a word, and
// handleStatusChunk applies a word to another vehicle. Units are named by their index in the
// roster, so the fixture's roster decides which of them a word can name.
uint32_t statusWord(int32_t bodyState, int32_t eject, int32_t targetType, uint32_t target) {
  return static_cast<uint32_t>(bodyState) | static_cast<uint32_t>(eject) << 4 |
         static_cast<uint32_t>(targetType) << 5 | target << 8;
}

// Two vehicles in a two-player roster (this machine the server), a third outside it.
class VehicleStatusTest : public VehicleDamageTest {
protected:
  // The vehicles must exist before the roster can list them, and each index set at the end must
  // match the vehicle's place in that list: tank 0, scout 1. The outsider is given no index.
  void SetUp() override {
    VehicleDamageTest::SetUp();
    tank = sampleVehicle(sampleTankType);
    scout = sampleVehicle(sampleScoutType);
    outsider = sampleVehicle(sampleTankType);
    worldtest::FakeMultiplayer::roster = {tank, scout};
    worldtest::FakeMultiplayer::server = 1;
    worldtest::FakeMultiplayer::install();
    tank->setNetRosterIndex(0);
    scout->setNetRosterIndex(1);
  }
  // The roster is emptied first, so it holds no vehicle pointers while the base fixture tears
  // down.
  void TearDown() override {
    worldtest::FakeMultiplayer::roster.clear();
    VehicleDamageTest::TearDown();
  }
  // A map object of a class and part id, in the first object list.
  GameObject* mapObject(int32_t objectClass, int32_t partId) {
    auto* object = new BigGameObject;
    object->objectClass = objectClass;
    object->partId = partId;
    objectList->first()->append(object);
    return object;
  }

  GroundVehicle* tank = nullptr;
  GroundVehicle* scout = nullptr;
  GroundVehicle* outsider = nullptr;
};

TEST_F(VehicleStatusTest, BuiltWordsNameThePilotsTarget) {
  struct Case {
    const char* name;
    int32_t objectClass;
    int32_t partId;
    int8_t type;
    int32_t blockOrTrain, vertexOrCar, item;
  };
  // The part id is split back into the numbers it was made from. A camera drone travels as a train
  // target under droneTrainNumber, and the gate needs all three numbers: block 2, vertex 17, item
  // 5.
  const Case cases[] = {
      {"train car", TrainCarClass, trainTargetPartId(3, 7), statusTargetTrain, 3, 7, 0},
      {"camera drone", CameraDroneClass, trainTargetPartId(droneTrainNumber, 5), statusTargetTrain,
       droneTrainNumber, 5, 0},
      {"gate", GateClass, staticTargetPartId(2, 17, 5), statusTargetStatic, 2, 17, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* target = mapObject(c.objectClass, c.partId);
    pilotOf(tank).lastTarget = target;
    tank->buildStatusChunk();
    const StatusChunk& chunk = tank->statusChunk;
    EXPECT_EQ(chunk.targetType, c.type);
    EXPECT_EQ(chunk.targetBlockOrTrainNumber, c.blockOrTrain);
    EXPECT_EQ(chunk.targetVertexOrCarNumber, c.vertexOrCar);
    EXPECT_EQ(chunk.targetItemNumber, c.item);
  }

  // A unit goes by its roster index and reaches the other machine's copy as that unit.
  pilotOf(tank).lastTarget = scout;
  tank->ejectFlag = 1;
  tank->buildStatusChunk();
  EXPECT_EQ(tank->statusChunk.targetType, statusTargetMover);
  EXPECT_EQ(tank->statusChunk.targetId, 1);
  EXPECT_EQ(tank->statusChunk.ejectOrderGiven, 1);
  EXPECT_EQ(tank->statusChunk.bodyState, 0);
  // Just the packed word is handed over, so the target and eject flag found on the outsider must
  // both have travelled in it.
  outsider->handleStatusChunk(0, tank->statusChunk.data);
  EXPECT_EQ(pilotOf(outsider).lastTarget, scout);
  EXPECT_EQ(outsider->ejectFlag, 1);
}

TEST_F(VehicleStatusTest, TargetsTheWordCannotNameGoAsNone) {
  BigGameObject bullet;
  bullet.objectClass = BulletClass;
  BigGameObject explosion;
  explosion.objectClass = ExplosionClass;
  // The outsider is a real vehicle but stands outside the roster, so there is no index to send for
  // it.
  GameObject* const targets[] = {&bullet, &explosion, outsider, nullptr};
  for (GameObject* target : targets) {
    pilotOf(tank).lastTarget = target;
    tank->buildStatusChunk();
    EXPECT_EQ(tank->statusChunk.targetType, statusTargetNone);
    // Shifting out the body state and eject bits leaves the type and target bits, and all of them
    // must be zero.
    EXPECT_EQ(tank->statusChunk.data >> 5, 0u);
  }
  pilotOf(tank).lastTarget = nullptr;
}

TEST_F(VehicleStatusTest, BodyStateIsTheVehicleSpritesState) {
  GVAppearance sprite;
  tank->appearance = &sprite;
  // States 0 to 3 go into the word as they are; 4 and -1 lie outside that range and are sent as 0.
  const int32_t states[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
  for (const auto& state : states) {
    sprite.currentState = state[0];
    tank->buildStatusChunk();
    EXPECT_EQ(tank->statusChunk.bodyState, state[1]) << state[0];
  }
  // The sprite is a local of this test, so it must be detached before the test ends. A vehicle
  // without a sprite reports state 0.
  tank->appearance = nullptr;
  tank->buildStatusChunk();
  EXPECT_EQ(tank->statusChunk.bodyState, 0);
}

TEST_F(VehicleStatusTest, ReceivedWordsSetTheTargetOrAreDropped) {
  struct Case {
    const char* name;
    uint32_t word;
    bool dropped;
    GameObject* target;
  };
  // The roster has two entries, so index 0 names the tank and 7 names nobody. A dropped word
  // leaves the scout set before the call, whereas a good word without a target clears it.
  const Case cases[] = {
      {"unit of the roster", statusWord(1, 0, 1, 0), false, tank},
      {"no target", statusWord(0, 0, 0, 0), false, nullptr},
      {"roster index past the roster", statusWord(0, 0, 1, 7), true, scout},
      {"target type no builder makes", statusWord(0, 0, 6, 0), true, scout},
      {"static object that is not there", statusWord(0, 0, 2, 12345), true, scout},
      {"train car that is not there", statusWord(0, 0, 3, 0x0307), true, scout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter runs on from case to case, so the difference is what tells whether this word was
    // dropped.
    const int32_t droppedBefore = vornDroppedPeerRecords;
    pilotOf(outsider).lastTarget = scout;
    // The result is 0 for dropped words too, so a caller cannot tell a drop from the return value.
    EXPECT_EQ(outsider->handleStatusChunk(0, c.word), 0);
    EXPECT_EQ(vornDroppedPeerRecords - droppedBefore, c.dropped ? 1 : 0);
    EXPECT_EQ(pilotOf(outsider).lastTarget, c.target);
  }
  // None of the words above carries the eject bit, so the flag must still be clear here.
  EXPECT_EQ(outsider->ejectFlag, 0);
  // The eject bit of a dropped word is not acted on; of a good one, once.
  outsider->handleStatusChunk(0, statusWord(0, 1, 1, 9));
  EXPECT_EQ(outsider->ejectFlag, 0);
  outsider->handleStatusChunk(0, statusWord(0, 1, 0, 0));
  EXPECT_EQ(outsider->ejectFlag, 1);
}

} // namespace
} // namespace unitstest
