/*
 * Loads the map's vertex blocks from the elevation file into one heap and builds the lists of
 * vertices and quads visible around the camera. init() must succeed first; then update() stores a
 * window's square start and makeLists() reads it, so update() comes first for each window. The
 * block table ends with a filler block that stands for the world beyond the map edge. Tile changes
 * go straight into the loaded blocks and show through the vertices that point there.
 */
#include "render/MapBlockManager.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/Failure.h"
#include "core/PacketFile.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/TerrainCodes.h"
#include "render/TerrainMath.h"

namespace {

// Elevation files of the old format (36 or 81 blocks of 400 ten-byte vertices).
constexpr int32_t oldFormatSizes[] = {144152, 324332};

// The fixed numbers of the stored form: a 20-vertex block side and the camera's column within
// its block above which the square's first vertex lies in the camera's own block.
constexpr int32_t fixedBlockSide = 20;
constexpr int32_t fixedWithinLimit = 14;

// Joins the 16-bit fields low byte first, independent of the machine's byte order. The tiles are
// signed: bytes FF FF give -1.
PrecompVertex decodeVertex(const uint8_t* bytes) {
  PrecompVertex v;
  v.elevation = bytes[0];
  v.unused1 = bytes[1];
  v.unused2 = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
  v.terrainTile = static_cast<int16_t>(static_cast<uint16_t>(bytes[4] | (bytes[5] << 8)));
  v.overlayTile = static_cast<int16_t>(static_cast<uint16_t>(bytes[6] | (bytes[7] << 8)));
  return v;
}

} // namespace

// Centres the square on the camera: with 30 visible, camera row 50 starts at 35. Near the map's
// edge the start can be negative, which makeLists() handles.
SquareStart squareStart(int32_t cameraRow, int32_t cameraColumn, int32_t visible) {
  const int32_t half = visible >> 1;
  return SquareStart{cameraRow - half, cameraColumn - half};
}

// Finds the start through blocks instead of one subtraction. With 30 visible and side 20, camera
// 50 has offset 35 % 20 = 15 and block 2, giving (2 - 1) * 20 + 15 = 35, the same as
// squareStart().
SquareStart squareStartFixed(int32_t cameraRow, int32_t cameraColumn, int32_t visible,
                             int32_t side) {
  const int32_t half = visible >> 1;
  // One axis: the offset within the list-start block (the camera's), then makeLists' step
  // into the next block and its start one block north-west.
  auto axis = [&](int32_t camera) {
    const int32_t start = camera - half;
    int32_t offset = start < 0 ? start + fixedBlockSide : start % side;
    // Past column 14 the square starts in the camera's own block, so the offset moves one block
    // on. Camera 37 has offset 2, raised to 22; that carries into block 2 with offset 2, and the
    // result is 20 + 2 = 22.
    if (camera % side > fixedWithinLimit)
      offset += fixedBlockSide;
    int32_t block = camera / side;
    if (offset >= side) {
      ++block;
      offset -= side;
    }
    return (block - 1) * side + offset;
  };
  return SquareStart{axis(cameraRow), axis(cameraColumn)};
}

MapBlockManager::~MapBlockManager() { destroy(); }

// Begins with destroy(), so a manager can be loaded again. Some errors return with the file or
// heap still held; the next destroy() releases them. On success there are blockCount + 1 table
// entries, the last being the filler.
int32_t MapBlockManager::init(const char* name, int32_t blockCount, int32_t bytesPerBlock,
                              int32_t windows) {
  destroy();
  if (blockCount <= 0 || bytesPerBlock <= 0 || bytesPerBlock % precompVertexBytes != 0 ||
      windows <= 0)
    return terrainBadElevation;
  elevationFile = new PacketFile;
  if (elevationFile == nullptr)
    return terrainNoVertexList;
  int32_t result = elevationFile->open((terrainFolder + name + ".elv").c_str(), fileModeRead, 50);
  if (result != 0)
    return result;
  const int32_t fileSize = elevationFile->getLength();
  for (int32_t oldSize : oldFormatSizes)
    if (fileSize == oldSize)
      Fatal(0xFFFFFFFFu, " Old Map format.  Resave in Gridforge! ");

  // The map's blocks and the filler, each unpacking to exactly one block: checked before
  // anything is copied.
  if (elevationFile->getNumPackets() < blockCount + 1)
    return terrainBadElevation;
  // Multiplied in 64 bits so that a large block count cannot wrap to a small heap size and slip
  // past the limit below.
  const uint64_t bytes =
      static_cast<uint64_t>(blockCount + 1) * static_cast<uint64_t>(bytesPerBlock);
  if (bytes > 0x7FFFFFFFu)
    return terrainBadElevation;
  result = createHeap(static_cast<uint32_t>(bytes));
  if (result == 0)
    result = commitHeap(static_cast<uint32_t>(bytes));
  if (result != 0)
    return result;
  blockTable = new (std::nothrow) PrecompVertex*[static_cast<size_t>(blockCount) + 1];
  if (blockTable == nullptr)
    return terrainNoMemory;
  blockTableCount = blockCount + 1;
  // All blocks lie one after another in the heap, and blockTable holds pointers into it, not
  // separate allocations.
  PrecompVertex* blocks = reinterpret_cast<PrecompVertex*>(getHeapPtr());
  const int32_t verticesPerBlock = bytesPerBlock / precompVertexBytes;
  std::vector<uint8_t> packet(static_cast<size_t>(bytesPerBlock));
  // Runs to blockCount inclusive, since the last packet is the filler.
  for (int32_t i = 0; i <= blockCount; ++i) {
    blockTable[i] = blocks + static_cast<int64_t>(i) * verticesPerBlock;
    // The size is compared before reading, because the packet buffer holds exactly one block.
    if (elevationFile->seekPacket(i) != 0 || elevationFile->getPacketSize() != bytesPerBlock ||
        elevationFile->readPacket(i, packet.data()) != bytesPerBlock) {
      destroy();
      return terrainBadElevation;
    }
    for (int32_t v = 0; v < verticesPerBlock; ++v)
      blockTable[i][v] = decodeVertex(packet.data() + static_cast<size_t>(v) * precompVertexBytes);
  }

  windowCount = windows;
  squareStarts = new (std::nothrow) SquareStart[static_cast<size_t>(windows)];
  topLefts = new (std::nothrow) vector_2d[static_cast<size_t>(windows)];
  if (squareStarts == nullptr || topLefts == nullptr) {
    destroy();
    return terrainNoMemory;
  }
  // Everything is decoded into the heap by now, so the file is no longer needed.
  elevationFile->close();
  delete elevationFile;
  elevationFile = nullptr;
  return 0;
}

