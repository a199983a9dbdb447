// The ground vehicle's frame: the death coast, explosion and smoke; the sprite's states; hills;
// the jump to a received cell; the reveal of the ground it drives over; the withdrawal off
// screen; and the sensor blip an enemy known only by sensor draws.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../world/SmokeFixture.h"
#include "../world/WorldFixture.h"
#include "GroundVehicleFrameFixture.h"
#include "app/SystemConfig.h"
#include "core/ByteFlag.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/ElementShapes.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "render/SensorBlips.h"
#include "render/Terrain.h"
#include "units/BattleVorn.h"
#include "units/BattleVornFireRules.h"
#include "units/GroundVehicleRules.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/Smoke.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

class GroundVehicleUpdateTest : public GroundVehicleFrameTest {};

// The objects of the first object list (where explosions go).
int32_t objectsInFirstList() {
  int32_t count = 0;
  if (objectList != nullptr && objectList->first() != nullptr)
    for (BaseObject* object = objectList->first()->head; object != nullptr; object = object->next)
      ++count;
  return count;
}

TEST_F(GroundVehicleUpdateTest, ADestroyedVehicleCoastsOneFrameThenExplodesAndSmokesToMinusThirty) {
  FakePilot pilot;
  GroundVehicle* tank = runner(110, &pilot);
  ASSERT_NE(tank, nullptr);
  auto* sprite = dynamic_cast<GVAppearance*>(tank->appearance);
  ASSERT_NE(sprite, nullptr);
  dynamicsOf(tank)->velocity = 10.0f;
  // A blow in the middle of the frame (the control's step here) destroys it as the type's
  // destruction does: status 2, death timer 0.
  controlOf(tank)->step = [tank] {
    tank->status = moverDestroyed;
    tank->deathTimer = 0.0f;
  };
  const int32_t blastsBefore = objectsInFirstList();
  ASSERT_EQ(tank->update(), 1);
  // The frame it died in it still drove on.
  EXPECT_NE(tank->position.x, 0.0f);
  EXPECT_EQ(tank->exploded, 0);
  EXPECT_EQ(tank->collisionFlag, 1);
  EXPECT_EQ(tank->smoke.get(), nullptr);
  EXPECT_EQ(objectsInFirstList(), blastsBefore);

  controlOf(tank)->step = nullptr;
  const vector_3d stopped = tank->position;
  ASSERT_EQ(tank->update(), 1);
  EXPECT_EQ(tank->exploded, 1);
  EXPECT_EQ(sprite->currentState, 2);
  EXPECT_EQ(tank->collisionFlag, 0);
  ASSERT_NE(tank->smoke.get(), nullptr);
  EXPECT_EQ(objectsInFirstList(), blastsBefore + 1);
  EXPECT_FLOAT_EQ(tank->position.x, stopped.x);
  EXPECT_FLOAT_EQ(tank->position.y, stopped.y);

  // The smoke follows the wreck, once a frame, until the timer reaches -30.
  auto* smoke = dynamic_cast<Smoke*>(tank->smoke.get());
  ASSERT_NE(smoke, nullptr);
  float timerBefore = tank->deathTimer;
  int32_t frames = 0;
  while (tank->smoke.get() != nullptr && frames < 400) {
    timerBefore = tank->deathTimer;
    ASSERT_EQ(tank->update(), 1);
    ++frames;
  }
  EXPECT_GT(timerBefore, -30.0f);
  EXPECT_LE(tank->deathTimer, -30.0f);
  EXPECT_NEAR(frames, 299, 1);
  EXPECT_EQ(tank->exploded, 1);
  EXPECT_EQ(objectsInFirstList(), blastsBefore + 1);
  EXPECT_FLOAT_EQ(tank->position.x, stopped.x);
}

