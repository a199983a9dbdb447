// The type of the walls, bridges and forest edges from arbitrary bytes: the input is the type
// packet's text behind its 16-bit little-endian length, then the forest edges' shape file
// (written under the name the generator's seeds give it). The type loads through the object
// system; when it loads, one object of each kind is placed, hit until it breaks and drawn.

#include "WorldFuzz.h"
#include "core/PacketFile.h"
#include "world/MiscTerrainObject.h"
#include "world/ObjectQueue.h"
#include "world/StructureObjectTypes.h"
#include "world/WeaponChunks.h"

namespace {

void exercise(MiscTerrainObject& object) {
  object.update();
  _WeaponShotInfo shot;
  for (int32_t hit = 0; hit < 4; ++hit) {
    shot.init(nullptr, -1, 255.0f, 0, 0.0f);
    object.handleWeaponHit(&shot, 0);
    object.render();
    object.drawBars(vector_2d(100.0f, 100.0f));
  }
  forestEdgeFireEnded(&object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!world_fuzz::writeOneTypePackage(data, size, "fuzzedges.shp", "bridgefuzz"))
    return 0;
  registerObjectTypeClass(miscTerrainObjectTypeNum, makeMiscTerrainObjectType);

  static bool drawing = world_fuzz::startDrawList(1 << 16, 256, 16);
  (void)drawing;

  if (startObjects("bridgefuzz", 0x180000, 0x80000, 10) == 0) {
    try {
      for (int32_t kind = 4; kind <= 10; ++kind) {
        BaseObject* made = createObject(1);
        if (made == nullptr)
          break;
        if (made->objectClass == MiscTerrainObjectClass) {
          auto* object = static_cast<MiscTerrainObject*>(made);
          object->kind = kind;
          exercise(*object);
        }
        delete made;
      }
    } catch (const world_fuzz::Raised&) {
    }
  }
  endObjects();
  endObjectTypes();
  return 0;
}
