/*
 * Loads the ground of a mission, lends it to the cameras' windows and tears it down again. Loading
 * reads a settings file, sizes one heap from it, puts the position tables and window records in
 * that heap, and creates the tile cache, visibility maps and block manager beside it. Nearly all
 * of this is static and so shared by the whole program. The per-frame calls loop over the window
 * records and pass the work on, while ground queries go to the block manager. Call destroy()
 * before loading again, because loading overwrites the old pointers without freeing what they
 * held.
 */
#include "render/Terrain.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "core/BitFlag.h"
#include "core/ByteFlag.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "render/MapBlockManager.h"
#include "render/RenderFolders.h"
#include "render/TerrainCodes.h"
#include "render/TerrainLists.h"
#include "render/TerrainSettings.h"
#include "render/TerrainTiles.h"
#include "render/TerrainWindow.h"

Terrain* land = nullptr;

int32_t Terrain::verticesBlockSide = 0;
int32_t Terrain::blocksMapSide = 0;
float Terrain::metersPerElevLevel = 0.0f;
float Terrain::metersPerVertex = 0.0f;
int32_t Terrain::visibleVerticesPerSide = 0;
int32_t Terrain::totalBlocks = 0;
int32_t Terrain::totalVertices = 0;
int32_t Terrain::verticesMapSide = 0;
float Terrain::OneOvermetersPerVertex = 0.0f;
float Terrain::OneOververticesBlockSide = 0.0f;
float Terrain::metersBlockSide = 0.0f;
float Terrain::metersPerVertexDivMAPCELL_DIM = 0.0f;
float Terrain::metersMapSide = 0.0f;
vector_3d Terrain::mapTopLeft3d100;
vector_3d Terrain::mapTopLeft3d50;
vector_2d Terrain::mapTopLeft2d100;
vector_2d Terrain::mapTopLeft2d50;
UserHeap* Terrain::terrainHeap = nullptr;
char* Terrain::terrainName = nullptr;
// Both tables hold one entry per vertex of the whole map, block after block. They live inside
// terrainHeap with blockOffsets and are not freed singly.
int32_t* Terrain::screenPosX = nullptr;
int32_t* Terrain::screenPosY = nullptr;
int32_t* Terrain::blockOffsets = nullptr;
int32_t Terrain::currentPass = 0;
MapBlockManager* Terrain::mapBlockManager = nullptr;
VertexManager* Terrain::vertexManager = nullptr;
TerrainTileManager* Terrain::terrainTileManager = nullptr;
TerrainTiles* Terrain::terrainTiles = nullptr;
ByteFlag* Terrain::terrainVisibleBits = nullptr;
ByteFlag* Terrain::KeshVisibleBits = nullptr;
BitFlag* Terrain::QySeenBits = nullptr;
BitFlag* Terrain::KeshSeenBits = nullptr;
int32_t Terrain::forceRedraw = 1;
std::vector<uint32_t> Terrain::standInTiles;
GameMapView Terrain::standInMap;

namespace {

constexpr float sin30 = 0.5f;
constexpr float cos30 = 0.8660254f;

// Takes a record's room from the terrain heap; null when the heap is short.
void* takeFromTerrainHeap(uint64_t bytes) {
  // The heap takes a 32-bit size, so sizes are computed in 64 bits and refused here before the
  // cast could cut them down to a small, wrong number.
  if (Terrain::terrainHeap == nullptr || bytes == 0 || bytes > 0xFFFFFFF0u)
    return nullptr;
  return Terrain::terrainHeap->malloc(static_cast<uint32_t>(bytes));
}

} // namespace

int32_t Terrain::init() {
  partId = -1;
  classNumber = 1;
  terrainWindows = nullptr;
  numberOfWindows = 0;
  return 0;
}