TEST_F(GroundVehicleUpdateTest, TheSmokeFollowsTheWreckEveryFrame) {
  GroundVehicle* tank = runner(110, nullptr);
  ASSERT_NE(tank, nullptr);
  tank->status = moverDestroyed;
  tank->deathTimer = 0.0f;
  ASSERT_EQ(tank->update(), 1);
  auto* smoke = dynamic_cast<Smoke*>(tank->smoke.get());
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->notStarted, 1);
  tank->position = vector_3d(30.0f, -20.0f, 0.0f);
  tank->velocity = vector_3d(2.0f, 1.0f, 0.0f);
  ASSERT_EQ(tank->update(), 1);
  EXPECT_EQ(smoke->notStarted, 0) << "the vehicle ran the emitter's update";
  EXPECT_FLOAT_EQ(smoke->ownerPosition.x, 30.0f);
  EXPECT_FLOAT_EQ(smoke->ownerPosition.y, -20.0f);
  EXPECT_FLOAT_EQ(smoke->ownerVelocity.x, 2.0f);
}

TEST_F(GroundVehicleUpdateTest, TheSpriteShowsMovingRefittingStandingAndPopsUpToFight) {
  FakePilot pilot;
  GroundVehicle* tank = runner(110, &pilot);
  ASSERT_NE(tank, nullptr);
  auto* body = dynamic_cast<GVAppearance*>(tank->appearance);
  ASSERT_NE(body, nullptr);
  struct Case {
    float speed;
    int32_t refitting;
    int32_t state;
  };
  for (const Case& c : {Case{10.0f, 0, 1}, Case{0.0f, 1, 3}, Case{0.0f, 0, 0}, Case{-4.0f, 1, 1}}) {
    dynamicsOf(tank)->velocity = c.speed;
    tank->refitting = c.refitting;
    ASSERT_EQ(tank->update(), 1);
    EXPECT_EQ(body->currentState, c.state) << c.speed << " " << c.refitting;
  }

  // The scout rises while its pilot has a target and only fights once it is up.
  FakePilot scoutPilot;
  GroundVehicle* scout = runner(111, &scoutPilot);
  ASSERT_NE(scout, nullptr);
  auto* popUp = dynamic_cast<PUAppearance*>(scout->appearance);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(scout->weaponsReady, 0);
  scoutPilot.lastTarget = tank;
  int32_t frames = 0;
  while (popUp->currentState != popUpUp && frames < 100) {
    EXPECT_EQ(scout->weaponsReady, 0);
    ASSERT_EQ(scout->update(), 1);
    ++frames;
  }
  EXPECT_EQ(popUp->currentState, popUpUp);
  EXPECT_EQ(scout->weaponsReady, 1);
  EXPECT_GT(frames, 1);
  scoutPilot.lastTarget = nullptr;
  ASSERT_EQ(scout->update(), 1);
  EXPECT_EQ(popUp->currentState, popUpLowering);
  EXPECT_EQ(scout->weaponsReady, 0);
  // An attack on a point raises it too.
  scoutPilot.curTacOrder.code = attackPointOrder;
  ASSERT_EQ(scout->update(), 1);
  EXPECT_EQ(popUp->currentState, popUpRising);
}

TEST_F(GroundVehicleUpdateTest, HillsChangeTheSpeedByTheSlopeAlongTheHeadingAxis) {
  GroundVehicle* tank = runner(110, nullptr);
  ASSERT_NE(tank, nullptr);
  ASSERT_GT(gvHillSpeedFactor, 0.0f);
  const float slope = 20.0f * 0.0174532925f;
  struct Case {
    const char* ground;
    vector_3d normal;
    float factor; // of the speed
  };
  const Case cases[] = {
      {"flat", vector_3d(0.0f, 0.0f, 1.0f), 1.0f},
      {"rising along the heading axis", vector_3d(0.0f, -std::sin(slope), std::cos(slope)),
       1.0f + std::sin(slope) * gvHillSpeedFactor},
      {"falling along the heading axis", vector_3d(0.0f, std::sin(slope), std::cos(slope)),
       1.0f - std::sin(slope) * gvHillSpeedFactor},
      // A slope square to the heading axis leaves the speed alone.
      {"across", vector_3d(std::sin(slope), 0.0f, std::cos(slope)), 1.0f},
  };
  for (const Case& c : cases) {
    tank->position = vector_3d();
    tank->terrainNormal = c.normal; // no terrain: the vehicle keeps the normal it has
    dynamicsOf(tank)->velocity = 10.0f;
    ASSERT_EQ(tank->update(), 1);
    EXPECT_NEAR(tank->velocity.magnitude(), 10.0f * c.factor, 1e-4f) << c.ground;
    EXPECT_NEAR(tank->position.magnitude(), 1.0f * c.factor, 1e-4f) << c.ground;
  }
}

