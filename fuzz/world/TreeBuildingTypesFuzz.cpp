// A tree building type from arbitrary bytes: the input is the type packet's text behind its
// 16-bit little-endian length, then the bytes of the shadow file both shadows may name
// (written under the name the generator's seeds give it). The type loads through the object
// package loader; when it loads, its building is made, placed, drawn, has its refit pool
// spent, is hit until destroyed and drawn while its destruction animation plays.

#include "WorldFuzz.h"
#include "core/PacketFile.h"
#include "world/ObjectQueue.h"
#include "world/StructureObjectTypes.h"
#include "world/TreeBuilding.h"
#include "world/WeaponChunks.h"

namespace {

void exercise(TreeBuilding& building) {
  building.update();
  building.render();
  building.getRefitPoints();
  building.burnRefitPointsIfRefit(30.0f);
  _WeaponShotInfo shot;
  for (int32_t hit = 0; hit < 3; ++hit) {
    shot.init(nullptr, -1, 200.0f, 0, 0.0f);
    building.handleWeaponHit(&shot, 0);
    ++turn;
    building.render();
    building.render();
  }
  building.lightOnFire(5.0f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!world_fuzz::writeOneTypePackage(data, size, "fuzzshadow.shp", "treebuildingfuzz"))
    return 0;
  registerObjectTypeClass(treeBuildingTypeNum, makeTreeBuildingType);

  static bool drawing = world_fuzz::startDrawList(1 << 16, 256, 16);
  (void)drawing;

  if (startObjects("treebuildingfuzz", 0x180000, 0x80000, 10) == 0) {
    BaseObject* object = nullptr;
    try {
      if (objectTypeManager->load(1, 1) != nullptr && (object = createObject(1)) != nullptr)
        if (auto* building = dynamic_cast<TreeBuilding*>(object))
          exercise(*building);
    } catch (const world_fuzz::Raised&) {
    }
    // Its name and sensor go back however the run ended.
    delete object;
    if (ElementList != nullptr)
      ElementList->reset();
    ElementPool::reset();
  }
  endObjects();
  endObjectTypes();
  registerObjectTypeClass(treeBuildingTypeNum, nullptr);
  return 0;
}
