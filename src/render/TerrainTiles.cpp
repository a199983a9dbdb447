/*
 * Serves terrain tile pictures by number, reading each from its packet file when it is first
 * needed. The entry table and the pictures share one heap, so deleting that heap releases them
 * together. lookup answers from the table and falls back to readTile, which drops tiles of earlier
 * turns when the heap is full. An entry's data pointer therefore holds only for the turn in which
 * it was looked up.
 */
#include "render/TerrainTiles.h"

#include <new>
#include <string>

#include "core/File.h"
#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/TerrainCodes.h"

// Tiles read during preload are stamped -1, which dumpLRU passes over until lookup gives them a
// real turn.
int32_t TerrainTiles::currentTurn() const { return preloading ? -1 : renderTurn(); }

int32_t TerrainTiles::init(const char* fileName, uint32_t heapSize) {
  destroy();
  tileHeap = new (std::nothrow) UserHeap;
  if (tileHeap == nullptr)
    return terrainTilesNoHeap;
  int32_t result = tileHeap->init(heapSize, "TerrainTiles");
  if (result != 0)
    return result;
  pakFile = new PacketFile;
  pak90File = new PacketFile;
  if (pakFile == nullptr || pak90File == nullptr)
    return terrainTilesNoFile;
  result = pakFile->open((tileFolder + fileName + ".pak").c_str(), fileModeRead, 50);
  if (result != 0)
    return result;
  if (pak90File->open((tile90Folder + fileName + "90.pak").c_str(), fileModeRead, 50) != 0) {
    delete pak90File; // no full-size tiles: never read from a file that is not open
    pak90File = nullptr;
  }
  tileCount = pakFile->getNumPackets();
  zoomOffsets[0] = 0;
  // With 200 packets the offsets are 0 and 100, so the map's tile 7 is looked up as 107 when
  // zoomed out.
  zoomOffsets[1] = tileCount / 2;
  if (tileCount > 0) {
    void* table = tileHeap->malloc(static_cast<uint32_t>(tileCount) * sizeof(TerrainTileEntry));
    if (table == nullptr)
      return terrainTilesNoTable;
    cache = static_cast<TerrainTileEntry*>(table);
    for (int32_t i = 0; i < tileCount; ++i)
      new (cache + i) TerrainTileEntry();
  }
  return 0;
}

TerrainTileEntry* TerrainTiles::readTile(int32_t number) {
  if (cache == nullptr || number < 0 || number >= tileCount)
    return nullptr;
  TerrainTileEntry& entry = cache[number];
  PacketFile* file = number < tileCount / 2 ? pak90File : pakFile;
  if (file == nullptr || file->seekPacket(number) != 0 || file->getPacketSize() <= 0) {
    // Marking the entry missing stops lookup from trying the file again. Running out of memory
    // below leaves the entry unmarked, so a later lookup can retry.
    entry.data = TerrainTileEntry::missing();
    entry.length = 0;
    return nullptr;
  }
  const uint32_t size = static_cast<uint32_t>(file->getPacketSize());
  void* block = tileHeap->malloc(size);
  if (block == nullptr) {
    // One retry after dropping older tiles. During preload the current turn is -1, so nothing is
    // dropped and a full heap simply leaves the tile unread.
    dumpLRU(static_cast<int32_t>(size));
    block = tileHeap->malloc(size);
    if (block == nullptr)
      return nullptr;
  }
  ++readsDone;
  if (file->readPacket(number, static_cast<uint8_t*>(block)) != static_cast<int32_t>(size)) {
    tileHeap->free(block);
    entry.data = TerrainTileEntry::missing();
    entry.length = 0;
    return nullptr;
  }
  entry.data = static_cast<uint8_t*>(block);
  entry.length = size;
  entry.lastUse = currentTurn();
  return &entry;
}

TerrainTileEntry* TerrainTiles::lookup(int32_t number) {
  if (cache == nullptr || number < 0 || number >= tileCount)
    return nullptr;
  TerrainTileEntry& entry = cache[number];
  if (entry.isMissing())
    return nullptr;
  if (entry.loaded()) {
    entry.lastUse = currentTurn();
    return &entry;
  }
  return readTile(number);
}

void TerrainTiles::dumpLRU(int32_t) {
  if (cache == nullptr)
    return;
  const int32_t turn = currentTurn();
  for (int32_t i = 0; i < tileCount; ++i) {
    TerrainTileEntry& entry = cache[i];
    if (entry.loaded() && entry.lastUse >= 0 && entry.lastUse < turn) {
      tileHeap->free(entry.data);
      // Null, not the missing marker, so that the next lookup reads the tile again.
      entry.data = nullptr;
      entry.length = 0;
    }
  }
}

int32_t TerrainTiles::preload(const char* terrainName) {
  File list;
  const int32_t result = list.open((terrainFolder + terrainName + ".pre").c_str(), fileModeRead, 0);
  if (result != 0)
    return result;
  // Whole 4-byte numbers only; leftover bytes at the end are ignored.
  const int32_t count = list.getLength() / 4;
  const int32_t half = tileCount / 2;
  preloading = true;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t t = list.readLong();
    if (t >= 0 && t < half)
      readTile(t + half);
  }
  preloading = false;
  list.close();
  return 0;
}

void TerrainTiles::destroy() {
  delete pakFile;
  pakFile = nullptr;
  delete pak90File;
  pak90File = nullptr;
  delete tileHeap; // with the cache table and every tile on it
  tileHeap = nullptr;
  cache = nullptr;
  tileCount = 0;
  zoomOffsets[0] = zoomOffsets[1] = 0;
}
