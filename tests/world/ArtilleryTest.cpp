// Support strikes on the sample types: the call and the counters it spends, the strike word,
// the countdown, the explosions over time, the damage of the impact, the mines it sets off,
// the sensor strike, the camera drones and the refusals of the type reader.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "core/VarEzaFile.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/ElementShapes.h"
#include "render/SpriteManager.h"
#include "world/Artillery.h"
#include "world/ArtilleryChunk.h"
#include "world/CameraDrone.h"
#include "world/Commander.h"
#include "world/Explosion.h"
#include "world/MineTiles.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// What the hooks were asked for.
struct Sent {
  // Copied from one addArtilleryChunk call; the position it was given is not kept.
  int32_t commander, strikeType, seconds;
};
// The recorders are global because the hook lambdas capture nothing and so cannot reach the
// fixture. SetUp empties them for each test.
std::vector<Sent> sentStrikes;
int32_t strikeButtonRedraws = 0;
std::vector<int32_t> soundsPlayed;
// One addMineChunk call, with the fields in the order of the hook's arguments so that it can be
// filled straight from them.
struct MineRecord {
  int32_t cellRow, cellCol, team, state, explosion;
};
std::vector<MineRecord> mineRecords;

// Small strike 249: 8 s to impact, damage 20, major range 15 m, 2 major hits and 1 minor hit,
// explosions at 0, 0.4 and 0.8 s after impact, one each. Large 248: five explosions of two.
constexpr int32_t smallStrike = 249;
constexpr int32_t largeStrike = 248;
constexpr int32_t sensorStrike = 250;

// These tests call strikes for two commanders of opposite sides and run them update by update. A
// call spends one of the commander's strikes and puts an Artillery object in the default list; its
// time to impact then counts down through zero into negative values, which serve as the time since
// impact. Collision work belongs to the impact frame alone, while explosions, the sensor and the
// drones follow from later or final updates. Hooks record what would go to the clients, the sound
// and the interface. Sides, commanders, scale and hooks are globals, so TearDown sets them back.
class ArtilleryTest : public EffectsTest {
protected:
  void SetUp() override {
    EffectsTest::SetUp();
    sides[0].alignment = 1;
    sides[1].alignment = -1;
    aurelPactTeam = &sides[0];
    keshTeam = &sides[1];
    homeTeam = &sides[0];
    // A commander's id is also its index in the table: 0 belongs to the first side, which is the
    // home side, and 1 to the second.
    for (int32_t id = 0; id < 2; ++id) {
      commanders[id].setId(id);
      commanders[id].setTeam(&sides[id]);
      CommanderTable[id] = &commanders[id];
    }
    NumCommanders = 2;
    HomeCommander = &commanders[0];
    NumCameraDrones = 0;
    sentStrikes.clear();
    soundsPlayed.clear();
    mineRecords.clear();
    strikeButtonRedraws = 0;
    worldHooks.addArtilleryChunk = [](int32_t c, int32_t t, const vector_3d&, int32_t s) {
      sentStrikes.push_back({c, t, s});
    };
    worldHooks.drawStrikeButtons = [] { ++strikeButtonRedraws; };
    worldHooks.playDigitalSample = [](int32_t id, int32_t, GameObject*, int32_t, int32_t) {
      soundsPlayed.push_back(id);
    };
    worldHooks.addMineChunk = [](int32_t r, int32_t c, int32_t team, int32_t state, int32_t e) {
      mineRecords.push_back({r, c, team, state, e});
    };
    giveStrikes(5);
  }
  void TearDown() override {
    worldHooks.addArtilleryChunk = nullptr;
    worldHooks.drawStrikeButtons = nullptr;
    worldHooks.playDigitalSample = nullptr;
    worldHooks.addMineChunk = nullptr;
    // The commanders are members of the fixture, so the table must not keep their addresses once
    // the test is over. The loop goes by reference in order to change the table's own entries.
    for (Commander*& commander : CommanderTable)
      commander = nullptr;
    NumCommanders = 0;
    HomeCommander = nullptr;
    aurelPactTeam = keshTeam = homeTeam = nullptr;
    NumCameraDrones = 0;
    littleExtentOf = nullptr;
    // The impact test runs at two scales, so the usual one is put back whatever a test has chosen.
    worldUnitsPerMeter = 3.34f;
    metersPerWorldUnit = 1.0f / 3.34f;
    EffectsTest::TearDown();
  }

