/*
 * Checks what a single game object answers about its state, place and surroundings, and what it
 * writes to a save file. The fixture starts types 2 and 3 before each test; a test makes an object
 * of one of them, sets its fields or calls its setters, and compares the getters' answers. The
 * terrain sizes and world scale are globals that must be set before the call that reads them. Each
 * test deletes the objects it made.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "WorldFixture.h"
#include "core/File.h"
#include "render/Terrain.h"
#include "support/FailureCapture.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

class ObjectsTest : public WorldTest {
protected:
  void SetUp() override { start({{2, typeText(1)}, {3, typeText(2)}}); }
};

TEST_F(ObjectsTest, AFreshBigObjectIsAwakeUsableAndNotYetThere) {
  TestObject* object = make(2);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->getAwake(), 1);
  EXPECT_EQ(object->getExists(), 0);
  EXPECT_EQ(object->getUseMe(), 1);
  EXPECT_EQ(object->getExistsAndAwake(), 0);
  EXPECT_EQ(object->isCaptured(), 0);
  // Any nonzero value counts as true. The exact comparison of flags below shows that 7 sets
  // objectExists and does not spill into other flags.
  object->setExists(7);
  EXPECT_EQ(object->getExistsAndAwake(), 1);
  object->setCaptured();
  EXPECT_EQ(object->flags, objectAwake | objectExists | objectUseMe | objectCaptured);
  delete object;
}

TEST_F(ObjectsTest, WeightClassFollowsTonnageForWalkingMachinesOnly) {
  TestObject* object = make(3);
  const struct {
    int32_t objectClass;
    float tons;
    int32_t expected;
  } cases[] = {{BattleVornClass, 34.9f, 1},   {BattleVornClass, 35.0f, 2},
               {BattleVornClass, 54.9f, 2},   {BattleVornClass, 55.0f, 3},
               {BattleVornClass, 75.0f, 4},   {GroundVehicleClass, 75.0f, 0},
               {BigGameObjectClass, 20.0f, 0}};
  for (const auto& c : cases) {
    object->objectClass = c.objectClass;
    object->setTonnage(c.tons);
    EXPECT_EQ(object->getVornClass(), c.expected) << c.objectClass << " at " << c.tons;
  }
  delete object;
}

TEST_F(ObjectsTest, TheExtentRadiusIsSharedByTheType) {
  TestObject* a = make(2);
  TestObject* b = make(2);
  // The radius is kept in the shared type, so setting it through one object changes it for every
  // object of that type.
  a->setExtentRadius(12.5f);
  EXPECT_FLOAT_EQ(b->getExtentRadius(), 12.5f);
  delete a;
  delete b;
}

TEST_F(ObjectsTest, FacingIsZeroAlongTheDefaultFacingAndFlipsSignAcrossIt) {
  TestObject* object = make(2);
  object->position = vector_3d(100, 100, 0);
  const vector_3d facing = defaultFacing();
  const vector_3d ahead = object->position + facing * 50.0f;
  EXPECT_NEAR(object->relFacingTo(ahead, 0), 0.0f, 0.05f);
  // Turning (x, y) into (-y, x) is a quarter turn on the ground, so side is square to facing.
  const vector_3d side(-facing.y, facing.x, 0.0f);
  // The target is 50 ahead and 10 across, so the angle is atan(10 / 50), about 11.3 degrees, well
  // over the 5 asked for below. Which side is positive is left open; only the opposite signs are
  // checked.
  const float left = object->relFacingTo(ahead + side * 10.0f, 0);
  const float right = object->relFacingTo(ahead - side * 10.0f, 0);
  EXPECT_GT(std::abs(left), 5.0f);
  EXPECT_NEAR(left, -right, 0.001f);
  // Straight behind may come out as 180 or -180, so only the size is compared.
  EXPECT_NEAR(std::abs(object->relViewFacingTo(object->position - facing)), 180.0f, 0.05f);
  delete object;
}

TEST_F(ObjectsTest, DistancesAreMetresAtTheGameScale) {
  TestObject* object = make(2);
  object->position = vector_3d(0, 0, 500);
  worldUnitsPerMeter = 3.34f;
  metersPerWorldUnit = 1.0f / 3.34f;
  // 3 x 334 and 4 x 334 world units: 500 m, whatever the heights.
  EXPECT_NEAR(object->distanceFrom(vector_3d(3 * 334.0f, 4 * 334.0f, -20)), 500.0f, 0.01f);
  delete object;
}

TEST_F(ObjectsTest, ContactReadsCheckTheTeamAndTheRecord) {
  TestObject* object = make(2);
  int32_t tagged = 77;
  // Without a contact record the read answers 0 and leaves the out parameter as it was.
  EXPECT_EQ(object->getContactType(1, tagged), 0);
  EXPECT_EQ(tagged, 77);
  // Teams 0 to 2 are valid. The team is checked even while there is no record, so a bad team
  // raises a failure where team 1 just answered 0.
  for (int32_t team : {-1, 3, 1000}) {
    EXPECT_THROW(object->getContactType(team), FailureRaised) << team;
    EXPECT_THROW(object->getContactCount(team), FailureRaised) << team;
  }
  EXPECT_THROW(object->setContactTagged(0, 1), FailureRaised) << "no record";
  _PotentialContact record;
  record.contactType[2] = 2;
  record.tagged[2] = 1;
  record.contactCount[2] = 4;
  object->contact = &record;
  EXPECT_EQ(object->getContactType(2, tagged), 2);
  EXPECT_EQ(tagged, 1);
  EXPECT_EQ(object->getContactCount(2), 4);
  object->setContactTagged(0, 0x105);
  // The flag is kept in a byte: 0x105 loses its high part and leaves 5.
  EXPECT_EQ(record.tagged[0], 5);
  // The record lives on this test's stack, so it is detached before the object is deleted.
  object->contact = nullptr;
  delete object;
}

TEST_F(ObjectsTest, BlockAndVertexComeFromThePositionOrMinusOneOffTheMap) {
  TestObject* object = make(2);
  // A map of 6 x 6 blocks of 20 x 20 vertices: half a side is 60 vertices.
  Terrain::blocksMapSide = 6;
  Terrain::verticesBlockSide = 20;
  // Despite its name this takes half a side: the map is 6 x 20 = 120 vertices across, 60 of them
  // on either side of the centre.
  Terrain::verticesMapSide = 60;
  // Columns grow eastwards as 60 + floor(x / metersPerVertex), and rows grow southwards as 59 -
  // floor(y / metersPerVertex). In the last case x gives 60 + 10 = 70 and y gives 59 + 31 = 90.
  // That is block row 4, block column 3, so block 4 * 6 + 3 = 27, and vertex 10 * 20 + 10 = 210
  // inside it.
  const struct {
    float metersPerVertex;
    float x, y;
    int32_t block, vertex;
  } cases[] = {
      {128, 0, 0, 15, 19 * 20 + 0},            // column 60, row 59: just south-east of the centre
      {128, -1, 1, 14, 399},                   // column 59, row 59: the last vertex of block 14
      {128, -60 * 128, 60 * 128 - 1, 0, 0},    // the north-west corner
      {128, 60 * 128 - 1, -60 * 128, 35, 399}, // the south-east corner
      {128, 60 * 128, 0, -1, -1},              // one vertex past the east edge
      {128, 0, 60 * 128, -1, -1},              // past the north edge
      {128, -1e30f, 0, -1, -1},                // far off, no wrap
      {52, 52 * 10 + 1, -52 * 30 - 1, 27, 10 * 20 + 10}, // column 70, row 90
  };
  for (const auto& c : cases) {
    Terrain::metersPerVertex = c.metersPerVertex;
    object->position = vector_3d(c.x, c.y, 0);
    // Both start at 0, so a -1 can only have been written by the call.
    int32_t block = 0, vertex = 0;
    object->getBlockAndVertexNumber(block, vertex);
    EXPECT_EQ(block, c.block) << c.x << ", " << c.y << " at " << c.metersPerVertex;
    EXPECT_EQ(vertex, c.vertex) << c.x << ", " << c.y << " at " << c.metersPerVertex;
  }
  delete object;
}

TEST_F(ObjectsTest, WriteStoresTheSavedFieldsLittleEndian) {
  TestObject* object = make(2);
  object->setTonnage(55.5f);
  object->status = 2;
  object->damage = 41.9f;
  object->setCaptured();
  object->explosionRadius = 12.0f;
  object->explosionDamage = -3.0f;
  const std::string path = (folder.path / "object.sav").string();
  {
    // The inner scope destroys the File before the path is read back.
    File file;
    ASSERT_EQ(file.create(path.c_str()), 0);
    EXPECT_EQ(object->write(&file), 0);
  }
  const std::string bytes = testsupport::readFile(path);
  // Five four-byte values and one byte for the captured flag make 21. There is no padding after
  // that byte, so the last two values start at 13 and 17.
  ASSERT_EQ(bytes.size(), 21u);
  // Builds the value from the highest byte down to the lowest, so the check depends neither on the
  // byte order of the machine nor on alignment.
  const auto word = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
  };
  EXPECT_EQ(word(0), 0x425E0000u); // 55.5
  EXPECT_EQ(word(4), 2u);
  // Damage is saved as a whole number with its fraction cut off: 41.9 becomes 41, not 42.
  EXPECT_EQ(word(8), 41u);
  EXPECT_EQ(bytes[12], 1);
  EXPECT_EQ(word(13), 0x41400000u); // 12.0
  EXPECT_EQ(word(17), 0xC0400000u); // -3.0
  delete object;
}

TEST_F(ObjectsTest, AttackersCannotCountBelowZero) {
  TestObject* object = make(2);
  object->incrementAttackers();
  object->decrementAttackers();
  EXPECT_EQ(object->getNumAttackers(), 0);
  // Every decrement needs an earlier increment. The count has gone from 0 to 1 and back, so one
  // more raises a failure.
  EXPECT_THROW(object->decrementAttackers(), FailureRaised);
  delete object;
}

} // namespace
} // namespace worldtest
