#pragma once
// The static objects of a mission map that come with its terrain: the ".obj" packet file (one
// packet per terrain block, 11-byte records of the objects placed on the block) and the
// optional ".bdg" file (the breakable walls, bridges and forest edges). The manager reads both
// when the terrain loads, makes every object, names it by its block and vertex (part id
// 4096 + block x 3200 + vertex x 8 + k, k counting the objects already on the vertex) and files
// it in its block's "TBlk<n>" or "RBlk<n>" list of the object queue, or in "DEFAULT" for turrets
// and gates. The block objects are updated once, at the scenario start (updateAllObjects), and
// afterwards only drawn.
//
// The loaders refuse a bad file with a coded error and read nothing outside their buffers.

#include <cstdint>

class GameObject;
class ObjectQueueNode;
class PacketFile;
class UserHeap;

// Codes of the manager (and of the files it reads).
inline constexpr int32_t objectBlockNoFile = static_cast<int32_t>(0xBAAA0014u);
inline constexpr int32_t objectBlockNoHeap = static_cast<int32_t>(0xBAAA0015u);
// The first packet has the old layout of 200 records a block.
inline constexpr int32_t objectBlockOldStyle = static_cast<int32_t>(0xBAAA0016u);
inline constexpr int32_t objectBlockNoLists = static_cast<int32_t>(0xBAAA0017u);
inline constexpr int32_t objectBlockNoBuffer = static_cast<int32_t>(0xBAAA0018u);
// A block packet larger than the record buffer, or one that cannot be read whole.
inline constexpr int32_t objectBlockPacketTooLarge = static_cast<int32_t>(0xBAAA0019u);
// A record's block or vertex lies outside the map, or its block is not its packet's.
inline constexpr int32_t objectBlockRecordOffMap = static_cast<int32_t>(0xBAAA001Au);
// The ".bdg" file's count names more records than the file holds.
inline constexpr int32_t objectBlockBdgTooShort = static_cast<int32_t>(0xBAAA001Bu);
// A ".bdg" record's kind is not 5 (bridge) to 9 (light wall).
inline constexpr int32_t objectBlockBdgBadKind = static_cast<int32_t>(0xBAAA001Cu);
inline constexpr int32_t objectBlockAlreadySetUp = static_cast<int32_t>(0xBAAA001Du);
inline constexpr int32_t objectBlockNoObject = static_cast<int32_t>(0xBAAA001Eu);
// A ".bdg" record's block has no lists (the ".obj" file has no packet for it).
inline constexpr int32_t objectBlockListMissing = static_cast<int32_t>(0xBAAA001Fu);
// 1000 blocks or more: list names cut to 7 characters would no longer tell blocks apart.
inline constexpr int32_t objectBlockTooManyBlocks = static_cast<int32_t>(0xBAAA0020u);

// Bytes of one ".obj" record and of the record buffer (2,000 records).
inline constexpr int32_t objectBlockRecordSize = 11;
inline constexpr int32_t objectBlockBufferSize = 22000;
// The size of the first packet of the old layout.
inline constexpr int32_t objectBlockOldStyleSize = 2200;
// Bytes of one ".bdg" record, and the type of the objects it makes.
inline constexpr int32_t objectBlockBdgRecordSize = 16;
inline constexpr int32_t miscTerrainTypeId = 448;
// Part ids of the static map objects.
inline constexpr int32_t firstStaticPartId = 4096;
inline constexpr int32_t staticPartIdsPerBlock = 3200;
inline constexpr int32_t staticPartIdsPerVertex = 8;
// List names hold at most 7 characters: "TBlk" and three digits.
inline constexpr int32_t objectBlockMostBlocks = 1000;

// ".bdg" kinds: bridge, forest edge, wall, medium wall, light wall.
enum MiscTerrainKind : int32_t {
  bridgeKind = 5,
  forestEdgeKind = 6,
  wallKind = 7,
  mediumWallKind = 8,
  lightWallKind = 9,
};

// One decoded ".obj" record.
struct ObjectBlockRecord {
  int16_t typeId = 0;
  int16_t x = 0;
  int16_t y = 0;
  uint16_t vertex = 0;
  uint16_t block = 0;
  uint8_t flags = 0;
};
ObjectBlockRecord readObjectBlockRecord(const uint8_t* bytes);

// One ".bdg" record.
struct MiscTerrainRecord {
  int32_t block = 0;
  int32_t vertex = 0;
  int32_t kind = 0;
  int32_t destroyed = 0;
};

class ObjectBlockManager {
public:
  ObjectBlockManager() = default;
  ObjectBlockManager(const ObjectBlockManager&) = delete;
  ObjectBlockManager& operator=(const ObjectBlockManager&) = delete;
  ~ObjectBlockManager() { destroy(); }

  // Reads the terrain's ".obj" and ".bdg" files (from terrainFolder) and makes their objects.
  // 0 or a code above (or the ".obj" file's open error). The terrain measurements (Terrain
  // statics) must be set.
  int32_t init(const char* terrainName);
  // With 0 nothing; otherwise loads every block's packet. 0 or the first error.
  int32_t update(int32_t load);
  // Builds the lists of block slot / 2 and makes the objects of the first `bytes` of the record
  // buffer.
  int32_t setupObjectQueue(uint32_t slot, uint32_t bytes);
  // Every block object's one update, block by block, "TBlk" before "RBlk".
  void updateAllObjects();
  // Takes every block list out of the object queue and deletes it with its objects.
  void destroyAllObjects();
  // destroyAllObjects, then the heap and the packet file.
  void destroy();

  int32_t numBlocks() const { return blockCount; }
  // A block's "TBlk" (kind 0) or "RBlk" (kind 1) list, null when not set up.
  ObjectQueueNode* blockList(int32_t block, int32_t kind) const;
  // Objects placed on a vertex after its seventh, which share their part id with it.
  int32_t crowdedVertexObjects() const { return crowdedObjects; }
  // The buffer the packets are read into (for tests of setupObjectQueue).
  uint8_t* recordBuffer() const { return buffer; }

private:
  // The next part id on the vertex, counting it; a shared id is warned of.
  int32_t takePartId(int32_t block, int32_t vertex);
  bool onMap(int64_t block, int64_t vertex) const;
  int32_t loadBdg(const char* terrainName);
  int32_t placeBdgRecord(const MiscTerrainRecord& record);
  void freeVertexCounts();

  uint32_t heapSize = 0;
  UserHeap* heap = nullptr;
  ObjectQueueNode** lists = nullptr;
  int32_t blockCount = 0;
  uint8_t* buffer = nullptr;
  PacketFile* packets = nullptr;
  // Objects already placed on each map vertex (block x vertices per block + vertex) while
  // loading; 8 once a vertex's part ids are used up.
  int8_t* vertexCounts = nullptr;
  int32_t crowdedObjects = 0;
};

// The running terrain's manager (made and destroyed through the terrain's render hooks).
extern ObjectBlockManager* objectBlockManager;