  void giveStrikes(int32_t n) {
    for (Commander& commander : commanders) {
      commander.smallStrikes = commander.largeStrikes = n;
      commander.sensorStrikes = commander.cameraDrones = n;
    }
  }
  Artillery* call(int32_t commander, int32_t strikeType, int32_t seconds,
                  vector_3d at = vector_3d()) {
    // The 7 is an arbitrary call value that the first test finds again in the strike. A refused
    // call gives null, and the cast passes null on.
    return dynamic_cast<Artillery*>(CallArtillery(commander, strikeType, at, seconds, 7));
  }
  static void setScale(float unitsPerMeter) {
    worldUnitsPerMeter = unitsPerMeter;
    metersPerWorldUnit = 1.0f / unitsPerMeter;
  }

  Team sides[2];
  Commander commanders[2];
};

// Roles are 0 for single play, 1 for a client and 2 for the server. Strike types 4 to 6 are the
// second side's counterparts of 0 to 2. In single play type 4 makes object type 508, but in
// multiplayer type 5 makes 248, the same as the first side's large strike. Seconds 0, 1 and 2 all
// mean the type's own time, 8, 10 or 6 s here; from 3 upwards the number itself is used.
TEST_F(ArtilleryTest, ACallSpendsACounterAndMakesItsStrike) {
  struct Case {
    const char* what;
    int32_t commander, strikeType, seconds, role;
    int32_t left;          // the strikes of the kind before the call
    int32_t madeType;      // object type made, 0 none
    float timeToImpact;    // after the first update
    size_t sent;           // strike records queued for the clients
    int32_t buttonRedraws; // of the home commander's strike buttons
  };
  const Case cases[] = {
      {"none left: nothing made, nothing sent", 0, 0, 5, 2, 0, 0, 0.0f, 0, 0},
      {"seconds 0 use the type's own time", 0, 0, 0, 0, 1, smallStrike, 8.0f, 0, 1},
      {"seconds 1", 0, 1, 1, 0, 1, largeStrike, 10.0f, 0, 1},
      {"seconds 2", 0, 2, 2, 0, 1, sensorStrike, 6.0f, 0, 1},
      {"seconds 3 are taken", 0, 0, 3, 0, 1, smallStrike, 3.0f, 0, 1},
      {"the second side's own strike in single play", 1, 4, 5, 0, 1, 508, 5.0f, 0, 0},
      {"multiplayer plays the first side's strikes", 1, 5, 5, 1, 1, largeStrike, 5.0f, 0, 0},
      {"the server sends the call", 1, 6, 5, 2, 1, sensorStrike, 5.0f, 1, 0},
      {"a bad strike type is refused", 0, 8, 5, 0, 1, 0, 0.0f, 0, 0},
      {"a negative one too", 0, -1, 5, 0, 1, 0, 0.0f, 0, 0},
      {"an unknown commander is refused", 4, 0, 5, 0, 1, 0, 0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playAs(c.role);
    giveStrikes(c.left);
    sentStrikes.clear();
    strikeButtonRedraws = 0;
    // Strikes of earlier cases stay in the list, so the count is compared with the one before the
    // call.
    const size_t before = inDefaultList(ArtilleryClass).size();
    Artillery* strike = call(c.commander, c.strikeType, c.seconds, vector_3d(10, 20, 0));
    EXPECT_EQ(strike != nullptr, c.madeType != 0);
    EXPECT_EQ(inDefaultList(ArtilleryClass).size(), before + (c.madeType != 0 ? 1 : 0));
    EXPECT_EQ(sentStrikes.size(), c.sent);
    EXPECT_EQ(strikeButtonRedraws, c.buttonRedraws);
    if (strike == nullptr)
      continue;
    EXPECT_EQ(strike->type->typeId, c.madeType);
    EXPECT_EQ(strike->alignment, c.commander == 0 ? 1 : -1);
    EXPECT_EQ(strike->callValue, 7);
    EXPECT_FLOAT_EQ(strike->position.x, 10.0f);
    EXPECT_EQ(strike->update(), 1);
    // The first update already takes a frame of 1/15 s off, so 8 s reads about 7.933.
    EXPECT_NEAR(strike->timeToImpact, c.timeToImpact - effectFrameLength, 1e-5f);
    // All three counters began at the same number, so their sum shows that exactly one strike was
    // spent: with 1 of each, 3 becomes 2. Camera drones are left out because no row calls one.
    EXPECT_EQ(commanders[c.commander].smallStrikes + commanders[c.commander].largeStrikes +
                  commanders[c.commander].sensorStrikes,
              3 * c.left - 1);
  }
}

// The second argument decides which half of the strike types the answer comes from. With 0, object
// type 508 gives 0 just as 249 does; with 1 the answers lie four higher, so 250 gives 6 and not 2.
// An object type that is no strike gives -1.
TEST_F(ArtilleryTest, AStrikeTypeIsFoundFromItsObjectType) {
  EXPECT_EQ(strikeTypeOf(smallStrike, 0), 0);
  EXPECT_EQ(strikeTypeOf(508, 0), 0);
  EXPECT_EQ(strikeTypeOf(507, 1), 5);
  EXPECT_EQ(strikeTypeOf(sensorStrike, 1), 6);
  EXPECT_EQ(strikeTypeOf(516, 1), 7);
  EXPECT_EQ(strikeTypeOf(11, 0), -1);
}

TEST_F(ArtilleryTest, TheStrikeWordRoundTripsAndBadWordsAreRefused) {
  ArtilleryChunk sent;
  sent.commander = 5;
  sent.strikeType = 7;
  sent.cellRow = 1023;
  sent.cellColumn = 1023;
  sent.seconds = 62;
  sent.pack();
  ArtilleryChunk received;
  received.data = sent.data;
  received.unpack();
  EXPECT_TRUE(received.equalTo(&sent));
  // From the lowest bit up, the word holds the commander in 3 bits, the strike type in 3, the
  // column in 10, the row in 10 and the seconds plus one in 6. Commander 5 is binary 101, 62
  // seconds are stored as 63, and the other fields are full, so bit 1 is the only clear bit.
  EXPECT_EQ(sent.data, 0xFFFFFFFDu);

  // Seconds are stored one higher, so -1 becomes 0 in the top six bits and comes back as -1.
  sent.seconds = -1;
  sent.pack();
  EXPECT_EQ(sent.data >> 26, 0u);
  received.data = sent.data;
  received.unpack();
  EXPECT_EQ(received.seconds, -1);
  EXPECT_TRUE(received.equalTo(&sent));
  received.cellRow = 3;
  EXPECT_FALSE(received.equalTo(&sent));

  // A strike built from a position lands in the cell it came from.
  startOpenMap();
  const vector_3d at = cellCentre(2, 5, 1, 2);
  ArtilleryChunk built;
  built.build(1, 4, at, 9);
  built.pack();
  // A tile is three cells wide. Tile row 2 with cell 1 gives 2 * 3 + 1 = 7, and tile column 5 with
  // cell 2 gives 5 * 3 + 2 = 17.
  EXPECT_EQ(built.cellRow, 7);
  EXPECT_EQ(built.cellColumn, 17);
  Artillery* strike = dynamic_cast<Artillery*>(callArtilleryFromWord(built.data));
  ASSERT_NE(strike, nullptr);
  EXPECT_EQ(strike->type->typeId, 508);
  EXPECT_FLOAT_EQ(strike->timeToImpact, 9.0f);
  EXPECT_NEAR(strike->position.x, at.x, 0.01f);
  EXPECT_NEAR(strike->position.y, at.y, 0.01f);

  // Each word is wrong in one respect only: the last two name commander 0 and strike type 0, which
  // exist, so it is the cell that gets them refused. The map has cells 0 to 23 each way.
  const uint32_t refused[] = {
      2u,                      // commander 2 does not exist
      (30u << 6) | (3u << 16), // a cell past the map's 24 columns
      (3u << 6) | (24u << 16), // a row past the map
  };
  for (const uint32_t word : refused)
    EXPECT_EQ(callArtilleryFromWord(word), nullptr) << word;
  // Off the map a call is refused too.
  EXPECT_EQ(call(0, 0, 5, vector_3d(5000, 0, 0)), nullptr);
}

TEST_F(ArtilleryTest, AnEnemyStrikeShowsOnlyInItsLastSecondsWithItsCountdown) {
  // Both strikes get 10 s, so the side is the only thing that makes them differ.
  Artillery* own = call(0, 0, 10);
  Artillery* enemy = call(1, 4, 10);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(enemy, nullptr);
  EXPECT_FALSE(own->drawnNow()) << "nothing before the first update";
  own->update();
  enemy->update();
  EXPECT_TRUE(own->drawnNow());
  EXPECT_FALSE(enemy->drawnNow());
  // The limit is strict: at exactly 4 s the enemy's marker is still hidden, and just below it the
  // marker appears.
  own->timeToImpact = enemy->timeToImpact = 4.0f;
  EXPECT_FALSE(enemy->drawnNow());
  own->timeToImpact = enemy->timeToImpact = 3.99f;
  EXPECT_TRUE(enemy->drawnNow());
  // The countdown drops the fraction instead of rounding: 4.9 shows as 0:04, and 75.2 as one
  // minute and 15 seconds.
  own->timeToImpact = 4.9f;
  EXPECT_STREQ(own->countdownText(), "0:04");
  own->timeToImpact = 75.2f;
  EXPECT_STREQ(own->countdownText(), "1:15");
  own->timeToImpact = 0.0f;
  EXPECT_FALSE(own->drawnNow()) << "a damage strike shows no more at impact";
}

TEST_F(ArtilleryTest, RenderAddsTheMarkerAndTheCountdownInFront) {
  // The drawing takes its elements from this pool and puts them in the list behind ElementList, so
  // both have to be set up before the first render.
  ASSERT_EQ(ElementPool::init(1 << 16), 0);
  auto* drawList = new ElementBuffer;
  ASSERT_EQ(drawList->init(64, 0, 8), 0);
  ElementList = drawList;
  Camera camera;
  camera.setProjection(640.0f, 480.0f);
  eye = &camera;
  Artillery* own = call(0, 0, 10);
  Artillery* enemy = call(1, 4, 10);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(enemy, nullptr);
  own->update();
  enemy->update();
  own->render();
  // With almost 10 s left the enemy's strike adds nothing, which is why a single element is
  // expected below.
  enemy->render();
  // The marker, and the countdown when the drop fonts are loaded (none here).
  ASSERT_EQ(drawList->elementCount, 1u);
  auto* marker = static_cast<VFXElement*>(drawList->elements[0]);
  EXPECT_FLOAT_EQ(marker->depth, -40000.0f);
  EXPECT_EQ(marker->frame, own->currentFrame);
  EXPECT_EQ(own->lastVisibleFrame, turn);
  // The list is emptied so that the next count covers the enemy's marker alone.
  drawList->reset();
  ElementPool::reset();
  enemy->timeToImpact = 3.5f;
  camera.zoom = cameraZoomedOut;
  enemy->render();
  ASSERT_EQ(drawList->elementCount, 1u);
  EXPECT_EQ(static_cast<VFXElement*>(drawList->elements[0])->frame, enemy->currentFrame + 4)
      << "the half-size frames follow the full-size ones";
  // The globals point to the local camera and to the list deleted below, so they are cleared
  // first.
  ElementList = nullptr;
  eye = nullptr;
  delete drawList;
  ElementPool::free();
}

TEST_F(ArtilleryTest, ExplosionsGoOffOverTimeAndTheStrikeEndsWhenAllHave) {
  Artillery* strike = call(0, 1, 3);
  ASSERT_NE(strike, nullptr);
  const auto* type = strike->artilleryType();
  ASSERT_EQ(type->NumExplosions, 5);
  int32_t frames = 0;
  int32_t impactFrame = -1;
  int32_t collisionFrames = 0;
  std::vector<size_t> explosions;
  // The update returns 0 when the strike has ended. The limit of 200 frames, over 13 s, only stops
  // the loop if that does not happen; this strike needs about 4.5 s.
  while (strike->update() != 0 && frames < 200) {
    ++frames;
    explosions.push_back(inDefaultList(ExplosionClass).size());
    if (strike->collisionFlag != 0) {
      ++collisionFrames;
      impactFrame = frames;
      EXPECT_LE(strike->timeToImpact, 0.0f);
      // One frame earlier the time was still above 0, so the flag is not raised late.
      EXPECT_GT(strike->timeToImpact + effectFrameLength, 0.0f) << "the first frame at 0";
    }
  }
  EXPECT_EQ(collisionFrames, 1);
  ASSERT_GT(impactFrame, 0);
  // Frames are counted from 1 and the vector from 0, so the impact frame is at impactFrame - 1 and
  // this is the frame before it.
  EXPECT_EQ(explosions[static_cast<size_t>(impactFrame) - 2], 0u);
  // The last explosion (1.5 s after impact, two of each) went off in the final frame.
  EXPECT_EQ(inDefaultList(ExplosionClass).size(), 10u);
  EXPECT_GE(-strike->timeToImpact, 1.5f);
  EXPECT_LT(-strike->timeToImpact, 1.5f + 2 * effectFrameLength);
  // The loop body is skipped for the update that returns 0, so the last recorded count is from the
  // frame before the end, when the final pair had not yet gone off.
  EXPECT_LT(explosions.back(), 10u);
  // The warning sounded once, under two seconds before impact.
  EXPECT_EQ(soundsPlayed, std::vector<int32_t>{strikeWarningSound});

  // The explosions out of index order: the strike waits for the latest, not the last listed.
  Artillery* reordered = call(0, 0, 3);
  ASSERT_NE(reordered, nullptr);
  auto* own = static_cast<ArtilleryType*>(objectTypeManager->find(smallStrike));
  ASSERT_NE(own, nullptr);
  // Changing the loaded type after the call still affects the strike, which reads the delays as it
  // runs. The longest delay, 1.0 s, is the middle one, so a strike that waited only for the last
  // entry would end at 0.2 s.
  own->ExplosionDelay = {0.0f, 1.0f, 0.2f};
  frames = 0;
  while (reordered->update() != 0 && frames < 200)
    ++frames;
  EXPECT_GE(-reordered->timeToImpact, 1.0f);
  for (const int32_t done : reordered->explosionDone)
    EXPECT_EQ(done, 1);

  // With damage and no explosions the strike ends right after its impact frame.
  own->NumExplosions = 0;
  // The delay list is emptied together with the count so that the two agree.
  own->ExplosionDelay.clear();
  Artillery* bare = call(0, 0, 3);
  ASSERT_NE(bare, nullptr);
  int32_t sawImpact = 0;
  frames = 0;
  while (bare->update() != 0 && frames < 200) {
    ++frames;
    // Adding up the flag checks both that the impact frame came and that it came only once.
    sawImpact += bare->collisionFlag;
  }
  EXPECT_EQ(sawImpact, 1);
  EXPECT_LT(bare->timeToImpact, 0.0f);
  EXPECT_GT(bare->timeToImpact, -2 * effectFrameLength);
}

TEST_F(ArtilleryTest, TheKeshWarningSoundsEarlier) {
  Artillery* strike = call(1, 4, 6);
  ASSERT_NE(strike, nullptr);
  // The sound is tested before the update, so the strike is not moved on after the warning and its
  // time can be checked against the 4 s limit. The first side's warning waits until under two
  // seconds.
  while (soundsPlayed.empty() && strike->update() != 0) {
  }
  ASSERT_EQ(soundsPlayed, std::vector<int32_t>{keshStrikeWarningSound});
  EXPECT_LT(strike->timeToImpact, 4.0f);
  EXPECT_GT(strike->timeToImpact, 4.0f - 2 * effectFrameLength);
}

// For a gate or turret the little extent is added to the strike's reach: 20 + 15 = 35 m, so a gate
// at 34 m is hit and one at 36 m is not. Buildings, gates and turrets are not asked for a hit
// table, and their hits carry location 0.
TEST_F(ArtilleryTest, TheImpactHitsByDistance) {
  struct Case {
    const char* what;
    int32_t objectClass;
    float metres;
    int32_t role;
    size_t hits;
    int32_t table; // hit table asked of a unit, 0 for none
  };
  // Major range 15 m, 2 major hits, 1 minor; the head is spared beyond 5 m.
  const Case cases[] = {
      {"a unit 4 m away: whole body table", BattleVornClass, 4.0f, 0, 2, 2},
      {"6 m away: the table without the head", BattleVornClass, 6.0f, 0, 2, 4},
      {"beyond the major range: the minor hits", GroundVehicleClass, 16.0f, 0, 1, 4},
      {"a building takes plain hits", BuildingClass, 3.0f, 0, 2, 0},
      {"a gate 20 + 15 + 1 m away is out of reach", GateClass, 36.0f, 0, 0, 0},
      {"a gate 20 + 15 - 1 m away is hit", GateClass, 34.0f, 0, 1, 0},
      {"a turret inside its little extent", TurretClass, 10.0f, 0, 2, 0},
      {"a client deals nothing", BattleVornClass, 4.0f, 1, 0, 0},
      {"the server deals it", BattleVornClass, 4.0f, 2, 2, 2},
  };
  // Notes which hit table was asked for and answers 9, a value that tells a location taken from
  // the table apart from the plain 0.
  class TableRecorder : public HitRecorder {
  public:
    using HitRecorder::HitRecorder;
    int32_t calcHitLocation(GameObject*, int32_t, int32_t table, int32_t) override {
      tables.push_back(table);
      return 9;
    }
    std::vector<int32_t> tables;
  };
  // Gates and turrets of a little extent of 20 m.
  littleExtentOf = [](GameObject*) { return 20.0f * worldUnitsPerMeter; };
  for (const float scale : {1.0f, 3.34f}) {
    setScale(scale);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(scale));
      playAs(c.role);
      giveStrikes(1);
      Artillery* strike = call(0, 0, 5, vector_3d(100, 100, 0));
      ASSERT_NE(strike, nullptr);
      TableRecorder other(c.objectClass);
      // The offsets 0.6 and 0.8 form a right triangle with a long side of 1, so the ground
      // distance is exactly the case's metres. The height of 7 must not count: at scale 1 it would
      // turn 4 m into about 8 m and select the table without the head.
      other.position = vector_3d(100 + c.metres * 0.6f * scale, 100 - c.metres * 0.8f * scale, 7);
      strike->type->handleCollision(strike, &other);
      EXPECT_TRUE(other.hits.empty()) << "nothing before the impact";
      // The mark is set by hand to test the collision alone, without running the countdown.
      strike->impacted = 1;
      strike->type->handleCollision(strike, &other);
      ASSERT_EQ(other.hits.size(), c.hits);
      for (const RecordedHit& hit : other.hits) {
        EXPECT_FLOAT_EQ(hit.damage, 20.0f);
        EXPECT_EQ(hit.hitLocation, c.table != 0 ? 9 : 0);
        EXPECT_EQ(hit.networkFlag, c.role != 0 ? 1 : 0);
        EXPECT_EQ(hit.attacker, nullptr);
      }
      for (const int32_t table : other.tables)
        EXPECT_EQ(table, c.table);
    }
  }
}