// Also serves as the cleanup for a half-finished init(). Pointers and counts are reset, so a
// repeated call finds nothing left to free here, and blockPtr() returns null afterwards.
void MapBlockManager::destroy() {
  delete elevationFile;
  elevationFile = nullptr;
  delete[] blockTable;
  blockTable = nullptr;
  blockTableCount = 0;
  delete[] squareStarts;
  squareStarts = nullptr;
  delete[] topLefts;
  topLefts = nullptr;
  windowCount = 0;
  HeapManager::destroy();
}

// Numbers outside the map give the filler instead of null. With 37 entries, blocks 0 to 35 are map
// blocks, while -1 and 36 both give entry 36.
PrecompVertex* MapBlockManager::blockPtr(int32_t block) const {
  if (blockTable == nullptr)
    return nullptr;
  if (block < 0 || block >= blockTableCount - 1)
    return blockTable[blockTableCount - 1];
  return blockTable[block];
}

float MapBlockManager::getTopLeftElevation() const {
  if (blockTable == nullptr)
    return 0.0f;
  return static_cast<float>(blockTable[0][0].elevation) * Terrain::metersPerElevLevel;
}

// Finds the vertex under the position and stores the window's square around it, both as row and
// column and as a world position. An invalid window or an unloaded map changes nothing.
int32_t MapBlockManager::update(const vector_3d& position, int32_t window) {
  if (!windowValid(window) || blockTable == nullptr)
    return 0;
  if (renderTurn() == 1) {
    // From the first frame the world beyond the edge stands one level above the map's base.
    const GameMapView* map = Terrain::gameMap();
    const uint8_t level = static_cast<uint8_t>((map != nullptr ? map->baseLevel : 0) + 1);
    PrecompVertex* filler = blockTable[blockTableCount - 1];
    // Relies on the blocks given to init() holding at least Terrain::totalVertices vertices.
    for (int32_t v = 0; v < Terrain::totalVertices; ++v)
      filler[v].elevation = level;
  }
  const int32_t column =
      saturatedFloor((static_cast<double>(position.x) - Terrain::mapTopLeft3d100.x) *
                     Terrain::OneOvermetersPerVertex);
  // Rows count downward from the top edge, so y is subtracted from the edge while x was measured
  // from it. Flooring puts a point half a spacing outside the map at -1, not 0.
  const int32_t row =
      saturatedFloor((static_cast<double>(Terrain::mapTopLeft3d100.y) - position.y) *
                     Terrain::OneOvermetersPerVertex);
  const SquareStart start = squareStart(row, column, Terrain::visibleVerticesPerSide);
  squareStarts[window] = start;
  // The reverse of the conversion above, giving the world position of the square's first vertex.
  topLefts[window] = vector_2d(
      static_cast<float>(start.column) * Terrain::metersPerVertex + Terrain::mapTopLeft3d100.x,
      Terrain::mapTopLeft3d100.y - static_cast<float>(start.row) * Terrain::metersPerVertex);
  return 0;
}

vector_2d MapBlockManager::topLeft(int32_t window) const {
  return windowValid(window) && topLefts != nullptr ? topLefts[window] : vector_2d();
}

