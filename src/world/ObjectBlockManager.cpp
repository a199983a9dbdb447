/*
 * Loads a terrain's placed objects into two lists per block and later updates or deletes them
 * through those lists. init opens the packet file, sizes a private heap and runs update, which
 * reads one block's packet at a time into the shared record buffer and has setupObjectQueue turn
 * it into objects; loadBdg then adds to the same lists. Both passes draw part ids from the same
 * vertex counters, which exist only during init. The list pointers and the buffer live in the
 * private heap, so the lists must be emptied before the heap goes.
 */
#include "world/ObjectBlockManager.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "platform/ByteOrder.h"
#include "render/RenderFolders.h"
#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/WorldState.h"

ObjectBlockManager* objectBlockManager = nullptr;

namespace {

// Room for each block's two list pointers beside the record buffer.
constexpr uint32_t heapBytesPerBlock = 24;
// The 22,000-byte record buffer plus 16 bytes.
constexpr uint32_t heapBytesBeyondBlocks = 22016;
// The heap's own block tags and alignment, beyond what the lists and the buffer use.
constexpr uint32_t heapBookkeeping = 1024;
// A vertex whose eight part ids are taken.
constexpr int8_t vertexFull = staticPartIdsPerVertex;

// Reads byte by byte at any address, which matters because 11-byte records leave most fields
// unaligned.
int16_t le16(const uint8_t* bytes) { return static_cast<int16_t>(readLE16(bytes)); }

// Record types that stand for nothing on the map: no object is made for them.
bool skippedType(int32_t typeId) {
  switch (typeId) {
  case 60:
  case 251:
  case 521:
  case 522:
  case 610:
  case 611:
  case 612:
    return true;
  default:
    return false;
  }
}

void listName(char (&name)[16], const char* prefix, int32_t block) {
  std::snprintf(name, sizeof name, "%s%d", prefix, static_cast<int>(block));
}

} // namespace

// Fields sit at fixed byte offsets, so the caller must supply at least 11 readable bytes.
ObjectBlockRecord readObjectBlockRecord(const uint8_t* bytes) {
  ObjectBlockRecord record;
  record.typeId = le16(bytes);
  record.x = le16(bytes + 2);
  record.y = le16(bytes + 4);
  // The cast back to unsigned undoes the sign from le16: bytes FF FF give -1 and then 65535, so a
  // large number reaches the range check instead of a negative one.
  record.vertex = static_cast<uint16_t>(le16(bytes + 6));
  record.block = static_cast<uint16_t>(le16(bytes + 8));
  record.flags = bytes[10];
  return record;
}

// Starts by destroying what an earlier call loaded. On an error it returns at once and leaves the
// partly built state in the members, for destroy or the next init to release.
int32_t ObjectBlockManager::init(const char* terrainName) {
  destroy();
  packets = new PacketFile;
  if (packets == nullptr)
    return objectBlockNoFile;
  const std::string name = terrainFolder + (terrainName != nullptr ? terrainName : "");
  int32_t result = packets->open((name + ".obj").c_str(), fileModeRead, 50);
  if (result != 0)
    return result;
  const int32_t count = packets->getNumPackets();
  if (count >= objectBlockMostBlocks)
    return objectBlockTooManyBlocks;
  if (count > 0 && packets->seekPacket(0) == 0 &&
      packets->getPacketSize() == objectBlockOldStyleSize) {
    std::fprintf(stderr, " Tried to use old Style Object Data \n");
    return objectBlockOldStyle;
  }

  // For 100 blocks this is 2,400 + 22,016 + 1,024 = 25,440 bytes.
  heapSize =
      static_cast<uint32_t>(count) * heapBytesPerBlock + heapBytesBeyondBlocks + heapBookkeeping;
  heap = new (std::nothrow) UserHeap;
  if (heap == nullptr)
    return objectBlockNoHeap;
  if ((result = heap->init(heapSize)) != 0)
    return result;
  blockCount = count;
  if (count > 0) {
    lists = static_cast<ObjectQueueNode**>(
        heap->malloc(static_cast<uint32_t>(count) * 2 * sizeof(ObjectQueueNode*)));
    if (lists == nullptr)
      return objectBlockNoLists;
    // Null marks a block as not set up; setupObjectQueue refuses a block whose entries are already
    // filled, and blockList hands the null on to its callers.
    std::memset(lists, 0, static_cast<size_t>(count) * 2 * sizeof(ObjectQueueNode*));
  }
  buffer = static_cast<uint8_t*>(heap->malloc(objectBlockBufferSize));
  if (buffer == nullptr)
    return objectBlockNoBuffer;
  std::memset(buffer, 0xFF, 4);

  const int64_t vertices = static_cast<int64_t>(Terrain::totalBlocks) * Terrain::totalVertices;
  // The trailing parentheses zero the counters, so the first object on each vertex gets k = 0. At
  // least one element is allocated even when the terrain measurements give no vertices.
  vertexCounts = new (std::nothrow) int8_t[static_cast<size_t>(vertices > 0 ? vertices : 1)]();
  if (vertexCounts == nullptr)
    return objectBlockNoBuffer;

  // The packets must come first: they create the block lists that loadBdg appends to, and the
  // counters they leave behind let its objects continue the part ids on a shared vertex. The
  // counters are freed whether or not loading succeeded.
  result = update(1);
  if (result == 0)
    result = loadBdg(name.c_str());
  freeVertexCounts();
  return result;
}

