// The tree type from arbitrary bytes: the input is the type packet's text behind its 16-bit
// little-endian length, then the shadow file both of the type's shadows name (written under the
// name the generator's seeds give it). The type loads through the object package loader; when
// it loads, a tree is made, placed, knocked over, hit, set alight and drawn.

#include "WorldFuzz.h"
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
  if (!world_fuzz::writeOneTypePackage(data, size, "fuzzshadow.shp", "treefuzz"))
    return 0;
  registerObjectTypeClass(treeTypeNum, makeTreeType);

  static bool drawing = world_fuzz::startDrawList(1 << 16, 256, 16);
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
