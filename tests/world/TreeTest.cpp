// Trees on the sample package: what the type reads (with its shadows), the sprite it must
// have, the fall a unit or an explosion starts (once, away from it, burnt or not) and its end in
// the render pass once a frame, hits that count one and burn, lighting by role, and the extent
// radius measured on the full-scale picture whatever the camera.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../tools/datagen/model/SampleTypes.h"
#include "SceneryFixture.h"
#include "core/VarEzaFile.h"
#include "render/AnimatedSprite.h"
#include "render/Camera.h"
#include "render/RenderFolders.h"
#include "support/TestFiles.h"
#include "world/TerrainObject.h"
#include "world/Tree.h"

namespace worldtest {
namespace {

// Adds two helpers to the scenery fixture: one hands out a tree that already stands on the map,
// the other plays render frames until a fall is over. The tests start a fall themselves by calling
// the type's collision handler directly.
class TreeTest : public SceneryTest {
protected:
  Tree* placedTree(int32_t typeId = samplePine) {
    Tree* tree = make<Tree>(typeId);
    // A failed make is passed on as null without being placed, so a caller has to check the
    // pointer before relying on it.
    if (tree != nullptr)
      placeAt(tree, 9);
    return tree;
  }
  // Renders frames until the tree has fallen (at most `limit`), `views` times a frame; the
  // frames it took.
  static int32_t framesToFall(Tree* tree, int32_t views, int32_t limit = 100) {
    for (int32_t frames = 1; frames <= limit; ++frames) {
      // The global turn is what marks a new frame. It moves once per pass of the outer loop, so
      // all the views drawn in the inner loop share one turn value.
      ++turn;
      for (int32_t v = 0; v < views; ++v)
        tree->render();
      // Checked after the views are drawn, so the count includes the frame in which the tree came
      // to rest: a fall ending in the third frame returns 3.
      if (tree->fallen != 0)
        return frames;
    }
    // The limit ran out with the tree still not down. Callers test for a result above 0, which
    // this value fails.
    return -1;
  }
};

TEST_F(TreeTest, SampleTreesReadTheirBlocksAndShadows) {
  for (int32_t id : {samplePine, sampleOak}) {
    SCOPED_TRACE(id);
    auto* type = typeOf<TreeType>(id);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->DmgLevel, 1u);
    EXPECT_EQ(type->ExplosionObject, 700);
    EXPECT_NE(type->normalShadow, nullptr);
    EXPECT_NE(type->destroyedShadow, nullptr);
    EXPECT_GT(type->normalShadowLength, 0u);
    Tree* tree = make<Tree>(id);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->objectClass, TreeClass);
    // This tree comes straight from make and not from placedTree, so it must still report itself
    // as unplaced.
    EXPECT_EQ(tree->unplaced, 1);
    EXPECT_EQ(tree->spriteState(), treeStanding);
  }
}