SquareStart MapBlockManager::start(int32_t window) const {
  return windowValid(window) && squareStarts != nullptr ? squareStarts[window] : SquareStart{};
}

// Fills n * n vertices and (n - 1) * (n - 1) quads, so the caller's arrays must have that room.
// The quads point into the vertex array, which must therefore stay in place while they are used.
// Both counts are zero when nothing can be built.
int32_t MapBlockManager::makeLists(Vertex* vertices, int32_t& vertexCount, TerrainBlock* blocks,
                                   int32_t& blockCount, int32_t window) {
  vertexCount = 0;
  blockCount = 0;
  if (!windowValid(window) || blockTable == nullptr || vertices == nullptr || blocks == nullptr)
    return 0;
  const int32_t n = Terrain::visibleVerticesPerSide;
  const int32_t side = Terrain::verticesBlockSide;
  const int32_t mapSide = Terrain::mapVertexSide();
  const SquareStart start = squareStarts[window];
  // Whether a vertex is on the map is decided by its map row and column: a block column of -1
  // or blocksMapSide must not wrap into the neighbouring block row.
  Vertex* out = vertices;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t mapRow = start.row + i;
    const bool rowOnMap = mapRow >= 0 && mapRow < mapSide;
    for (int32_t j = 0; j < n; ++j, ++out) {
      const int32_t mapColumn = start.column + j;
      const bool onMap = rowOnMap && mapColumn >= 0 && mapColumn < mapSide;
      // With side 20 and 6 blocks per map side, row 45 and column 7 give vertex 5 * 20 + 7 = 107
      // in block 2 * 6 + 0 = 12. floorMod keeps the index inside a block off the map as well: row
      // -1 becomes 19.
      const int32_t vertex = floorMod(mapRow, side) * side + floorMod(mapColumn, side);
      const int32_t block =
          onMap ? (mapRow / side) * Terrain::blocksMapSide + mapColumn / side : -1;
      // Block -1 leads to the filler, so data points at a real vertex off the map too.
      out->data = blockPtr(block) + vertex;
      out->blockNumber = static_cast<int16_t>(block);
      out->vertexNumber = static_cast<int16_t>(vertex);
      // The row takes the high 16 bits and the column the low 16. The mask keeps a negative column
      // from overwriting the row: row 3, column -1 gives 0x0003FFFF.
      out->mapPosition = static_cast<int32_t>((static_cast<uint32_t>(mapRow) << 16) |
                                              (static_cast<uint32_t>(mapColumn) & 0xFFFFu));
      out->offScreen = 0;
      out->redraw = 0;
    }
  }
  vertexCount = n * n;
  for (int32_t r = 0; r + 1 < n; ++r)
    for (int32_t c = 0; c + 1 < n; ++c) {
      // The corners run around the quad from its first vertex. With n = 30, row 1 and column 2
      // give k = 32 and the corners 32, 33, 63 and 62.
      const int32_t k = r * n + c;
      blocks[blockCount].init(&vertices[k], &vertices[k + 1], &vertices[k + n + 1],
                              &vertices[k + n]);
      blocks[blockCount].terrainTile = nullptr;
      blocks[blockCount].overlayTile = nullptr;
      ++blockCount;
    }
  return 0;
}

// The filler is excluded here, as in setOverlayTile(): its number gives -1.
int32_t MapBlockManager::getOverlayTile(int32_t block, int32_t vertex) const {
  if (blockTable == nullptr || block < 0 || block >= blockTableCount - 1 || vertex < 0 ||
      vertex >= Terrain::totalVertices)
    return -1;
  return blockTable[block][vertex].overlayTile;
}

// Adds delta to the stored tile instead of replacing it. The sum is made in 16 bits and wraps:
// 32767 plus 1 becomes -32768.
void MapBlockManager::setOverlayTile(int32_t block, int32_t vertex, int32_t delta) {
  if (blockTable == nullptr || block < 0 || block >= blockTableCount - 1 || vertex < 0 ||
      vertex >= Terrain::totalVertices)
    return;
  int16_t& tile = blockTable[block][vertex].overlayTile;
  tile = static_cast<int16_t>(
      static_cast<uint16_t>(static_cast<uint16_t>(tile) + static_cast<uint16_t>(delta)));
}

// Makes a flat block at the map's base level, with the same tiles on all vertices. Unlike the
// overlay methods it accepts the filler's number.
void MapBlockManager::generateRandomBlock(int32_t block) {
  if (blockTable == nullptr || block < 0 || block >= blockTableCount)
    return;
  const GameMapView* map = Terrain::gameMap();
  const uint8_t level = static_cast<uint8_t>(map != nullptr ? map->baseLevel : 0);
  for (int32_t v = 0; v < Terrain::totalVertices; ++v) {
    PrecompVertex& vertex = blockTable[block][v];
    vertex = PrecompVertex{};
    vertex.elevation = level;
    vertex.terrainTile = 41;
    vertex.overlayTile = 41;
  }
}
