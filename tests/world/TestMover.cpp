/*
 * Supplies movers whose class, requests and missiles a test can dictate, a network game made of
 * static values, and a fixture that starts and ends their world. A mover's class reaches it
 * through the static nextClass, which init reads while the object is being created. The fixture
 * deletes the movers it recorded before the world and then the map are taken down.
 */
#include "TestMover.h"

#include <algorithm>

#include "core/VarEzaFile.h"
#include "render/Terrain.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace worldtest {

int32_t TestMover::destroyed = 0;
int32_t TestMover::nextClass = MoverClass;
int32_t TestMoverType::destructions = 0;

int32_t TestMover::init(ObjectType* type) {
  const int32_t result = Mover::init(type);
  objectClass = nextClass;
  return result;
}

// A request counts once: the first call returns 1 and clears it, the next returns 0. Numbers other
// than 0 and 1 also give 0.
int32_t TestMover::takeOneShotRequest(int32_t which) {
  if (which < 0 || which > 1 || pendingRequest[which] == 0)
    return 0;
  pendingRequest[which] = 0;
  return 1;
}

int32_t TestMover::isWeaponMissile(int32_t index) {
  return std::find(missileWeapons.begin(), missileWeapons.end(), index) != missileWeapons.end() ? 1
                                                                                                : 0;
}

int32_t TestMoverType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size));
  return result != 0 ? result : ObjectType::init(&text);
}

int32_t TestMoverType::handleDestruction(GameObject*, GameObject*) {
  ++destructions;
  return 1;
}

std::vector<Mover*> FakeMultiplayer::roster;
int32_t FakeMultiplayer::server = 1;

void FakeMultiplayer::install() {
  // The hooks read `server` and `roster` when called, so a test may change either after
  // installing.
  worldHooks.multiplayer = [] { return 1; };
  worldHooks.isServer = [] { return server; };
  worldHooks.moverRosterCount = [] { return static_cast<int32_t>(roster.size()); };
  worldHooks.moverRosterEntry = [](int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(roster.size())
               ? roster[static_cast<size_t>(index)]
               : nullptr;
  };
}

namespace {

ObjectType* makeTestMoverType() { return new TestMoverType; }

} // namespace

void MoverTest::SetUp() {
  start({{testMoverTypeId, typeText(testMoverTypeNum)}, {testObjectTypeId, typeText(1)}});
  registerObjectTypeClass(testMoverTypeNum, makeTestMoverType);
  TestMover::destroyed = 0;
  TestMover::nextClass = MoverClass;
  TestMoverType::destructions = 0;
  setTerrainSize();
}

void MoverTest::TearDown() {
  FakeMultiplayer::roster.clear();
  FakeMultiplayer::server = 1;
  for (TestMover* unit : made)
    delete unit;
  made.clear();
  WorldTest::TearDown();
  delete GameMap;
  GameMap = nullptr;
  Terrain::blocksMapSide = 0;
  Terrain::verticesBlockSide = 0;
  Terrain::metersPerVertex = 0.0f;
  Terrain::metersMapSide = 0.0f;
  Terrain::metersPerVertexDivMAPCELL_DIM = 0.0f;
  resetWorldState();
}

TestMover* MoverTest::makeMover(int32_t objectClass) {
  // The class is set for this one creation and then put back, so movers created elsewhere start as
  // MoverClass.
  TestMover::nextClass = objectClass;
  auto* unit = static_cast<TestMover*>(createObject(testMoverTypeId));
  TestMover::nextClass = MoverClass;
  if (unit != nullptr)
    made.push_back(unit);
  return unit;
}

void MoverTest::deleteMover(TestMover* unit) {
  // Taken off the list first, or TearDown would delete the unit a second time.
  made.erase(std::remove(made.begin(), made.end(), unit), made.end());
  delete unit;
}

void MoverTest::setTerrainSize(int32_t blocks, int32_t vertices, float metersPerVertex) {
  Terrain::blocksMapSide = blocks;
  Terrain::verticesBlockSide = vertices;
  Terrain::metersPerVertex = metersPerVertex;
  Terrain::metersMapSide = static_cast<float>(blocks * vertices) * metersPerVertex;
  // A tile is three cells wide, so at 6 metres per vertex a cell is 2 metres; 4 blocks of 20
  // vertices then span 480 metres.
  Terrain::metersPerVertexDivMAPCELL_DIM = metersPerVertex / 3.0f;
}

void MoverTest::startOpenMap() {
  // The side comes from the Terrain values, so setTerrainSize must have run. An earlier map is
  // deleted below, which lets a test start one again.
  const int32_t side = Terrain::mapVertexSide();
  _MapTile open;
  for (int32_t cell = 0; cell < 9; ++cell) {
    open.setPassable(cell, 1);
    open.setLOS(cell, 1);
  }
  delete GameMap;
  GameMap = new ScenarioMap;
  ASSERT_EQ(
      GameMap->init(side, side, 0, std::vector<_MapTile>(static_cast<size_t>(side * side), open)),
      0);
}

} // namespace worldtest