TEST_F(TreeTest, TypeReadingFailsWithoutDmgLevelOrWithABadShadow) {
  testsupport::TempFolder folder{"ironvale-tree-"};
  // The sprite folder is a global, so the sample value is kept here and put back after the last
  // case.
  const std::string savedSprites = spriteFolder;
  spriteFolder = folder.path.string() + "/";
  // Creates a file of zero length, which tests a different failure from the "nothere" case, where
  // no file exists at all.
  std::ofstream(folder.path / "empty.shp", std::ios::binary) << "";
  std::ofstream(folder.path / "junk.shp", std::ios::binary) << "not a shape table at all";
  // The object block is the same in every case, so a difference in the outcome can only come from
  // the lines put into the tree block.
  const std::string common = "[ObjectType]\r\nl Type=0\r\nl Appearance=0\r\n"
                             "l ExplosionObject=-1\r\nl DestroyedObject=-1\r\n"
                             "f ExtentRadius=5.0\r\n";
  struct Case {
    const char* what;
    std::string tree;
    bool loads;
  };
  const Case cases[] = {
      {"no shadows", "ul DmgLevel=1\r\n", true},
      {"no DmgLevel", "f ExplosionRadius=2.0\r\n", false},
      {"missing shadow file", "ul DmgLevel=1\r\nst NormalShadow=\"nothere\"\r\n", false},
      {"empty shadow file", "ul DmgLevel=1\r\nst DestroyedShadow=\"empty\"\r\n", false},
      {"not a shape table", "ul DmgLevel=1\r\nst NormalShadow=\"junk\"\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (folder.path / "type.ovt").string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the open below. Each case overwrites the previous file.
    std::ofstream(path, std::ios::binary) << "VAReza \r\n[TreeData]\r\n"
                                          << c.tree << common << "OVTend \r\n";
    VarEzaFile file;
    // The container must open even in the failing cases, so that the refusal is known to come from
    // readBlocks.
    ASSERT_EQ(file.open(path.c_str()), 0);
    TreeType type;
    EXPECT_EQ(type.readBlocks(&file) == 0, c.loads);
    if (c.loads) {
      // Shadows and the explosion radius are optional: left out of the block, they read as null
      // and 0. DmgLevel is not, as the second case shows.
      EXPECT_EQ(type.normalShadow, nullptr);
      EXPECT_EQ(type.ExplosionRadius, 0.0f);
    }
  }
  spriteFolder = savedSprites;
}

TEST_F(TreeTest, SetUpRefusesAMissingOrWrongSprite) {
  struct Case {
    int32_t appearance;
    int32_t code;
  };
  // One sprite that suits a tree, one number with no appearance type behind it, and one type that
  // exists but is of the wrong kind. The last two must give different codes.
  const Case cases[] = {
      {static_cast<int32_t>(coniferTreeType), 0},
      {static_cast<int32_t>(0x02000000u | 70u), sceneryNoAppearanceType},
      {static_cast<int32_t>(bunkerType), sceneryWrongAppearance},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appearance);
    TreeType type;
    type.Appearance = c.appearance;
    type.ExplosionObject = -1;
    Tree tree;
    EXPECT_EQ(tree.init(&type), c.code);
    // A refused init must leave the sprite pointer null.
    EXPECT_EQ(tree.appearance != nullptr, c.code == 0);
    // A plain terrain object given the same appearance must answer with the same code as the tree.
    TerrainObjectType objectType;
    objectType.Appearance = c.appearance;
    objectType.DmgLevel = 5;
    TerrainObject object;
    EXPECT_EQ(object.init(&objectType), c.code);
  }
}

TEST_F(TreeTest, ATouchStartsTheFallOnceAndItEndsFallen) {
  struct Case {
    bool burnt;
    int32_t fallingState, fallenState;
  };
  for (const Case& c :
       {Case{false, treeFalling, treeFallen}, Case{true, treeBurntFalling, treeBurntFallen}}) {
    SCOPED_TRACE(c.burnt);
    Tree* tree = placedTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->collisionFlag, 1);
    if (c.burnt)
      hit(tree, 5.0f);
    HitRecorder unit(BattleVornClass);
    unit.position = tree->position + vector_3d(30.0f, 0.0f, 0.0f);
    EXPECT_EQ(tree->type->handleCollision(tree, &unit), 1);
    EXPECT_EQ(tree->falling, 1);
    // The flag drops as soon as the fall starts, not when it ends.
    EXPECT_EQ(tree->collisionFlag, 0);
    EXPECT_EQ(tree->spriteState(), c.fallingState);

    // Halfway down, a second unit changes nothing.
    ++turn;
    tree->render();
    ++turn;
    tree->render();
    // Frame and axes are noted in mid-fall. The second unit stands on another side (-y instead of
    // +x), so a restarted fall would show up as a changed frame or a turned tree.
    const int32_t frame = tree->appearance->currentFrame;
    const frame_of_ref axes = tree->getFrame();
    HitRecorder second(GroundVehicleClass);
    second.position = tree->position + vector_3d(0.0f, -30.0f, 0.0f);
    tree->type->handleCollision(tree, &second);
    EXPECT_EQ(tree->appearance->currentFrame, frame);
    EXPECT_EQ(tree->spriteState(), c.fallingState);
    EXPECT_EQ(tree->getFrame().i.x, axes.i.x);
    EXPECT_EQ(tree->getFrame().i.y, axes.i.y);

    EXPECT_GT(framesToFall(tree, 1), 0);
    EXPECT_EQ(tree->falling, 0);
    EXPECT_EQ(tree->fallen, 1);
    EXPECT_EQ(tree->spriteState(), c.fallenState);
    // Fallen, it stays down.
    tree->type->handleCollision(tree, &second);
    EXPECT_EQ(tree->falling, 0);
    EXPECT_EQ(tree->spriteState(), c.fallenState);
  }
}