std::vector<std::pair<_PotentialContact*, Team*>> refreshed;
void keepRefresh(_PotentialContact* record, Team* team) { refreshed.emplace_back(record, team); }

TEST_F(GroundVehicleUpdateTest,
       EachFrameRefreshesItsContactForTheOtherTeamsAndEndsADelayedDeselect) {
  GroundVehicle* tank = runner(110, nullptr);
  ASSERT_NE(tank, nullptr);
  Team first, second, allied;
  struct Sides {
    Sides(Team* a, Team* b, Team* c) {
      aurelPactTeam = a;
      keshTeam = b;
      alliedTeam = c;
    }
    ~Sides() { aurelPactTeam = keshTeam = alliedTeam = nullptr; }
  } sides(&first, &second, &allied);
  worldHooks.updateContactStatus = keepRefresh;
  _PotentialContact record;
  tank->contact = &record;
  struct Case {
    Team* owner;
    Team* a;
    Team* b;
  };
  for (const Case& c : {Case{&first, &second, &allied}, Case{&second, &first, &allied},
                        Case{nullptr, &first, &second}, Case{&allied, &first, &second}}) {
    tank->team = c.owner;
    refreshed.clear();
    ASSERT_EQ(tank->update(), 1);
    const std::vector<std::pair<_PotentialContact*, Team*>> expected = {{&record, c.a},
                                                                        {&record, c.b}};
    EXPECT_EQ(refreshed, expected);
  }
  tank->contact = nullptr;
  tank->team = nullptr;

  // A deselection the interface delayed takes effect once its time has come.
  tank->selected = 1;
  tank->deselectTime = scenarioTime + 0.15f;
  ASSERT_EQ(tank->update(), 1);
  EXPECT_EQ(tank->selected, 1);
  scenarioTime += 0.2f;
  ASSERT_EQ(tank->update(), 1);
  EXPECT_EQ(tank->selected, 0);
  EXPECT_EQ(tank->deselectTime, 0.0f);
}

