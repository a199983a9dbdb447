#include <gtest/gtest.h>

#include <fstream>

#include "SidesFixture.h"
#include "core/VarEzaFile.h"
#include "support/FailureCapture.h"
#include "world/Commander.h"
#include "world/ObjectQueue.h"
#include "world/PotentialContactManager.h"
#include "world/Sides.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

using ContactsTest = SidesTest;

TEST_F(ContactsTest, ThePoolSizeComesFromTheScenarioAndIsBounded) {
  const struct {
    std::string text;
    bool fatal;
    int32_t pool;
  } cases[] = {
      {sidesScenarioText(0, 1), true, 0},
      {sidesScenarioText(0, 2), false, 2},
      {sidesScenarioText(0, 32767), false, 32767},
      // Pool indexes are signed 16-bit values.
      {sidesScenarioText(0, 32768), true, 0},
      {sidesScenarioText(0, -5), true, 0},
  };
  for (const auto& c : cases) {
    const std::string path = (folder.path / "pool.ovt").string();
    std::ofstream(path, std::ios::binary) << c.text;
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    PotentialContactManager manager;
    if (c.fatal) {
      EXPECT_THROW(manager.init(&file), FailureRaised) << c.text;
      continue;
    }
    ASSERT_EQ(manager.init(&file), 0) << c.text;
    EXPECT_EQ(manager.maxCount, c.pool);
    EXPECT_EQ(manager.freeCount, c.pool);
    EXPECT_EQ(manager.freeHead, manager.record(0));
  }
  const std::string path = (folder.path / "none.ovt").string();
  std::ofstream(path, std::ios::binary) << "VAReza\r\n[Other]\r\nl X=1\r\nOVTend\r\n";
  VarEzaFile file;
  ASSERT_EQ(file.open(path.c_str()), 0);
  PotentialContactManager manager;
  EXPECT_EQ(manager.init(&file), ovtNoBlock);
}

TEST_F(ContactsTest, AnEmptyPoolLeavesTheObjectWithoutARecord) {
  openSides(0, 2);
  TestObject* a = place(keshTeam, tileCentre(1, 1));
  TestObject* b = place(keshTeam, tileCentre(1, 2));
  TestObject* c = place(keshTeam, tileCentre(1, 3));
  EXPECT_NE(a->contact, nullptr);
  EXPECT_NE(b->contact, nullptr);
  EXPECT_EQ(c->contact, nullptr);
  EXPECT_EQ(potentialContactManager->freeCount, 0);
  // A record given back is free for the next object.
  delete a;
  placed.erase(placed.begin());
  EXPECT_EQ(potentialContactManager->freeCount, 1);
  c->setPotentialContact(1);
  EXPECT_NE(c->contact, nullptr);
}

TEST_F(ContactsTest, RecordsAreFiledBySideAndRefiledWhenTheSideChanges) {
  TestObject* object = place(keshTeam, tileCentre(2, 2));
  ASSERT_NE(object->contact, nullptr);
  EXPECT_EQ(object->contact->list, 1);
  EXPECT_EQ(potentialContactManager->listHead(1), object->contact);
  object->setAlignment(1);
  EXPECT_EQ(object->contact->list, 0);
  EXPECT_EQ(potentialContactManager->listHead(1), nullptr);
  EXPECT_EQ(potentialContactManager->listHead(0), object->contact);
  object->setAlignment(0);
  EXPECT_EQ(object->contact->list, 2);
  object->setPotentialContact(0);
  EXPECT_EQ(object->contact, nullptr);
  EXPECT_EQ(potentialContactManager->listHead(2), nullptr);
  EXPECT_EQ(potentialContactManager->freeCount, 300);
}

