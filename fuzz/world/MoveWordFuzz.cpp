// Peers' movement words against a small game map: a word either unpacks into neighbouring
// entries on the map, or is refused with the entries before the one that left it. An accepted
// record becomes a path, the path gives the same record back, and that record packs into a
// word that unpacks to it again.
//
// Input: map side in tens of tiles (byte, 1-24), then the words (little-endian, 4 bytes each).

#include <cstdlib>
#include <cstring>
#include <vector>

#include "WorldFuzz.h"
#include "platform/ByteOrder.h"
#include "render/Terrain.h"
#include "world/ChunkDebug.h"
#include "world/MoveChunk.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/ScenarioMap.h"

namespace {

void check(bool condition) {
  if (!condition)
    std::abort();
}

int32_t absRow(const int32_t pos[4]) { return pos[0] * 3 + pos[2]; }
int32_t absCol(const int32_t pos[4]) { return pos[1] * 3 + pos[3]; }

void startMap(int32_t side) {
  Terrain::verticesBlockSide = 10;
  Terrain::blocksMapSide = side / 10;
  Terrain::metersPerVertex = 128.0f;
  Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f * 0.33333334f;
  Terrain::metersMapSide = 128.0f * static_cast<float>(side);
  Terrain::metersPerElevLevel = 8.0f;
  _MapTile open;
  for (int32_t cell = 0; cell < 9; ++cell)
    open.setPassable(cell, 1);
  GameMap = new ScenarioMap;
  if (GameMap->init(side, side, 0, std::vector<_MapTile>(static_cast<size_t>(side * side), open)) !=
      0)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1)
    return 0;
  setChunkDebugFolder(world_fuzz::folder().c_str());
  const int32_t side = 10 * (1 + data[0] % 24);
  startMap(side);
  static Mover unit;
  try {
    for (size_t at = 1; at + 4 <= size; at += 4) {
      MoveChunk chunk;
      chunk.data = readLE32(data + at);
      chunk.unpack(&unit);
      const int32_t count = static_cast<int32_t>((chunk.data >> 10) & 3) + 1;
      check(MoveChunkUnpackErr == 0
                ? chunk.numSteps == count
                : MoveChunkUnpackErr == moveChunkOffMap && chunk.numSteps < count);
      for (int32_t i = 0; i < chunk.numSteps; ++i) {
        check(GameMap->inBounds(chunk.stepPos[i][0], chunk.stepPos[i][1]));
        check(chunk.stepPos[i][2] >= 0 && chunk.stepPos[i][2] < 3);
        check(chunk.stepPos[i][3] >= 0 && chunk.stepPos[i][3] < 3);
        if (i > 0) {
          const int32_t dr = absRow(chunk.stepPos[i]) - absRow(chunk.stepPos[i - 1]);
          const int32_t dc = absCol(chunk.stepPos[i]) - absCol(chunk.stepPos[i - 1]);
          check(deltaDir[dr + 1][dc + 1] == chunk.stepRelPos[i - 1]);
        }
      }
      if (chunk.numSteps == 0)
        continue;

      MovePath path;
      path.setMoveChunk(chunk);
      check(path.numSteps == chunk.numSteps && path.cost == -1);
      check(path.isBlocked(-1, 4, nullptr) == 0);
      mapTileCellToWorldPos(chunk.stepPos[0][0], chunk.stepPos[0][1], chunk.stepPos[0][2],
                            chunk.stepPos[0][3], unit.position);
      MoveChunk rebuilt;
      rebuilt.build(&unit, &path, nullptr);
      rebuilt.run = chunk.run;
      check(rebuilt.equalTo(&unit, chunk) == 1);
      rebuilt.pack(&unit);
      MoveChunk again;
      again.data = rebuilt.data;
      again.unpack(&unit);
      check(MoveChunkUnpackErr == 0 && again.equalTo(&unit, rebuilt) == 1);
    }
  } catch (const world_fuzz::Raised&) {
    // Packing a record that build made is never refused.
    std::abort();
  }
  delete GameMap;
  GameMap = nullptr;
  return 0;
}