// A map of 8 x 8 open tiles, 128 m a vertex, for the move records and the reveal.
class GroundVehicleMapTest : public GroundVehicleFrameTest {
protected:
  void SetUp() override {
    GroundVehicleFrameTest::SetUp();
    saved[0] = Terrain::verticesBlockSide;
    saved[1] = Terrain::blocksMapSide;
    saved[2] = Terrain::verticesMapSide;
    savedMeters[0] = Terrain::metersPerVertex;
    savedMeters[1] = Terrain::metersPerVertexDivMAPCELL_DIM;
    savedMeters[2] = Terrain::metersMapSide;
    savedMeters[3] = Terrain::OneOvermetersPerVertex;
    savedCorner = Terrain::mapTopLeft3d100;
    Terrain::verticesBlockSide = 8;
    Terrain::blocksMapSide = 1;
    Terrain::verticesMapSide = 4;
    Terrain::metersPerVertex = 128.0f;
    Terrain::OneOvermetersPerVertex = 1.0f / 128.0f;
    Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f / 3.0f;
    Terrain::metersMapSide = 1024.0f;
    Terrain::mapTopLeft3d100 = vector_3d(-512.0f, 512.0f, 0.0f);
    std::vector<_MapTile> tiles(64);
    for (_MapTile& tile : tiles)
      for (int32_t cell = 0; cell < 9; ++cell) {
        tile.setPassable(cell, 1);
        tile.setLOS(cell, 1);
      }
    GameMap = new ScenarioMap;
    ASSERT_EQ(GameMap->init(8, 8, 0, tiles), 0);
  }
  void TearDown() override {
    if (land == &ground) {
      ground.destroy(); // the sight maps with it
      land = nullptr;
    }
    delete GameMap;
    GameMap = nullptr;
    Terrain::verticesBlockSide = saved[0];
    Terrain::blocksMapSide = saved[1];
    Terrain::verticesMapSide = saved[2];
    Terrain::metersPerVertex = savedMeters[0];
    Terrain::metersPerVertexDivMAPCELL_DIM = savedMeters[1];
    Terrain::metersMapSide = savedMeters[2];
    Terrain::OneOvermetersPerVertex = savedMeters[3];
    Terrain::mapTopLeft3d100 = savedCorner;
    GroundVehicleFrameTest::TearDown();
  }
  // The terrain's sight maps of both sides, one byte a vertex, without the rest of a terrain.
  void useSightMaps() {
    land = &ground;
    Terrain::terrainVisibleBits = new ByteFlag;
    Terrain::KeshVisibleBits = new ByteFlag;
    ASSERT_EQ(Terrain::terrainVisibleBits->init(8, 8, 0), 0);
    ASSERT_EQ(Terrain::KeshVisibleBits->init(8, 8, 0), 0);
  }
  static int32_t seenVertices(ByteFlag* map) {
    int32_t count = 0;
    for (int32_t row = 0; row < 8; ++row)
      for (int32_t col = 0; col < 8; ++col)
        count += map->getFlag(row, col) ? 1 : 0;
    return count;
  }

  Terrain ground;
  int32_t saved[3] = {};
  float savedMeters[4] = {};
  vector_3d savedCorner;
};

std::vector<std::string> logged;
void keepLine(const char* line) { logged.emplace_back(line); }

TEST_F(GroundVehicleMapTest, AReceivedStartCellFarAwayPutsTheVehicleThereInOneFrame) {
  GroundVehicle* scout = runner(111, nullptr);
  ASSERT_NE(scout, nullptr);
  ASSERT_FLOAT_EQ(WarpFactor, 50.0f);
  const FireLogSink savedSink = setFireLogSink(keepLine);
  struct Case {
    float away; // world units east of the cell's centre
    bool jumps;
  };
  for (const Case& c : {Case{60.0f, true}, Case{-51.0f, true}, Case{40.0f, false}}) {
    vector_3d cell;
    mapTileCellToWorldPos(4, 4, 1, 1, cell);
    scout->position = vector_3d(cell.x + c.away, cell.y, 0.0f);
    scout->moveChunk.build(scout, cell);
    ASSERT_EQ(scout->moveChunk.numSteps, 1);
    scout->newMoveChunk = 1;
    ASSERT_EQ(scout->update(), 1);
    EXPECT_FLOAT_EQ(scout->position.x, c.jumps ? cell.x : cell.x + c.away) << c.away;
    EXPECT_FLOAT_EQ(scout->position.y, cell.y) << c.away;
    EXPECT_EQ(scout->newMoveChunk, 0);
    // Once only: the next frame has no record to go by.
    scout->position.x = cell.x + 100.0f;
    ASSERT_EQ(scout->update(), 1);
    EXPECT_FLOAT_EQ(scout->position.x, cell.x + 100.0f);
  }
  EXPECT_TRUE(logged.empty());

  // A record whose cell is off the map (its receipt keeps no entry) moves nothing and is logged.
  scout->position = vector_3d(10.0f, 10.0f, 0.0f);
  scout->moveChunk.data = 1023u << 22 | 1023u << 12;
  scout->moveChunk.unpack(scout);
  ASSERT_EQ(scout->moveChunk.numSteps, 0);
  scout->newMoveChunk = 1;
  ASSERT_EQ(scout->update(), 1);
  EXPECT_FLOAT_EQ(scout->position.x, 10.0f);
  EXPECT_EQ(scout->newMoveChunk, 0);
  EXPECT_EQ(logged.size(), 1u);
  setFireLogSink(savedSink);
  logged.clear();
}