int32_t ObjectBlockManager::update(int32_t load) {
  if (load == 0)
    return 0;
  if (buffer == nullptr) {
    buffer = heap != nullptr ? static_cast<uint8_t*>(heap->malloc(objectBlockBufferSize)) : nullptr;
    if (buffer == nullptr)
      return objectBlockNoBuffer;
  }
  std::memset(buffer, 0xFF, objectBlockBufferSize);
  if (packets == nullptr || !packets->isOpen())
    return 0;
  // A block whose packet cannot be sought is skipped and keeps null lists. An empty packet is
  // different: nothing is read, but setupObjectQueue still makes the block's two empty lists, so
  // ".bdg" objects can be placed there.
  for (int32_t b = 0; b < blockCount; ++b) {
    if (packets->seekPacket(b) != 0)
      continue;
    const int32_t size = packets->getPacketSize();
    // The buffer holds 2,000 records: a larger packet is refused, never read past it.
    if (size < 0 || size > objectBlockBufferSize)
      return objectBlockPacketTooLarge;
    if (size > 0 && packets->readPacket(b, buffer) != size)
      return objectBlockPacketTooLarge;
    const int32_t result =
        setupObjectQueue(static_cast<uint32_t>(b) * 2, static_cast<uint32_t>(size));
    if (result != 0)
      return result;
  }
  return 0;
}

// Takes 64-bit values so that both the 16-bit fields of the packets and the 32-bit fields of the
// ".bdg" records can be checked without narrowing.
bool ObjectBlockManager::onMap(int64_t block, int64_t vertex) const {
  return block >= 0 && block < Terrain::totalBlocks && vertex >= 0 &&
         vertex < Terrain::totalVertices;
}

// The caller must have checked block and vertex with onMap, since they index the counters
// unchecked. The third object on block 2, vertex 5 gets 4096 + 6400 + 40 + 2 = 10538. Without
// counters, as after init, k stays 0.
int32_t ObjectBlockManager::takePartId(int32_t block, int32_t vertex) {
  int8_t* counter = nullptr;
  if (vertexCounts != nullptr)
    counter = &vertexCounts[static_cast<int64_t>(block) * Terrain::totalVertices + vertex];
  int32_t k = 0;
  // The eighth object finds the counter at 7 and still gets k = 7 for itself; from the ninth on
  // the counter stands at 8, and the object is counted as crowded and reported.
  if (counter != nullptr) {
    // The order word's item field holds 3 bits: the eighth and later objects all take k = 7.
    if (*counter >= vertexFull) {
      ++crowdedObjects;
      std::fprintf(
          stderr, "map objects: block %d vertex %d holds more than %d objects: part id %d shared\n",
          static_cast<int>(block), static_cast<int>(vertex), staticPartIdsPerVertex,
          static_cast<int>(firstStaticPartId + block * staticPartIdsPerBlock +
                           vertex * staticPartIdsPerVertex + staticPartIdsPerVertex - 1));
    }
    k = *counter < vertexFull ? *counter : vertexFull - 1;
    if (*counter < vertexFull)
      ++*counter;
  }
  return firstStaticPartId + block * staticPartIdsPerBlock + vertex * staticPartIdsPerVertex + k;
}