TEST_F(ContactsTest, StatusFollowsSightAndSensorsAndTagsTheStepFromSightToSensor) {
  TestObject* enemy = place(keshTeam, tileCentre(5, 5));
  TestObject* burning = place(keshTeam, tileCentre(5, 6), 3);
  _PotentialContact* record = enemy->contact;
  Team* team = aurelPactTeam;

  see(1, 5, 5);
  see(1, 5, 6);
  updatePotentialContactStatus(record, team);
  updatePotentialContactStatus(burning->contact, team);
  EXPECT_EQ(record->contactType[0], 1);
  EXPECT_EQ(team->losContacts.size(), 1u);
  // A burning structure in sight is no contact at all.
  EXPECT_EQ(burning->contact->contactType[0], 0);

  // Out of sight while a sensor holds it: a sensor contact, tagged.
  firstSideSeen->resetAll(0);
  record->contactCount[0] = 1;
  updatePotentialContactStatus(record, team);
  EXPECT_EQ(record->contactType[0], 2);
  EXPECT_EQ(record->tagged[0], 1);
  EXPECT_TRUE(team->losContacts.empty());
  ASSERT_EQ(team->sensorContacts.size(), 1u);
  EXPECT_EQ(record->teamSlots[0], 0);

  // Dropping to none clears the tag and the list place.
  record->contactCount[0] = 0;
  updatePotentialContactStatus(record, team);
  EXPECT_EQ(record->contactType[0], 0);
  EXPECT_EQ(record->tagged[0], 0);
  EXPECT_TRUE(team->sensorContacts.empty());
  EXPECT_EQ(record->teamSlots[0], noTeamSlot);
  // A null team is ignored.
  updatePotentialContactStatus(record, nullptr);
}

TEST_F(ContactsTest, RemovingFromAContactListMovesTheLastIntoTheHole) {
  Team* team = aurelPactTeam;
  TestObject* a = place(keshTeam, tileCentre(1, 1));
  TestObject* b = place(keshTeam, tileCentre(1, 2));
  TestObject* c = place(keshTeam, tileCentre(1, 3));
  for (TestObject* o : {a, b, c})
    team->addLOSContact(o->contact);
  // The last only shortens the list.
  team->removeLOSContact(c->contact);
  ASSERT_EQ(team->losContacts.size(), 2u);
  EXPECT_EQ(c->contact->teamSlots[0], noTeamSlot);
  team->addLOSContact(c->contact);
  // The first of three: the third takes position 0.
  team->removeLOSContact(0);
  ASSERT_EQ(team->losContacts.size(), 2u);
  EXPECT_EQ(team->losContacts[0], c->contact->index);
  EXPECT_EQ(c->contact->teamSlots[0], 0);
  EXPECT_EQ(b->contact->teamSlots[0], 1);
  EXPECT_EQ(a->contact->teamSlots[0], noTeamSlot);
  // Positions outside the list are ignored.
  team->removeLOSContact(7);
  team->removeLOSContact(-1);
  EXPECT_EQ(team->losContacts.size(), 2u);
}

TEST_F(ContactsTest, ContactListsGrowPastFiveHundredToThePool) {
  openSides(0, 700);
  for (int32_t i = 0; i < 600; ++i)
    aurelPactTeam->addSensorContact(potentialContactManager->record(i));
  ASSERT_EQ(aurelPactTeam->sensorContacts.size(), 600u);
  EXPECT_EQ(potentialContactManager->record(599)->teamSlots[0], 599);
}

TEST_F(ContactsTest, GetContactsFiltersSortsAndKeepsToTheCallersRoom) {
  Team* team = keshTeam;
  TestObject* looker = place(keshTeam, tileCentre(0, 0), 0);
  TestObject* far = place(aurelPactTeam, tileCentre(0, 9));
  TestObject* near = place(aurelPactTeam, tileCentre(0, 2));
  TestObject* neutral = place(nullptr, tileCentre(0, 4));
  TestObject* middle = place(aurelPactTeam, tileCentre(0, 5));
  int32_t part = 600;
  for (TestObject* o : {far, near, neutral, middle}) {
    o->partId = part++;
    team->addLOSContact(o->contact);
  }
  far->setCurCV(30);
  near->setCurCV(10);
  middle->setCurCV(20);

  int32_t list[8] = {};
  // Flag 1 on the second side accepts only +1 objects.
  ASSERT_EQ(team->getContacts(looker, list, 8, contactEnemyOnly, 2), 3);
  EXPECT_EQ(list[0], near->partId);
  EXPECT_EQ(list[1], middle->partId);
  EXPECT_EQ(list[2], far->partId);
  // A non-mover's combat value sorts as 0.
  ASSERT_EQ(team->getContacts(looker, list, 8, contactEnemyOnly, 1), 3);
  EXPECT_EQ(list[0], far->partId);
  ASSERT_EQ(team->getContacts(looker, list, 8, 0, 0), 4);
  EXPECT_EQ(list[2], neutral->partId);
  // The neutral passes isContact with flag 1 but never getContacts with flag 1.
  EXPECT_EQ(team->isContact(neutral, contactEnemyOnly), 0);
  neutral->contact->contactType[1] = 1;
  EXPECT_EQ(team->isContact(neutral, contactEnemyOnly), 1);
  EXPECT_EQ(team->isContact(neutral, contactLineOfSightOnly), 1);
  neutral->contact->contactType[1] = 2;
  EXPECT_EQ(team->isContact(neutral, contactLineOfSightOnly), 0);

  // Never more than the caller has room for.
  int32_t room[2] = {-1, -1};
  int32_t guard = -7;
  EXPECT_EQ(team->getContacts(looker, room, 1, 0, 2), 1);
  EXPECT_EQ(room[1], -1);
  EXPECT_EQ(guard, -7);
  EXPECT_EQ(team->getContacts(looker, room, 0, 0, 2), 0);
  EXPECT_EQ(team->getContacts(looker, list, 8, contactSensorList, 0), 0);
}