TEST_F(GroundVehicleMapTest, TheGroundAroundIsRevealedForItsSideOnceAVertexIsCovered) {
  useSightMaps();
  MaxVisualRadius = 200.0f; // a vertex and a half around the vehicle
  struct Case {
    int32_t alignment;
    ByteFlag* own;
    ByteFlag* other;
  };
  for (const Case& c : {Case{1, Terrain::terrainVisibleBits, Terrain::KeshVisibleBits},
                        Case{-1, Terrain::KeshVisibleBits, Terrain::terrainVisibleBits}}) {
    Terrain::terrainVisibleBits->resetAll(0);
    Terrain::KeshVisibleBits->resetAll(0);
    GroundVehicle* tank = runner(110, nullptr);
    ASSERT_NE(tank, nullptr);
    tank->alignment = c.alignment;
    dynamicsOf(tank)->velocity = 50.0f; // 5 m a frame
    // The first frame reveals at once.
    ASSERT_EQ(tank->update(), 1);
    EXPECT_GT(seenVertices(c.own), 0);
    EXPECT_EQ(seenVertices(c.other), 0);
    // Then once each 128 m driven: the frame after the sum reaches a vertex.
    std::vector<int32_t> revealedIn;
    for (int32_t frame = 1; frame <= 60; ++frame) {
      c.own->resetAll(0);
      ASSERT_EQ(tank->update(), 1);
      if (seenVertices(c.own) > 0)
        revealedIn.push_back(frame);
    }
    EXPECT_EQ(revealedIn, (std::vector<int32_t>{26, 52})) << c.alignment;
    EXPECT_EQ(seenVertices(c.other), 0);
  }

  // Neither a disabled vehicle nor one asleep looks around.
  GroundVehicle* disabled = runner(110, nullptr);
  GroundVehicle* asleep = runner(110, nullptr);
  ASSERT_NE(disabled, nullptr);
  ASSERT_NE(asleep, nullptr);
  disabled->status = moverDisabled;
  disabled->deathTimer = 0.0f;
  asleep->setAwake(0);
  Terrain::terrainVisibleBits->resetAll(0);
  ASSERT_EQ(disabled->update(), 1);
  ASSERT_EQ(asleep->update(), 1);
  EXPECT_EQ(seenVertices(Terrain::terrainVisibleBits), 0);
}

// A vehicle type that records the removals its vehicles ask for; the pilot leaves with the
// vehicle as a withdrawal's alarm makes it.
class RemovalRecorder : public GroundVehicleType {
public:
  int32_t handleDestruction(GameObject* vehicle, GameObject* attacker) override {
    removals.emplace_back(vehicle, attacker);
    if (pilot != nullptr)
      pilot->status = pilotEjected;
    return 1;
  }
  std::vector<std::pair<GameObject*, GameObject*>> removals;
  FakePilot* pilot = nullptr;
};

TEST_F(GroundVehicleUpdateTest, AWithdrawingVehicleIsRemovedOnceItIsOffScreen) {
  FakePilot pilot;
  GroundVehicle* tank = runner(110, &pilot);
  ASSERT_NE(tank, nullptr);
  RemovalRecorder recorder;
  recorder.pilot = &pilot;
  ObjectType* sampleType = tank->type;
  tank->type = &recorder;
  pilot.orderCode = withdrawOrderCode;
  ASSERT_NE(tank->isWithdrawing(), 0);

  // Camera 1 watches it: it stays.
  placeCamera(tank->position);
  for (int32_t frame = 0; frame < 3; ++frame)
    ASSERT_EQ(tank->update(), 1);
  EXPECT_TRUE(recorder.removals.empty());
  EXPECT_EQ(tank->getWindowsVisible(), turn);

  // The camera looks elsewhere: it leaves, once, without an attacker.
  placeCamera(vector_3d(5000.0f, 5000.0f, 0.0f));
  ASSERT_EQ(tank->update(), 1);
  ASSERT_EQ(recorder.removals.size(), 1u);
  EXPECT_EQ(recorder.removals[0].first, tank);
  EXPECT_EQ(recorder.removals[0].second, nullptr);
  EXPECT_EQ(tank->collisionFlag, 1);
  ASSERT_EQ(tank->update(), 1);
  EXPECT_EQ(recorder.removals.size(), 1u);
  EXPECT_EQ(tank->collisionFlag, 0);
  tank->type = sampleType;
}

