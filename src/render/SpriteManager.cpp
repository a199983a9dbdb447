/*
 * Reads sprite shapes from packet files and caches them in a linked list over two heaps, one for
 * picture data and one for records and type tables. A request goes through typeFile or partFile,
 * which open a nested file on first use and keep it, and then through readShape, which makes room,
 * reads, checks and links the shape. When the shape heap is full, dumpLRU frees idle shapes, and
 * dumpALL empties the cache if that was not enough. init has to succeed before shapes are asked
 * for, and destroy undoes it.
 */
#include "render/SpriteManager.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/Failure.h"
#include "core/Heaps.h"
#include "core/PacketFile.h"
#include "render/AppearanceType.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"

namespace {

const char* const partNames[spritePartFiles] = {"legs", "torsos", "rArms", "lArms"};
// Entry 0 the part file, entry p + 1 the nested file over part packet p.
constexpr int32_t partTableEntries = spritePartPackets + 1;
constexpr int32_t nestedChildren = 50;

// Tries the sprite folder first and the CD folder only when that fails; the result is that of the
// last attempt, 0 for an open file.
int32_t openSprite(PacketFile& file, const std::string& name, const std::string& cdName,
                   int32_t children) {
  if (file.open((spriteFolder + name).c_str(), fileModeRead, children) == 0)
    return 0;
  return file.open((cdSpriteFolder + cdName).c_str(), fileModeRead, children);
}

// A nested packet file over the parent's current packet; null when it cannot be opened.
PacketFile* openNested(PacketFile* parent, int32_t length) {
  // The caller owns the returned file. It covers the packet the parent stands on, so a seekPacket
  // on the parent must have succeeded just before.
  auto* file = new PacketFile;
  if (file == nullptr)
    return nullptr;
  if (file->open(parent, length, nestedChildren) != 0) {
    delete file;
    return nullptr;
  }
  return file;
}

} // namespace

int32_t SpriteManager::init(uint32_t shapeHeapSize, uint32_t dataHeapSize,
                            const char* shapeFileName) {
  // Starting from destroy lets init run again. The heaps come before the files because
  // openShapeFiles takes its tables from the data heap.
  destroy();
  if (int32_t result = initHeaps(shapeHeapSize, dataHeapSize); result != 0)
    return result;
  if (int32_t result = openShapeFiles(shapeFileName != nullptr ? shapeFileName : ""); result != 0)
    return result;
  return initVornPacketFiles();
}

int32_t SpriteManager::openShapeFiles(const char* base) {
  const std::string normalName = std::string(base) + ".pak";
  const std::string largeName = std::string(base) + "90.pak";
  {
    // Counting open: the slots follow the large file's packets.
    PacketFile counting;
    if (int32_t result = openSprite(counting, largeName, largeName, nestedChildren); result != 0)
      return result;
    typeSlots = counting.getNumPackets() + 1;
  }
  // With 200 packets, typeSlots is 201 and each table has 202 entries: entry 0 for the shape file
  // itself, the rest indexed by type packet.
  const uint32_t bytes = static_cast<uint32_t>(typeSlots + 1) * sizeof(PacketFile*);
  largeTypes = static_cast<PacketFile**>(mallocDataRAM(bytes));
  normalTypes = static_cast<PacketFile**>(mallocDataRAM(bytes));
  if (largeTypes == nullptr || normalTypes == nullptr)
    return spriteManagerNoMemory;
  std::memset(largeTypes, 0, bytes);
  std::memset(normalTypes, 0, bytes);
  auto* large = new PacketFile;
  auto* normal = new PacketFile;
  // Both files go into their tables before they are opened, so destroy deletes them even when an
  // open fails.
  largeTypes[0] = large;
  normalTypes[0] = normal;
  if (large == nullptr || normal == nullptr)
    return spriteManagerNoMemory;
  if (int32_t result = openSprite(*large, largeName, largeName, typeSlots); result != 0)
    return result;
  return openSprite(*normal, normalName, normalName, typeSlots);
}

int32_t SpriteManager::initVornPacketFiles() {
  for (int32_t set = 0; set < 2; ++set) {
    // The full-size part files exist only for a game that uses them.
    if (set == 1 && use90PixelSprite == 0)
      break;
    for (int32_t part = 0; part < spritePartFiles; ++part) {
      // The full-size set follows the first: set 1 and part 2 use table 6 and the name
      // rArms90.pak.
      PacketFile**& table = partTables[set * spritePartFiles + part];
      if (table == nullptr) {
        table = static_cast<PacketFile**>(systemMalloc(partTableEntries * sizeof(PacketFile*)));
        if (table == nullptr)
          return spritePartsNoMemory;
        std::memset(table, 0, partTableEntries * sizeof(PacketFile*));
      }
      if (table[0] != nullptr)
        continue;
      auto* file = new PacketFile;
      if (file == nullptr)
        return spritePartsNoMemory;
      table[0] = file;
      const std::string name = std::string(partNames[part]) + (set == 1 ? "90" : "") + ".pak";
      if (int32_t result = openSprite(*file, name, name, nestedChildren); result != 0)
        return result;
    }
  }
  return 0;
}

