// Smoke on the sample puff shapes: the sphere budget, emission on scenario time, landing, the
// run of a rotating puff, the type reader's refusals, an emitter with nothing to follow, puffs
// going off screen, drawing once a frame, the owner's hot spot and velocity, the manager's
// blocks and the puffs' own generator.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "core/Random.h"
#include "core/VarEzaFile.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderFolders.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "world/EffectObjectTypes.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/Smoke.h"
#include "world/SmokeManager.h"
#include "world/SmokeType.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Puts the lines between the header and the end mark. They must end in their own line break, or
// OVTend would run on from the last of them.
std::string ovt(const std::string& lines) { return "VAReza \r\n" + lines + "OVTend \r\n"; }

// The keys of a smoke type the tests vary; the rest are plain.
struct Keys {
  // In metres per second; the reader multiplies it by worldUnitsPerMeter, so 2 becomes 6.68 at
  // 3.34 units a metre.
  float zVelocity = 2.0f;
  int32_t duration = 3;
  // The first puff is due at once and the next after 1 / perSecond seconds, so 4 gives one every
  // 0.25 s.
  float perSecond = 4.0f;
  // The length of an emitter's ring, taken out of the manager's budget when the emitter is made.
  uint32_t spheres = 50;
  // The share of the owner's horizontal velocity a new puff keeps: 0.25 of 40 is 10.
  float slowDown = 0.5f;
  float randomVel = 0.0f;
  float randomPos = 0.0f;
  std::string rotation; // "b HasRotation..." lines, or none
  std::string shape = "thinsmk";
};

// The rotation lines go in before SmokeShape, so they belong to the SmokeData block and must bring
// their own line breaks. FrameRate is left out, which is how the reader test sees its default.
std::string smokeText(const Keys& k) {
  return "[SmokeData]\r\nf zVelocity=" + std::to_string(k.zVelocity) +
         "\r\nl Duration=" + std::to_string(k.duration) +
         "\r\nf SmokePerSecond=" + std::to_string(k.perSecond) +
         "\r\nul MaxSmokeSpheres=" + std::to_string(k.spheres) +
         "\r\nf SlowDownPercent=" + std::to_string(k.slowDown) +
         "\r\nf randomVelX=" + std::to_string(k.randomVel) +
         "\r\nf randomVelY=" + std::to_string(k.randomVel) + "\r\nf randomVelZ=0\r\n" +
         "f randomPosX=" + std::to_string(k.randomPos) +
         "\r\nf randomPosY=" + std::to_string(k.randomPos) + "\r\nf randomPosZ=0\r\n" + k.rotation +
         "st SmokeShape=\"" + k.shape + "\"\r\n[ObjectType]\r\nl Type=7\r\nl Appearance=0\r\n" +
         "l ExplosionObject=-1\r\nl DestroyedObject=-1\r\nf ExtentRadius=5.0\r\n";
}

// What stands at its hot spot and moves: an emitter's owner.
class Chimney : public BigGameObject {
public:
  // Stores the index it was asked for and answers 10 above the object's position, so a test can
  // tell the hot spot from the plain position.
  vector_3d getPositionFromHS(uint32_t hotSpot) override {
    asked = static_cast<int32_t>(hotSpot);
    return position + vector_3d(0.0f, 0.0f, 10.0f);
  }
  vector_3d getVelocity() override { return velocity; }
  vector_3d velocity;
  int32_t asked = -1;
};