// A run-length shape table of `count` one-pixel shapes, each of its colour.
std::vector<uint8_t> blipTable(int32_t count, uint8_t colour) {
  std::vector<uint8_t> table = {'1', '.', '1', '0'};
  const auto word = [&table](uint32_t value, size_t at) {
    for (int32_t b = 0; b < 4; ++b)
      table[at + static_cast<size_t>(b)] = static_cast<uint8_t>(value >> (8 * b));
  };
  const size_t directory = 8 + 8 * static_cast<size_t>(count);
  table.resize(directory);
  word(static_cast<uint32_t>(count), 4);
  for (int32_t n = 0; n < count; ++n) {
    const size_t at = table.size();
    word(static_cast<uint32_t>(at), 8 + 8 * static_cast<size_t>(n));
    table.resize(at + 24, 0); // one pixel at the hot spot: bounds, origin and box all 0
    table.insert(table.end(), {2, colour, 0});
  }
  return table;
}

std::vector<int32_t> sounds;
void keepSound(int32_t id, int32_t, GameObject*, int32_t, int32_t) { sounds.push_back(id); }

class GroundVehicleBlipTest : public GroundVehicleFrameTest {
protected:
  void SetUp() override {
    GroundVehicleFrameTest::SetUp();
    ASSERT_EQ(ElementPool::init(1u << 16), 0);
    ElementList = new ElementBuffer;
    ASSERT_EQ(ElementList->init(64, 0, 16), 0);
    for (int32_t c = 0; c < sensorBlipClasses; ++c)
      for (int32_t zoom = 0; zoom < 2; ++zoom) {
        tables[c][zoom] = blipTable(3, static_cast<uint8_t>(10 * c + zoom + 1));
        sensorBlipShapes[c][zoom] = {tables[c][zoom].data(), tables[c][zoom].size()};
      }
    home.teamIndex = 0;
    home.alignment = 1;
    homeTeam = &home;
    savedUseSound = useSound;
    useSound = 1;
    sounds.clear();
    worldHooks.playDigitalSample = keepSound;
  }
  void TearDown() override {
    for (GroundVehicle* vehicle : vehicles)
      vehicle->contact = nullptr; // the record is the test's
    clearSensorBlipShapes();
    delete ElementList;
    ElementList = nullptr;
    ElementPool::free();
    useSound = savedUseSound;
    eye = nullptr;
    GroundVehicleFrameTest::TearDown();
  }
  // The elements the last render added (the list is emptied first).
  std::vector<Element*> renderOf(GroundVehicle* vehicle) {
    ElementPool::reset();
    ElementList->reset();
    vehicle->render();
    return std::vector<Element*>(ElementList->elements,
                                 ElementList->elements + ElementList->elementCount);
  }

  std::vector<uint8_t> tables[sensorBlipClasses][2];
  _PotentialContact record;
  Team home;
  int32_t savedUseSound = 0;
};

