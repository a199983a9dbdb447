/*
 * Starts the sprite system and the object package on the sample data before each effects test and
 * takes them down afterwards. Set-up swaps in the sample folder and fresh render hooks first,
 * since the data paths and the fixed frame length depend on them. Tear-down ends objects before
 * their types and types before the sprites, then restores hooks and folder.
 */
#include "EffectsFixture.h"

#include "../../tools/datagen/ObjectPlan.h"
#include "app/SystemConfig.h"
#include "core/VarEzaFile.h"
#include "support/SampleData.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldObjectTypes.h"
#include "world/WorldState.h"

namespace worldtest {

namespace {

// Kept at file level because the hooks are lambdas without captures. The server hook reads it when
// called.
int32_t role = 0;

} // namespace

void EffectsTest::SetUp() {
  GameMapTest::SetUp();
  previousFolder = std::filesystem::current_path();
  std::filesystem::current_path(testsupport::sampleDataFolder());
  savedHooks = renderHooks;
  renderHooks = RenderHooks{};
  renderHooks.frameLength = [] { return effectFrameLength; };
  VarEzaFile file;
  ASSERT_EQ(file.open("data\\sprites.ovt"), 0);
  ASSERT_EQ(readSpriteSettings(file, settings), 0);
  ASSERT_EQ(
      startSpriteSystem(settings, spriteShapeHeapSize(settings, true, 1u << 30, false, false)), 0);
  registerWorldObjectTypes();
  NextIdNumber = firstObjectId;
  objectPath = (testsupport::sampleDataFolder() / "data/objects/").string();
  ASSERT_EQ(startObjects(sampleObjectPackage, 0x180000, 0x100000, 100), 0);
  resetMineRules();
  playAs(0);
}

void EffectsTest::TearDown() {
  endObjects();
  endObjectTypes();
  unregisterWorldObjectTypes();
  stopSpriteSystem();
  renderHooks = savedHooks;
  std::filesystem::current_path(previousFolder);
  resetMineRules();
  GameMapTest::TearDown();
}

void EffectsTest::startOpenMap() { startMap(std::vector<_MapTile>(mapSide * mapSide, openTile())); }

std::vector<GameObject*> EffectsTest::inDefaultList(int32_t objectClass) const {
  std::vector<GameObject*> found;
  for (BaseObject* object = objectList->first()->head; object != nullptr; object = object->next)
    if (object->objectClass == objectClass)
      found.push_back(static_cast<GameObject*>(object));
  return found;
}

void EffectsTest::playAs(int32_t newRole) {
  role = newRole;
  if (role == 0) {
    // Single play removes both hooks. Roles 1 and 2 both report multiplayer, and only 2 reports a
    // server.
    worldHooks.multiplayer = nullptr;
    worldHooks.isServer = nullptr;
    return;
  }
  worldHooks.multiplayer = [] { return 1; };
  worldHooks.isServer = [] { return role == 2 ? 1 : 0; };
}

} // namespace worldtest
