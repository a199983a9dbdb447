#include <gtest/gtest.h>

#include <vector>

#include "VornDamageFixture.h"
#include "world/StatusChunk.h"
#include "world/TestMover.h"
#include "world/WorldState.h"

namespace unittest {
namespace {

uint32_t statusWord(int32_t bodyState, int32_t jump, int32_t eject, int32_t targetType,
                    uint32_t target) {
  return static_cast<uint32_t>(bodyState) | static_cast<uint32_t>(jump) << 3 |
         static_cast<uint32_t>(eject) << 4 | static_cast<uint32_t>(targetType) << 5 | target << 8;
}

class VornStatusTest : public VornDamageTest {
protected:
  void SetUp() override {
    VornDamageTest::SetUp();
    worldtest::FakeMultiplayer::roster = {unit, &other};
    worldtest::FakeMultiplayer::server = 1;
    worldtest::FakeMultiplayer::install();
    unit->setNetRosterIndex(0);
    other.setNetRosterIndex(1);
  }
  void TearDown() override {
    worldtest::FakeMultiplayer::roster.clear();
    VornDamageTest::TearDown();
  }
  BattleVorn other;
};

TEST_F(VornStatusTest, ReceivedWordsSetTheTargetOrAreDropped) {
  struct Case {
    const char* name;
    uint32_t word;
    bool dropped;
    GameObject* target;
  };
  const Case cases[] = {
      {"unit of the roster", statusWord(2, 0, 0, 1, 1), false, &other},
      {"no target", statusWord(2, 0, 0, 0, 0), false, nullptr},
      {"roster index past the roster", statusWord(2, 0, 0, 1, 7), true, &other},
      {"target type no builder makes", statusWord(2, 0, 0, 6, 0), true, &other},
      {"static object that is not there", statusWord(2, 0, 0, 2, 12345), true, &other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t droppedBefore = vornDroppedPeerRecords;
    pilot.lastTarget = &other;
    EXPECT_EQ(unit->handleStatusChunk(0, c.word), 0);
    EXPECT_EQ(vornDroppedPeerRecords - droppedBefore, c.dropped ? 1 : 0);
    EXPECT_EQ(pilot.lastTarget, c.target);
  }
  EXPECT_EQ(pilot.ejections, 0);
}

TEST_F(VornStatusTest, EjectOrderEjectsOnce) {
  unit->handleStatusChunk(0, statusWord(2, 0, 1, 0, 0));
  EXPECT_EQ(pilot.ejections, 1);
  EXPECT_EQ(unit->ejectFlag, 1);
  unit->handleStatusChunk(0, statusWord(2, 0, 1, 0, 0));
  EXPECT_EQ(pilot.ejections, 1);
}

TEST_F(VornStatusTest, BuiltWordsNameTheTargetOrNone) {
  pilot.lastTarget = &other;
  unit->buildStatusChunk();
  EXPECT_EQ(unit->statusChunk.targetType, statusTargetMover);
  EXPECT_EQ(unit->statusChunk.targetId, 1);
  // The word carries the target to the other machine's copy of the unit.
  worldtest::FakePilot remotePilot;
  other.pilot = &remotePilot;
  other.handleStatusChunk(0, unit->statusChunk.data);
  EXPECT_EQ(remotePilot.lastTarget, &other);
  other.pilot = nullptr;

  // A target of a class the word cannot name goes as no target.
  BattleVorn odd;
  odd.objectClass = ExplosionClass;
  pilot.lastTarget = &odd;
  unit->ejectFlag = 1;
  unit->buildStatusChunk();
  EXPECT_EQ(unit->statusChunk.targetType, statusTargetNone);
  EXPECT_EQ(unit->statusChunk.ejectOrderGiven, 1);
  pilot.lastTarget = nullptr;
}

TEST_F(VornStatusTest, ReceivedCriticalBytesApplyOrAreDropped) {
  const uint8_t bytes[] = {
      vornCriticalByte(vornCenterTorso, 0), // the engine
      0x90,                                 // no such location
      vornCriticalByte(vornCenterTorso, 5), // an empty space
      vornCriticalByte(vornLeftLeg, 6),     // past a leg's six spaces
      vornCriticalByte(vornLeftLeg, 15),    // the leg blown off
  };
  for (const uint8_t byte : bytes)
    unit->criticalHitChunks[1][unit->numCriticalHitChunks[1]++] = byte;
  unit->updateCriticalHitChunks(1);
  EXPECT_EQ(unit->numCriticalHitChunks[1], 0);
  EXPECT_EQ(vornDroppedPeerRecords, 3);
  EXPECT_EQ(unit->inventory[engineItem].damage, 1);
  EXPECT_EQ(state(vornLeftLeg), vornLocationDestroyed);
  EXPECT_EQ(unit->legStatus, 2);
}

TEST_F(VornStatusTest, ACriticalHitReplayedAfterItsLocationWentChangesNothing) {
  // The server hit the right arm's laser (two hits take it) and then lost the arm: the
  // destruction dealt the other spaces. A client applied the destroying weapon hit first and
  // replays the roll after.
  unit->destroyBodyLocation(vornRightArm);
  unit->criticalHitChunks[1][unit->numCriticalHitChunks[1]++] = vornCriticalByte(vornRightArm, 1);
  unit->updateCriticalHitChunks(1);
  EXPECT_EQ(unit->inventory[rightArmActuator].damage, 1);
  EXPECT_EQ(unit->inventory[laserItem].damage, 1);
  EXPECT_EQ(vornDroppedPeerRecords, 0);
}

TEST_F(VornStatusTest, ASpaceHitBeforeItsLocationWentTakesTheReplayedHit) {
  // The server rolled the right arm's laser twice while the arm stood (two hits take it), then
  // lost the arm, whose destruction dealt only the actuator. The client's copy may have
  // replayed the first roll before the arm went or applied the destroying weapon hit first;
  // either way the laser ends with the server's two hits and the actuator with one.
  const uint8_t laserRoll = vornCriticalByte(vornRightArm, 1);
  const auto replay = [&] {
    unit->criticalHitChunks[1][unit->numCriticalHitChunks[1]++] = laserRoll;
    unit->updateCriticalHitChunks(1);
  };
  for (const bool firstRollBeforeTheLoss : {true, false}) {
    SCOPED_TRACE(firstRollBeforeTheLoss ? "first roll before the loss" : "loss first");
    TearDown();
    SetUp();
    if (firstRollBeforeTheLoss)
      replay();
    unit->destroyBodyLocation(vornRightArm);
    if (!firstRollBeforeTheLoss)
      replay();
    replay();
    EXPECT_EQ(unit->inventory[laserItem].damage, 2);
    EXPECT_EQ(unit->inventory[rightArmActuator].damage, 1);
    EXPECT_EQ(vornDroppedPeerRecords, 0);
  }
}

TEST_F(VornStatusTest, ARollStopsWhenAHitDestroysItsLocation) {
  // The left arm holds only its ammunition: the first of two hits sets it off, and the blast
  // takes the arm. Its loss dealt every space, so the roll ends there and only that one record
  // goes to the other players, who replay the same blast.
  BodyLocation& arm = unit->bodyLocations[vornLeftArm];
  arm.criticalSpaces[0].inventoryIndex = noItem;
  arm.totalSpacesUsed = 1;
  components[ammoId].special2 = 10.0f;
  unit->inventory[armAmmoItem].ammoAmount = 5;
  const int8_t twoHits[4] = {0, 0, 100, 100};
  std::copy(twoHits, twoHits + 4, CriticalHitTable);
  unit->calcCriticalHit(vornLeftArm);
  EXPECT_EQ(state(vornLeftArm), vornLocationDestroyed);
  // What the blast passed on to the side torso rolls there on its own.
  std::vector<uint8_t> armRecords;
  for (int32_t i = 0; i < unit->numCriticalHitChunks[0]; ++i)
    if (unit->criticalHitChunks[0][i] >> 4 == vornLeftArm)
      armRecords.push_back(unit->criticalHitChunks[0][i]);
  EXPECT_EQ(armRecords, std::vector<uint8_t>{vornCriticalByte(vornLeftArm, 1)});
}

TEST_F(VornStatusTest, ServerQueuesItsCriticalRolls) {
  const int8_t always3[4] = {0, 0, 0, 0};
  std::copy(always3, always3 + 4, CriticalHitTable);
  unit->calcCriticalHit(vornLeftArm);
  ASSERT_EQ(unit->numCriticalHitChunks[0], 1);
  EXPECT_EQ(unit->criticalHitChunks[0][0], vornCriticalByte(vornLeftArm, vornBlownOffSpace));
  unit->calcCriticalHit(vornCenterTorso);
  EXPECT_EQ(unit->numCriticalHitChunks[0], 4);
  // A client rolls nothing: the server's records bring the hits.
  worldtest::FakeMultiplayer::server = 0;
  unit->calcCriticalHit(vornRightTorso);
  EXPECT_EQ(unit->numCriticalHitChunks[0], 4);
}

} // namespace
} // namespace unittest
