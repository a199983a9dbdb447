/*
 * Stores ground marks in a ring and turns them into draw-list elements on each render. init builds
 * the ring's memory, loads the shapes into a separate heap and sets the ring pointer only once all
 * that has worked; addCrater and render do nothing while that pointer is null. addCrater asks
 * groundTakesMark before it overwrites the slot at next. render projects each stored mark for the
 * current camera, picks the full-size or half-size shape by zoom and adds those that fall on the
 * pane.
 */
#include "render/CraterManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "core/ByteFlag.h"
#include "core/PacketFile.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/TerrainMath.h"

CraterManager* craterManager = nullptr;

namespace {

// Marks are small; a file whose packets claim more than this is refused before any memory is
// asked for.
constexpr uint64_t shapeHeapLimit = 16u << 20;
// Added to each shape's size when the heap is sized: a packet of 1,000 bytes counts as 1,100.
constexpr uint32_t shapeSlack = 100;

} // namespace

void renderCraterPass() {
  if (craterManager != nullptr)
    craterManager->render();
}

// Null covers both a packet number out of range and a packet that did not load, so render needs a
// single test.
const uint8_t* CraterManager::shape(int32_t packet) const {
  return packet >= 0 && packet < shapes ? shapeTable[static_cast<size_t>(packet)] : nullptr;
}

uint32_t CraterManager::shapeLength(int32_t packet) const {
  return packet >= 0 && packet < shapes ? shapeLengths[static_cast<size_t>(packet)] : 0;
}

// Starts with destroy, so a manager can be set up again. A failure after the heaps are made leaves
// them for destroy to release, with ring still null.
int32_t CraterManager::init(int32_t ringSize, int32_t, const char* fileName) {
  destroy();
  // The next slot wraps at the ring size: a ring of none would never wrap.
  if (ringSize <= 0)
    return craterBadRingSize;
  // The product is taken in 64 bits so that it cannot wrap before the limit test, which in turn
  // makes the 32-bit cast below lossless.
  ringBytes = static_cast<uint64_t>(ringSize) * sizeof(CraterMark);
  if (ringBytes > std::numeric_limits<int32_t>::max())
    return craterBadRingSize;
  ringSlots = ringSize;
  if (int32_t status = ringHeap.createHeap(static_cast<uint32_t>(ringBytes)); status != 0)
    return status;
  if (int32_t status = ringHeap.commitHeap(); status != 0)
    return status;

  PacketFile* file = new PacketFile;
  if (file == nullptr)
    return craterNoFile;
  const std::string name = std::string(fileName != nullptr ? fileName : "") + ".pak";
  // When both folders fail, the status returned is that of the second attempt.
  int32_t status = file->open((spriteFolder + name).c_str(), fileModeRead);
  if (status != 0)
    status = file->open((cdSpriteFolder + name).c_str(), fileModeRead);
  if (status != 0) {
    delete file;
    return status;
  }
  shapes = file->getNumPackets();
  if (shapes < 0 || shapes > craterPacketLimit) {
    shapes = 0;
    delete file;
    return craterTooManyPackets;
  }
  // Integer division: with 7 packets the half is 3, so types 0 to 2 are valid, their zoomed shapes
  // are packets 3 to 5, and packet 6 is not reached by any mark.
  halfShapes = shapes / 2;
  shapeTable.assign(static_cast<size_t>(shapes), nullptr);
  shapeLengths.assign(static_cast<size_t>(shapes), 0);

  // The first pass only measures, so the heap can be sized and the limit checked before any shape
  // is loaded. A size of -1 tells the second pass to skip that packet.
  std::vector<int32_t> sizes(static_cast<size_t>(shapes), -1);
  shapeBytes = 0;
  for (int32_t p = 0; p < shapes; ++p)
    if (file->seekPacket(p) == 0 && file->getPacketSize() > 0) {
      sizes[static_cast<size_t>(p)] = file->getPacketSize();
      shapeBytes += static_cast<uint64_t>(file->getPacketSize()) + shapeSlack;
    }
  if (shapeBytes > shapeHeapLimit) {
    delete file;
    return craterNoMemory;
  }
  if (shapeBytes > 0) {
    // Room for the heap's own records besides the shapes.
    status = shapeHeap.init(static_cast<uint32_t>(shapeBytes) + 4096, "CraterShapes");
    if (status != 0) {
      delete file;
      return status;
    }
  }
  for (int32_t p = 0; p < shapes; ++p) {
    const int32_t size = sizes[static_cast<size_t>(p)];
    if (size <= 0 || file->seekPacket(p) != 0)
      continue;
    auto* bytes = static_cast<uint8_t*>(shapeHeap.malloc(static_cast<uint32_t>(size)));
    if (bytes == nullptr)
      continue;
    // A short read gives the block back and leaves the table entry null with length 0; the
    // remaining packets are still loaded.
    if (file->readPacket(-1, bytes) != size) {
      shapeHeap.free(bytes);
      continue;
    }
    shapeTable[static_cast<size_t>(p)] = bytes;
    shapeLengths[static_cast<size_t>(p)] = static_cast<uint32_t>(size);
  }
  file->close();
  delete file;

  ring = reinterpret_cast<CraterMark*>(ringHeap.getHeapPtr());
  // Bytes 0xFF make every slot's type -1: empty.
  std::memset(static_cast<void*>(ring), 0xFF, static_cast<size_t>(ringBytes));
  next = 0;
  return 0;
}

