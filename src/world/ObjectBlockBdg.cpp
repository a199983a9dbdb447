// The ".bdg" file of a terrain: a 32-bit count, then that many 16-byte records (block, vertex,
// kind, destroyed flag; little-endian), each one wall, bridge or forest edge of type 448.

#include <cstdio>
#include <string>
#include <vector>

#include "core/File.h"
#include "platform/ByteOrder.h"
#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/ObjectBlockManager.h"
#include "world/ObjectQueue.h"
#include "world/StructureObjectTypes.h"

namespace {

int32_t le32(const uint8_t* bytes) { return static_cast<int32_t>(readLE32(bytes)); }

} // namespace

int32_t ObjectBlockManager::loadBdg(const char* name) {
  File file;
  // No ".bdg" file: the terrain simply has no walls, bridges or forest edges.
  if (file.open((std::string(name) + ".bdg").c_str(), fileModeRead, 50) != 0)
    return 0;
  const int32_t length = file.getLength();
  uint8_t countBytes[4] = {};
  if (length < 4 || file.read(countBytes, 4) != 4)
    return objectBlockBdgTooShort;
  const int32_t count = le32(countBytes);
  if (count == 0)
    return 0;
  if (count < 0 || count > (length - 4) / objectBlockBdgRecordSize)
    return objectBlockBdgTooShort;
  // Bounded by the file's length, checked above.
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * objectBlockBdgRecordSize);
  if (file.read(bytes.data(), static_cast<int32_t>(bytes.size())) !=
      static_cast<int32_t>(bytes.size()))
    return objectBlockBdgTooShort;
  file.close();
  for (int32_t r = 0; r < count; ++r) {
    const uint8_t* at = bytes.data() + static_cast<size_t>(r) * objectBlockBdgRecordSize;
    const MiscTerrainRecord record{le32(at), le32(at + 4), le32(at + 8), le32(at + 12)};
    const int32_t result = placeBdgRecord(record);
    if (result != 0)
      return result;
  }
  return 0;
}

int32_t ObjectBlockManager::placeBdgRecord(const MiscTerrainRecord& record) {
  if (!onMap(record.block, record.vertex))
    return objectBlockRecordOffMap;
  if (record.kind < bridgeKind || record.kind > lightWallKind)
    return objectBlockBdgBadKind;
  // A light wall goes with the trees; the rest with the other block objects.
  ObjectQueueNode* list = blockList(record.block, record.kind == lightWallKind ? 0 : 1);
  if (list == nullptr) {
    std::fprintf(stderr, " objectLists are SNAFU : block %d\n", static_cast<int>(record.block));
    return objectBlockListMissing;
  }
  BaseObject* made = createObject(miscTerrainTypeId);
  if (made == nullptr)
    return objectBlockNoObject;
  if (made->objectClass == BaseObjectClass) {
    delete made;
    return objectBlockNoObject;
  }
  auto* object = static_cast<GameObject*>(made);
  setMiscTerrainRecord(object, record.block, record.vertex, record.kind, record.destroyed);
  object->setPartId(takePartId(record.block, record.vertex));
  list->append(object);
  return 0;
}