// The impact tile and its eight neighbours are searched. Of the six mines, the one two tiles away
// is out of reach and the spent one gives no record, which leaves four. Tile (4, 4) holds a mine
// of each side, and each goes off separately.
TEST_F(ArtilleryTest, TheImpactSetsOffTheMinesAroundIt) {
  startOpenMap();
  // Played as the server, the role in which changes of mines are recorded for the clients.
  playAs(2);
  // Armed mines of both sides on the tiles around (3, 3), one two tiles away, and a spent one.
  setTileMineField(tile(2, 2), 13, mineArmed);
  setTileMineField(tile(3, 4), 11, mineArmed);
  setTileMineField(tile(4, 4), 11, mineArmed);
  setTileMineField(tile(4, 4), 13, mineArmed);
  setTileMineField(tile(3, 5), 11, mineArmed);
  setTileMineField(tile(2, 3), 13, mineSpent);
  MineExplosion = 11;
  Artillery* strike = call(0, 0, 3, cellCentre(3, 3));
  ASSERT_NE(strike, nullptr);
  strike->handleStaticCollision();
  EXPECT_TRUE(mineRecords.empty()) << "only in the impact frame";
  // The flag is looked at before the update, so the loop stops in the impact frame itself and the
  // next call finds the flag raised.
  while (strike->collisionFlag == 0 && strike->update() != 0) {
  }
  const size_t blastsBefore = inDefaultList(ExplosionClass).size();
  strike->handleStaticCollision();
  EXPECT_EQ(tileMineField(tile(2, 2), 13), mineSpent);
  EXPECT_EQ(tileMineField(tile(3, 4), 11), mineSpent);
  EXPECT_EQ(tileMineField(tile(4, 4), 11), mineSpent);
  EXPECT_EQ(tileMineField(tile(4, 4), 13), mineSpent);
  EXPECT_EQ(tileMineField(tile(3, 5), 11), mineArmed);
  ASSERT_EQ(mineRecords.size(), 4u);
  // Tile by tile in rows, the second side's mine before the first side's.
  const MineRecord expected[] = {
      {6, 6, 1, 3, 2}, {9, 12, 0, 3, 2}, {12, 12, 1, 3, 2}, {12, 12, 0, 3, 2}};
  for (size_t n = 0; n < 4; ++n) {
    // The recorded cell is the tile times three: tile (3, 4) becomes cell (9, 12).
    EXPECT_EQ(mineRecords[n].cellRow, expected[n].cellRow) << n;
    EXPECT_EQ(mineRecords[n].cellCol, expected[n].cellCol) << n;
    EXPECT_EQ(mineRecords[n].team, expected[n].team) << n;
    EXPECT_EQ(mineRecords[n].state, mineSpent);
    EXPECT_EQ(mineRecords[n].explosion, mineChangeSetOff);
  }
  EXPECT_EQ(inDefaultList(ExplosionClass).size(), blastsBefore + 4);
}

