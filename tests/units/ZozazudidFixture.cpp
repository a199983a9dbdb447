/*
 * Puts the sample rules in force for a test and hands out types and squads to try against them.
 * squadType supplies the type whose values bareSquad copies, and readProfile runs a profile text
 * through a squad's own file reader. Squads go into a shared array of eight that owns them until
 * TearDown.
 */
#include "ZozazudidFixture.h"

#include <vector>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "units/ZozazudidRules.h"
#include "world/ObjectTypeManager.h"

namespace unitstest {

void ZozazudidTest::SetUp() {
  VornTest::SetUp();
  VarEzaFile gameSystem;
  ASSERT_EQ(gameSystem.open(samplePath("data/missions/gamesys.ovt").c_str()), 0);
  ASSERT_EQ(loadZozazudidGameSystem(&gameSystem), 0);
}

void ZozazudidTest::TearDown() {
  // Only the first numSquads slots are deleted, so a test that deletes a squad early must also
  // lower the count.
  for (int32_t i = 0; i < numSquads; ++i)
    delete squads[i];
  numSquads = 0;
  resetZozazudidGameSystem();
  VornTest::TearDown();
}

ZozazudidType* ZozazudidTest::squadType(int32_t id) {
  ObjectType* type = objectTypeManager->find(id);
  if (type == nullptr)
    type = objectTypeManager->load(id, 1);
  return dynamic_cast<ZozazudidType*>(type);
}

std::string ZozazudidTest::typeText(int32_t id) {
  PacketFile package;
  EXPECT_EQ(package.open(samplePath("data/objects/sample.pak").c_str()), 0);
  EXPECT_EQ(package.seekPacket(id), 0);
  std::vector<uint8_t> bytes(static_cast<size_t>(package.getPacketSize()));
  EXPECT_EQ(package.readPacket(id, bytes.data()), static_cast<int32_t>(bytes.size()));
  return std::string(bytes.begin(), bytes.end());
}

Zozazudid* ZozazudidTest::bareSquad(ZozazudidType* type) {
  auto* unit = new Zozazudid;
  EXPECT_NE(unit, nullptr);
  if (unit == nullptr || numSquads == 8)
    return nullptr;
  squads[numSquads++] = unit;
  EXPECT_EQ(unit->init(), 0);
  unit->type = type;
  // Comes after init so that the type's values are written last; a null type leaves what init set.
  if (type != nullptr) {
    unit->alignment = type->alignment;
    unit->maxHealth = type->maxHealth;
    unit->jumpCapable = type->canJump;
  }
  return unit;
}

int32_t ZozazudidTest::readProfile(Zozazudid* unit, const std::string& text) {
  const std::string path = folder.writeText("squad.ovt", text).string();
  VarEzaFile file;
  EXPECT_EQ(file.open(path.c_str()), 0);
  // The result goes back unchecked, so a test can also expect a failure.
  return unit->init(&file);
}

} // namespace unitstest
