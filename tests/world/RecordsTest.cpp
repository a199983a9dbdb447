// The packed records of weapon fire, weapon hits and unit status: the builders refuse what
// does not fit, in-range records survive the trip through their word, and any word either
// unpacks into fields in range or is refused.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "FakePilot.h"
#include "TestMover.h"
#include "platform/CrashHooks.h"
#include "support/FailureCapture.h"
#include "world/ChunkDebug.h"
#include "world/MasterComponent.h"
#include "world/StatusChunk.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Gives each test two units on the fake roster, with part ids 512 and 513, and an attacker that is
// not on it. Fire records name their weapon by its index on the attacker, so the attacker is
// passed to both pack and unpack.
class RecordsTest : public MoverTest {
protected:
  void SetUp() override {
    MoverTest::SetUp();
    FakeMultiplayer::install();
    setChunkDebugFolder(folder.path.string().c_str());
    // Two units on the roster: index 0 and index 1.
    for (int32_t i = 0; i < 2; ++i) {
      TestMover* unit = makeMover(BattleVornClass);
      unit->setNetRosterIndex(i);
      unit->setPartId(512 + i);
      FakeMultiplayer::roster.push_back(unit);
    }
    attacker = makeMover(BattleVornClass);
    // Items 0 and 1 come before the weapons, so weapon 3, the last of the four, is inventory item
    // 5.
    ASSERT_TRUE(attacker->allocateInventory(2, 4, 1));
    attacker->missileWeapons = {2 + 3}; // weapon 3 fires missiles
  }
  // The debug folder and the game message are globals that would carry over into the next test.
  // equalTo fills the message when records differ, so both are cleared before the base class takes
  // down the rest.
  void TearDown() override {
    setChunkDebugFolder(nullptr);
    setExceptionGameMsg(nullptr);
    MoverTest::TearDown();
  }
  // A dump that was not written reads as an empty string, so the searches in the tests then fail
  // as they should.
  std::string readDump(const char* name) {
    std::ifstream in(folder.path / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  Mover* rosterUnit(int32_t i) { return FakeMultiplayer::roster[static_cast<size_t>(i)]; }

  TestMover* attacker = nullptr;
};

TEST(RecordQuadrants, EntryAnglesFallIntoTheirQuadrants) {
  const struct {
    float angle;
    // The limits belong to quadrants 0 and 1: -45 and 45 still count as 0, -135 and 135 already as
    // 1. Between them lie 2 on the negative side and 3 on the positive. NAN, which compares false
    // with any limit, must still give a usable quadrant.
    int8_t quadrant;
  } cases[] = {{-45.0f, 0}, {45.0f, 0},  {0.0f, 0},  {-135.0f, 1}, {135.0f, 1}, {180.0f, 1},
               {-90.0f, 2}, {-46.0f, 2}, {90.0f, 3}, {134.0f, 3},  {NAN, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(entryQuadrant(c.angle), c.quadrant) << c.angle;
}

TEST_F(RecordsTest, KnownWordsOfTheFireAndHitRecords) {
  WeaponFireChunk fire;
  // Weapon 3 of an attacker without missile weapons.
  attacker->missileWeapons.clear();
  ASSERT_TRUE(
      fire.buildMoverTarget(static_cast<BigGameObject*>(rosterUnit(1)), 3, 1, 10.0f, 0, 0, 0, 4));
  // The builder stored roster index 1. The test sets 5 by hand to get a word with more bits in
  // use, so slot 5 must hold a unit as well.
  FakeMultiplayer::roster.resize(6, nullptr);
  FakeMultiplayer::roster[5] = rosterUnit(1);
  fire.targetId = 5;
  fire.pack(attacker);
  // Comparing with a fixed word pins the bit layout itself. A round trip would still pass if pack
  // and unpack changed together.
  EXPECT_EQ(fire.data, 0x0000C58Cu);

  WeaponHitChunk hit;
  _WeaponShotInfo shot;
  FakeMultiplayer::server = 0;
  shot.init(nullptr, 0, 2.5f, 0, 180.0f);
  ASSERT_TRUE(hit.build(rosterUnit(1), &shot, 0));
  hit.pack();
  EXPECT_EQ(hit.data, 0x012E1028u);
}

TEST_F(RecordsTest, ShotInfoOnTheServerKeepsQuartersAndQuadrantAngles) {
  _WeaponShotInfo shot;
  shot.init(attacker, 5, 3.3f, 2, 100.0f);
  // On the server damage is cut down to quarters: 3.3 is 13.2 quarters, so 13 remain, which is
  // 3.25. Likewise 7.9 is 31.6 quarters and becomes 7.75, where rounding to the nearest would give
  // 8.
  EXPECT_FLOAT_EQ(shot.damage, 3.25f);
  // The angle is replaced by the middle of its quadrant: 100 lies in quadrant 3 and becomes 90,
  // and -170 lies in quadrant 1 and becomes 180.
  EXPECT_FLOAT_EQ(shot.entryAngle, 90.0f);
  shot.setDamage(7.9f);
  shot.setEntryAngle(-170.0f);
  EXPECT_FLOAT_EQ(shot.damage, 7.75f);
  EXPECT_FLOAT_EQ(shot.entryAngle, 180.0f);
  // Away from the server the shot keeps the exact values it was given.
  FakeMultiplayer::server = 0;
  shot.init(attacker, 5, 3.3f, 2, 100.0f);
  EXPECT_FLOAT_EQ(shot.damage, 3.3f);
  EXPECT_FLOAT_EQ(shot.entryAngle, 100.0f);
  // The range check also holds away from the server: 256 is refused, while 255 is still used as a
  // valid damage in the round trip below.
  EXPECT_THROW(shot.init(attacker, 5, 256.0f, 2, 0.0f), FailureRaised);
}

TEST_F(RecordsTest, AnAmmunitionExplosionTravelsAsCauseMinusFour) {
  // Component 9 is ammunition, component 4 is not.
  MasterComponentList = new MasterComponent[masterComponentRows];
  NumMasterComponents = masterComponentRows;
  MasterComponentList[9].masterID = 9;
  MasterComponentList[9].form = 10;
  MasterComponentList[4].masterID = 4;
  MasterComponentList[4].form = 2;
  // Positive ids are components, and only ammunition turns into -4; any other component becomes 0.
  // Ids of 0 and below are causes already and pass through.
  const struct {
    int32_t master;
    int8_t cause;
  } cases[] = {{9, -4}, {4, 0}, {-3, -3}, {0, 0}};
  for (const auto& c : cases) {
    _WeaponShotInfo shot;
    shot.init(nullptr, c.master, 1.0f, 3, 0.0f);
    WeaponHitChunk hit;
    ASSERT_TRUE(hit.build(rosterUnit(0), &shot, 0));
    EXPECT_EQ(hit.cause, c.cause) << c.master;
    // build writes the cause back into the shot, so the component id is gone afterwards: 9 has
    // become -4 and 4 has become 0.
    EXPECT_EQ(shot.masterId, c.cause) << c.master;
  }
}

TEST_F(RecordsTest, BuildersRefuseValuesWiderThanTheirBits) {
  WeaponFireChunk fire;
  BigGameObject* target = rosterUnit(0);
  // Each of these calls breaks one limit. Weapon 32 needs a sixth bit, 16 missiles need a fifth,
  // counts may not be negative, and the hit location must lie between -1 and 11.
  EXPECT_FALSE(fire.buildMoverTarget(target, 32, 1, 0.0f, 0, 0, 0, 0));
  EXPECT_FALSE(fire.buildMoverTarget(target, 1, 1, 0.0f, 16, 0, 0, 0));
  EXPECT_FALSE(fire.buildMoverTarget(target, 1, 1, 0.0f, 1, 16, 0, 0));
  EXPECT_FALSE(fire.buildMoverTarget(target, 1, 1, 0.0f, 1, 1, -1, 0));
  EXPECT_FALSE(fire.buildMoverTarget(target, 1, 1, 0.0f, 1, 1, 1, 12));
  EXPECT_FALSE(fire.buildMoverTarget(target, 1, 1, 0.0f, 1, 1, 1, -2));
  EXPECT_FALSE(fire.buildMoverTarget(attacker, 1, 1, 0.0f, 0, 0, 0, 0)); // not on the roster
  TestMover* drone = makeMover();
  // A drone travels as its distance from dronePartIdBase in eight bits, so 255 is the last that
  // fits and 256 is refused.
  drone->partId = dronePartIdBase + 256;
  EXPECT_FALSE(fire.buildCameraDroneTarget(drone, 1, 1, 0.0f, 0));
  drone->partId = dronePartIdBase + 255;
  EXPECT_TRUE(fire.buildCameraDroneTarget(drone, 1, 1, 0.0f, 0));
  drone->partId = -1;
  EXPECT_FALSE(fire.buildTerrainTarget(drone, 1, 1, 0));
  EXPECT_FALSE(fire.buildLocationTarget(vector_3d(), 1, 1, 0)); // no game map

  StatusChunk status;
  status.targetType = statusTargetMover;
  status.targetId = 32;
  EXPECT_FALSE(status.pack(nullptr));
  // The id goes back to 31, the highest that five bits hold, so the next refusal can only come
  // from bodyState: 8 needs a fourth bit.
  status.targetId = 31;
  status.bodyState = 8;
  EXPECT_FALSE(status.pack(nullptr));
}

TEST_F(RecordsTest, InRangeFireRecordsRoundTrip) {
  startOpenMap();
  TestMover* statics = makeMover();
  // A static part id counts 8 items to a vertex and 400 vertices, or 3200 ids, to a block. This
  // one is item 2 at vertex 17 of block 3.
  statics->partId = staticPartIdBase + 3 * 3200 + 17 * 8 + 2;
  TestMover* car = makeMover();
  car->partId = trainPartIdBase + 12 * 100 + 7;
  TestMover* drone = makeMover();
  drone->partId = dronePartIdBase + 200;
  for (int32_t weapon : {0, 3}) {
    // Only weapon 3 fires missiles, so the counts are given just for it: 15, then 7 and 5 from the
    // divisions below. Weapon 0 goes with zeros.
    const int32_t missiles = weapon == 3 ? 15 : 0;
    std::vector<WeaponFireChunk> built(5);
    ASSERT_TRUE(built[0].buildMoverTarget(rosterUnit(1), weapon, 1, -100.0f, missiles, missiles / 2,
                                          missiles / 3, 11));
    ASSERT_TRUE(built[1].buildTerrainTarget(statics, weapon, 0, missiles));
    ASSERT_TRUE(built[2].buildTrainTarget(car, weapon, 1, 170.0f, missiles));
    ASSERT_TRUE(built[3].buildCameraDroneTarget(drone, weapon, 1, 60.0f, missiles));
    ASSERT_TRUE(
        built[4].buildLocationTarget(vector_3d(-500.0f, 700.0f, 0.0f), weapon, 1, missiles));
    for (WeaponFireChunk& record : built) {
      record.pack(attacker);
      // The copy gets nothing but the word, so whatever equalTo compares must have come out of
      // unpack.
      WeaponFireChunk copy;
      copy.data = record.data;
      ASSERT_TRUE(copy.unpack(attacker)) << std::hex << record.data;
      // A location record is aimed at a map cell, not at an object, so its targetId is not
      // compared.
      if (record.targetType != chunkTargetLocation)
        EXPECT_EQ(copy.targetId, record.targetId);
      EXPECT_EQ(copy.equalTo(&record), 1) << std::hex << record.data;
    }
  }
}

TEST_F(RecordsTest, InRangeHitAndStatusRecordsRoundTrip) {
  TestMover* statics = makeMover();
  // The hit record has one builder for all kinds of target, unlike the fire record, so these
  // objects also need the object class that fits their part id.
  statics->objectClass = BuildingClass;
  // The highest id of block 255: 255 * 3200 + 399 * 8 + 7 = 819199, one below where block 256
  // would start. The drone below takes the lowest id of its range.
  statics->partId = staticPartIdBase + 255 * 3200 + 399 * 8 + 7;
  TestMover* drone = makeMover();
  drone->objectClass = CameraDroneClass;
  drone->partId = dronePartIdBase;
  for (GameObject* target : {static_cast<GameObject*>(rosterUnit(1)),
                             static_cast<GameObject*>(statics), static_cast<GameObject*>(drone)}) {
    // These are all whole quarters from the bottom to the top of the range, so the rounding on the
    // server leaves them unchanged.
    for (float damage : {0.0f, 0.25f, 254.75f, 255.0f}) {
      _WeaponShotInfo shot;
      shot.init(nullptr, -7, damage, 11, -90.0f);
      WeaponHitChunk hit;
      ASSERT_TRUE(hit.build(target, &shot, 1));
      hit.pack();
      WeaponHitChunk copy;
      copy.data = hit.data;
      ASSERT_TRUE(copy.unpack());
      EXPECT_EQ(copy.equalTo(&hit), 1) << std::hex << hit.data;
    }
  }

  // The static part id of the status record's own check.
  StatusChunk status;
  status.targetType = statusTargetStatic;
  status.targetItemNumber = 2;
  status.targetVertexOrCarNumber = 17;
  status.targetBlockOrTrainNumber = 3;
  ASSERT_TRUE(status.pack(nullptr));
  StatusChunk copy;
  copy.data = status.data;
  // The result is not checked, because the lookup of the object fails here. The id is still worked
  // out from the three placement numbers: 4096 + 9600 + 136 + 2 = 13834.
  copy.unpack(nullptr);
  EXPECT_EQ(copy.targetId, 4096 + 3 * 3200 + 17 * 8 + 2);
  EXPECT_EQ(StatusChunkUnpackErr, statusChunkNoStaticObject); // nothing placed there

  const struct {
    int32_t train, car, partId;
  } trains[] = {{128, 9, 525009}, {127, 99, 512000 + 12700 + 99}, {0, 0, 512000}};
  for (const auto& t : trains) {
    StatusChunk record;
    record.targetType = statusTargetTrain;
    record.targetBlockOrTrainNumber = t.train;
    record.targetVertexOrCarNumber = t.car;
    ASSERT_TRUE(record.pack(nullptr));
    StatusChunk back;
    back.data = record.data;
    back.unpack(nullptr);
    EXPECT_EQ(back.targetId, t.partId);
  }

  StatusChunk mover;
  mover.bodyState = 7;
  mover.ejectOrderGiven = 1;
  mover.targetType = statusTargetMover;
  mover.targetId = 1;
  ASSERT_TRUE(mover.pack(nullptr));
  StatusChunk back;
  back.data = mover.data;
  EXPECT_TRUE(back.unpack(nullptr));
  EXPECT_EQ(back.equalTo(&mover), 1);
  mover.targetId = 31;
  ASSERT_TRUE(mover.pack(nullptr));
  EXPECT_EQ(mover.data >> 8 & 31u, 31u);
  // No unpack was called for this word: pack reads back the word it has made and leaves the
  // outcome in StatusChunkUnpackErr. Index 31 fits its bits, so pack still succeeds although the
  // roster has only two entries.
  EXPECT_EQ(StatusChunkUnpackErr, statusChunkBadRosterIndex);
  FakeMultiplayer::roster[1] = nullptr;
  mover.targetId = 1;
  // Slot 1 still exists but holds no unit, which has its own error code, apart from an index
  // beyond the roster.
  mover.pack(nullptr);
  EXPECT_EQ(StatusChunkUnpackErr, statusChunkEmptyRosterSlot);
}

TEST_F(RecordsTest, AJumpWordCarriesTheCellAndNoTarget) {
  startOpenMap();
  StatusChunk jump;
  // The jump order wins over the target type: the cell takes the bits from 8 upwards, where a
  // mover's roster index would go.
  jump.jumpOrder = 1;
  jump.targetType = statusTargetMover;
  jump.targetId = 1;
  jump.targetCellRC[0] = 700;
  jump.targetCellRC[1] = 5;
  ASSERT_TRUE(jump.pack(nullptr));
  EXPECT_EQ(jump.data >> 8 & 1023u, 5u);
  EXPECT_EQ(jump.data >> 18 & 1023u, 700u);
  StatusChunk back;
  // A marker value, to show that unpacking a jump does not write targetId.
  back.targetId = 99;
  back.data = jump.data;
  EXPECT_TRUE(back.unpack(nullptr));
  EXPECT_EQ(back.targetId, 99); // untouched
  EXPECT_EQ(back.targetCellRC[0], 700);
  // A jump or cell target beyond the map's 720 cells is refused.
  for (uint32_t type : {0u, 4u}) {
    StatusChunk off;
    // Row 1000 fits its ten bits, which reach 1023, so only a check against the map can refuse it.
    // Type 0 is sent with bit 3, the jump order; type 4 is sent without it, as a cell target.
    off.data = (1000u << 18) | (5u << 8) | (type << 5) | (type == 0 ? 8u : 0u);
    EXPECT_FALSE(off.unpack(nullptr)) << type;
    EXPECT_EQ(StatusChunkUnpackErr, statusChunkCellOffMap);
  }
}

TEST_F(RecordsTest, EqualityIgnoresTheWordAndThePlacementNumbers) {
  StatusChunk a;
  StatusChunk b;
  // The word and the placement numbers are other forms of what the fields say, so records with the
  // same targetId count as equal even when those differ.
  a.targetType = b.targetType = statusTargetStatic;
  a.targetId = b.targetId = 5000;
  a.targetVertexOrCarNumber = 3;
  b.targetBlockOrTrainNumber = 9;
  a.data = 1;
  EXPECT_EQ(a.equalTo(&b), 1);
  b.bodyState = 2;
  EXPECT_EQ(a.equalTo(&b), 0);
  // The second comparison found a difference, and that writes the dump. No mover was ever given to
  // these records, hence the question marks.
  const std::string dump = readDump("stchunk.dbg");
  EXPECT_NE(dump.find("\nmover = ???\n"), std::string::npos);
  EXPECT_NE(dump.find("\nCHUNK2\n"), std::string::npos);
  EXPECT_NE(dump.find("bodyState = 2\n"), std::string::npos);
  EXPECT_NE(dump.find("jumpOrder = F\n"), std::string::npos);
  CrashGameDetails details;
  // The same text is also handed to the crash details, so a crash report can show the last records
  // that differed.
  collectCrashGameDetails(details);
  EXPECT_NE(std::string(details.gameMessage).find("CHUNK1"), std::string::npos);
}

TEST_F(RecordsTest, DifferingFireAndHitRecordsWriteTheirDumps) {
  WeaponFireChunk a;
  WeaponFireChunk b;
  b.numMissiles = 2;
  EXPECT_EQ(a.equalTo(&b), 0);
  std::string dump = readDump("wfchunk.dbg");
  // Neither record was packed or unpacked with an attacker, so the dump has no name to print.
  EXPECT_NE(dump.find("attacker = ???\n\nCHUNK1\n"), std::string::npos);
  EXPECT_NE(dump.find("numMissiles = 2\n"), std::string::npos);
  EXPECT_NE(dump.find("hit = N\n"), std::string::npos);
  WeaponHitChunk c;
  WeaponHitChunk d;
  d.refit = 1;
  EXPECT_EQ(c.equalTo(&d), 0);
  dump = readDump("whchunk.dbg");
  EXPECT_NE(dump.find("refit = TRUE\n"), std::string::npos);
  EXPECT_NE(dump.find("target = Test Mover (512)\n"), std::string::npos); // roster index 0
}

// Every word must come out with each field in its range, or be refused.
void expectFireInRange(const WeaponFireChunk& r, int32_t rosterCount) {
  // The bits for the weapon could hold up to 31, but this attacker has 4 weapons, so unpack has to
  // check the index against the attacker.
  EXPECT_LT(r.weaponIndex, 4);
  EXPECT_GE(r.hitLocation, -1);
  EXPECT_LE(r.hitLocation, 11);
  EXPECT_LE(r.numMissiles, 15);
  if (r.targetType == chunkTargetMover)
    EXPECT_LT(r.targetId, rosterCount);
  if (r.targetType == chunkTargetLocation) {
    EXPECT_LT(r.targetCellRC[0], 720);
    EXPECT_LT(r.targetCellRC[1], 720);
  }
}

TEST_F(RecordsTest, EveryWordUnpacksInRangeOrIsRefused) {
  startOpenMap();
  // A stride through the whole 32-bit space plus every pattern of the low 16 bits.
  std::vector<uint32_t> words;
  // The counter has 64 bits because a 32-bit one would wrap around before passing the limit, and
  // the loop would not end. The step is odd, so the low bits keep changing from word to word.
  for (uint64_t w = 0; w <= 0xFFFFFFFFull; w += 65521)
    words.push_back(static_cast<uint32_t>(w));
  for (uint32_t low = 0; low < 65536; ++low)
    words.push_back(low | 0xFFFF0000u);
  // Counts the refusals of fire, hit and status records in that order. All three must end above
  // zero, or the refusing branches were never reached.
  int32_t refused[3] = {0, 0, 0};
  for (uint32_t word : words) {
    WeaponFireChunk fire;
    fire.data = word;
    if (fire.unpack(attacker))
      expectFireInRange(fire, 2);
    else
      ++refused[0];
    WeaponHitChunk hit;
    hit.data = word;
    if (hit.unpack()) {
      EXPECT_LE(hit.damage, 255.0f);
      EXPECT_NE(hit.targetType, chunkTargetLocation);
      EXPECT_GE(hit.hitLocation, -1);
      EXPECT_LE(hit.hitLocation, 11);
      if (hit.targetType == chunkTargetMover)
        EXPECT_LT(hit.targetId, 2);
    } else {
      ++refused[1];
    }
    StatusChunk status;
    status.data = word;
    if (status.unpack(nullptr)) {
      EXPECT_LE(status.targetType, statusTargetCell);
      // The cell numbers mean something only for a jump or a cell target, so they are checked just
      // then.
      if (status.jumpOrder != 0 || status.targetType == statusTargetCell) {
        EXPECT_LT(status.targetCellRC[0], 720);
        EXPECT_LT(status.targetCellRC[1], 720);
      }
      if (status.jumpOrder == 0 && status.targetType == statusTargetMover)
        EXPECT_NE(FakeMultiplayer::roster[static_cast<size_t>(status.targetId)], nullptr);
    } else {
      ++refused[2];
    }
    // Stops at the first bad word and prints it, instead of going on through about 131,000 words
    // with a failure for each.
    if (HasFailure())
      FAIL() << std::hex << word;
  }
  for (int32_t count : refused)
    EXPECT_GT(count, 0);
}

} // namespace
} // namespace worldtest