TEST_F(ContactsTest, LineOfSightReadsTheSidesVisibleMapAroundTheTile) {
  const struct {
    int32_t row, column; // the vertex marked
    bool seen;
  } cases[] = {{4, 4, true},  {4, 5, true},  {5, 5, true}, {5, 4, true},
               {3, 4, false}, {4, 6, false}, {6, 6, false}};
  for (const auto& c : cases) {
    firstSideSeen->resetAll(0);
    firstSideSeen->setFlag(c.row, c.column, 1);
    EXPECT_EQ(aurelPactTeam->lineOfSight(tileCentre(4, 4)), c.seen ? 1 : 0)
        << c.row << "," << c.column;
    // The other side's map is the other one.
    EXPECT_EQ(keshTeam->lineOfSight(tileCentre(4, 4)), 0);
  }
  const int32_t saved = aurelPactTeam->alignment;
  aurelPactTeam->alignment = 0;
  firstSideSeen->resetAll(1);
  EXPECT_EQ(aurelPactTeam->lineOfSight(tileCentre(4, 4)), 0);
  aurelPactTeam->alignment = saved;
  // Far off the map nothing is seen.
  EXPECT_EQ(aurelPactTeam->lineOfSight(vector_3d(1e9f, -1e9f, 0)), 0);
}

TEST_F(ContactsTest, EcmCountsOnlyItsOwnDevicesNearThePointAndJammersTheStrongest) {
  Team* team = keshTeam;
  TestObject* carrier = place(keshTeam, tileCentre(3, 3), 0);
  // Without master rows every record has strength 1.0 and keeps its insertion order.
  _SystemTracker* strong = team->addECM(carrier, 42);
  _SystemTracker* other = team->addECM(carrier, 17);
  _SystemTracker* weak = team->addECM(carrier, 38);
  strong->strength = 0.5f;
  strong->range = 15.0f;
  other->strength = 0.1f;
  other->range = 1000.0f;
  weak->strength = 0.8f;
  weak->range = 30.0f;
  // Distances are metres: a tile here is 10 world units, about 3 m.
  EXPECT_FLOAT_EQ(team->getECMEffect(tileCentre(3, 4)), 0.5f);
  // Out of the first record's reach the next qualifying one answers; master 17 never does.
  EXPECT_FLOAT_EQ(team->getECMEffect(tileCentre(3, 9)), 0.8f);
  EXPECT_FLOAT_EQ(team->getECMEffect(tileCentre(15, 15)), 1.0f);
  carrier->status = 5;
  EXPECT_FLOAT_EQ(team->getECMEffect(tileCentre(3, 4)), 1.0f);
  carrier->status = 0;
  team->removeECM(strong);
  team->removeECM(nullptr);
  EXPECT_EQ(team->ecmList, other);
  EXPECT_FLOAT_EQ(team->getECMEffect(tileCentre(3, 4)), 0.8f);

  EXPECT_FLOAT_EQ(team->getJammerEffect(), 1.0f);
  _SystemTracker* jammer = team->addJammer(carrier, 5);
  EXPECT_NE(jammer, nullptr);
  EXPECT_EQ(team->jammerList, jammer);
}

TEST_F(ContactsTest, RemovingARecordTakesItOutOfEverySensorAndTeamList) {
  TestObject* owner = place(aurelPactTeam, tileCentre(8, 8), 0);
  TestObject* enemy = place(keshTeam, tileCentre(8, 9));
  SensorSystem* sensor = giveSensor(owner, 100.0f);
  sensor->addSensorContact(enemy->contact);
  updatePotentialContactStatus(enemy->contact, aurelPactTeam);
  ASSERT_EQ(aurelPactTeam->sensorContacts.size(), 1u);
  ASSERT_EQ(sensor->contactCount, 1);
  enemy->setPotentialContact(0);
  EXPECT_EQ(sensor->contactCount, 0);
  EXPECT_TRUE(aurelPactTeam->sensorContacts.empty());
  EXPECT_EQ(potentialContactManager->freeCount, 300);
}

