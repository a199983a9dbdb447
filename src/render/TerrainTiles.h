#pragma once
// The tile cache of the terrain: the pictures of terrain tiles, overlay tiles and mine
// markers by tile number, read from the tile packet files on first need and kept on a heap of
// the cache's own, stamped with the turn of their last use. When the heap runs short the tiles
// not used in the current turn are dropped.
//
// A tile set of N tiles (the packet count of its ".pak" file): numbers 0 .. N/2 - 1 are the
// full-size tiles, packets of tile90Folder + name + "90.pak"; numbers N/2 .. N - 1 the
// half-size tiles, packets of tileFolder + name + ".pak" (whose first N/2 packets are not
// read). The numbers the map stores are full-size numbers; the zoomed-out view adds N/2.
// Without the "90.pak" file there are no full-size tiles.
//
// Preload list (terrainFolder + terrain name + ".pre"): 32-bit little-endian full-size tile
// numbers whose half-size tiles are read at start and kept until first drawn.

#include <cstddef>
#include <cstdint>

class PacketFile;
class UserHeap;

// One entry of the cache table.
class TerrainTileEntry {
public:
  bool loaded() const { return data != nullptr && data != missing(); }
  bool isMissing() const { return data == missing(); }
  // The marker of a tile that does not exist (an empty or unreadable packet).
  static uint8_t* missing() { return reinterpret_cast<uint8_t*>(~uintptr_t{0}); }

  uint8_t* data = nullptr; // null: not loaded
  uint32_t length = 0;     // bytes of the loaded tile
  int32_t lastUse = 0;     // turn of the last use; -1 preloaded and not yet drawn
};

class TerrainTiles {
public:
  TerrainTiles() = default;
  ~TerrainTiles() { destroy(); }
  TerrainTiles(const TerrainTiles&) = delete;
  TerrainTiles& operator=(const TerrainTiles&) = delete;

  // 0, terrainTilesNoHeap, the heap's error, terrainTilesNoFile, the ".pak" file's open
  // error, or terrainTilesNoTable. The "90.pak" file's open result is not reported.
  int32_t init(const char* fileName, uint32_t heapSize);
  // Reads the half-size tiles the terrain's preload list names; numbers outside the
  // full-size range are skipped. 0 or the list's open error.
  int32_t preload(const char* terrainName);
  // The entry with the tile loaded, or null (no such number, no tile, no memory).
  TerrainTileEntry* readTile(int32_t number);
  // The drawing's lookup of number (zoom offset added): the loaded entry stamped with the
  // current turn, read when needed; null when there is no tile.
  TerrainTileEntry* lookup(int32_t number);
  // Frees every loaded tile last used before the current turn (preloaded ones stay).
  void dumpLRU(int32_t unused = 0);
  void destroy();

  int32_t tileCount = 0;
  int32_t zoomOffsets[2] = {0, 0}; // full size, half size
  TerrainTileEntry* cache = nullptr;
  PacketFile* pakFile = nullptr;
  PacketFile* pak90File = nullptr;
  UserHeap* tileHeap = nullptr;
  // Packets read from the files (tests count the reads).
  int32_t readsDone = 0;

private:
  int32_t currentTurn() const;
  bool preloading = false;
};