TEST_F(ArtilleryTest, ASensorStrikeShrinksItsSensorToNothingAndGoes) {
  // Sensor strike 250: 6 s to impact, sensor for 12 s from 400 m.
  Artillery* strike = call(0, 2, 3);
  ASSERT_NE(strike, nullptr);
  ASSERT_EQ(strike->update(), 1);
  EXPECT_FLOAT_EQ(strike->sensorRange, 400.0f);
  // Runs the countdown out; the sensor phase changes from 0 to 1 when the sensor starts to work.
  while (strike->sensorPhase == 0 && strike->update() != 0) {
  }
  ASSERT_EQ(strike->sensorPhase, 1);
  EXPECT_TRUE(strike->drawnNow()) << "a sensor strike shows after its impact";
  std::vector<float> ranges;
  while (strike->update() != 0 && ranges.size() < 400)
    ranges.push_back(strike->sensorRange);
  // 12 s of 1/15 s frames, the last of which ends it (give or take the sums' rounding).
  ASSERT_NEAR(static_cast<double>(ranges.size()), 179.0, 1.0);
  // The range falls in a straight line over 180 frames. The first recorded value already has one
  // frame behind it, so n = 0 expects about 397.8 m and n = 89 expects 200 m.
  for (size_t n = 0; n < ranges.size(); ++n)
    EXPECT_NEAR(ranges[n], 400.0f * (1.0f - (n + 1) / 180.0f), 0.05f) << n;
  EXPECT_LE(strike->sensorTimeLeft, 0.0f);
  EXPECT_NEAR(strike->sensorRange, 0.0f, 0.05f);
}