class SmokeTest : public EffectsTest {
protected:
  // The globals are copied before they change, and the two totals are set before startManager,
  // because the manager takes its sphere budget from totalSmokeSpheres.
  void SetUp() override {
    EffectsTest::SetUp();
    savedSpheres = totalSmokeSpheres;
    savedShapes = totalSmokeShapeSize;
    savedFolder = spriteFolder;
    savedScale = worldUnitsPerMeter;
    spriteFolder = (testsupport::sampleDataFolder() / "data/sprites/").string();
    totalSmokeSpheres = 1000;
    totalSmokeShapeSize = 1 << 16;
    startManager(4, 20);
    scenarioTime = 0.0f;
    turn = 1;
    // Puffs are judged against this camera; tests move it away to send them off screen.
    camera.active = 1;
    eye = &camera;
    ASSERT_EQ(ElementPool::init(1 << 20), 0);
    ElementList = new ElementBuffer;
    ASSERT_EQ(ElementList->init(4096, 0, 256), 0);
  }
  // The order matters: an emitter gives its puffs back to the manager and uses its type, so
  // emitters go first, then types. The manager ends after the base teardown because the object
  // type manager holds smoke types too, 450 and 453 among them.
  void TearDown() override {
    for (Smoke* smoke : emitters)
      delete smoke;
    for (SmokeType* type : types)
      delete type;
    delete ElementList;
    ElementList = nullptr;
    ElementPool::free();
    eye = nullptr;
    EffectsTest::TearDown();
    endSmokeManager();
    totalSmokeSpheres = savedSpheres;
    totalSmokeShapeSize = savedShapes;
    spriteFolder = savedFolder;
    worldUnitsPerMeter = savedScale;
    scenarioTime = 0.0f;
    turn = 0;
  }

  void startManager(int32_t types, int32_t perType) {
    const std::string path =
        folder
            .writeText("smoke.ovt",
                       ovt("[Smoke Manager]\r\nl NumSmokeTypes=" + std::to_string(types) +
                           "\r\nl MaxSmokesPerType=" + std::to_string(perType) +
                           "\r\nul SmokeSphereHeapSize=0\r\n"))
            .string();
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    ASSERT_EQ(startSmokeManager(&file), 0);
  }
  // The type's reader on a text: its answer, the type kept for the test.
  int32_t read(const std::string& text, SmokeType*& type) {
    const std::string path = folder.writeText("type.ovt", ovt(text)).string();
    VarEzaFile file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    type = new SmokeType;
    // Kept before the read, so a type the reader refuses is still deleted at teardown.
    types.push_back(type);
    return type->readBlocks(&file);
  }
  SmokeType* makeType(const Keys& keys) {
    SmokeType* type = nullptr;
    EXPECT_EQ(read(smokeText(keys), type), 0);
    return type;
  }
  Smoke* emitter(SmokeType* type) {
    auto* smoke = static_cast<Smoke*>(type->createInstance());
    if (smoke != nullptr)
      emitters.push_back(smoke);
    return smoke;
  }
  // For an emitter a test deletes itself: without this, TearDown would delete it a second time.
  void forget(Smoke* smoke) { std::erase(emitters, smoke); }
  // The next frame: the turn and scenario time move on.
  static void nextFrame(float seconds = effectFrameLength) {
    // The seconds move the clock that emission and duration go by. A puff ages and moves by
    // effectFrameLength for a frame, whatever is passed here.
    ++turn;
    scenarioTime += seconds;
  }

  testsupport::TempFolder folder{"ironvale-smoke-"};
  Camera camera;
  std::vector<Smoke*> emitters;
  std::vector<SmokeType*> types;

private:
  int32_t savedSpheres = 0, savedShapes = 0;
  std::string savedFolder;
  float savedScale = 1.0f;
};

// The request has to be smaller than the budget: 99 of 100 is granted and leaves 1, while 100 of
// 100, 1 of 1 and 0 are refused.
TEST_F(SmokeTest, TheBudgetRefusesARequestEqualToIt) {
  struct Case {
    int32_t budget;
    int32_t asked;
    bool given;
    int32_t left;
  };
  const Case cases[] = {
      {100, 100, false, 100}, {100, 99, true, 1},   {100, 101, false, 100},
      {1, 1, false, 1},       {100, 0, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    smokeManager->sphereBudget = c.budget;
    // Goes in as the number wanted and comes back as the number given, 0 on refusal, so the
    // freeSpheres call below returns nothing in that case and the budget stays whole.
    int32_t count = c.asked;
    SmokeSphere* spheres = smokeManager->getSpheres(count);
    EXPECT_EQ(spheres != nullptr, c.given);
    EXPECT_EQ(count, c.given ? c.asked : 0);
    EXPECT_EQ(smokeManager->sphereBudget, c.left);
    smokeManager->freeSpheres(spheres, count);
    EXPECT_EQ(smokeManager->sphereBudget, c.budget);
  }
  // An emitter asks for its type's ring: 100 of a budget of 100 makes none, 99 leaves 1.
  smokeManager->sphereBudget = 100;
  Keys keys;
  keys.spheres = 100;
  EXPECT_EQ(emitter(makeType(keys)), nullptr);
  EXPECT_EQ(smokeManager->sphereBudget, 100);
  keys.spheres = 99;
  Smoke* smoke = emitter(makeType(keys));
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->sphereCount, 99);
  EXPECT_EQ(smokeManager->sphereBudget, 1);
  forget(smoke);
  delete smoke;
  EXPECT_EQ(smokeManager->sphereBudget, 100) << "the puffs go back with their emitter";
}