TEST_F(TreeTest, OnlyUnitsAndExplosionsKnockATreeOver) {
  struct Case {
    int32_t objectClass;
    bool falls;
  };
  // Explosions count along with the three unit classes; fire, artillery, movers and buildings must
  // leave the tree standing.
  const Case cases[] = {{BattleVornClass, true}, {GroundVehicleClass, true},
                        {ZozazudidClass, true},  {ExplosionClass, true},
                        {FireClass, false},      {ArtilleryClass, false},
                        {MoverClass, false},     {BuildingClass, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objectClass);
    // A fresh tree for each class, since one that has started to fall would spoil the next case.
    Tree* tree = placedTree();
    HitRecorder other(c.objectClass);
    other.position = tree->position + vector_3d(10.0f, 10.0f, 0.0f);
    tree->type->handleCollision(tree, &other);
    EXPECT_EQ(tree->falling != 0, c.falls);
  }
}

TEST_F(TreeTest, TheTreeTurnsAwayFromWhatTouchedIt) {
  // Where the toucher stands, as an offset from the tree.
  const vector_3d offsets[] = {
      {30.0f, 0.0f, 0.0f}, {0.0f, 30.0f, 0.0f}, {-30.0f, -10.0f, 0.0f}, {5.0f, -40.0f, 0.0f}};
  for (const vector_3d& offset : offsets) {
    SCOPED_TRACE(testing::Message() << offset.x << ", " << offset.y);
    Tree* tree = placedTree();
    HitRecorder unit(BattleVornClass);
    unit.position = tree->position + offset;
    // Taken before the collision, because the facing is relative and the collision turns the tree.
    // The factor converts degrees to radians.
    const float a = tree->relFacingTo(unit.position, -1) * 0.0174532925f;
    tree->type->handleCollision(tree, &unit);
    const frame_of_ref axes = tree->getFrame();
    // The axes must be a plain rotation by a about the vertical: for 90 degrees, i becomes (0, 1)
    // and j becomes (-1, 0), while k still points up.
    EXPECT_NEAR(axes.i.x, std::cos(a), 1e-5f);
    EXPECT_NEAR(axes.i.y, std::sin(a), 1e-5f);
    EXPECT_NEAR(axes.j.x, -std::sin(a), 1e-5f);
    EXPECT_NEAR(axes.j.y, std::cos(a), 1e-5f);
    EXPECT_FLOAT_EQ(axes.k.z, 1.0f);
  }
}

TEST_F(TreeTest, TheFallAdvancesOncePerFrameHoweverManyViewsDraw) {
  Tree* once = placedTree();
  Tree* twice = placedTree(samplePine);
  HitRecorder unit(BattleVornClass);
  unit.position = once->position + vector_3d(20.0f, 0.0f, 0.0f);
  once->type->handleCollision(once, &unit);
  twice->type->handleCollision(twice, &unit);
  const int32_t start = turn;
  const int32_t single = framesToFall(once, 1);
  // Winds the clock back so that the second tree falls over the same turn numbers as the first.
  turn = start;
  const int32_t triple = framesToFall(twice, 3);
  // Rules out both the -1 of a fall that never ended and a fall over in a single frame; without
  // this, two equal failures would pass the comparison below.
  EXPECT_GT(single, 1);
  EXPECT_EQ(single, triple);
  EXPECT_EQ(once->spriteState(), twice->spriteState());
  EXPECT_EQ(once->appearance->currentFrame, twice->appearance->currentFrame);
  // A second view in the same frame leaves the sprite's clock where it was.
  const float elapsed = twice->appearance->elapsed;
  // The turn is not advanced here, so this counts as one more view of the last frame.
  twice->render();
  EXPECT_EQ(twice->appearance->elapsed, elapsed);
}

TEST_F(TreeTest, AHitCountsOneBurnsTheTreeAndSetsItAlight) {
  Tree* tree = placedTree();
  hit(tree, 40.0f);
  // The size of the hit does not matter: 40 adds 1, and the 0.5 further down adds 1 again, giving
  // 2.
  EXPECT_FLOAT_EQ(tree->getDamage(), 1.0f);
  EXPECT_EQ(tree->burnt, 1);
  EXPECT_EQ(tree->status, 2);
  EXPECT_EQ(tree->spriteState(), treeBurnt);
  ASSERT_NE(asFire(tree->fireObject), nullptr);
  EXPECT_EQ(tree->burning, 1);
  // A fresh fire burns as long as fires may; below that a hit adds two seconds.
  GameObject* fire = tree->fireObject;
  // Shortened to one second so that the time added by the next hit is not hidden by the upper
  // limit.
  asFire(fire)->burnTimeLeft[0] = 1.0f;
  hit(tree, 0.5f);
  EXPECT_FLOAT_EQ(tree->getDamage(), 2.0f);
  // The second hit must feed the existing fire and not start another.
  EXPECT_EQ(tree->fireObject, fire);
  EXPECT_FLOAT_EQ(burnTime(fire), 1.0f + treeBurningHitSeconds);
  // The fire gone, the tree no longer burns.
  tree->killFireObject();
  ++turn;
  tree->render();
  EXPECT_EQ(tree->burning, 0);

  // A fallen tree that is hit shows the burnt fallen state; a falling one keeps falling.
  Tree* fallen = placedTree();
  HitRecorder unit(BattleVornClass);
  unit.position = fallen->position + vector_3d(20.0f, 0.0f, 0.0f);
  fallen->type->handleCollision(fallen, &unit);
  // Hit in mid-fall, the tree keeps its unburnt sequence to the end and lands as treeFallen. Only
  // a hit after landing switches it to the burnt picture.
  hit(fallen, 1.0f);
  EXPECT_EQ(fallen->spriteState(), treeFalling);
  ASSERT_GT(framesToFall(fallen, 1), 0);
  EXPECT_EQ(fallen->spriteState(), treeFallen);
  hit(fallen, 1.0f);
  EXPECT_EQ(fallen->spriteState(), treeBurntFallen);
}

