// The building's type: its damage frames, its kept animation table and its shapes.

#include <string>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/BuildingAppearance.h"
#include "render/SceneryDraw.h"
#include "render/SpriteManager.h"
#include "render/TypeShapeTable.h"

VFXBuildingAppearanceType::~VFXBuildingAppearanceType() { VFXBuildingAppearanceType::destroy(); }

// Runs more than once for one type: the list calls it before delete, and the destructors call it
// again. Pointers and counts are therefore reset here, and the base frees the user list last.
void VFXBuildingAppearanceType::destroy() {
  releaseShapeTable(shapes, shapeCount);
  if (spriteManager != nullptr)
    spriteManager->freeDataRAM(animations);
  animations = nullptr;
  shapeCount = 0;
  numAnimStates = 0;
  AppearanceType::destroy();
}

// Besides the type's table, each building using this type may still point at the shape. Clearing
// those pointers makes render skip the picture instead of reading released data. The cast relies
// on only building appearances being added as users.
void VFXBuildingAppearanceType::removeShape(Shape* shape) {
  forgetShape(shapes, shapeCount, shape);
  for (UserNode* node = usersHead; node != nullptr; node = node->next) {
    auto* user = static_cast<VFXBuildingAppearance*>(node->user);
    if (user == nullptr)
      continue;
    if (user->currentShape == shape)
      user->currentShape = nullptr;
    if (user->currentTileShape == shape)
      user->currentTileShape = nullptr;
  }
}

int32_t VFXBuildingAppearanceType::init(PacketFile* file, int32_t packetSize, int32_t newPreload) {
  if (int32_t result = loadIniFile(file, packetSize); result != 0)
    return result;
  preload = newPreload;
  // The table's size comes from the type's shape count and is kept, as release, removal and lookup
  // all need it.
  shapeCount = typeShapeCount(this);
  shapes = takeShapeTable(shapeCount);
  return shapes != nullptr ? 0 : animatedNoTable;
}

int32_t VFXBuildingAppearanceType::loadIniFile(PacketFile* file, int32_t packetSize) {
  VarEzaFile text;
  int32_t result = text.open(file, packetSize);
  if (result != 0 || (result = text.seekBlock("Main Info")) != 0 ||
      (result = text.readIdULong("NumFrames", numDamageFrames)) != 0)
    return result;
  // Animation data is optional; without the block the type loads with no states.
  if (text.seekBlock("AnimationInfo") != 0)
    return 0;
  uint32_t count = 0;
  if ((result = text.readIdULong("NumAnimStates", count)) != 0)
    return result;
  // Each state needs a block of its own, so a count beyond the packet's size is a lie.
  if (count > static_cast<uint32_t>(packetSize > 0 ? packetSize : 0))
    return buildingNoAnimationTable;
  // The size is worked out in 64 bits, so a large count cannot wrap to a small table.
  animations =
      static_cast<BuildingAnimation*>(takeSpriteData(sizeof(BuildingAnimation) * uint64_t(count)));
  if (animations == nullptr)
    return buildingNoAnimationTable;
  // The table already belongs to the type, so when a state below fails to read, destroy still
  // frees it.
  numAnimStates = static_cast<int32_t>(count);
  for (uint32_t a = 0; a < count; ++a) {
    if ((result = text.seekBlock(("AnimState" + std::to_string(a)).c_str())) != 0 ||
        (result = text.readIdULong("numFrames", animations[a].numFrames)) != 0 ||
        (result = text.readIdFloat("frameRate", animations[a].frameRate)) != 0)
      return result;
  }
  return 0;
}

// Damage frame 3 is shape 15. The sum is made in 64 bits, so a huge frame number cannot wrap round
// to a low shape.
Shape* VFXBuildingAppearanceType::getShape(uint32_t damageFrame) {
  return fetchTypeShape(shapes, int64_t{buildingFirstDamageShape} + damageFrame, shapeCount, typeId,
                        this);
}

Shape* VFXBuildingAppearanceType::getTileShape(uint32_t tile) {
  // Without this limit, tile 12 would fetch the first building picture as ground.
  if (tile >= buildingTileCount)
    return nullptr;
  return fetchTypeShape(shapes, tile, shapeCount, typeId, this);
}