TEST_F(ArtilleryTest, CameraStrikesLaunchDronesUpToTheMissionsLast) {
  startOpenMap();
  // The drones leave the object map when the lists end, before the map goes.
  worldHooks.removeFromObjectMap = [](BigGameObject* object) {
    GameObjectMap->removeObject(object);
  };
  scenarioTime = 12.0f;
  // Two short of the mission's limit of 1000, so the first two strikes launch a drone and the
  // third is spent without one.
  NumCameraDrones = 998;
  for (int32_t n = 0; n < 3; ++n) {
    giveStrikes(1);
    Artillery* camera = call(0, 3, 3, vector_3d(40, -30, 0));
    ASSERT_NE(camera, nullptr);
    int32_t frames = 0;
    while (camera->update() != 0 && frames++ < 100) {
    }
  }
  const std::vector<GameObject*> drones = inDefaultList(CameraDroneClass);
  ASSERT_EQ(drones.size(), 2u) << "the 1001st is refused";
  // The part id is 525000 plus the number of drones launched before this one.
  EXPECT_EQ(drones[0]->partId, 525998);
  EXPECT_EQ(drones[1]->partId, 525999);
  EXPECT_EQ(NumCameraDrones, 1000);
  for (GameObject* object : drones) {
    auto* drone = dynamic_cast<CameraDrone*>(object);
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->alignment, 1);
    EXPECT_FLOAT_EQ(drone->position.x, 40.0f);
    // Stamped with the launch time, entered into the object map and on its first leg.
    EXPECT_FLOAT_EQ(drone->launchTime, scenarioTime);
    EXPECT_NE(drone->getObjPosition(), nullptr);
    EXPECT_EQ(drone->direction, droneNorth);
    // North is towards lower rows, so the first leg leads one tile up in the same column.
    EXPECT_EQ(drone->targetRow, drone->getObjPosition()->tileRow - 1);
    EXPECT_EQ(drone->targetColumn, drone->getObjPosition()->tileCol);
  }
}