TEST_F(SmokeTest, EmissionFollowsScenarioTimeAndHoldsWhileItStandsStill) {
  struct Case {
    float perSecond;
    int32_t puffsInASecond; // frames of 50 ms from 0 to 0.95 s
  };
  // Puffs fall due from time 0, so 4 a second gives 0, 0.25, 0.5 and 0.75 s. At 0.5 a second the
  // next would come at 2 s, leaving the first alone.
  const Case cases[] = {{4.0f, 4}, {10.0f, 10}, {3.0f, 3}, {0.5f, 1}, {20.0f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perSecond);
    Keys keys;
    keys.perSecond = c.perSecond;
    keys.duration = 60;
    Smoke* smoke = emitter(makeType(keys));
    ASSERT_NE(smoke, nullptr);
    smoke->setOwnerPosition(vector_3d());
    for (int32_t n = 0; n < 20; ++n) {
      // Whole steps of 50 ms, so no sum of floats decides a puff.
      scenarioTime = static_cast<float>(n) * 0.05f;
      ASSERT_EQ(smoke->update(), 1);
    }
    // nextSphere can stand for the count here, since 20 puffs at most go into a ring of 50 and it
    // does not wrap.
    EXPECT_EQ(smoke->nextSphere, c.puffsInASecond);
    // A paused game calls no update, or calls it with the clock held: no puff either way.
    for (int32_t n = 0; n < 30; ++n)
      smoke->update();
    EXPECT_EQ(smoke->nextSphere, c.puffsInASecond);
    scenarioTime = 0.0f;
  }
}

TEST_F(SmokeTest, ALandedPuffDriftsAtASpeedFromItsVerticalSpeedAndRisesSlowly) {
  for (const float scale : {1.0f, 3.34f}) {
    SCOPED_TRACE(scale);
    worldUnitsPerMeter = scale;
    Keys keys;
    keys.zVelocity = 20.0f;
    // Makes a puff due at each 10 ms step. An update makes one at most, so update n fills
    // spheres[n], and 40 fit the ring of 50.
    keys.perSecond = 1000.0f;
    keys.duration = 60;
    Smoke* smoke = emitter(makeType(keys));
    ASSERT_NE(smoke, nullptr);
    // Below the ground: every puff lands in the update that makes it.
    smoke->setOwnerPosition(vector_3d(0.0f, 0.0f, -10.0f));
    // Half the vertical speed, cut to a whole number: 10 at scale 1, and 33 (from 33.4) at 3.34.
    // The drift must stay below it on both axes.
    const auto drift = static_cast<int32_t>(0.5f * 20.0f * scale);
    std::set<int32_t> speeds;
    bool plus = false, minus = false;
    for (int32_t n = 0; n < 40; ++n) {
      scenarioTime = static_cast<float>(n) * 0.01f;
      ASSERT_EQ(smoke->update(), 1);
      const SmokeSphere& puff = smoke->spheres[n];
      ASSERT_EQ(puff.landed, 1) << n;
      EXPECT_FLOAT_EQ(puff.position.z, 0.0f);
      EXPECT_FLOAT_EQ(puff.velocity.z, 0.1f);
      EXPECT_LT(std::fabs(puff.velocity.x), static_cast<float>(drift));
      EXPECT_LT(std::fabs(puff.velocity.y), static_cast<float>(drift));
      speeds.insert(static_cast<int32_t>(std::fabs(puff.velocity.x)));
      plus = plus || puff.velocity.x > 0.0f;
      minus = minus || puff.velocity.x < 0.0f;
    }
    EXPECT_GT(speeds.size(), 3u) << "the speed is drawn";
    EXPECT_TRUE(plus && minus) << "either way";
    // Landed, it drifts and creeps up without landing again.
    const SmokeSphere before = smoke->spheres[0];
    // The clock is still at 0.39 s, so this moves the puffs that exist and makes no new one.
    smoke->update();
    const SmokeSphere& after = smoke->spheres[0];
    EXPECT_FLOAT_EQ(after.position.z, before.position.z + 0.1f * effectFrameLength);
    EXPECT_FLOAT_EQ(after.position.x, before.position.x + before.velocity.x * effectFrameLength);
    EXPECT_FLOAT_EQ(after.velocity.x, before.velocity.x);
    scenarioTime = 0.0f;
  }
  // A puff of a rotating type never lands.
  Keys rotating;
  rotating.shape = "rockettr";
  rotating.rotation = "b HasRotation=TRUE\r\nl NumRotations=8\r\n";
  // Starts at the height where the plain puffs landed, and sinks from there.
  rotating.zVelocity = -5.0f;
  Smoke* trail = emitter(makeType(rotating));
  ASSERT_NE(trail, nullptr);
  trail->setOwnerPosition(vector_3d(0.0f, 0.0f, -10.0f));
  trail->update();
  EXPECT_EQ(trail->spheres[0].landed, 0);
  EXPECT_LT(trail->spheres[0].position.z, -10.0f);
}

