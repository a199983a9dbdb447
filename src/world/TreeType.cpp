// The tree type class: its "TreeData" block with the two shadow shapes, its objects, and the
// fall a touch starts.

#include "core/File.h"
#include "core/FullPathFileName.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "draw/ShapeTable.h"
#include "render/RenderFolders.h"
#include "world/ObjectTypeManager.h"
#include "world/StructureObjectTypes.h"
#include "world/Tree.h"

namespace {

// Longest shadow name kept, with its terminator.
constexpr int32_t shadowNameSize = 80;

} // namespace

int32_t TreeType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t TreeType::readBlocks(VarEzaFile* file) {
  int32_t result = file->seekBlock("TreeData");
  if (result != 0)
    return result;
  if ((result = file->readIdULong("DmgLevel", DmgLevel)) != 0)
    return result;
  if (file->readIdFloat("ExplosionRadius", ExplosionRadius) != 0)
    ExplosionRadius = 0.0f;
  if (file->readIdFloat("ExplosionDamage", ExplosionDamage) != 0)
    ExplosionDamage = 0.0f;
  char name[shadowNameSize] = {};
  if (file->readIdString("NormalShadow", name, shadowNameSize) == 0 &&
      (result = readShadow(name, normalShadow, normalShadowLength)) != 0)
    return result;
  if (file->readIdString("DestroyedShadow", name, shadowNameSize) == 0 &&
      (result = readShadow(name, destroyedShadow, destroyedShadowLength)) != 0)
    return result;
  return ObjectType::init(file);
}

int32_t TreeType::readShadow(const char* name, uint8_t*& shadow, uint32_t& length) {
  FullPathFileName path;
  if (path.init(spriteFolder.c_str(), name, ".shp") != 0)
    return treeShadowNoMemory;
  File file;
  const int32_t result = file.open(path);
  if (result != 0)
    return result;
  const int32_t size = file.getLength();
  if (size <= 0)
    return treeShadowNotShapes;
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  if (heap == nullptr || !heap->isInitialised())
    return treeShadowNoMemory;
  auto* bytes = static_cast<uint8_t*>(heap->malloc(static_cast<uint32_t>(size)));
  if (bytes == nullptr)
    return treeShadowNoMemory;
  // Kept at once, so destroy frees it whatever follows.
  shadow = bytes;
  length = static_cast<uint32_t>(size);
  if (file.read(bytes, size) != size)
    return treeShadowNotShapes;
  file.close();
  // A shadow is drawn from its first shape: a file without one is refused here, not per draw.
  if (VFX_shape_count(bytes, length) <= 0)
    return treeShadowNotShapes;
  return 0;
}

void TreeType::destroy() {
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  for (uint8_t** shadow : {&normalShadow, &destroyedShadow}) {
    if (*shadow != nullptr && heap != nullptr && heap->owns(*shadow))
      heap->free(*shadow);
    *shadow = nullptr;
  }
  normalShadowLength = destroyedShadowLength = 0;
}

BaseObject* TreeType::createInstance() { return makeInstance<Tree>(); }

int32_t TreeType::handleCollision(GameObject* tree, GameObject* other) {
  // Only units and explosions knock a tree over.
  if (tree == nullptr || other == nullptr || tree->objectClass != TreeClass ||
      other->objectClass >= FireClass)
    return 1;
  static_cast<Tree*>(tree)->fallFrom(other);
  return 1;
}

ObjectType* makeTreeType() { return new TreeType; }
