// The sample package's energy-weapon shots load through their own type classes, and the
// particle cannon's effect strip from the sprites folder fits the buffer it is drawn into.

#include <gtest/gtest.h>

#include "../../tools/datagen/ObjectPlan.h"
#include "WorldFixture.h"
#include "app/SystemConfig.h"
#include "render/RenderFolders.h"
#include "support/SampleData.h"
#include "world/LaserObjectTypes.h"
#include "world/LaserType.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/ProjectileLaserType.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Runs on the generated sample data instead of type texts written by the test, so it checks that
// the data and the loaders agree.
class LaserSample : public WorldTest {
protected:
  void SetUp() override {
    resetWorldState();
    registerTestTypes();
    // The laser classes have to be registered before a type is loaded, since the casts below
    // depend on each id reaching its own class.
    registerLaserObjectTypes();
    // Both folders keep a trailing slash because they are plain string prefixes.
    objectPath = (testsupport::sampleDataFolder() / "data/objects/").string();
    spriteFolder = (testsupport::sampleDataFolder() / "data/sprites/").string();
    ASSERT_EQ(startObjects(sampleObjectPackage, 0x180000, 0x100000, 100), 0);
  }
};

TEST_F(LaserSample, BeamParticleCannonBoltAndSeatLoad) {
  auto* beam = dynamic_cast<LaserType*>(objectTypeManager->load(51, 1));
  ASSERT_NE(beam, nullptr);
  EXPECT_FALSE(beam->isPBC());
  EXPECT_GT(beam->NumStages, 1) << "a beam long enough to make its far effect";

  auto* cannon = dynamic_cast<LaserType*>(objectTypeManager->load(54, 1));
  ASSERT_NE(cannon, nullptr);
  ASSERT_TRUE(cannon->isPBC());
  EXPECT_LE(cannon->frameWidth() * cannon->frameHeight(), laserEffectBufferSize);
  // Frames count from 0, so a hit frame equal to the frame count would never be stepped onto.
  EXPECT_LT(cannon->hitPBC, cannon->numPBCFrames);

  for (int32_t id : {52, 484}) {
    auto* bolt = dynamic_cast<ProjectileLaserType*>(objectTypeManager->load(id, 1));
    ASSERT_NE(bolt, nullptr) << id;
    EXPECT_GT(bolt->Velocity, 0.0f) << id;
    // This is -1 read as an unsigned id: the bolt has no smoke trail.
    EXPECT_EQ(bolt->SmokeObjectId, 0xFFFFFFFFu) << id;
  }
  // Loading a type builds no shot, so instances are created too.
  for (int32_t id : {51, 52, 54, 484}) {
    BaseObject* shot = createObject(id);
    ASSERT_NE(shot, nullptr) << id;
    objectList->first()->append(shot);
  }
}

} // namespace
} // namespace worldtest