TEST_F(SmokeTest, TheRunOfATravellingPuffCountsItsTypesRunsAndWrapsAFullTurn) {
  const vector_3d reference = defaultFacing();
  // The direction turned counter-clockwise from the reference by `degrees`.
  auto turned = [&](double degrees) {
    // Rotates the reference in the ground plane, x and y only, so the cases hold whichever way
    // defaultFacing points.
    const double a = degrees * 3.14159265358979 / 180.0;
    return vector_3d(static_cast<float>(std::cos(a) * reference.x - std::sin(a) * reference.y),
                     static_cast<float>(std::sin(a) * reference.x + std::cos(a) * reference.y),
                     0.0f);
  };
  struct Case {
    double degrees;
    int32_t runs;
    int32_t run;
  };
  // The run is the angle times the runs over 360, rounded down: 44 x 8 / 360 = 0.98 gives 0, 46
  // gives 1.02 and so 1, and 359 of 32 runs gives 31.9 and so 31. Angles such as 90.5 stay clear
  // of the edge, where float rounding could pick either run.
  const Case cases[] = {
      {0.0, 8, 0},   {44.0, 8, 0},  {46.0, 8, 1},  {90.5, 8, 2},    {180.5, 8, 4},
      {270.5, 8, 6}, {359.0, 8, 7}, {0.0, 32, 0},  {359.0, 32, 31}, {100.0, 4, 1},
      {359.0, 4, 3}, {200.0, 1, 0}, {359.0, 3, 2}, {121.0, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + " degrees of " + std::to_string(c.runs));
    EXPECT_EQ(smokeRotationRun(turned(c.degrees) * 25.0f, c.runs), c.run);
  }
  // Exactly along the reference the angle is a full turn or none: the first run, never one past
  // the last.
  EXPECT_EQ(smokeRotationRun(reference * 3.0f, 8), 0);
  EXPECT_EQ(smokeRotationRun(vector_3d(0.0f, 0.0f, 5.0f), 8), 0) << "no horizontal travel";

  // The sample trail has eight runs of six frames: the drawn frame is run x 6 + frame.
  auto* trail = dynamic_cast<SmokeType*>(objectTypeManager->load(452, 1));
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->NumRotations, 8);
  EXPECT_EQ(trail->shapeFrames, 48);
  // 48 frames over 8 runs leave 6 each, so the last run covers frames 42 to 47.
  EXPECT_EQ(trail->framesPerRun(), 6);
}

