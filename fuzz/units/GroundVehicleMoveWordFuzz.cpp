// Peers' movement words handed to a ground vehicle on a small fixed map (30 x 30 tiles, every
// cell open). A word either becomes the vehicle's record and its pilot's path, heading for an
// entry of it, or is refused and leaves both as they were. The record the vehicle then builds
// from that path packs and reads back the same.
//
// Input: the vehicle's cell row and column (bytes, taken modulo the map's 90 cells), then the
// words (little-endian, 4 bytes each).

#include <cstdlib>
#include <cstring>
#include <vector>

#include "../../tests/world/FakePilot.h"
#include "UnitsFuzz.h"
#include "platform/ByteOrder.h"
#include "render/Terrain.h"
#include "units/GroundVehicle.h"
#include "world/ChunkDebug.h"
#include "world/MoveChunk.h"
#include "world/MovePath.h"
#include "world/ScenarioMap.h"

namespace {

constexpr int32_t mapTiles = 30;
constexpr int32_t mapCells = mapTiles * 3;

void check(bool condition) {
  if (!condition)
    std::abort();
}

void startScene() {
  units_fuzz::makeHeaps();
  setChunkDebugFolder(world_fuzz::folder().c_str());
  Terrain::verticesBlockSide = 10;
  Terrain::blocksMapSide = mapTiles / 10;
  Terrain::metersPerVertex = 128.0f;
  Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f * 0.33333334f;
  Terrain::metersMapSide = 128.0f * static_cast<float>(mapTiles);
  Terrain::metersPerElevLevel = 8.0f;
  _MapTile open;
  for (int32_t cell = 0; cell < 9; ++cell)
    open.setPassable(cell, 1);
  GameMap = new ScenarioMap;
  if (GameMap->init(mapTiles, mapTiles, 0,
                    std::vector<_MapTile>(static_cast<size_t>(mapTiles * mapTiles), open)) != 0)
    std::abort();
}

bool samePath(const MovePath& a, const MovePath& b) {
  if (a.numSteps != b.numSteps || a.numStepsWhenNotPaused != b.numStepsWhenNotPaused ||
      a.curStep != b.curStep)
    return false;
  for (int32_t i = 0; i < a.numSteps && i < maxMovePathSteps; ++i)
    if (a.stepList[i].tileRow != b.stepList[i].tileRow ||
        a.stepList[i].tileCol != b.stepList[i].tileCol ||
        a.stepList[i].cellRow != b.stepList[i].cellRow ||
        a.stepList[i].cellCol != b.stepList[i].cellCol)
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = false;
  if (!started) {
    startScene();
    started = true;
  }
  if (size < 2)
    return 0;
  auto* unit = new GroundVehicle;
  check(unit->init() == 0);
  worldtest::FakePilot pilot;
  auto* current = new MovePath;
  auto* next = new MovePath;
  pilot.moveOrders.paths[0] = current;
  pilot.moveOrders.paths[1] = next;
  pilot.movePath = current;
  unit->pilot = &pilot;
  mapCellToWorldPos(data[0] % mapCells, data[1] % mapCells, unit->position);

  try {
    for (size_t at = 2; at + 4 <= size; at += 4) {
      const uint32_t word = readLE32(data + at);
      const MoveChunk before = unit->moveChunk;
      const MovePath pathBefore = *current;
      unit->newMoveChunk = 0;
      if (unit->handleMoveChunk(word) != 0) {
        // Refused: nothing changed.
        check(unit->newMoveChunk == 0 && unit->moveChunk.data == before.data &&
              unit->moveChunk.numSteps == before.numSteps && samePath(*current, pathBefore));
        continue;
      }
      check(unit->newMoveChunk == 1 && unit->moveChunk.data == word);
      const int32_t count = static_cast<int32_t>((word >> 10) & 3) + 1;
      check(current->numSteps == count && unit->moveChunk.numSteps == count);
      check(current->curStep >= 0 && current->curStep < count);
      for (int32_t i = 0; i < count; ++i)
        check(GameMap->inBounds(current->stepList[i].tileRow, current->stepList[i].tileCol));
      // The record the vehicle sends from the path it took reads back the same.
      unit->buildMoveChunk();
      check(unit->moveChunk.numSteps >= 1 && unit->moveChunk.numSteps <= MOVECHUNK_NUM_STEPS);
      MoveChunk copy;
      copy.data = unit->moveChunk.data;
      copy.unpack(unit);
      check(MoveChunkUnpackErr == 0 && copy.equalTo(unit, unit->moveChunk) == 1);
    }
  } catch (const world_fuzz::Raised&) {
    // A record built from a received path always packs.
    std::abort();
  }

  unit->pilot = nullptr;
  delete unit;
  delete current;
  delete next;
  return 0;
}