void SpriteManager::closeTable(PacketFile** table, int32_t entries) {
  if (table == nullptr)
    return;
  // Nested files first: each reads through the file at entry 0.
  for (int32_t i = entries - 1; i >= 0; --i) {
    delete table[i];
    table[i] = nullptr;
  }
}

void SpriteManager::destroy() {
  // Cached shapes and type tables must go before the heaps that hold them are destroyed. The part
  // tables come from systemMalloc, so they go back through systemFree instead.
  while (cacheHead != nullptr)
    freeCached(cacheHead, nullptr);
  closeTable(largeTypes, typeSlots + 1);
  closeTable(normalTypes, typeSlots + 1);
  freeDataRAM(largeTypes);
  freeDataRAM(normalTypes);
  largeTypes = normalTypes = nullptr;
  for (PacketFile**& table : partTables) {
    closeTable(table, partTableEntries);
    systemFree(table);
    table = nullptr;
  }
  typeSlots = 0;
  shapeHeap.destroy();
  dataHeap.destroy();
  shapeHeapBytes = 0;
  emptyShapeRoom = 0;
  oversizeReported = false;
}

PacketFile* SpriteManager::typeFile(uint32_t typePacket) {
  // Entry 0 is the shape file itself: packet 0 has no slot of its own.
  if (largeTypes == nullptr || typePacket == 0 || typePacket > static_cast<uint32_t>(typeSlots))
    return nullptr;
  if (largeTypes[typePacket] != nullptr)
    return largeTypes[typePacket];
  if (normalTypes[typePacket] != nullptr)
    return normalTypes[typePacket];
  PacketFile* large = largeTypes[0];
  PacketFile* normal = normalTypes[0];
  const auto packet = static_cast<int32_t>(typePacket);
  if (large->seekPacket(packet) != 0 || normal->seekPacket(packet) != 0)
    return nullptr;
  // A large packet with data wins; an empty one falls back to the normal file. openNested works on
  // the parent's current packet, so the seek has to come before it.
  if (large->seekPacket(packet) == 0 && large->getPacketSize() > 0)
    return largeTypes[typePacket] = openNested(large, large->getPacketSize());
  if (normal->seekPacket(packet) == 0 && normal->getPacketSize() > 0)
    return normalTypes[typePacket] = openNested(normal, normal->getPacketSize());
  return nullptr;
}

PacketFile* SpriteManager::partFile(uint32_t partPacket, int32_t part, bool large) {
  if (part < 0 || part >= spritePartFiles || partPacket >= spritePartPackets)
    return nullptr;
  PacketFile** table = partTables[(large ? spritePartFiles : 0) + part];
  if (table == nullptr || table[0] == nullptr || !table[0]->isOpen())
    return nullptr;
  // Shifted by one because entry 0 is the part file: part packet 0 sits at entry 1.
  PacketFile*& nested = table[partPacket + 1];
  if (nested == nullptr) {
    PacketFile* file = table[0];
    if (file->seekPacket(static_cast<int32_t>(partPacket)) != 0 || file->getPacketSize() <= 0)
      return nullptr;
    nested = openNested(file, file->getPacketSize());
  }
  return nested;
}

// previous must be the entry just before shape, or null when shape is the head; anything else
// would damage the list. The record was built in place in the data heap, so destroy and
// freeDataRAM stand in for delete.
void SpriteManager::freeCached(Shape* shape, Shape* previous) {
  (previous != nullptr ? previous->next : cacheHead) = shape->next;
  if (cacheTail == shape)
    cacheTail = previous;
  shape->destroy();
  freeDataRAM(shape);
}