TEST_F(SmokeTest, TheReaderRefusesWhatAPuffCouldNotUse) {
  // A shape file that is no table of the drawing kit.
  const std::string sample =
      testsupport::readFile(testsupport::sampleDataFolder() / "data/sprites/thinsmk.shp");
  std::vector<uint8_t> broken(sample.begin(), sample.end());
  ASSERT_FALSE(broken.empty());
  broken[0] = 'X';
  folder.write("broken.shp", broken);
  struct Case {
    const char* what;
    Keys keys;
    int32_t result; // 0, a code, or 1 for any reader error
  };
  auto with = [](auto change) {
    Keys keys;
    change(keys);
    return keys;
  };
  const Case cases[] = {
      {"plain", Keys{}, 0},
      {"eight runs of six", with([](Keys& k) {
         k.shape = "rockettr";
         k.rotation = "b HasRotation=TRUE\r\nl NumRotations=8\r\n";
       }),
       0},
      {"a run without a frame",
       with([](Keys& k) { k.rotation = "b HasRotation=TRUE\r\nl NumRotations=9\r\n"; }),
       smokeTypeBadShape},
      {"no table", with([&](Keys& k) { k.shape = "broken"; }), smokeTypeBadShape},
      {"no rate", with([](Keys& k) { k.perSecond = 0.0f; }), smokeTypeBadRate},
      {"a negative rate", with([](Keys& k) { k.perSecond = -2.0f; }), smokeTypeBadRate},
      {"no runs", with([](Keys& k) { k.rotation = "b HasRotation=TRUE\r\nl NumRotations=0\r\n"; }),
       smokeTypeBadRotations},
      {"no runs unrotated", with([](Keys& k) { k.rotation = "l NumRotations=-1\r\n"; }),
       smokeTypeBadRotations},
      {"rotation without a count", with([](Keys& k) { k.rotation = "b HasRotation=TRUE\r\n"; }), 1},
      {"no shape file", with([](Keys& k) { k.shape = "nosuchpuff"; }), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The damaged copy lies in the test's folder, so this case alone reads sprites from there; the
    // folder is set back at the end of the pass.
    if (std::string(c.what) == "no table")
      spriteFolder = folder.path.string() + "/";
    SmokeType* type = nullptr;
    const int32_t result = read(smokeText(c.keys), type);
    if (c.result == 1)
      EXPECT_NE(result, 0);
    else
      EXPECT_EQ(result, c.result);
    if (c.result == 0) {
      EXPECT_NE(type->shape, nullptr);
      EXPECT_FLOAT_EQ(type->FrameRate, 15.0f) << "its default";
    }
    spriteFolder = (testsupport::sampleDataFolder() / "data/sprites/").string();
  }
  // The vertical speed is read in metres per second.
  worldUnitsPerMeter = 3.34f;
  Keys keys;
  keys.zVelocity = 2.0f;
  EXPECT_FLOAT_EQ(makeType(keys)->zVelocity, 6.68f);
  // Without a manager no emitter can be made: the shape is not even looked for.
  endSmokeManager();
  keys.shape = "nosuchpuff";
  // The read succeeds although no such shape exists, and the type is left without one;
  // createInstance then gives null.
  SmokeType* bare = makeType(keys);
  EXPECT_EQ(bare->shape, nullptr);
  EXPECT_EQ(bare->createInstance(), nullptr);
  startManager(4, 20);
}

TEST_F(SmokeTest, AnEmitterWithNothingToFollowNeverEmitsAndEndsAfterItsDuration) {
  Keys keys;
  keys.duration = 2;
  Smoke* smoke = emitter(makeType(keys));
  ASSERT_NE(smoke, nullptr);
  int32_t lastAlive = -1;
  // Steps of 50 ms put step 40 at 2 s, which still counts as alive; step 41, at 2.05 s, ends it.
  // The loop runs on to 3 s, so an emitter that did not end would show as 60.
  for (int32_t n = 0; n <= 60; ++n) {
    scenarioTime = static_cast<float>(n) * 0.05f;
    if (smoke->update() == 0)
      break;
    lastAlive = n;
  }
  EXPECT_EQ(lastAlive, 40) << "alive through 2 s, gone after";
  EXPECT_EQ(smoke->nextSphere, 0);
  EXPECT_EQ(smoke->activeSpheres(), 0);
}

TEST_F(SmokeTest, APuffOffScreenGoesAtOnceAndIsNotDrawnAgain) {
  Smoke* smoke = emitter(makeType(Keys{}));
  ASSERT_NE(smoke, nullptr);
  smoke->setOwnerPosition(vector_3d());
  ASSERT_EQ(smoke->update(), 1);
  ASSERT_EQ(smoke->activeSpheres(), 1);
  EXPECT_EQ(smoke->lastVisibleFrame, turn);
  smoke->render();
  EXPECT_EQ(ElementList->elementCount, 1u);
  // The camera looks elsewhere: the puff is gone in the next update and draws no more.
  camera.position = vector_3d(5000.0f, 0.0f, 0.0f);
  nextFrame(0.05f);
  smoke->update();
  EXPECT_EQ(smoke->spheres[0].active, 0);
  // Back in view before the draw, so it is the cleared active flag that keeps the puff away, not
  // the camera.
  camera.position = vector_3d();
  // The earlier render left one element in the list; without a reset the count could not be 0.
  ElementList->reset();
  nextFrame(0.05f);
  smoke->render();
  EXPECT_EQ(ElementList->elementCount, 0u);
}

TEST_F(SmokeTest, ASecondRenderInTheSameFrameChangesNothingAndPuffsEndWithTheirRun) {
  Keys keys;
  keys.perSecond = 1.0f;
  Smoke* smoke = emitter(makeType(keys));
  ASSERT_NE(smoke, nullptr);
  smoke->setOwnerPosition(vector_3d());
  smoke->update();
  auto* own = smoke->smokeType();
  ASSERT_GT(own->framesPerRun(), 1);
  smoke->render();
  const SmokeSphere first = smoke->spheres[0];
  const uint32_t drawn = ElementList->elementCount;
  // The same turn again, as for a second view: the puff is added to the list once more but its age
  // and frame stay.
  smoke->render();
  EXPECT_FLOAT_EQ(smoke->spheres[0].age, first.age);
  EXPECT_EQ(smoke->spheres[0].frame, first.frame);
  EXPECT_EQ(ElementList->elementCount, 2 * drawn) << "both views draw it";
  // Frame after frame the puff plays its run once at the frame rate, then goes.
  int32_t frames = 1;
  // render alone drives the run here, with no update, and the cap of 100 stops the loop if the
  // puff does not end. The count starts at 1 for the render already done.
  while (smoke->spheres[0].active != 0 && frames < 100) {
    nextFrame(0.01f);
    smoke->render();
    ++frames;
  }
  const float seconds = static_cast<float>(own->framesPerRun()) / own->FrameRate;
  // The run lasts framesPerRun / FrameRate seconds, counted in frames of effectFrameLength
  // although the clock moved 0.01 s at a time; a frame either way is allowed for rounding.
  EXPECT_NEAR(static_cast<float>(frames) * effectFrameLength, seconds, effectFrameLength);
}

TEST_F(SmokeTest, PuffsStartAtTheOwnersHotSpotWithItsVelocitySlowedDown) {
  for (const float scale : {1.0f, 3.34f}) {
    SCOPED_TRACE(scale);
    worldUnitsPerMeter = scale;
    Keys keys;
    keys.slowDown = 0.25f;
    Smoke* smoke = emitter(makeType(keys));
    ASSERT_NE(smoke, nullptr);
    Chimney chimney;
    chimney.position = vector_3d(5.0f, -3.0f, 0.0f);
    chimney.velocity = vector_3d(40.0f, -8.0f, 3.0f);
    smoke->setOwner(&chimney);
    smoke->setOwnerHotSpot(4);
    smoke->update();
    EXPECT_EQ(chimney.asked, 4);
    const SmokeSphere& puff = smoke->spheres[0];
    EXPECT_FLOAT_EQ(puff.velocity.x, 10.0f);
    EXPECT_FLOAT_EQ(puff.velocity.y, -2.0f);
    EXPECT_FLOAT_EQ(puff.velocity.z, 2.0f * scale) << "the type's rise, not the owner's";
    // A new puff already moves one frame in the update that makes it, so it is a step away from
    // the hot spot at (5, -3, 10).
    EXPECT_FLOAT_EQ(puff.position.x, 5.0f + 10.0f * effectFrameLength);
    EXPECT_FLOAT_EQ(puff.position.z, 10.0f + 2.0f * scale * effectFrameLength);
    // The chimney is a local that dies at the end of the pass, so the emitter lets go of it and is
    // deleted here instead of at teardown.
    smoke->setOwner(nullptr);
    forget(smoke);
    delete smoke;
  }
}

TEST_F(SmokeTest, StoppingEndsTheEmissionAndTheEmitterOnceItsPuffsAreGone) {
  Smoke* smoke = emitter(makeType(Keys{}));
  ASSERT_NE(smoke, nullptr);
  smoke->setOwnerPosition(vector_3d());
  smoke->update();
  EXPECT_EQ(smoke->nextSphere, 1);
  // At 4 a second a puff would be due by now, so the unchanged nextSphere below comes from the
  // stop.
  nextFrame(1.0f);
  smoke->stopSmoking();
  EXPECT_EQ(smoke->update(), 1) << "its puff still shows";
  EXPECT_EQ(smoke->nextSphere, 1);
  camera.position = vector_3d(5000.0f, 0.0f, 0.0f);
  nextFrame(1.0f);
  // The clock is at 2 s, short of the 3 s duration, so it is the loss of the last puff that ends
  // the emitter.
  EXPECT_EQ(smoke->update(), 0);
  // Stopped before it starts, an emitter makes no puff at all.
  Smoke* early = emitter(makeType(Keys{}));
  ASSERT_NE(early, nullptr);
  early->setOwnerPosition(vector_3d());
  early->stopSmoking();
  early->update();
  EXPECT_EQ(early->nextSphere, 0);
}

TEST_F(SmokeTest, PuffsRollOnTheirOwnGeneratorNeverTheGames) {
  Keys keys;
  keys.randomVel = 6.0f;
  keys.randomPos = 4.0f;
  keys.perSecond = 1000.0f;
  keys.duration = 60;
  Smoke* smoke = emitter(makeType(keys));
  ASSERT_NE(smoke, nullptr);
  // Below the ground, so the puffs land and draw a drift as well as the spreads.
  smoke->setOwnerPosition(vector_3d(0.0f, 0.0f, -10.0f));
  seedRandom(77);
  const uint32_t before = randomState();
  for (int32_t n = 0; n < 20; ++n) {
    scenarioTime = static_cast<float>(n) * 0.01f;
    smoke->update();
  }
  // Shows that 20 puffs were really made, without which the unchanged state would prove nothing.
  EXPECT_EQ(smoke->nextSphere, 20);
  EXPECT_EQ(randomState(), before) << "spreads and landings leave the game's rolls alone";
}

TEST_F(SmokeTest, TheManagerBlocksSizeTheHeapsAndTheBudget) {
  struct Case {
    std::string system;
    std::string scenario;
    bool starts;
  };
  const std::string system = "[Smoke]\r\nl MaxSmokeSpheres=300\r\nl TotalSmokeShapeSize=20000\r\n";
  const std::string block = "[Smoke Manager]\r\nl NumSmokeTypes=2\r\nl MaxSmokesPerType=5\r\n"
                            "ul SmokeSphereHeapSize=1\r\n";
  // One good pair, then refusals: a missing heap size, a negative count, 100000 x 100000 emitters,
  // which is past the 32-bit range, the wrong block name, a negative budget and a missing shape
  // size.
  const Case cases[] = {
      {system, block, true},
      {system, "[Smoke Manager]\r\nl NumSmokeTypes=2\r\nl MaxSmokesPerType=5\r\n", false},
      {system,
       "[Smoke Manager]\r\nl NumSmokeTypes=-1\r\nl MaxSmokesPerType=5\r\n"
       "ul SmokeSphereHeapSize=1\r\n",
       false},
      {system,
       "[Smoke Manager]\r\nl NumSmokeTypes=100000\r\nl MaxSmokesPerType=100000\r\n"
       "ul SmokeSphereHeapSize=1\r\n",
       false},
      {system, "[Smoke]\r\nl NumSmokeTypes=2\r\n", false},
      {"[Smoke]\r\nl MaxSmokeSpheres=-3\r\nl TotalSmokeShapeSize=20000\r\n", block, false},
      {"[Smoke]\r\nl MaxSmokeSpheres=300\r\n", block, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system + c.scenario);
    // Reset for each case, since a load writes to these totals and an earlier case must not feed
    // the next.
    totalSmokeSpheres = 300;
    totalSmokeShapeSize = 20000;
    VarEzaFile systemFile;
    ASSERT_EQ(systemFile.open(folder.writeText("sys.ovt", ovt(c.system)).string().c_str()), 0);
    const int32_t loaded = loadSmokeGameSystem(&systemFile);
    VarEzaFile scenarioFile;
    ASSERT_EQ(scenarioFile.open(folder.writeText("scn.ovt", ovt(c.scenario)).string().c_str()), 0);
    // The manager is not started when the game-system block was refused; that code then stands for
    // the result.
    const int32_t started = loaded == 0 ? startSmokeManager(&scenarioFile) : loaded;
    EXPECT_EQ(started == 0, c.starts);
    EXPECT_EQ(smokeManager != nullptr, c.starts);
    if (c.starts) {
      // SetUp's manager was sized from 1000, so 300 shows that this start took effect.
      EXPECT_EQ(smokeManager->sphereBudget, 300);
      // Room for every emitter the block allows, each with a ring the budget allows.
      std::vector<Smoke*> made;
      Keys keys;
      // 15 rings of 8 take 120 of the 300 spheres, so the budget does not limit the count below.
      keys.spheres = 8;
      SmokeType* type = makeType(keys);
      ASSERT_NE(type->shape, nullptr);
      const int32_t alive = totalSmokes;
      for (int32_t n = 0; n < 15; ++n)
        made.push_back(emitter(type));
      EXPECT_EQ(std::count(made.begin(), made.end(), nullptr), 0);
      EXPECT_EQ(totalSmokes, alive + 15);
    }
    // Cleared inside the loop, in teardown's order, because the emitters must be gone before this
    // pass's manager ends.
    for (Smoke* smoke : emitters)
      delete smoke;
    emitters.clear();
    for (SmokeType* type : types)
      delete type;
    types.clear();
    endSmokeManager();
  }
  startManager(4, 20);
}

TEST_F(SmokeTest, TheSampleSmokeBlocksReadAndThePreloadedTypesKeepTheirShapes) {
  VarEzaFile system;
  // The path is relative to the working directory, which has to hold the data folder.
  ASSERT_EQ(system.open("data/missions/gamesys.ovt"), 0);
  ASSERT_EQ(loadSmokeGameSystem(&system), 0);
  EXPECT_GT(totalSmokeSpheres, 1000);
  VarEzaFile scenario;
  ASSERT_EQ(scenario.open("data/missions/skirmish.ovt"), 0);
  // A local manager, so the sample's counts are checked without replacing the one SetUp started.
  SmokeManager sample;
  ASSERT_EQ(sample.init(&scenario), 0);
  EXPECT_EQ(sample.numSmokeTypes, 4);
  EXPECT_EQ(sample.sphereBudget, totalSmokeSpheres);
  sample.destroy();
  for (const int32_t id : {450, 453}) {
    SCOPED_TRACE(id);
    auto* type = dynamic_cast<SmokeType*>(objectTypeManager->find(id));
    ASSERT_NE(type, nullptr) << "preloaded";
    EXPECT_EQ(type->KeepMe, 1);
    EXPECT_NE(type->puffShape(), nullptr);
  }
  for (const int32_t id : {450, 451, 452, 453}) {
    SCOPED_TRACE(id);
    auto* smoke = dynamic_cast<Smoke*>(createGameObject(id));
    ASSERT_NE(smoke, nullptr);
    // createGameObject does not go through emitter(), so the result is added by hand for teardown
    // to delete.
    emitters.push_back(smoke);
    EXPECT_GT(smoke->sphereCount, 0);
  }
}

} // namespace
} // namespace worldtest
