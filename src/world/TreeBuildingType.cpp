// The tree building type class: its "TreeData" block and the shadow shapes it names.

#include "core/File.h"
#include "core/FullPathFileName.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "draw/ShapeTable.h"
#include "render/RenderFolders.h"
#include "world/ObjectTypeManager.h"
#include "world/StructureObjectTypes.h"
#include "world/TreeBuilding.h"

namespace {

// The readers return 0 on success, so any other result, such as a missing key, gives the fallback.
// The id is read unsigned and then cast: a stored 4294967295 comes back as -1, the value this type
// uses for no effect.
int32_t optionalId(VarEzaFile& file, const char* key, int32_t fallback) {
  uint32_t read = 0;
  return file.readIdULong(key, read) == 0 ? static_cast<int32_t>(read) : fallback;
}

float optionalFloat(VarEzaFile& file, const char* key, float fallback) {
  float read = 0.0f;
  return file.readIdFloat(key, read) == 0 ? read : fallback;
}

int32_t optionalLong(VarEzaFile& file, const char* key, int32_t fallback) {
  int32_t read = 0;
  return file.readIdLong(key, read) == 0 ? read : fallback;
}

// Only a table the type cache owns goes back to it, but the shadow is emptied in every case, so a
// second call finds nothing to free.
void freeShadow(TreeBuildingShadow& shadow) {
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  if (shadow.table != nullptr && heap != nullptr && heap->owns(shadow.table))
    heap->free(shadow.table);
  shadow = TreeBuildingShadow{};
}

} // namespace

int32_t TreeBuildingType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  return readBlocks(&text);
}

// A missing block, a missing DmgLevel, a bad shadow or a failing base init ends the load with that
// error; the other keys fall back to a default. DmgLevel has to be read first because the burn
// threshold below may be taken from it.
int32_t TreeBuildingType::readBlocks(VarEzaFile* file) {
  int32_t result = file->seekBlock("TreeData");
  if (result != 0)
    return result;
  if ((result = file->readIdULong("DmgLevel", DmgLevel)) != 0)
    return result;
  NormalEffectId = optionalId(*file, "NormalEffectId", -1);
  BlownEffectId = optionalId(*file, "BlownEffectId", -1);
  DamageEffectId = optionalId(*file, "DamageEffectId", -1);
  if (file->readIdBoolean("CanRefit", CanRefit) != 0)
    CanRefit = 0;
  // Any non-zero value becomes 1, so the flag holds just 0 or 1.
  CanRefit = CanRefit != 0 ? 1 : 0;
  VornBay = 0;
  // Only a refit point says which units it serves.
  if (CanRefit != 0 && file->readIdBoolean("VornBay", VornBay) != 0)
    VornBay = 0;
  VornBay = VornBay != 0 ? 1 : 0;
  if (file->readIdString("NormalShadow", NormalShadow, treeBuildingShadowNameSize) != 0)
    NormalShadow[0] = '\0';
  if (file->readIdString("DestroyedShadow", DestroyedShadow, treeBuildingShadowNameSize) != 0)
    DestroyedShadow[0] = '\0';
  // A name that fills its whole buffer would have no terminator, and readShadow takes both names
  // as C strings.
  NormalShadow[treeBuildingShadowNameSize - 1] = '\0';
  DestroyedShadow[treeBuildingShadowNameSize - 1] = '\0';
  ExplosionRadius = optionalFloat(*file, "ExplosionRadius", 0.0f);
  ExplosionDamage = optionalFloat(*file, "ExplosionDamage", 0.0f);
  TimeToBurnDamage = optionalFloat(*file, "TimeToBurnDamage", 5.0f);
  BurnDamagePerTime = optionalFloat(*file, "BurnDamagePerTime", 1.0f);
  // Without its own key the threshold equals the destruction level: a DmgLevel of 40 gives 40.0.
  DamageLvlForBurn = optionalFloat(*file, "DamageLvlForBurn", static_cast<float>(DmgLevel));
  TeamID = -1;
  SensorRange = -1.0f;
  // The side is read only for a building that has a sensor.
  if (file->readIdFloat("SensorRange", SensorRange) == 0)
    TeamID = optionalLong(*file, "TeamID", -1);
  else
    SensorRange = -1.0f;
  Tonnage = optionalFloat(*file, "Tonnage", 20.0f);
  BattleRating = optionalLong(*file, "BattleRating", 20);
  NumMarines = optionalLong(*file, "NumMarines", 0);
  BuildingName = optionalLong(*file, "BuildingName", 163);

  // The second shadow is tried only if the first succeeds, and result keeps the code of the one
  // that failed.
  if ((result = readShadow(NormalShadow, normalShadow)) != 0 ||
      (result = readShadow(DestroyedShadow, destroyedShadow)) != 0)
    return result;
  return ObjectType::init(file);
}

// Whatever the shadow held is freed first, so reading again does not leak the old table. An empty
// name is a success that leaves no table, which the drawing code takes as no shadow.
int32_t TreeBuildingType::readShadow(const char* name, TreeBuildingShadow& shadow) {
  freeShadow(shadow);
  if (name == nullptr || name[0] == '\0')
    return 0;
  FullPathFileName path;
  if (path.init(spriteFolder.c_str(), name, ".shp") != 0)
    return treeBuildingNoShadowMemory;
  File file;
  int32_t result = file.open(path);
  if (result != 0)
    return result;
  const int32_t length = file.getLength();
  if (length <= 0)
    return treeBuildingBadShadow;
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  if (heap == nullptr || !heap->isInitialised())
    return treeBuildingNoShadowMemory;
  auto* table = static_cast<uint8_t*>(heap->malloc(static_cast<uint32_t>(length)));
  if (table == nullptr)
    return treeBuildingNoShadowMemory;
  // The shadow owns the table before the read, so after a short read destroy or the next
  // readShadow can still free it.
  shadow.table = table;
  shadow.length = static_cast<uint32_t>(length);
  if (file.read(table, length) != length)
    return treeBuildingBadShadow;
  file.close();
  // Frame 0 is what the building draws and measures: a file without it is refused here, not
  // found out in every frame.
  if (shapeTableCount(table, shadow.length) <= 0) {
    // Here the bytes were read in full but hold no frame, so the table is given back at once and
    // the shadow left empty.
    freeShadow(shadow);
    return treeBuildingBadShadow;
  }
  return 0;
}

// Calling this again does nothing, since freeShadow leaves both shadows empty.
void TreeBuildingType::destroy() {
  freeShadow(normalShadow);
  freeShadow(destroyedShadow);
}

BaseObject* TreeBuildingType::createInstance() { return makeInstance<TreeBuilding>(); }

ObjectType* makeTreeBuildingType() { return new TreeBuildingType; }
