/*
 * Builds the world each test runs in and takes it down again, and makes machines and profile texts
 * from the sample data. SetUp clears the global state and registers the type classes before it
 * starts the object system, since loading a type needs both. Machines from bareMachine stay in a
 * fixture array that TearDown empties, so a test must not delete one itself.
 */
#include "VornFixture.h"

#include "../../tools/datagen/ObjectPlan.h"
#include "app/SystemConfig.h"
#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"
#include "support/SampleData.h"
#include "units/UnitObjectTypes.h"
#include "units/VornRules.h"
#include "world/MasterComponent.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldFixture.h"
#include "world/WorldState.h"

namespace unitstest {

std::string samplePath(const std::string& relative) {
  return (testsupport::sampleDataFolder() / relative).string();
}

void VornTest::SetUp() {
  resetWorldState();
  resetVornGameSystem();
  worldtest::registerTestTypes();
  registerUnitObjectTypes();
  savedSpriteFolder = spriteFolder;
  // The trailing slash matters: file names are appended directly, as with compbas.csv below.
  spriteFolder = samplePath("data/sprites") + "/";
  objectPath = samplePath("data/objects") + "/";
  ASSERT_EQ(startObjects(sampleObjectPackage, 0x180000, 0x100000, 100), 0);
  ASSERT_EQ(initMasterComponentListEXCEL((objectPath + "compbas.csv").c_str(), 255, 1.0f, 500.0f),
            0);
  VarEzaFile gameSystem;
  ASSERT_EQ(gameSystem.open(samplePath("data/missions/gamesys.ovt").c_str()), 0);
  ASSERT_EQ(loadVornGameSystem(&gameSystem), 0);
}

void VornTest::TearDown() {
  // Each machine holds a plain pointer to its type, so the machines go before the object and type
  // systems are ended.
  for (int32_t i = 0; i < numMachines; ++i)
    delete machines[i];
  numMachines = 0;
  endObjects();
  endObjectTypes();
  worldtest::unregisterTestTypes();
  freeMasterComponentList();
  spriteFolder = savedSpriteFolder;
  resetVornGameSystem();
}

BattleVornType* VornTest::sampleType(int32_t id) {
  ObjectType* type = objectTypeManager->find(id);
  // A type already loaded in this test is reused. The cast below gives null when the id names a
  // type of another class.
  if (type == nullptr)
    type = objectTypeManager->load(id, 1);
  return dynamic_cast<BattleVornType*>(type);
}

BattleVorn* VornTest::bareMachine(BattleVornType* type) {
  auto* unit = new BattleVorn;
  EXPECT_NE(unit, nullptr);
  if (unit == nullptr || numMachines == 16)
    return nullptr;
  machines[numMachines++] = unit;
  EXPECT_EQ(unit->init(), 0);
  unit->type = type;
  // With a null type the machine keeps the alignment and structure values that init gave it.
  if (type != nullptr) {
    unit->alignment = type->Alignment;
    for (int32_t i = 0; i < vornBodyLocations; ++i)
      unit->bodyLocations[i].maxInternalStructure = type->maxInternalStructure[i];
  }
  return unit;
}

int32_t VornTest::readProfile(BattleVorn* unit, const std::string& text) {
  const std::string path = folder.writeText("profile.ovt", text).string();
  VarEzaFile file;
  EXPECT_EQ(file.open(path.c_str()), 0);
  return unit->init(&file);
}

std::string VornTest::sampleProfile(const char* file) {
  return testsupport::readFile(samplePath(std::string("data/profiles/") + file));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // When the text is missing, the test is marked failed but goes on with the text unchanged.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos)
    text.replace(at, from.size(), to);
  return text;
}

} // namespace unitstest