// False has two meanings, told apart by refusal: craterOffMap is an error for the caller to
// return, while 0 means that the ground simply keeps no mark.
bool CraterManager::groundTakesMark(const vector_3d& p, int32_t* refusal) const {
  const GameMapView* map = Terrain::gameMap();
  // The tile is found from the world position before anything is cut to 16 bits, so a far
  // position cannot wrap onto the map.
  const double column = std::floor((static_cast<double>(p.x) - Terrain::mapTopLeft3d100.x) *
                                   Terrain::OneOvermetersPerVertex);
  // Rows grow as y falls, so the subtraction runs the other way round from the column's.
  const double row = std::floor((static_cast<double>(Terrain::mapTopLeft3d100.y) - p.y) *
                                Terrain::OneOvermetersPerVertex);
  // Finiteness is tested before the clamp, which would let not-a-number through to the integer
  // cast. The clamp then keeps the cast in range: a column of -250,000 becomes -1 and one of 1e12
  // becomes 1e9.
  if (map == nullptr || !std::isfinite(column) || !std::isfinite(row) ||
      !map->inside(static_cast<int64_t>(std::clamp(row, -1.0, 1e9)),
                   static_cast<int64_t>(std::clamp(column, -1.0, 1e9)))) {
    *refusal = craterOffMap;
    return false;
  }
  *refusal = 0;
  const int32_t r = static_cast<int32_t>(row);
  const int32_t c = static_cast<int32_t>(column);
  // Only the low seven bits are compared, so a word of 0x8C gives kind 12.
  const int32_t kind = static_cast<int32_t>(map->word(r, c, 0) & 0x7F);
  if (kind >= craterFirstBareKind || map->overlayKind(r, c) == craterBareOverlay)
    return false;
  // Without a hook the side is 1, which reads terrainVisibleBits.
  const int32_t side = renderHooks.homeSide != nullptr ? renderHooks.homeSide() : 1;
  const ByteFlag* visible = side == -1 ? Terrain::KeshVisibleBits : Terrain::terrainVisibleBits;
  if (visible == nullptr)
    return false;
  // Flags belong to tile corners, so the tile at r, c reads rows r and r + 1 and columns c and c +
  // 1; one set flag is enough.
  return visible->getFlag(r, c) || visible->getFlag(r + 1, c) || visible->getFlag(r + 1, c + 1) ||
         visible->getFlag(r, c + 1);
}

// A result of 0 does not prove that a slot was written: it is also returned before init and for
// ground that keeps no mark.
int32_t CraterManager::addCrater(int32_t type, const vector_3d& position, int32_t frame) {
  if (ring == nullptr)
    return 0;
  // Render indexes the shape table with the type: -1 would read as an empty slot, and
  // anything past the half count as another type's zoomed shape or past the table.
  if (type < 0 || type >= halfShapes)
    return craterBadType;
  int32_t refusal = 0;
  if (!groundTakesMark(position, &refusal))
    return refusal;
  // next names the slot to overwrite, so the write comes before the advance. With 3 slots it runs
  // 0, 1, 2, 0, and the fourth mark replaces the first.
  ring[next] = CraterMark{type, position, frame};
  next = next + 1 >= ringSlots ? 0 : next + 1;
  return 0;
}

void CraterManager::render() {
  if (ring == nullptr || eye == nullptr || globalPane == nullptr || ElementList == nullptr ||
      land == nullptr)
    return;
  // The second argument leaves the group unsorted, so marks are drawn in slot order.
  ElementList->openGroup(craterDepth, 0);
  const float width = static_cast<float>(globalPane->x1 - globalPane->x0);
  const float height = static_cast<float>(globalPane->y1 - globalPane->y0);
  const bool zoomedOut = eye->zoom == cameraZoomedOut;
  // The element draws at window coordinates: a pane that does not start at the window's
  // origin (the second pane, a floating window) moves its marks with it.
  const float originX = static_cast<float>(globalPane->x0);
  const float originY = static_cast<float>(globalPane->y0);
  for (int32_t slot = 0; slot < ringSlots; ++slot) {
    const CraterMark& mark = ring[slot];
    if (mark.type < 0 || mark.type >= halfShapes)
      continue;
    vector_2d full, half;
    land->projectTerrain(mark.position, full, half);
    // The projection and the anchor must belong to the same scale, so both are chosen by the one
    // zoom test.
    const vector_2d point = zoomedOut ? half - eye->terrainAnchor50 : full - eye->terrainAnchor100;
    const float x = point.x + eye->halfWidth;
    const float y = point.y + eye->halfHeight;
    // The negated form also skips a point that is not a number. The test is relative to the pane,
    // which is why the origin is added only afterwards.
    if (!(x > 0 && y > 0 && x < width && y < height))
      continue;
    // With 8 packets, type 1 draws packet 1, or packet 5 when zoomed out.
    const int32_t packet = zoomedOut ? mark.type + halfShapes : mark.type;
    const uint8_t* table = shape(packet);
    if (table == nullptr)
      continue;
    ElementList->add(new VFXElement(table, shapeLength(packet), x + originX, y + originY,
                                    mark.frame, 0, nullptr, 1, 0));
  }
}

// The tables are emptied before the heap their pointers lead into is destroyed.
void CraterManager::destroy() {
  shapeTable.clear();
  shapeLengths.clear();
  shapeHeap.destroy();
  ringHeap.destroy();
  ring = nullptr;
  ringBytes = shapeBytes = 0;
  ringSlots = next = shapes = halfShapes = 0;
}
