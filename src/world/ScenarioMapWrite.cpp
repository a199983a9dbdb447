// The game map as the map-making tools see it: an empty map of any size, and the ".dat" writer
// (the reader's layout: three little-endian longs, then two words per tile, row after row).

#include <vector>

#include "core/File.h"
#include "platform/ByteOrder.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

int32_t ScenarioMap::init(int32_t rows, int32_t columns) {
  destroy();
  if (rows <= 0 || columns <= 0 || rows > maxMapTiles || columns > maxMapTiles)
    return gameMapBadSize;
  initTables(rows, columns);
  height = rows;
  width = columns;
  baseLevel = 0;
  const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  tiles.assign(count, _MapTile{});
  pathMap.assign(count, 0);
  inversePerCell = MetersPerCell > 0.0f ? 1.0f / MetersPerCell : 0.0f;
  return 0;
}

int32_t ScenarioMap::write(File* file) const {
  if (file == nullptr || !file->isOpen())
    return fileNotOpen;
  std::vector<uint8_t> bytes(12 + tiles.size() * 8);
  writeLE32(&bytes[0], static_cast<uint32_t>(height));
  writeLE32(&bytes[4], static_cast<uint32_t>(width));
  writeLE32(&bytes[8], static_cast<uint32_t>(baseLevel));
  for (size_t t = 0; t < tiles.size(); ++t) {
    writeLE32(&bytes[12 + t * 8], tiles[t].word0);
    writeLE32(&bytes[16 + t * 8], tiles[t].word1);
  }
  const int32_t size = static_cast<int32_t>(bytes.size());
  return file->write(bytes.data(), size) == size ? 0 : fileShortWrite;
}
