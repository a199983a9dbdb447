/*
 * Builds a small battlefield in the global terrain, component and side tables and puts the old
 * values back afterwards. Starting runs in layers: the base mover set-up, a copy of the globals,
 * the terrain and component list, then the sides, read from a scenario file written to the test's
 * folder. Tests place objects, mark what a side sees and step frames on that state. The globals
 * point into the fixture's own members, so teardown drops the objects, ends the sides and resets
 * the pointers before those members go.
 */
#include "SidesFixture.h"

#include <fstream>

#include "core/VarEzaFile.h"
#include "render/Terrain.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/Sides.h"
#include "world/WorldState.h"

namespace worldtest {

std::string sidesScenarioText(int32_t allied, int32_t maxContacts) {
  return "VAReza\r\n[Teams]\r\nl AlliedTeam=" + std::to_string(allied) +
         "\r\n[PotentialContactManager]\r\nl MaxPotentialContacts=" + std::to_string(maxContacts) +
         "\r\nOVTend\r\n";
}

// Must run before startSides changes the globals. The two visible-map pointers are not copied
// here; restoreTerrain sets them to null instead.
void SidesTest::saveTerrain() {
  savedBlocks = Terrain::blocksMapSide;
  savedVertices = Terrain::verticesBlockSide;
  savedPerVertex = Terrain::metersPerVertex;
  savedPerCell = Terrain::metersPerVertexDivMAPCELL_DIM;
  savedMapSide = Terrain::metersMapSide;
  savedList = MasterComponentList;
  savedCount = NumMasterComponents;
}

void SidesTest::restoreTerrain() {
  Terrain::blocksMapSide = savedBlocks;
  Terrain::verticesBlockSide = savedVertices;
  Terrain::metersPerVertex = savedPerVertex;
  Terrain::metersPerVertexDivMAPCELL_DIM = savedPerCell;
  Terrain::metersMapSide = savedMapSide;
  Terrain::terrainVisibleBits = nullptr;
  Terrain::KeshVisibleBits = nullptr;
  MasterComponentList = savedList;
  NumMasterComponents = savedCount;
}

void SidesTest::startSides(int32_t allied, int32_t maxContacts) {
  MoverTest::SetUp();
  saveTerrain();
  // Two blocks of 8 vertices a side give the 16 tiles: 2 x 8 x 10 m makes a map 160 m wide.
  setTerrainSize(2, sidesMapTiles / 2, sidesTileMeters);
  Terrain::metersPerVertexDivMAPCELL_DIM = sidesTileMeters * 0.33333334f;
  ScenarioMap::initTables(sidesMapTiles, sidesMapTiles);
  firstSideSeen = std::make_unique<ByteFlag>();
  secondSideSeen = std::make_unique<ByteFlag>();
  ASSERT_EQ(firstSideSeen->init(sidesMapTiles + 1, sidesMapTiles + 1, 0), 0);
  ASSERT_EQ(secondSideSeen->init(sidesMapTiles + 1, sidesMapTiles + 1, 0), 0);
  Terrain::terrainVisibleBits = firstSideSeen.get();
  Terrain::KeshVisibleBits = secondSideSeen.get();
  rows[sensorComponent].masterID = sensorComponent;
  rows[probeComponent].masterID = probeComponent;
  rows[probeComponent].special1 = 0.5f;
  MasterComponentList = rows.data();
  NumMasterComponents = static_cast<int32_t>(rows.size());
  const int8_t thresholds[4] = {45, 59, 69, 80};
  const float factors[8] = {0.8f, 0.5f, 0.85f, 0.55f, 0.9f, 0.6f, 0.95f, 0.65f};
  for (int32_t i = 0; i < 4; ++i)
    SensorSkillMoveRange[i] = thresholds[i];
  for (int32_t i = 0; i < 8; ++i)
    SensorSkillMoveFactor[i] = factors[i];
  ContactUpdateFrequency = 4.0f;
  SensorAutomaticSuccess = 0;
  openSides(allied, maxContacts);
}

// Ending the sides first lets a test call this again, as runBattle does to begin from fresh
// managers.
void SidesTest::openSides(int32_t allied, int32_t maxContacts) {
  endSides();
  const std::string path = (folder.path / "sides.ovt").string();
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the scenario opens it.
  std::ofstream(path, std::ios::binary) << sidesScenarioText(allied, maxContacts);
  VarEzaFile scenario;
  ASSERT_EQ(scenario.open(path.c_str()), 0);
  // The leading :: is needed, since the member startSides hides the free function of that name.
  ASSERT_EQ(::startSides(&scenario, SidesSetup{}), 0);
}

void SidesTest::TearDown() {
  // Objects give their contact records and sensors back before the managers go.
  for (TestObject* object : placed)
    delete object;
  placed.clear();
  for (TestMover* unit : made)
    delete unit;
  made.clear();
  endSides();
  restoreTerrain();
  firstSideSeen.reset();
  secondSideSeen.reset();
  MoverTest::TearDown();
}

TestObject* SidesTest::place(Team* side, vector_3d position, int32_t kind) {
  TestObject* object = make(testObjectTypeId);
  EXPECT_NE(object, nullptr);
  object->setExists(1);
  object->team = side;
  object->setAlignment(side != nullptr ? side->alignment : 0);
  object->position = position;
  if (kind != 0)
    object->setPotentialContact(kind);
  placed.push_back(object);
  return object;
}

TestMover* SidesTest::placeMover(Team* side, vector_3d position, int32_t partId) {
  TestMover* unit = makeMover(BattleVornClass);
  EXPECT_NE(unit, nullptr);
  unit->setExists(1);
  unit->setPartId(partId);
  unit->setTeam(side);
  unit->position = position;
  unit->setPotentialContact(1);
  return unit;
}

// The probe component sits in slot 1 either way; what switches the probe is the specialItems
// entry, which holds slot 1 or noItem. The team has to be set before giveSensor, which takes it
// from the owner.
TestMover* SidesTest::sensingUnit(Team* side, vector_3d at, int32_t partId, float range,
                                  bool probe) {
  TestMover* unit = placeMover(side, at, partId);
  EXPECT_TRUE(unit->allocateInventory(2, 0, 0));
  unit->inventory[0].masterID = sensorComponent;
  unit->inventory[1].masterID = probeComponent;
  unit->specialItems[1] = 0;
  unit->specialItems[specialProbeItem] = probe ? 1 : noItem;
  SensorSystem* sensor = giveSensor(unit, range);
  unit->setSensor(sensor);
  return unit;
}

SensorSystem* SidesTest::giveSensor(BigGameObject* owner, float range) {
  SensorSystem* sensor = sensorSystemManager->newSensor();
  EXPECT_NE(sensor, nullptr);
  sensor->setOwner(owner);
  sensor->setRange(range);
  sensor->setTeam(owner->team);
  return sensor;
}

vector_3d SidesTest::tileCentre(int32_t row, int32_t column) {
  // Row 0 is the north edge, so y falls as rows grow: half is 80, and tile (1, 4) has its centre
  // at x = 45 - 80 = -35, y = 80 - 15 = 65.
  const float half = sidesTileMeters * sidesMapTiles * 0.5f;
  return vector_3d((static_cast<float>(column) + 0.5f) * sidesTileMeters - half,
                   half - (static_cast<float>(row) + 0.5f) * sidesTileMeters, 0.0f);
}

void SidesTest::see(int32_t alignment, int32_t row, int32_t column) {
  ByteFlag* seen = alignment == 1 ? firstSideSeen.get() : secondSideSeen.get();
  seen->setFlag(row, column, 1);
}

void SidesTest::runFrame() {
  // The turn and clock move after the passes, so the first frame runs on the values the test set.
  objectList->update();
  updateSides();
  ++turn;
  scenarioTime += sidesFrameLength;
}

} // namespace worldtest