// Order matters: settings give the sizes, sizes give the heap, and the block manager must be
// loaded before anything that reads elevations. A failure returns at once and leaves the parts
// already made for destroy().
int32_t Terrain::init(const char* name) {
  clearList();
  clearMoverList();
  delete[] terrainName;
  const size_t nameLength = std::strlen(name);
  terrainName = new char[nameLength + 1];
  std::memcpy(terrainName, name, nameLength + 1);

  VarEzaFile file;
  int32_t result = file.open((terrainFolder + name + ".ovt").c_str());
  if (result != 0)
    return result;
  TerrainSettings settings;
  result = readTerrainSettings(file, settings);
  if (result != 0)
    return result;
  result = checkTerrainSettings(settings);
  if (result != 0)
    return result;

  verticesBlockSide = settings.verticesBlockSide;
  blocksMapSide = settings.blocksMapSide;
  metersPerElevLevel = settings.metersPerElevLevel;
  metersPerVertex = settings.metersPerVertex;
  visibleVerticesPerSide = settings.visibleVerticesPerSide;
  numberOfWindows = settings.numberOfWindows;

  const uint64_t heapBytes = terrainHeapBytes(settings);
  terrainHeap = new (std::nothrow) UserHeap;
  if (terrainHeap == nullptr || heapBytes > 0xFFFFFFF0u)
    return terrainNoMemory;
  terrainHeapSize = static_cast<uint32_t>(heapBytes);
  result = terrainHeap->init(terrainHeapSize, "TerrainHeap");
  if (result != 0)
    return result;

  totalBlocks = blocksMapSide * blocksMapSide;
  totalVertices = verticesBlockSide * verticesBlockSide;
  const uint64_t positions = static_cast<uint64_t>(totalBlocks) * totalVertices;
  screenPosX = static_cast<int32_t*>(takeFromTerrainHeap(positions * 4));
  screenPosY = static_cast<int32_t*>(takeFromTerrainHeap(positions * 4));
  blockOffsets = static_cast<int32_t*>(takeFromTerrainHeap(static_cast<uint64_t>(totalBlocks) * 4));
  if (screenPosX == nullptr || screenPosY == nullptr || blockOffsets == nullptr)
    return terrainNoMemory;
  // memset fills bytes, so every x starts as 0x11111111 and every y as 0.
  std::memset(screenPosX, 0x11, positions * 4);
  std::memset(screenPosY, 0, positions * 4);
  // With 400 vertices a block, block 3 starts at entry 1200 of either position table.
  for (int32_t b = 0; b < totalBlocks; ++b)
    blockOffsets[b] = b * totalVertices;

  terrainTiles = new (std::nothrow) TerrainTiles;
  if (terrainTiles == nullptr)
    return terrainTilesNoHeap;
  result = terrainTiles->init(settings.terrainTileFile, settings.terrainTileHeapSize);
  if (result != 0)
    return result;
  terrainTiles->preload(name);

  OneOvermetersPerVertex = 1.0f / metersPerVertex;
  OneOververticesBlockSide = 1.0f / static_cast<float>(verticesBlockSide);
  metersBlockSide = metersPerVertex * static_cast<float>(verticesBlockSide);
  metersPerVertexDivMAPCELL_DIM = metersPerVertex * 0.33333334f;
  metersMapSide = static_cast<float>(blocksMapSide) * metersBlockSide;
  // The origin is the map centre, so the north-west corner lies half a side west and north. Its z
  // stays 0 until the block manager can supply it.
  mapTopLeft3d100 = vector_3d(-metersMapSide / 2, metersMapSide / 2, 0.0f);
  verticesMapSide = (blocksMapSide * verticesBlockSide) >> 1;

  // One cell per map vertex; the bit maps want whole bytes a row, so an odd block count
  // (180 vertex columns) is padded.
  const int32_t side = mapVertexSide();
  // Adding 7 and clearing the low three bits rounds up to a multiple of 8: 180 becomes 184, while
  // 160 stays 160.
  const int32_t paddedSide = (side + 7) & ~7;
  terrainVisibleBits = new (std::nothrow) ByteFlag;
  KeshVisibleBits = new (std::nothrow) ByteFlag;
  QySeenBits = new (std::nothrow) BitFlag;
  KeshSeenBits = new (std::nothrow) BitFlag;
  if (terrainVisibleBits == nullptr || KeshVisibleBits == nullptr || QySeenBits == nullptr ||
      KeshSeenBits == nullptr || terrainVisibleBits->init(side, paddedSide, 0) != 0 ||
      KeshVisibleBits->init(side, paddedSide, 0) != 0 ||
      QySeenBits->init(side, paddedSide, 0) != 0 || KeshSeenBits->init(side, paddedSide, 0) != 0)
    return terrainNoMemory;

  void* windows =
      takeFromTerrainHeap(static_cast<uint64_t>(numberOfWindows) * sizeof(TerrainWindow));
  if (windows == nullptr)
    return terrainNoMemory;
  terrainWindows = static_cast<TerrainWindow*>(windows);
  // The heap hands out raw memory, so each window is constructed in place, and destroy() has to
  // run the destructors by hand.
  for (int32_t w = 0; w < numberOfWindows; ++w)
    new (terrainWindows + w) TerrainWindow();

  mapBlockManager = new (std::nothrow) MapBlockManager;
  if (mapBlockManager == nullptr)
    return terrainNoVertexList;
  result =
      mapBlockManager->init(name, totalBlocks, totalVertices * precompVertexBytes, numberOfWindows);
  if (result != 0)
    return result;
  // Has to come before mapTopLeft3d50 is computed below, or that copy would keep z = 0.
  mapTopLeft3d100.z = mapBlockManager->getTopLeftElevation();
  makeStandInMap();

  const int32_t perWindow = visibleVerticesPerSide * visibleVerticesPerSide;
  vertexManager = new (std::nothrow) VertexManager;
  terrainTileManager = new (std::nothrow) TerrainTileManager;
  if (vertexManager == nullptr || terrainTileManager == nullptr)
    return terrainNoMemory;
  result = vertexManager->init(numberOfWindows, perWindow);
  if (result == 0)
    result = terrainTileManager->init(numberOfWindows, perWindow);
  if (result != 0)
    return result;

  if (renderHooks.createObjectBlockManager != nullptr) {
    result = renderHooks.createObjectBlockManager(name);
    if (result != 0)
      return result;
    // Set only once the hook has succeeded, so destroy() does not tear down objects that were
    // never made.
    objectsMade = true;
  }
  if (renderHooks.createTacticalMap != nullptr) {
    result = renderHooks.createTacticalMap();
    if (result != 0)
      return result;
    tacticalMapMade = true;
  }

  file.close();
  projectionSin = sin30;
  projectionCos = cos30;
  mapTopLeft3d50 = mapTopLeft3d100 * 0.5f;
  // With x = -side / 2 and y = side / 2 the sum cancels, leaving (0, -side / 2). A side of 3600
  // gives (0, -1800) here and (0, -900) at half scale.
  mapTopLeft2d100 = vector_2d((mapTopLeft3d100.x + mapTopLeft3d100.y) * cos30,
                              (mapTopLeft3d100.x - mapTopLeft3d100.y) * sin30);
  mapTopLeft2d50 = vector_2d((mapTopLeft3d50.x + mapTopLeft3d50.y) * cos30,
                             (mapTopLeft3d50.x - mapTopLeft3d50.y) * sin30);
  return 0;
}

