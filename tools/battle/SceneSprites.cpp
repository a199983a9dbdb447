/*
 * Points the global sprite folders and sprite manager at a scene's data folder, and the destructor
 * undoes this once the manager has initialised.
 */
#include "SceneSprites.h"

#include "../datagen/model/SampleTypes.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderFolders.h"
#include "render/UnitAppearances.h"

int32_t SceneSprites::open(const std::string& folder) {
  savedFolder = spriteFolder;
  savedCdFolder = cdSpriteFolder;
  spriteFolder = cdSpriteFolder = folder + "/data/sprites/";
  registerUnitAppearanceKinds();
  int32_t result = manager.init(1u << 24, 1u << 22, sampleShapeFile);
  if (result != 0)
    return result;
  spriteManager = &manager;
  // Set before the list's init, so a refusal there still gets the full teardown.
  opened = true;
  return appearanceTypeList.init(sampleTypePackage, 1u << 22);
}

SceneSprites::~SceneSprites() {
  if (opened) {
    // Reverse of the opening order: the list goes while its manager still stands.
    appearanceTypeList.destroy();
    manager.destroy();
    spriteManager = nullptr;
    spriteFolder = savedFolder;
    cdSpriteFolder = savedCdFolder;
  }
}
