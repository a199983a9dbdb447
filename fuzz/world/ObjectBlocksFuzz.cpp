// A terrain's map object files of arbitrary bytes: the input is the ".obj" file's length (4
// bytes, little-endian), the ".obj" packet file, then the ".bdg" file. The object block
// manager loads them over the sample terrain's measurements (6 x 6 blocks of 20 x 20
// vertices; no terrain is loaded) into an object system whose types are cheap stand-ins of
// the sample's buildings, turrets and walls; the block objects are updated once and
// everything is destroyed again.

#include <string>

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "render/RenderFolders.h"
#include "render/Terrain.h"
#include "world/ObjectBlockManager.h"
#include "world/ObjectQueue.h"

namespace {

// The stand-ins take the class of the sample type they replace.
class BlockFuzzType : public world_fuzz::FuzzType {
public:
  BaseObject* createInstance() override {
    BaseObject* object = makeInstance<world_fuzz::FuzzObject>();
    if (object != nullptr)
      object->objectClass = typeId >= 30 && typeId <= 33   ? BuildingClass
                            : typeId == 81 || typeId == 82 ? TurretClass
                            : typeId == 448                ? MiscTerrainObjectClass
                                                           : TerrainObjectClass;
    return object;
  }
};

void writePackage() {
  static bool written = false;
  if (written)
    return;
  written = true;
  PacketFile file;
  if (file.create((world_fuzz::folder() + "blocks.pak").c_str()) != 0 || file.reserve(449) != 0)
    std::abort();
  const std::string text = "VAReza \r\n[ObjectClass]\r\nl ObjectTypeNum=1\r\n[ObjectType]\r\n"
                           "l Type=1\r\nl Appearance=0\r\nl ExplosionObject=-1\r\n"
                           "l DestroyedObject=-1\r\nf ExtentRadius=5.0\r\nOVTend \r\n";
  for (int32_t id : {30, 31, 32, 33, 81, 82, 448})
    file.writePacket(id, reinterpret_cast<const uint8_t*>(text.data()),
                     static_cast<int32_t>(text.size()), packetRaw);
  file.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4)
    return 0;
  const size_t objSize = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8 |
                         static_cast<size_t>(data[2]) << 16 | static_cast<size_t>(data[3]) << 24;
  if (objSize > size - 4)
    return 0;
  writePackage();
  world_fuzz::putFile("fuzz.obj", data + 4, objSize);
  world_fuzz::putFile("fuzz.bdg", data + 4 + objSize, size - 4 - objSize);
  for (int32_t n = 0; n <= 23; ++n)
    registerObjectTypeClass(n, [] { return static_cast<ObjectType*>(new BlockFuzzType); });
  objectPath = world_fuzz::folder();
  terrainFolder = world_fuzz::folder();
  Terrain::blocksMapSide = 6;
  Terrain::verticesBlockSide = 20;
  Terrain::totalBlocks = 36;
  Terrain::totalVertices = 400;
  if (startObjects("blocks", 0x180000, 0x100000, 10) == 0) {
    try {
      ObjectBlockManager manager;
      if (manager.init("fuzz") == 0)
        manager.updateAllObjects();
      manager.destroy();
    } catch (const world_fuzz::Raised&) {
    }
  }
  endObjects();
  endObjectTypes();
  return 0;
}
