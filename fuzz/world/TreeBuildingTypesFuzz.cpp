// A tree building type from arbitrary bytes: the input is the type packet's text behind its
// 16-bit little-endian length, then the bytes of the shadow file both shadows may name
// (written under the name the generator's seeds give it). The type loads through the object
// package loader; when it loads, its building is made, placed, drawn, has its refit pool
// spent, is hit until destroyed and drawn while its destruction animation plays.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderFolders.h"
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
  world_fuzz::TwoParts parts;
  if (!world_fuzz::splitInput(data, size, parts))
    return 0;
  const std::string& folder = world_fuzz::folder();
  world_fuzz::putFile("fuzzshadow.shp", parts.second, parts.secondSize);
  world_fuzz::writeTypePackage(folder + "treebuildingfuzz.pak", parts.first, parts.firstSize);
  world_fuzz::registerTypes();
  registerObjectTypeClass(treeBuildingTypeNum, makeTreeBuildingType);
  objectPath = folder;
  spriteFolder = folder;

  static bool drawing = [] {
    if (ElementPool::init(1 << 16) != 0)
      return false;
    ElementList = new ElementBuffer;
    return ElementList != nullptr && ElementList->init(256, 0, 16) == 0;
  }();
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