// Needs the block's packet already in the buffer. An error part way leaves the objects made so far
// in their lists, where destroyAllObjects finds those filed under the block.
int32_t ObjectBlockManager::setupObjectQueue(uint32_t slot, uint32_t bytes) {
  const int32_t block = static_cast<int32_t>(slot / 2);
  if (block >= blockCount || lists == nullptr || objectList == nullptr)
    return objectBlockNoLists;
  if (lists[block * 2] != nullptr || lists[block * 2 + 1] != nullptr)
    return objectBlockAlreadySetUp;
  char name[16];
  for (int32_t kind = 0; kind < 2; ++kind) {
    listName(name, kind == 0 ? "TBlk" : "RBlk", block);
    auto* list = new (std::nothrow) ObjectQueueNode(name, block);
    if (list == nullptr)
      return objectBlockNoLists;
    // The list is entered in the object queue and in the block table: the queue reaches its
    // objects through the first, this manager through the second.
    objectList->addList(list);
    lists[block * 2 + kind] = list;
  }
  if (bytes > static_cast<uint32_t>(objectBlockBufferSize))
    bytes = objectBlockBufferSize;
  // Whole records only: 25 bytes hold two records, and the last 3 bytes are ignored.
  const uint32_t count = bytes / objectBlockRecordSize;
  for (uint32_t r = 0; r < count; ++r) {
    const ObjectBlockRecord record = readObjectBlockRecord(buffer + r * objectBlockRecordSize);
    if (skippedType(record.typeId))
      continue;
    // The record names its block and vertex, which index the vertex counters.
    if (record.block != block || !onMap(record.block, record.vertex))
      return objectBlockRecordOffMap;
    BaseObject* made = createObject(record.typeId);
    if (made == nullptr)
      return objectBlockNoObject;
    // An object of the base class is no GameObject, so it must be rejected before the cast below.
    // It is in no list yet and has to be deleted here.
    if (made->objectClass == BaseObjectClass) {
      delete made;
      return objectBlockNoObject;
    }
    auto* object = static_cast<GameObject*>(made);
    // Taken only once the object is known to be usable, so skipped and refused records use up no
    // id on the vertex.
    object->setPartId(takePartId(record.block, record.vertex));
    vector_2d offset(static_cast<float>(record.x), static_cast<float>(record.y));
    vector_2d where(static_cast<float>(record.vertex), static_cast<float>(record.block));
    object->setTerrainPosition(offset, where);

    // The low four bits of flags mean destroyed when any is set; for buildings the high four are
    // the tile index. Flags 0x31 give a destroyed building with tile index 3.
    const bool destroyed = (record.flags & 0x0F) != 0;
    switch (object->objectClass) {
    case BuildingClass:
      if (destroyed)
        object->setDamage(object->getDamageLevel());
      object->setTileIndex(record.flags >> 4);
      break;
    case TerrainObjectClass:
    case TurretClass:
    case GateClass:
      if (destroyed)
        object->setDamage(object->getDamageLevel());
      break;
    default:
      break;
    }

    // Turrets and gates go to the queue's first list, so updateAllObjects and destroyAllObjects do
    // not reach them through the block table, although their part ids come from the block's range.
    if (object->objectClass == TurretClass || object->objectClass == GateClass) {
      objectList->first()->append(object);
      if (object->objectClass == TurretClass && multiplayerGame() &&
          worldHooks.addToTurretRoster != nullptr)
        worldHooks.addToTurretRoster(object);
    } else {
      lists[block * 2 + (object->objectClass == TreeClass ? 0 : 1)]->append(object);
    }
  }
  return 0;
}

void ObjectBlockManager::updateAllObjects() {
  if (lists == nullptr)
    return;
  // The link is read after the update, so an object's update must not delete it or take it out of
  // the list.
  for (int32_t b = 0; b < blockCount; ++b)
    for (int32_t kind = 0; kind < 2; ++kind)
      if (ObjectQueueNode* list = lists[b * 2 + kind])
        for (BaseObject* object = list->head; object != nullptr; object = object->next)
          object->update();
}

ObjectQueueNode* ObjectBlockManager::blockList(int32_t block, int32_t kind) const {
  if (lists == nullptr || block < 0 || block >= blockCount || kind < 0 || kind > 1)
    return nullptr;
  return lists[block * 2 + kind];
}

void ObjectBlockManager::destroyAllObjects() {
  if (lists == nullptr)
    return;
  // The entry is cleared before the list is deleted, so the table keeps no pointer to a deleted
  // list and a second call finds nothing to do.
  for (int32_t slot = 0; slot < blockCount * 2; ++slot) {
    ObjectQueueNode* list = lists[slot];
    lists[slot] = nullptr;
    // A list the object queue no longer holds went with it (the object system ended first).
    if (list == nullptr || objectList == nullptr || !objectList->removeList(list))
      continue;
    list->destroy();
    delete list;
  }
}

void ObjectBlockManager::freeVertexCounts() {
  delete[] vertexCounts;
  vertexCounts = nullptr;
}

// The order matters: the list table lies inside the heap, so its objects are destroyed while it
// can still be read. Deleting the heap then releases table and buffer together, which is why both
// are only set to null. A repeated call does nothing more.
void ObjectBlockManager::destroy() {
  destroyAllObjects();
  freeVertexCounts();
  lists = nullptr;
  buffer = nullptr;
  blockCount = 0;
  delete heap;
  heap = nullptr;
  heapSize = 0;
  delete packets;
  packets = nullptr;
}
