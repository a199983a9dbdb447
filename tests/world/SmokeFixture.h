#pragma once
// Smoke for the tests of its users: the smoke type class for type number 7, puff shapes read
// from the sample sprites, and a smoke manager sized by the sample game-system "Smoke" block
// and the skirmish's "Smoke Manager" block. Start it before the smoke types load; end it after
// every emitter and smoke type is gone (the emitters live on its heaps).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"
#include "world/EffectObjectTypes.h"
#include "world/ObjectType.h"
#include "world/SmokeManager.h"

namespace worldtest {

inline std::string& savedSmokeSpriteFolder() {
  static std::string folder;
  return folder;
}

inline void startSampleSmoke(const std::filesystem::path& sample) {
  registerObjectTypeClass(smokeTypeNum, makeSmokeType);
  savedSmokeSpriteFolder() = spriteFolder;
  spriteFolder = (sample / "data/sprites/").string();
  VarEzaFile system;
  ASSERT_EQ(system.open((sample / "data/missions/gamesys.ovt").string().c_str()), 0);
  ASSERT_EQ(loadSmokeGameSystem(&system), 0);
  VarEzaFile scenario;
  ASSERT_EQ(scenario.open((sample / "data/missions/skirmish.ovt").string().c_str()), 0);
  ASSERT_EQ(startSmokeManager(&scenario), 0);
}

inline void endSampleSmoke() {
  if (smokeManager == nullptr)
    return;
  endSmokeManager();
  spriteFolder = savedSmokeSpriteFolder();
}

} // namespace worldtest
