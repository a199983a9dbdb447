#pragma once
// The shape cache of a running mission. Every sprite an appearance draws is a run-length shape
// table stored as one packet of a sprite packet file; the manager opens those files, reads a
// shape the first time it is asked for, keeps it in a bounded shape heap stamped with the turn
// it was last used in, and throws shapes out by age when the heap runs short. It serves
// whole-object sprites (by appearance type packet and shape number, from the shape file pair
// "<name>90.pak" / "<name>.pak", the large file winning type by type) and the four body parts
// of walking machines (by part file, part packet and shape number, from "legs", "torsos",
// "rArms", "lArms" and, while use90PixelSprite is set, their "90" full-size set).
//
// A separate data heap holds the small records: the manager's type tables, the Shape records,
// and every appearance type's tables and user lists, so eviction never frees those to make
// room for pixels. Main thread only.

#include <cstdint>

#include "core/UserHeap.h"
#include "draw/Shape.h"

class AppearanceType;
class PacketFile;

// init: a heap or packet file object cannot be made, or a table cannot be taken.
inline constexpr int32_t spriteManagerNoMemory = static_cast<int32_t>(0xCCDD0001u);
// initVornPacketFiles: a part table or packet file object cannot be made.
inline constexpr int32_t spritePartsNoMemory = static_cast<int32_t>(0xFACE0004u);

// The data heap gets this much more than asked for: the manager's own tables.
inline constexpr uint32_t spriteDataHeapExtra = 512000;
// Part files: legs, torsos, right arms, left arms.
enum SpritePartFile : int32_t {
  spritePartLegs = 0,
  spritePartTorsos = 1,
  spritePartRightArms = 2,
  spritePartLeftArms = 3,
  spritePartFiles = 4
};
// Part packets 0 to 18 have a slot of their own.
inline constexpr int32_t spritePartPackets = 19;

// Shapes of the full-size part set are served only while it is set.
extern int32_t use90PixelSprite;

class SpriteManager {
public:
  SpriteManager() = default;
  ~SpriteManager();
  SpriteManager(const SpriteManager&) = delete;
  SpriteManager& operator=(const SpriteManager&) = delete;

  // Makes the shape heap and the data heap (dataHeapSize + spriteDataHeapExtra), opens the
  // shape files and the part files. 0, spriteManagerNoMemory, spritePartsNoMemory, a heap's
  // error or the open error of a file missing from both sprite folders.
  int32_t init(uint32_t shapeHeapSize, uint32_t dataHeapSize, const char* shapeFileName);
  // The first step of init: the two heaps alone (what the appearance types need).
  int32_t initHeaps(uint32_t shapeHeapSize, uint32_t dataHeapSize);
  int32_t initVornPacketFiles();
  // Closes every file, releases the tables and deletes both heaps (the cached shapes go too).
  void destroy();

  void* mallocShapeRAM(uint32_t size);
  void freeShapeRAM(void* block);
  void* mallocDataRAM(uint32_t size);
  void freeDataRAM(void* block);
  void walkShapeHeap();
  void walkDataHeap();

  // A cached shape of the type packet, read on first use; null when absent or when the
  // cache had to be flushed to make room (gRestartRender is then set).
  Shape* getShapeData(uint32_t typePacket, uint32_t shapeNumber, int32_t turn,
                      AppearanceType* owner, int32_t ignored = 0);
  // A cached shape of a walking machine's part file; the large set when both large and
  // use90PixelSprite are set.
  Shape* getVornShapeData(uint32_t partPacket, uint32_t shapeNumber, int32_t partFile, int32_t turn,
                          AppearanceType* owner, int32_t large);
  // Reads a part shape through once without keeping it (warms the file system).
  void touchVornShapeData(uint32_t partPacket, uint32_t shapeNumber, int32_t partFile);
  // The number of shapes of a type, 0 when it has none; a shape's stored size, 0 when absent.
  int32_t getShapePackets(uint32_t typePacket);
  int32_t getShapeSize(uint32_t typePacket, uint32_t shapeNumber);

  // Frees every shape not used in this turn or the one before, and every disowned shape.
  void dumpLRU(uint32_t size = 0);
  // Frees every cached shape.
  void dumpALL();

  // Flushes of the whole cache since the manager was made: the camera draws a frame's list
  // only when no flush happened while it was being built.
  int32_t flushCount() const { return flushes; }
  // Evictions by age and shapes read, for the viewer and the benchmarks.
  int32_t evictionCount() const { return evictions; }
  int32_t readCount() const { return reads; }
  uint32_t shapeHeapSize() const { return shapeHeapBytes; }
  int32_t cachedShapes() const;
  UserHeap& shapeHeapRef() { return shapeHeap; }
  // Free bytes of the data heap (what a type's tables and user lists leave).
  uint32_t dataRoom() { return dataHeap.totalCoreLeft(); }

  int32_t typeSlots = 0; // packets of the shape file plus one

private:
  PacketFile* typeFile(uint32_t typePacket);
  PacketFile* partFile(uint32_t partPacket, int32_t part, bool large);
  Shape* readShape(PacketFile* file, uint32_t shapeNumber, int32_t turn, AppearanceType* owner,
                   bool checkSize);
  void freeCached(Shape* shape, Shape* previous);
  int32_t openShapeFiles(const char* shapeFileName);
  void closeTable(PacketFile** table, int32_t entries);

  UserHeap shapeHeap;
  UserHeap dataHeap;
  uint32_t shapeHeapBytes = 0;
  uint32_t emptyShapeRoom = 0; // the largest block the empty shape heap gives
  PacketFile** largeTypes = nullptr;
  PacketFile** normalTypes = nullptr;
  // Normal set: legs, torsos, right arms, left arms; then the large set.
  PacketFile** partTables[2 * spritePartFiles] = {};
  Shape* cacheHead = nullptr;
  Shape* cacheTail = nullptr;
  // A shape too large for the empty shape heap has been reported.
  bool oversizeReported = false;
  int32_t flushes = 0;
  int32_t evictions = 0;
  int32_t reads = 0;
};

extern SpriteManager* spriteManager;