TEST_F(ContactsTest, StatusCountCountsAGoneUnitWithoutFailing) {
  TestMover* units[4];
  const int32_t statuses[4] = {0, 5, 1, 0};
  ScenarioPartRecord parts[5];
  for (int32_t i = 0; i < 4; ++i) {
    units[i] = placeMover(keshTeam, tileCentre(2, i), 512 + i);
    units[i]->status = statuses[i];
    parts[i] = ScenarioPartRecord{units[i], 1};
  }
  units[3]->flags &= static_cast<uint8_t>(~objectAwake);
  // A structure is never on the roster; nor is a unit of another team.
  TestObject* structure = place(keshTeam, tileCentre(3, 0), 0);
  parts[4] = ScenarioPartRecord{structure, 1};
  keshTeam->buildRoster(parts, 5);
  ASSERT_EQ(keshTeam->rosterCount, 4);
  EXPECT_EQ(keshTeam->sensorsPerFrame, 3);
  aurelPactTeam->buildRoster(parts, 5);
  EXPECT_EQ(aurelPactTeam->rosterCount, 0);
  EXPECT_EQ(aurelPactTeam->sensorsPerFrame, 0);

  deleteMover(units[0]); // the unit of part 512 is gone
  int32_t counters[9] = {};
  keshTeam->statusCount(counters);
  const int32_t expected[9] = {0, 1, 0, 0, 0, 1, 0, 1, 1};
  for (int32_t i = 0; i < 9; ++i)
    EXPECT_EQ(counters[i], expected[i]) << i;
  units[1]->status = 9;
  EXPECT_THROW(keshTeam->statusCount(counters), FailureRaised);
}

TEST_F(ContactsTest, TheEscapeVectorPointsAwayFromTheNearerEnemiesMost) {
  TestMover* fleeing = placeMover(aurelPactTeam, tileCentre(8, 8), 600);
  TestMover* near = placeMover(keshTeam, tileCentre(8, 7), 700);
  TestMover* far = placeMover(keshTeam, tileCentre(5, 8), 701);
  ScenarioPartRecord parts[2] = {{near, 1}, {far, 1}};
  keshTeam->buildRoster(parts, 2);
  // Nobody within 1 m: no direction.
  vector_3d away = keshTeam->calcEscapeVector(fleeing, 1.0f);
  EXPECT_EQ(away.x, 0.0f);
  EXPECT_EQ(away.y, 0.0f);
  // Within reach of the near one only: straight away from it (east).
  away = keshTeam->calcEscapeVector(fleeing, 5.0f);
  EXPECT_NEAR(away.x, 1.0f, 1e-5f);
  EXPECT_NEAR(away.y, 0.0f, 1e-5f);
  // Both: each offset is scaled to the farthest one's length, so the near one (east of three
  // times less distance) pulls as hard as the far one (north): away to the south-east.
  away = keshTeam->calcEscapeVector(fleeing, 100.0f);
  EXPECT_NEAR(away.x, 0.70710677f, 1e-5f);
  EXPECT_NEAR(away.y, -0.70710677f, 1e-5f);
  // A member gone from the roster is passed over; one on the fleeing unit gives no direction.
  deleteMover(far);
  near->position = fleeing->position;
  away = keshTeam->calcEscapeVector(fleeing, 100.0f);
  EXPECT_EQ(away.x, 0.0f);
  EXPECT_EQ(away.y, 0.0f);
}

int32_t tacticalMapDraws = 0;

TEST_F(ContactsTest, OnlyTheHomeCommandersCountersRedrawTheTacticalMap) {
  tacticalMapDraws = 0;
  worldHooks.drawTacticalMap = [] { ++tacticalMapDraws; };
  CommanderTable[1]->setNumSmallStrikes(3);
  CommanderTable[1]->setNumCameraDrones(2);
  EXPECT_EQ(tacticalMapDraws, 0);
  EXPECT_EQ(CommanderTable[1]->cameraDrones, 2);
  HomeCommander->setNumSensorStrikes(4);
  HomeCommander->setNumLargeStrikes(1);
  EXPECT_EQ(tacticalMapDraws, 2);
  EXPECT_EQ(HomeCommander->sensorStrikes, 4);
  worldHooks.drawTacticalMap = nullptr;
}

} // namespace
} // namespace worldtest