// Builds a map of two words per vertex from the loaded elevations. Only the first word of each
// pair is filled; the second stays 0, so these tiles carry no mine state.
void Terrain::makeStandInMap() {
  const int32_t side = mapVertexSide();
  standInTiles.assign(static_cast<size_t>(side) * side * 2, 0);
  // Open ground: every cell passable and in sight; the height class is the vertex's level.
  uint32_t openCells = 0;
  // Nine two-bit fields fill bits 14 to 31, so openCells ends as 0xFFFFC000.
  for (int32_t k = 0; k < 9; ++k)
    openCells |= (3u << (14 + 2 * k));
  for (int32_t row = 0; row < side; ++row)
    for (int32_t column = 0; column < side; ++column) {
      // Splits a map position into a block and a vertex within it. With 20 vertices a block side
      // and 9 blocks a side, row 25, column 43 gives block 1 x 9 + 2 = 11 and vertex 5 x 20 + 3 =
      // 103.
      const int32_t block = (row / verticesBlockSide) * blocksMapSide + column / verticesBlockSide;
      const int32_t vertex =
          (row % verticesBlockSide) * verticesBlockSide + column % verticesBlockSide;
      const uint32_t level = mapBlockManager->blockPtr(block)[vertex].elevation;
      // The class has bits 7 to 12, and a level above 63 would spill past them. Level 5 gives 5 <<
      // 7 = 0x280, so the word becomes 0xFFFFC280.
      const uint32_t heightClass = level > 63 ? 63 : level;
      standInTiles[(static_cast<size_t>(row) * side + column) * 2] = openCells | (heightClass << 7);
    }
  standInMap = GameMapView{};
  standInMap.rows = side;
  standInMap.columns = side;
  standInMap.tilesPerRow = side;
  // The view borrows the vector's storage, so it must be set again whenever standInTiles is
  // resized.
  standInMap.tiles = standInTiles.data();
}

// A hook that returns null counts as no map, and the choice is made anew on each call. Callers
// must handle null, the answer when neither source has a map.
const GameMapView* Terrain::gameMap() {
  if (renderHooks.gameMap != nullptr) {
    const GameMapView* map = renderHooks.gameMap();
    if (map != nullptr)
      return map;
  }
  return standInMap.tiles != nullptr ? &standInMap : nullptr;
}

