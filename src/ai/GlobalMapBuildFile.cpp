/*
 * Turns a game map file into a long-range map file. Reading checks the 12-byte header against the
 * file's exact length before it sets up the map, then unpacks two little-endian words per tile.
 * Building takes such a filled map and opens the output only once the build has succeeded. Both
 * steps answer 0 or a code, which one shared switch puts into words.
 */
#include "ai/GlobalMapBuildFile.h"

#include <vector>

#include "ai/GlobalMap.h"
#include "core/File.h"
#include "platform/ByteOrder.h"
#include "world/ScenarioMap.h"

int32_t readGameMapForBuild(const char* datPath, ScenarioMap& map) {
  File file;
  if (datPath == nullptr || file.open(datPath) != 0)
    return gameMapNoFile;
  const int32_t length = file.getLength();
  uint8_t header[12];
  if (length < 12 || file.read(header, 12) != 12)
    return gameMapBadSize;
  const int32_t rows = static_cast<int32_t>(readLE32(header));
  const int32_t columns = static_cast<int32_t>(readLE32(header + 4));
  // The sides are bounded before they are multiplied, and the product is taken in 64 bits. A map
  // of 120 by 120 tiles must be exactly 12 + 120 * 120 * 8 = 115212 bytes long.
  if (rows <= 0 || columns <= 0 || rows > maxMapTiles || columns > maxMapTiles ||
      static_cast<int64_t>(length) != 12 + static_cast<int64_t>(rows) * columns * 8)
    return gameMapBadSize;
  std::vector<uint8_t> bytes(static_cast<size_t>(length) - 12);
  if (file.read(bytes.data(), length - 12) != length - 12)
    return gameMapBadSize;
  if (map.init(rows, columns) != 0)
    return gameMapBadSize;
  map.baseLevel = static_cast<int32_t>(readLE32(header + 8));
  for (size_t t = 0; t < map.tiles.size(); ++t) {
    map.tiles[t].word0 = readLE32(&bytes[t * 8]);
    map.tiles[t].word1 = readLE32(&bytes[t * 8 + 4]);
    // The check asks the stored tile, so both words go in first; a bad tile destroys the
    // half-filled map instead of leaving it to the caller.
    if (map.tiles[t].getTileType() > maxTileType || map.tiles[t].getOverlay() > maxOverlayType) {
      map.destroy();
      return gameMapBadTile;
    }
  }
  return 0;
}

int32_t buildGlobalMapFile(ScenarioMap& map, const char* gmmPath) {
  GlobalMap built;
  if (const int32_t refused = built.init(&map, 0, 0, -1, -1); refused != 0)
    return refused;
  File file;
  if (gmmPath == nullptr || file.createAtomic(gmmPath) != 0)
    return globalMapWriteFailed;
  const int32_t written = built.write(&file);
  // A failed commit on closing is seen only through lastError, so older errors are cleared first.
  File::lastError = 0;
  file.close();
  return written != 0 || File::lastError == static_cast<uint32_t>(fileCommitFailed)
             ? globalMapWriteFailed
             : 0;
}

const char* globalMapBuildErrorText(int32_t code) {
  switch (code) {
  case 0:
    return "done";
  case globalMapBuildNotSquare:
    return "the game map is not square: the long-range map needs a square map";
  case globalMapBuildBadSide:
    return "the game map's side is not a multiple of 10 tiles (at most 240)";
  case globalMapBuildTooManyAreas:
    return "the game map makes more than 10000 areas";
  case globalMapBuildTooManyDoors:
    return "the game map makes more than 5000 doors";
  case globalMapWriteFailed:
    return "the long-range map file could not be written";
  case gameMapNoFile:
    return "the game map file cannot be opened";
  case gameMapBadSize:
    return "the game map file's size does not match its header";
  case gameMapBadTile:
    return "the game map file holds a tile type or overlay out of range";
  default:
    return "the long-range map could not be built";
  }
}