// Writes a type text with the sample small strike's keys, some changed, and reads it.
int32_t readType(const std::string& changes, const std::string& dropKey = "") {
  // The changes are written as "Key=value;" pairs, with a space between two of them. A changed
  // line keeps its type letters and takes the new value, and the line whose key equals dropKey is
  // left out.
  std::string lines[] = {"st ArtillerySpriteName=\"apstrike\"",
                         "ul FrameCount=4",
                         "ul StartFrame=0",
                         "f FrameRate=6.0",
                         "f NominalTimeToImpact=8.0",
                         "f NominalDamage=20.0",
                         "f NominalMajorRange=15.0",
                         "f NominalMajorHits=2.0",
                         "f NominalMinorRange=30.0",
                         "f NominalMinorHits=1.0",
                         "f NominalSensorTime=0.0",
                         "f NominalSensorRange=0.0",
                         "f fontScale=1.0",
                         "f fontXOffset=1.0",
                         "f fontYOffset=1.0",
                         "ul fontColor=5",
                         "l NumExplosions=1",
                         "f ExplosionDelay0=0.0",
                         "f ExplosionOffsetX0=0.0",
                         "f ExplosionOffsetY0=0.0",
                         "l ExplosionsPerExplosion=1",
                         "l ExplosionRandomOffsetX=2",
                         "l ExplosionRandomOffsetY=2"};
  std::string text = "VAReza \r\n[Artillery]\r\n";
  for (const std::string& line : lines) {
    // Cuts the key out from between the first space and the equals sign: "ul FrameCount=4" gives
    // "FrameCount".
    const std::string key = line.substr(line.find(' ') + 1, line.find('=') - line.find(' ') - 1);
    if (key == dropKey)
      continue;
    const size_t changed = changes.find(key + "=");
    // A match counts only at the start of the changes or after a space, so a key that is the tail
    // of a longer key is not mistaken for it.
    if (changed != std::string::npos && (changed == 0 || changes[changed - 1] == ' '))
      text += line.substr(0, line.find(' ') + 1) +
              changes.substr(changed, changes.find(';', changed) - changed) + "\r\n";
    else
      text += line + "\r\n";
  }
  text += "[ObjectType]\r\nl Type=12\r\nl Appearance=0\r\nl ExplosionObject=11\r\n"
          "l DestroyedObject=-1\r\nf ExtentRadius=20.0\r\n";
  // The process id in the name keeps test runs at the same time from writing to each other's file.
  const std::string path = "/tmp/ironvale-artillery-test-" + std::to_string(::getpid()) + ".ovt";
  // The stream is a temporary that ends with this statement, so the text is written out and the
  // file closed before it is opened for reading.
  std::ofstream(path, std::ios::binary) << text;
  VarEzaFile file;
  if (const int32_t opened = file.open(path.c_str()); opened != 0)
    return opened;
  auto* type = new ArtilleryType;
  const int32_t result = type->readBlocks(&file);
  delete type;
  std::remove(path.c_str());
  return result;
}