// Links the record into the cache only after the read and init have succeeded, so a failing exit
// has just its own record and block to free. A caller gets null on failure and must be ready to
// draw nothing.
Shape* SpriteManager::readShape(PacketFile* file, uint32_t shapeNumber, int32_t turn,
                                AppearanceType* owner, bool checkSize) {
  if (file == nullptr || file->seekPacket(static_cast<int32_t>(shapeNumber)) != 0)
    return nullptr;
  const int32_t size = file->getPacketSize();
  if (size <= 0)
    return nullptr;
  auto* shape = static_cast<Shape*>(mallocDataRAM(sizeof(Shape)));
  if (shape == nullptr) {
    Fatal(0xFFFFFFFFu, " No More Data Shape RAM ");
    return nullptr;
  }
  new (shape) Shape;
  // A shape larger than the empty heap would flush the cache on every frame it is asked for:
  // it is refused at once and reported once.
  if (static_cast<uint32_t>(size) > emptyShapeRoom) {
    if (!oversizeReported)
      std::fprintf(stderr, "sprite manager: a shape of %d bytes exceeds the shape heap\n", size);
    oversizeReported = true;
    freeDataRAM(shape);
    return nullptr;
  }
  auto* block = static_cast<uint8_t*>(mallocShapeRAM(static_cast<uint32_t>(size)));
  if (block == nullptr) {
    dumpLRU(static_cast<uint32_t>(size));
    block = static_cast<uint8_t*>(mallocShapeRAM(static_cast<uint32_t>(size)));
  }
  // Freeing the idle shapes was not enough, so the whole cache goes, even shapes already used in
  // this pass. gRestartRender is set for that reason, and this call gives up without a third try.
  // The new record survives dumpALL because it is not linked yet.
  if (block == nullptr) {
    dumpALL();
    ++flushes;
    gRestartRender = 1;
    freeDataRAM(shape);
    return nullptr;
  }
  // The shape to read may sit in a file whose position the flush above did not move; the
  // seek is repeated so the read takes the right packet.
  const int32_t read =
      file->seekPacket(static_cast<int32_t>(shapeNumber)) == 0 ? file->readPacket(-1, block) : 0;
  if (read != size) {
    if (checkSize)
      Assert(0, 0, " Bad Packet in Shape file ");
    freeShapeRAM(block);
    freeDataRAM(shape);
    return nullptr;
  }
  ++reads;
  // A table that does not check out is never cached without its pictures.
  if (shape->init(block, owner, size) != 0) {
    freeShapeRAM(block);
    freeDataRAM(shape);
    return nullptr;
  }
  // New shapes go to the tail. Later uses change only lastTurn, so the list stays in load order
  // and dumpLRU has to walk all of it.
  shape->next = nullptr;
  shape->lastTurn = turn;
  (cacheTail != nullptr ? cacheTail->next : cacheHead) = shape;
  cacheTail = shape;
  return shape;
}

Shape* SpriteManager::getShapeData(uint32_t typePacket, uint32_t shapeNumber, int32_t turn,
                                   AppearanceType* owner, int32_t) {
  return readShape(typeFile(typePacket), shapeNumber, turn, owner, true);
}

Shape* SpriteManager::getVornShapeData(uint32_t partPacket, uint32_t shapeNumber, int32_t part,
                                       int32_t turn, AppearanceType* owner, int32_t large) {
  // Full-size parts need both the game's setting and the caller's request; otherwise the other set
  // is read.
  return readShape(partFile(partPacket, part, use90PixelSprite != 0 && large != 0), shapeNumber,
                   turn, owner, true);
}

void SpriteManager::touchVornShapeData(uint32_t partPacket, uint32_t shapeNumber, int32_t part) {
  PacketFile* file = partFile(partPacket, part, false);
  // A warm-up only: a shape that cannot be read is skipped.
  if (file == nullptr || file->seekPacket(static_cast<int32_t>(shapeNumber)) != 0 ||
      file->getPacketSize() <= 0)
    return;
  // No eviction is tried here: with a full heap the call just ends. The block is freed right after
  // the read and nothing enters the cache.
  void* block = mallocShapeRAM(static_cast<uint32_t>(file->getPacketSize()));
  if (block == nullptr)
    return;
  file->readPacket(-1, static_cast<uint8_t*>(block));
  freeShapeRAM(block);
}

int32_t SpriteManager::getShapePackets(uint32_t typePacket) {
  PacketFile* file = typeFile(typePacket);
  return file != nullptr ? file->getNumPackets() : 0;
}

int32_t SpriteManager::getShapeSize(uint32_t typePacket, uint32_t shapeNumber) {
  PacketFile* file = typeFile(typePacket);
  if (file == nullptr || file->seekPacket(static_cast<int32_t>(shapeNumber)) != 0)
    return 0;
  return file->getPacketSize();
}

void SpriteManager::dumpLRU(uint32_t) {
  const int32_t now = renderTurn();
  Shape* previous = nullptr;
  for (Shape* shape = cacheHead; shape != nullptr;) {
    Shape* next = shape->next;
    // Keeps owned shapes used in this turn or the one before: at turn 10 a stamp of 9 stays and 8
    // goes. Shapes without an owner go whatever their stamp.
    if (shape->owner == nullptr || shape->lastTurn + 1 < now) {
      freeCached(shape, previous);
      ++evictions;
    } else {
      previous = shape;
    }
    shape = next;
  }
}

void SpriteManager::dumpALL() {
  while (cacheHead != nullptr)
    freeCached(cacheHead, nullptr);
}

int32_t SpriteManager::cachedShapes() const {
  int32_t count = 0;
  for (const Shape* shape = cacheHead; shape != nullptr; shape = shape->next)
    ++count;
  return count;
}