TEST_F(TreeTest, LightingHitsWhereThisMachineDecidesHits) {
  struct Case {
    int32_t role;
    float damage;
    bool lit;
    int32_t sent;
  };
  // Role 0 applies the hit and sends nothing, role 2 applies it and sends one message, and role 1
  // does neither, so its tree stays undamaged and unlit.
  for (const Case& c : {Case{0, 1.0f, true, 0}, Case{2, 1.0f, true, 1}, Case{1, 0.0f, false, 0}}) {
    SCOPED_TRACE(c.role);
    playAs(c.role);
    // The counter is global and would otherwise carry over from the previous role.
    sceneryHitsSent = 0;
    Tree* tree = placedTree();
    tree->lightOnFire(3.0f);
    EXPECT_FLOAT_EQ(tree->getDamage(), c.damage);
    EXPECT_EQ(tree->fireObject != nullptr, c.lit);
    EXPECT_EQ(tree->burning != 0, c.lit);
    EXPECT_EQ(sceneryHitsSent, c.sent);
  }
  playAs(0);
}

TEST_F(TreeTest, ExtentRadiusComesFromTheFullScalePictureWhateverTheCamera) {
  auto* type = typeOf<TreeType>(samplePine);
  ASSERT_NE(type, nullptr);
  Camera* savedEye = eye;
  Camera normal;
  normal.active = 1;
  normal.zoom = 100;
  Camera zoomedOut;
  zoomedOut.active = 1;
  zoomedOut.zoom = cameraZoomedOut;
  float byScale[2] = {};
  int32_t at = 0;
  for (float scale : {1.0f, 3.34f}) {
    worldUnitsPerMeter = scale;
    float radii[3] = {};
    // No camera at all is a case too: the radius must be measurable before any view exists.
    Camera* cameras[3] = {nullptr, &normal, &zoomedOut};
    for (int32_t n = 0; n < 3; ++n) {
      eye = cameras[n];
      // The radius is stored on the shared type, so it is cleared to have the next placement
      // measure it again.
      type->ExtentRadius = 0.0f;
      Tree* tree = placedTree();
      radii[n] = type->ExtentRadius;
      EXPECT_EQ(tree->getExtentRadius(), radii[n]);
    }
    // Put back before the checks, since the cameras are locals and the global must not keep
    // pointing at them.
    eye = savedEye;
    SCOPED_TRACE(scale);
    EXPECT_GT(radii[0], 0.0f);
    // Compared exactly, because the same picture must be measured in each case and no camera
    // scaling may enter the result.
    EXPECT_EQ(radii[0], radii[1]);
    EXPECT_EQ(radii[0], radii[2]);
    byScale[at++] = radii[0];
  }
  // The radius shrinks as the scale grows: one of 10 at scale 1 would be about 2.99 at 3.34, a
  // ratio of 3.34.
  EXPECT_NEAR(byScale[0] / byScale[1], 3.34f, 1e-3f);
  EXPECT_FALSE(type->extentWarned);

  // Larger than the collision grid's radius: kept, reported once.
  CollisionSystem::gridRadius = 1;
  worldUnitsPerMeter = 1.0f;
  Tree* big = placedTree();
  EXPECT_GT(type->ExtentRadius, 1.0f);
  // An oversized radius is only reported; the tree still takes part in collisions.
  EXPECT_EQ(big->collisionFlag, 1);
  EXPECT_TRUE(type->extentWarned);
}

} // namespace
} // namespace worldtest