TEST_F(ArtilleryTest, TheTypeReaderRefusesWhatItCannotRun) {
  struct Case {
    const char* changes;
    const char* dropped;
    int32_t expected; // 1: the reader's own code for a missing key
  };
  // The explosion keys are required only of a strike that does damage: without "NumExplosions" the
  // sample is refused, but with damage 0 it loads.
  const Case cases[] = {
      {"", "", 0},
      {"FrameCount=0;", "", artilleryTypeNoFrames},
      {"NominalDamage=300.0;", "", artilleryTypeBadValue},
      {"NominalDamage=-1.0;", "", artilleryTypeBadValue},
      {"NumExplosions=-1;", "", artilleryTypeBadValue},
      {"NumExplosions=100000;", "", artilleryTypeBadValue},
      {"ExplosionsPerExplosion=99;", "", artilleryTypeBadValue},
      {"", "FrameRate", 1},
      {"", "NumExplosions", 1},
      {"", "ExplosionOffsetY0", 1},
      {"NominalDamage=0.0;", "NumExplosions", 0},
      {"ArtillerySpriteName=\"nosuch\";", "", 1},
  };
  // Without a sprite system the type loads without its marker; a missing file is still refused.
  SpriteManager* sprites = spriteManager;
  spriteManager = nullptr;
  EXPECT_EQ(readType(""), 0);
  EXPECT_NE(readType("ArtillerySpriteName=\"nosuch\";"), 0);
  // Put back before the cases run, because they are meant to be read with the sprites present.
  spriteManager = sprites;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.changes) + " without " + c.dropped);
    const int32_t result = readType(c.changes, c.dropped);
    // For these rows any code other than 0 will do.
    if (c.expected == 1)
      EXPECT_NE(result, 0);
    else
      EXPECT_EQ(result, c.expected);
  }
}

} // namespace
} // namespace worldtest