// Can run after a partial load or twice in a row, as when the destructor follows an explicit call,
// because pointers and flags are cleared once their objects are gone.
void Terrain::destroy() {
  if (terrainTiles != nullptr) {
    delete terrainTiles;
    terrainTiles = nullptr;
  }
  // Tests the pointer, not the count, because numberOfWindows is set before the records exist. The
  // windows are destructed but not deleted: their memory belongs to terrainHeap, which must
  // outlive this loop.
  if (terrainWindows != nullptr) {
    for (int32_t w = 0; w < numberOfWindows; ++w)
      terrainWindows[w].~TerrainWindow();
    terrainWindows = nullptr;
  }
  delete mapBlockManager;
  mapBlockManager = nullptr;
  if (objectsMade && renderHooks.destroyObjectBlockManager != nullptr)
    renderHooks.destroyObjectBlockManager();
  objectsMade = false;
  delete vertexManager;
  vertexManager = nullptr;
  delete terrainTileManager;
  terrainTileManager = nullptr;
  delete terrainVisibleBits;
  terrainVisibleBits = nullptr;
  delete KeshVisibleBits;
  KeshVisibleBits = nullptr;
  delete QySeenBits;
  QySeenBits = nullptr;
  delete KeshSeenBits;
  KeshSeenBits = nullptr;
  if (tacticalMapMade && renderHooks.destroyTacticalMap != nullptr)
    renderHooks.destroyTacticalMap();
  tacticalMapMade = false;
  delete terrainHeap; // the position tables, block offsets and windows with it
  terrainHeap = nullptr;
  screenPosX = screenPosY = blockOffsets = nullptr;
  delete[] terrainName;
  terrainName = nullptr;
  standInTiles.clear();
  standInTiles.shrink_to_fit();
  standInMap = GameMapView{};
  numberOfWindows = 0;
}

int32_t Terrain::update() {
  // Every active camera's window is refreshed once a frame, so a second view that scrolls
  // does not show a stale square.
  for (int32_t w = 0; w < numberOfWindows; ++w)
    if (terrainWindows[w].cameraActive())
      terrainWindows[w].update(0);
  return 1;
}

// The && order tries init only on windows without a camera. One whose init fails is passed over
// for the next free one.
TerrainWindow* Terrain::newWindow(Camera* camera) {
  for (int32_t w = 0; w < numberOfWindows; ++w)
    if (terrainWindows[w].camera == nullptr && terrainWindows[w].init(camera, w) == 0)
      return &terrainWindows[w];
  return nullptr;
}

void Terrain::killWindow(Camera* camera) {
  for (int32_t w = 0; w < numberOfWindows; ++w)
    if (terrainWindows[w].camera == camera)
      terrainWindows[w].destroy();
}

TerrainWindow* Terrain::getTerrainWindow(int32_t n) const {
  return n >= 0 && n < numberOfWindows ? &terrainWindows[n] : nullptr;
}

// Selects by camera alone, without the cameraActive() test the other drawing calls make.
void Terrain::render(int32_t haze, int32_t flag, Camera* camera) {
  for (int32_t w = 0; w < numberOfWindows; ++w)
    if (terrainWindows[w].camera == camera)
      terrainWindows[w].render(haze, flag);
}

void Terrain::renderHaze(int32_t haze, int32_t flag) {
  for (int32_t w = 0; w < numberOfWindows; ++w)
    if (terrainWindows[w].cameraActive())
      terrainWindows[w].renderHaze(haze, flag);
}

void Terrain::drawTopView() {
  for (int32_t w = 0; w < numberOfWindows; ++w)
    if (terrainWindows[w].cameraActive())
      terrainWindows[w].drawTopView();
}

void Terrain::drawVertices() {
  for (int32_t w = 0; w < numberOfWindows; ++w)
    if (terrainWindows[w].cameraActive())
      terrainWindows[w].drawVertices();
}

void Terrain::drawLines() {
  for (int32_t w = 0; w < numberOfWindows; ++w)
    if (terrainWindows[w].cameraActive())
      terrainWindows[w].drawLines();
}

float Terrain::getTerrainElevation(const vector_3d& position) const {
  return mapBlockManager != nullptr ? mapBlockManager->terrainElevation(position) : 0.0f;
}

// Without a block manager the angle is 0 and *normal is not written.
float Terrain::getTerrainAngle(const vector_3d& position, vector_3d* normal) const {
  return mapBlockManager != nullptr ? mapBlockManager->terrainAngle(position, normal) : 0.0f;
}

vector_3d Terrain::getTerrainNormal(const vector_3d& position) const {
  return mapBlockManager != nullptr ? mapBlockManager->terrainNormal(position) : UnitZ;
}

int32_t Terrain::getOverlayTile(int32_t block, int32_t vertex) const {
  return mapBlockManager != nullptr ? mapBlockManager->getOverlayTile(block, vertex) : -1;
}

void Terrain::setOverlayTile(int32_t block, int32_t vertex, int32_t delta) {
  if (mapBlockManager != nullptr)
    mapBlockManager->setOverlayTile(block, vertex, delta);
}

void Terrain::updateAllObjects() {
  if (renderHooks.updateAllObjects != nullptr)
    renderHooks.updateAllObjects();
}