TEST_F(GroundVehicleBlipTest, AnEnemyKnownOnlyBySensorShowsTheBlipOfItsWeight) {
  FakePilot pilot;
  GroundVehicle* scout = runner(111, &pilot);
  ASSERT_NE(scout, nullptr);
  ASSERT_EQ(scout->alignment, -1);
  record.contactType[0] = 2;
  scout->contact = &record;
  scout->screenPosition = vector_2d(120.0f, 90.0f);
  placeCamera(scout->position);
  struct Case {
    float tons;
    int32_t zoom;
    SensorBlipClass blip;
  };
  const Case cases[] = {
      {60.0f, cameraFullZoom, heavySensorBlip},  {50.5f, cameraFullZoom, heavySensorBlip},
      {50.0f, cameraFullZoom, mediumSensorBlip}, {35.5f, cameraZoomedOut, mediumSensorBlip},
      {35.0f, cameraFullZoom, lightSensorBlip},  {20.0f, cameraZoomedOut, lightSensorBlip}};
  for (const Case& c : cases) {
    scout->tonnage = c.tons;
    camera->zoom = c.zoom;
    eye = camera.get();
    const std::vector<Element*> drawn = renderOf(scout);
    ASSERT_EQ(drawn.size(), 1u) << c.tons;
    auto* blip = dynamic_cast<VFXElement*>(drawn[0]);
    ASSERT_NE(blip, nullptr) << c.tons;
    const int32_t zoomed = c.zoom == cameraZoomedOut ? 1 : 0;
    EXPECT_EQ(blip->table, tables[c.blip][zoomed].data()) << c.tons;
    EXPECT_EQ(blip->x, 120) << c.tons;
    EXPECT_EQ(blip->y, 90) << c.tons;
    EXPECT_EQ(blip->frame, scout->blipFrame) << c.tons;
  }
  eye = nullptr;

  // The blip turns a shape each 0.1 s frame (however often it is drawn in the frame) and pings
  // as it starts again.
  scout->blipFrame = 0;
  scout->blipTime = 0.0f;
  sounds.clear();
  std::vector<int32_t> shown;
  for (int32_t frame = 0; frame < 4; ++frame) {
    ++turn;
    renderOf(scout);
    const std::vector<Element*> again = renderOf(scout);
    ASSERT_EQ(again.size(), 1u);
    shown.push_back(static_cast<VFXElement*>(again[0])->frame);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 0, 1}));
  EXPECT_EQ(sounds, std::vector<int32_t>{20});

  // Without a shape for its weight, nothing.
  clearSensorBlipShapes();
  EXPECT_TRUE(renderOf(scout).empty());
}

TEST_F(GroundVehicleBlipTest, SeenVehiclesDrawTheirSpriteAndUnknownOnesNothing) {
  FakePilot pilot;
  GroundVehicle* tank = runner(110, &pilot);
  ASSERT_NE(tank, nullptr);
  tank->contact = &record;
  placeCamera(tank->position);
  eye = camera.get();
  ASSERT_EQ(tank->update(), 1); // on screen this frame
  struct Case {
    int32_t alignment;
    uint8_t contactType;
    bool sprite;
  };
  for (const Case& c : {Case{1, 0, true}, Case{-1, 1, true}, Case{-1, 0, false}}) {
    tank->alignment = c.alignment;
    record.contactType[0] = c.contactType;
    const std::vector<Element*> drawn = renderOf(tank);
    EXPECT_EQ(!drawn.empty(), c.sprite) << c.alignment << " " << int{c.contactType};
    for (Element* element : drawn) {
      auto* shape = dynamic_cast<VFXElement*>(element);
      if (shape == nullptr)
        continue;
      for (const auto& byZoom : tables)
        for (const std::vector<uint8_t>& table : byZoom) {
          EXPECT_NE(shape->table, table.data());
        }
    }
  }
  // Off screen this frame: nothing for its own side either.
  tank->alignment = 1;
  ++turn;
  EXPECT_TRUE(renderOf(tank).empty());
  // A vehicle whose withdrawal is over draws nothing.
  pilot.orderCode = withdrawOrderCode;
  pilot.status = pilotEjected;
  ASSERT_EQ(tank->update(), 1);
  EXPECT_TRUE(renderOf(tank).empty());
  EXPECT_EQ(tank->collisionFlag, 0);
}

} // namespace
} // namespace unitstest
