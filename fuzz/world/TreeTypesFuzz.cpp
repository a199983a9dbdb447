// The tree type from arbitrary bytes: the input is the type packet's text behind its 16-bit
// little-endian length, then the shadow file both of the type's shadows name (written under the
// name the generator's seeds give it). The type loads through the object package loader; when
// it loads, a tree is made, placed, knocked over, hit, set alight and drawn.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderFolders.h"
#include "world/StructureObjectTypes.h"
#include "world/Tree.h"
#include "world/WeaponChunks.h"

namespace {

void exercise(Tree& tree) {
  tree.update();
  world_fuzz::FuzzObject unit;
  unit.objectClass = BattleVornClass;
  unit.position = vector_3d(10.0f, 5.0f, 0.0f);
  tree.type->handleCollision(&tree, &unit);
  _WeaponShotInfo shot;
  shot.init(nullptr, -1, 40.0f, 0, 0.0f);
  tree.handleWeaponHit(&shot, 0);
  tree.lightOnFire(3.0f);
  for (turn = 1; turn <= 3; ++turn)
    tree.render();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world_fuzz::TwoParts parts;
  if (!world_fuzz::splitInput(data, size, parts))
    return 0;
  const std::string& folder = world_fuzz::folder();
  world_fuzz::putFile("fuzzshadow.shp", parts.second, parts.secondSize);
  world_fuzz::writeTypePackage(folder + "treefuzz.pak", parts.first, parts.firstSize);
  world_fuzz::registerTypes();
  registerObjectTypeClass(treeTypeNum, makeTreeType);
  objectPath = folder;
  spriteFolder = folder;

  static bool drawing = [] {
    if (ElementPool::init(1 << 16) != 0)
      return false;
    ElementList = new ElementBuffer;
    return ElementList != nullptr && ElementList->init(256, 0, 16) == 0;
  }();
  (void)drawing;

  if (startObjects("treefuzz", 0x180000, 0x80000, 10) == 0) {
    BaseObject* object = nullptr;
    try {
      if (objectTypeManager->load(1, 1) != nullptr && (object = createObject(1)) != nullptr)
        if (auto* tree = dynamic_cast<Tree*>(object))
          exercise(*tree);
    } catch (const world_fuzz::Raised&) {
    }
    delete object;
  }
  endObjects();
  endObjectTypes();
  registerObjectTypeClass(treeTypeNum, nullptr);
  return 0;
}
