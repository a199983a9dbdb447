/*
 * Points the game's global sprite folders, sprite manager and type list at a written game folder
 * and answers picture lookups from them. The constructor sets these globals and the destructor
 * undoes it, so types and trees obtained here are to be used only while the SheetLookups object
 * lives.
 */
#include "SheetLookups.h"

#include "DataFolder.h"
#include "Generators.h"
#include "model/SampleTypes.h"
#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderFolders.h"
#include "render/RotatingSprite.h"
#include "render/SceneryAppearances.h"
#include "render/SpriteTree.h"

namespace {

AppearanceType& loaded(uint32_t typeId) {
  AppearanceType* type = appearanceTypeList.getAppearance(typeId, 0);
  if (type == nullptr)
    generatorFailed("the game does not load a sample type for the contact sheets",
                    static_cast<int32_t>(typeId & 0xFFFFFF));
  return *type;
}

} // namespace

SheetLookups::SheetLookups(const std::string& game)
    : savedFolder(spriteFolder), savedCdFolder(cdSpriteFolder) {
  // Set before the manager and the type list are opened, as both are to find the written files.
  spriteFolder = cdSpriteFolder = game + "/data/sprites/";
  registerSceneryAppearanceKinds();
  if (manager.init(1u << 24, 1u << 22, sampleShapeFile) != 0)
    generatorFailed("cannot open the written sprites for the contact sheets", 0);
  spriteManager = &manager;
  if (appearanceTypeList.init(sampleTypePackage, 1u << 22) != 0)
    generatorFailed("cannot open the written type package for the contact sheets", 0);
}

SheetLookups::~SheetLookups() {
  // The type list goes first, while the sprite manager is still open.
  appearanceTypeList.destroy();
  manager.destroy();
  spriteManager = nullptr;
  spriteFolder = savedFolder;
  cdSpriteFolder = savedCdFolder;
}

SpriteTree& SheetLookups::walker(uint32_t typeId) {
  // The cast is unchecked: the caller must pass the id of a walker type.
  return static_cast<SpriteTree&>(loaded(typeId));
}

VFXAppearanceType& SheetLookups::animated(uint32_t typeId) {
  return static_cast<VFXAppearanceType&>(loaded(typeId));
}

ArmAppearanceType& SheetLookups::rotating(uint32_t typeId) {
  return static_cast<ArmAppearanceType&>(loaded(typeId));
}

WalkerPicture walkerPicture(SpriteTree& tree, int32_t gesture, double facing) {
  WalkerPicture picture{};
  for (int32_t part = sheetLegs; part <= sheetRightArm; ++part) {
    picture.number[part] =
        tree.partPicture(gesture, part, static_cast<float>(facing), picture.mirror[part]);
    // A negative number means no picture, and one missing part stops the generator.
    if (picture.number[part] < 0)
      generatorFailed("the sprite tree has no picture for a contact sheet cell", gesture);
  }
  return picture;
}
