// Debris, lights and jump-jet flames on the sample types: the thrown piece's factor and turn,
// its slide and stop, lights that end or glow on and when they are drawn, the flames under a
// unit that rises and comes down, and owners that name no light type as their light.

#include <cmath>
#include <string>
#include <vector>

#include "../../tools/datagen/model/SampleTypes.h"
#include "EffectsFixture.h"
#include "core/VarEzaFile.h"
#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "render/RotatingSprite.h"
#include "support/TestFiles.h"
#include "world/Bullet.h"
#include "world/Debris.h"
#include "world/Explosion.h"
#include "world/Jet.h"
#include "world/Light.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The sample falling arm, the one-shot muzzle light (4 units up), the fire's lasting glow and
// the jump flame (sound 13, exhaust smoke 451).
constexpr int32_t fallingArm = 40;
constexpr int32_t muzzleLight = 662;
constexpr int32_t fireLight = 664;
constexpr int32_t jumpFlame = 454;

// Outlives each test because it sits at namespace level, so SetUp empties it, and a test that
// counts sounds partway through must clear it again itself.
std::vector<int32_t> sounds;
void recordSound(int32_t id, int32_t, GameObject*, int32_t, int32_t) { sounds.push_back(id); }

// A unit under its flames: the flames stand at (10 + jet, 20, height).
class FakeJumper : public BigGameObject, public JetOwner {
public:
  int32_t update() override { return 1; }
  // Puts the jet number into x, so jet 1 stands at x = 11 and a position read off the flame shows
  // which jet it asked for. Each request is also kept in asked.
  vector_3d getJumpPosition(int32_t jet) override {
    asked.push_back(jet);
    return vector_3d(10.0f + static_cast<float>(jet), 20.0f, height);
  }
  int32_t jumpAirborne() override { return airborne; }
  vector_3d getVelocity() override { return velocity; }
  frame_of_ref getFrame() override { return facing; }

  float height = 0.0f;
  int32_t airborne = 0;
  vector_3d velocity;
  frame_of_ref facing;
  std::vector<int32_t> asked;
};

// Sprites that record the depths they are drawn at instead of drawing.
class CountingGlow : public VFXAppearance {
public:
  int32_t render(int32_t depth) override {
    depths.push_back(depth);
    return 0;
  }
  std::vector<int32_t> depths;
};

class CountingFlame : public ArmAppearance {
public:
  int32_t render(int32_t depth) override {
    depths.push_back(depth);
    return 0;
  }
  std::vector<int32_t> depths;
};

// A light that the test tells whether it is on screen.
class SeenLight : public Light {
public:
  // Stamps lastVisibleFrame with the current turn only when the light counts as seen. Once turn
  // moves on without another update the stamp is out of date, which the last part of the drawing
  // test relies on.
  int32_t onScreen() override {
    if (seen != 0)
      lastVisibleFrame = turn;
    return seen;
  }
  int32_t seen = 1;
};

class EffectPiecesTest : public EffectsTest {
protected:
  // The sound hook goes in after the base set-up has started the objects. The unit scale is a
  // global that the sliding test overwrites, so it is saved here for TearDown to put back.
  void SetUp() override {
    EffectsTest::SetUp();
    sounds.clear();
    worldHooks.playDigitalSample = recordSound;
    savedUnitsPerMeter = worldUnitsPerMeter;
  }
  void TearDown() override {
    // The objects must go before the base class ends the object system and its types, because they
    // still point at those types.
    for (GameObject* object : made)
      delete object;
    made.clear();
    worldHooks.playDigitalSample = nullptr;
    worldUnitsPerMeter = savedUnitsPerMeter;
    EffectsTest::TearDown();
  }

  // Returns null if the type makes another class of object. The check does not leave the function,
  // so callers must test the result, while the object still goes into made and is freed.
  template <typename Object> Object* make(int32_t typeId) {
    GameObject* object = createGameObject(typeId);
    auto* typed = dynamic_cast<Object*>(object);
    EXPECT_NE(typed, nullptr) << typeId;
    if (object != nullptr)
      made.push_back(object);
    return typed;
  }

  // A piece of the falling arm with its type's throw values changed.
  Debris* piece(float velMag, float velRange, float yaw = 0.0f, float yawRange = 0.0f) {
    auto* debris = make<Debris>(fallingArm);
    if (debris == nullptr)
      return nullptr;
    // The throw values belong to the type and not to the one piece, so a change reaches past this
    // object. All four are written on each call, so nothing carries over from an earlier case.
    auto* own = static_cast<DebrisType*>(debris->type);
    own->ArmFallVelMag = velMag;
    own->ArmFallVelRange = velRange;
    own->ArmFallYaw = yaw;
    own->ArmFallYawRange = yawRange;
    return debris;
  }

  // A light of the type that the test places on or off screen, its sprite recording draws.
  SeenLight* seenLight(int32_t typeId, CountingGlow** glow) {
    ObjectType* type = objectTypeManager->find(typeId);
    if (type == nullptr)
      type = objectTypeManager->load(typeId, 1);
    EXPECT_NE(type, nullptr);
    if (type == nullptr)
      return nullptr;
    // Built with new because createGameObject could not return the test's own subclass. The use of
    // the type is therefore counted by hand before init.
    auto* light = new SeenLight;
    made.push_back(light);
    ++type->useCount;
    EXPECT_EQ(light->init(type), 0);
    auto* counting = new CountingGlow;
    EXPECT_EQ(counting->init(appearanceTypeList.getAppearance(lampType, 0), light), 0);
    // The sprite that init made is deleted before its pointer is overwritten, or it would leak.
    // The caller only borrows the new sprite through glow, which stays untouched if no type was
    // found.
    delete light->appearance;
    light->appearance = counting;
    *glow = counting;
    return light;
  }

  // A flame whose sprite records its draws.
  static CountingFlame* countFlame(Jet* jet) {
    // Swaps the flame's sprite just as seenLight does for a light, so the draws to be counted must
    // come after this call.
    auto* counting = new CountingFlame;
    EXPECT_EQ(counting->init(appearanceTypeList.getAppearance(jetFlameType, 0), jet), 0);
    delete jet->appearance;
    jet->appearance = counting;
    return counting;
  }

  std::vector<GameObject*> made;
  float savedUnitsPerMeter = 1.0f;
};

// The factor is the base value plus a random whole number below the spread. With base 1.5, spread
// 3 and a draw of 2 it is 3.5, which turns the velocity (2, -1, 0.5) into (7, -3.5, 1.75).
TEST_F(EffectPiecesTest, TheFirstUpdateScalesTheFlightByTheTypesFactor) {
  struct Case {
    const char* what;
    float velMag;
    float velRange;
    std::vector<float> factors; // the factors a piece may fly with
  };
  const Case cases[] = {
      {"no spread: exactly the base factor", 2.5f, 0.0f, {2.5f}},
      {"a spread below 1 truncates to none", 2.5f, 0.99f, {2.5f}},
      {"a spread of 3 adds 0, 1 or 2", 1.5f, 3.0f, {1.5f, 2.5f, 3.5f}},
      {"a spread that is not a number adds nothing", 0.5f, std::nanf(""), {0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The draw is random, so twenty pieces are thrown per case. The test only demands that no
    // factor outside the list turns up, not that each listed one does.
    for (int32_t n = 0; n < 20; ++n) {
      Debris* debris = piece(c.velMag, c.velRange);
      ASSERT_NE(debris, nullptr);
      debris->setVelocity(vector_3d(2.0f, -1.0f, 0.5f));
      debris->update();
      // Dividing by the starting x of 2 gives the factor back. Doubling and halving a float loses
      // nothing here, so comparing with == below is sound.
      const float factor = debris->getVelocity().x / 2.0f;
      bool known = false;
      for (const float f : c.factors)
        known = known || factor == f;
      EXPECT_TRUE(known) << factor;
      EXPECT_FLOAT_EQ(debris->getVelocity().y, -factor);
      EXPECT_FLOAT_EQ(debris->getVelocity().z, 0.5f * factor);
    }
  }
}

TEST_F(EffectPiecesTest, RandomAngleAddsTheYawAndAWholeRandomTurnEitherWay) {
  struct Case {
    const char* what;
    float yaw;
    float yawRange;
    float least;
    float most;
  };
  const Case cases[] = {
      {"a spread below 1 adds the yaw exactly", 10.0f, 0.9f, 10.0f, 10.0f},
      {"no spread", -5.0f, 0.0f, -5.0f, -5.0f},
      {"a spread of 3 turns up to 2 either way", 10.0f, 3.0f, 8.0f, 12.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Debris* debris = piece(1.0f, 0.0f, c.yaw, c.yawRange);
    ASSERT_NE(debris, nullptr);
    for (int32_t n = 0; n < 50; ++n) {
      // Starting from 30 and not from 0 shows that randomAngle adds to the angle it is handed
      // instead of replacing it.
      float angle = 30.0f;
      debris->randomAngle(angle);
      const float turn = angle - 30.0f;
      EXPECT_GE(turn, c.least);
      EXPECT_LE(turn, c.most);
      // Once the yaw is taken off, a whole number must remain. With yaw 10, a turn of 9 leaves -1
      // and passes, while 9.5 would floor to -1, give 9 and fail.
      EXPECT_EQ(turn, std::floor(turn - c.yaw) + c.yaw) << "whole degrees off the yaw";
    }
  }
}

TEST_F(EffectPiecesTest, APieceSlidesUntilItsFallEndsThenOneStepMoreAndLiesStill) {
  for (const float scale : {1.0f, 3.34f}) {
    SCOPED_TRACE(scale);
    // The slide is scaled by this global, so the expected step is 3 / 15 = 0.2 at scale 1 and
    // 0.668 at scale 3.34. The throw factor of 1 leaves the speed itself unchanged.
    worldUnitsPerMeter = scale;
    Debris* debris = piece(1.0f, 0.0f);
    ASSERT_NE(debris, nullptr);
    debris->setVelocity(vector_3d(3.0f, 1.5f, 2.0f));
    debris->setPosition(vector_3d(100.0f, 200.0f, 7.0f));
    const float stepX = 3.0f * effectFrameLength * scale;
    int32_t endedAt = -1, stoppedAt = -1;
    for (int32_t frame = 0; frame < 60; ++frame) {
      const vector_3d before = debris->position;
      ASSERT_EQ(debris->update(), 1);
      const float moved = debris->position.x - before.x;
      // The height must hold at 7 although the piece was thrown with an upward speed of 2.
      EXPECT_FLOAT_EQ(debris->position.z, 7.0f) << frame;
      // stoppedAt is filled in at the end of the loop body, so the frame in which the piece stops
      // is still checked as one that moves. From the next frame on it must not move at all.
      if (stoppedAt < 0 || frame == stoppedAt) {
        EXPECT_NEAR(moved, stepX, 1e-4f) << frame;
      } else {
        EXPECT_EQ(moved, 0.0f) << frame;
      }
      if (endedAt < 0 && debris->animationOver != 0)
        endedAt = frame;
      if (stoppedAt < 0 && debris->stopped != 0)
        stoppedAt = frame;
    }
    // The sample piece's fall is 8 frames at 15 a second.
    ASSERT_GT(endedAt, 0);
    // If the fall ends in frame N, frame N + 1 still makes a full step and then sets stopped, and
    // frame N + 2 is the first without movement.
    EXPECT_EQ(stoppedAt, endedAt + 1);
    EXPECT_EQ(debris->getVelocity().x, 0.0f);
  }
}

TEST_F(EffectPiecesTest, OneShotLightsFinishOthersGlowOnStandingAboveTheirOwnersPoint) {
  struct Case {
    int32_t typeId;
    bool finishes;
    float altitude;
  };
  for (const Case& c : {Case{muzzleLight, true, 4.0f}, Case{fireLight, false, 6.0f}}) {
    SCOPED_TRACE(c.typeId);
    auto* light = make<Light>(c.typeId);
    ASSERT_NE(light, nullptr);
    int32_t frames = 0;
    // The limit of 300 updates, 20 seconds at this frame length, ends the loop for the light that
    // glows on, since its finished flag stays 0.
    for (; frames < 300 && light->finished == 0; ++frames) {
      // An update leaves the raised height in position, 1 + 4 = 5 for the muzzle light, so the
      // owner's point has to be set afresh before each one.
      light->setPosition(vector_3d(5.0f, 6.0f, 1.0f));
      ASSERT_EQ(light->update(), 1);
      if (light->finished == 0) {
        EXPECT_FLOAT_EQ(light->position.z, 1.0f + c.altitude);
      }
    }
    EXPECT_EQ(light->finished != 0, c.finishes) << frames;
    // A finished light stays where it was and does nothing more.
    const vector_3d at = light->position;
    light->update();
    if (c.finishes) {
      EXPECT_EQ(light->position.z, at.z);
    }
  }
}

TEST_F(EffectPiecesTest, ALightIsDrawnOnlyAfterAnUpdateThatFoundItOnScreen) {
  struct Case {
    const char* what;
    int32_t updates;
    int32_t seen;
    bool finish;
    size_t draws;
  };
  const Case cases[] = {
      {"never updated", 0, 1, false, 0},
      {"updated off screen", 1, 0, false, 0},
      {"updated on screen", 1, 1, false, 1},
      {"finished", 1, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingGlow* glow = nullptr;
    SeenLight* light = seenLight(fireLight, &glow);
    ASSERT_NE(light, nullptr);
    light->seen = c.seen;
    // Moving to a new turn before the updates ties any visible-frame stamp to this case and not to
    // the one before.
    ++turn;
    for (int32_t n = 0; n < c.updates; ++n)
      light->update();
    // Set after the update, so the light has already been found on screen and only the finished
    // flag can keep it from being drawn.
    if (c.finish)
      light->finished = 1;
    light->render();
    ASSERT_EQ(glow->depths.size(), c.draws);
    if (c.draws != 0) {
      EXPECT_EQ(glow->depths[0], lightDepth);
    }
  }
  // On screen in one frame, not looked at again in the next: not drawn then.
  CountingGlow* glow = nullptr;
  SeenLight* light = seenLight(fireLight, &glow);
  light->update();
  ++turn;
  light->render();
  EXPECT_TRUE(glow->depths.empty());
}

// The JetData block may be left out, and then both ids stay at -1. If it is there it must hold
// both keys, or reading the type fails.
TEST_F(EffectPiecesTest, AFlameTypeWithoutJetDataPlaysNoSoundAndTrailsNoSmoke) {
  struct Case {
    const char* what;
    std::string block;
    int32_t result;
    int32_t sound;
    int32_t smoke;
  };
  const Case cases[] = {
      {"no JetData", "", 0, -1, -1},
      {"both keys", "[JetData]\nul SoundEffectId=13\nul SmokeObjectId=451\n", 0, 13, 451},
      {"a key missing", "[JetData]\nul SoundEffectId=13\n", -1, -1, -1},
  };
  testsupport::TempFolder folder{"ironvale-jet-"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "VAReza\n" + c.block + "[ObjectType]\nl Type=16\nl Appearance=" +
                             std::to_string(static_cast<int32_t>(jetFlameType)) +
                             "\nl ExplosionObject=-1\nl DestroyedObject=-1\nf ExtentRadius=1.0\n";
    VarEzaFile file;
    ASSERT_EQ(file.open(folder.writeText("jet.ovt", text).string().c_str()), 0);
    JetType type;
    const int32_t result = type.readBlocks(&file);
    if (c.result != 0) {
      EXPECT_NE(result, 0);
      continue;
    }
    ASSERT_EQ(result, 0);
    EXPECT_EQ(type.SoundEffectId, c.sound);
    EXPECT_EQ(type.SmokeObjectId, c.smoke);
    EXPECT_EQ(type.LightObjectId, -1) << "no key names a flame's light";
    // Only the type without JetData goes on to be flown, to show that an id of -1 leads to neither
    // a sound nor a smoke object.
    if (c.sound != -1)
      continue;
    Jet jet;
    ASSERT_EQ(jet.init(&type), 0);
    FakeJumper owner;
    jet.setOwner(&owner);
    sounds.clear();
    for (int32_t frame = 0; frame < 5; ++frame)
      jet.update();
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(jet.smoke, nullptr);
    // The type is a local of this loop and was not handed out by the type manager, so the flame
    // lets go of it before its destructor runs.
    jet.type = nullptr;
  }
}

TEST_F(EffectPiecesTest, AFlamePlaysItsSoundOnceAndFollowsItsJumpPosition) {
  auto* jet = make<Jet>(jumpFlame);
  ASSERT_NE(jet, nullptr);
  FakeJumper owner;
  owner.height = 30.0f;
  jet->setOwner(&owner);
  jet->setJetNumber(1);
  for (int32_t frame = 0; frame < 4; ++frame)
    jet->update();
  // Four updates must leave exactly one entry, as a repeat on any later update would add a second
  // 13.
  EXPECT_EQ(sounds, std::vector<int32_t>{13});
  EXPECT_FLOAT_EQ(jet->position.x, 11.0f);
  EXPECT_FLOAT_EQ(jet->position.z, 30.0f);
  for (const int32_t asked : owner.asked)
    EXPECT_EQ(asked, 1);
}

// Each update compares the unit's height with the one before. In the last case 19 follows 20 while
// airborne, so update 3 puts the flame out, and the climb to 30 does not light it again. An equal
// height is no drop.
TEST_F(EffectPiecesTest, AFlameGoesOutOnlyWhenTheUnitDropsWhileAirborne) {
  struct Case {
    const char* what;
    std::vector<float> heights;
    std::vector<int32_t> airborne;
    int32_t outAt; // the update that puts it out, -1 never
  };
  const Case cases[] = {
      {"rising the whole flight", {0, 5, 10, 15, 20, 25}, {0, 1, 1, 1, 1, 1}, -1},
      {"dropping before take-off", {10, 5, 5, 10, 15, 20}, {0, 0, 0, 1, 1, 1}, -1},
      {"dropping after landing", {0, 10, 20, 10, 0, 0}, {0, 1, 1, 0, 0, 0}, -1},
      {"level in the air", {0, 10, 10, 10, 10, 10}, {0, 1, 1, 1, 1, 1}, -1},
      {"dropping in the air, then rising again", {0, 10, 20, 19, 25, 30}, {0, 1, 1, 1, 1, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* jet = make<Jet>(jumpFlame);
    ASSERT_NE(jet, nullptr);
    FakeJumper owner;
    jet->setOwner(&owner);
    int32_t outAt = -1;
    for (size_t frame = 0; frame < c.heights.size(); ++frame) {
      // Height and airborne state are set before the update because the flame asks its owner for
      // them while it runs.
      owner.height = c.heights[frame];
      owner.airborne = c.airborne[frame];
      jet->update();
      if (outAt < 0 && jet->goingOut != 0)
        outAt = static_cast<int32_t>(frame);
    }
    EXPECT_EQ(outAt, c.outAt);
    EXPECT_EQ(jet->goingOut != 0, c.outAt >= 0) << "never lit again";
  }
}

// The sign of the axis's x decides: -0.1 is already enough for behind, and 0 counts as front. The
// axis need not have length 1, as the case of -2 shows.
TEST_F(EffectPiecesTest, AFlameIsDrawnBehindAUnitFacingAwayFromPlusX) {
  struct Case {
    vector_3d axis;
    int32_t depth;
  };
  const Case cases[] = {
      {vector_3d(-1.0f, 0.0f, 0.0f), jetDepthBehind},
      {vector_3d(1.0f, 0.0f, 0.0f), jetDepthFront},
      {vector_3d(0.0f, 1.0f, 0.0f), jetDepthFront},
      {vector_3d(-0.1f, 0.995f, 0.0f), jetDepthBehind},
      {vector_3d(-2.0f, 0.0f, 0.0f), jetDepthBehind},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.axis.x) + ", " + std::to_string(c.axis.y));
    EXPECT_EQ(jetDrawDepth(c.axis), c.depth);
    auto* jet = make<Jet>(jumpFlame);
    ASSERT_NE(jet, nullptr);
    FakeJumper owner;
    owner.facing.i = c.axis;
    jet->setOwner(&owner);
    CountingFlame* flame = countFlame(jet);
    jet->render();
    EXPECT_TRUE(flame->depths.empty()) << "nothing before the first update";
    jet->update();
    jet->render();
    EXPECT_EQ(flame->depths, std::vector<int32_t>{c.depth});
    jet->goingOut = 1;
    jet->render();
    EXPECT_EQ(flame->depths.size(), 1u) << "a flame gone out is not drawn";
  }
}

TEST_F(EffectPiecesTest, AFlameWithoutAnOwnerDoesNothing) {
  auto* jet = make<Jet>(jumpFlame);
  ASSERT_NE(jet, nullptr);
  CountingFlame* flame = countFlame(jet);
  // Not a unit that jumps: no owner either.
  HitRecorder notAJumper(BuildingClass);
  // HitRecorder is a game object but no JetOwner, so the flame takes no owner from it.
  jet->setOwner(&notAJumper);
  EXPECT_EQ(jet->owner, nullptr);
  jet->setPosition(vector_3d(1.0f, 2.0f, 3.0f));
  for (int32_t frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(jet->update(), 1);
    jet->render();
  }
  // The flag is still set after three updates, so without an owner the flame never reaches its
  // first-update work, the sound included.
  EXPECT_EQ(jet->firstUpdate, 1);
  EXPECT_FLOAT_EQ(jet->position.z, 3.0f);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(flame->depths.empty());
}

TEST_F(EffectPiecesTest, OwnersMakeOnlyLightsAsTheirLights) {
  // An id of -1 stands for no light and gives null, not an error.
  EXPECT_EQ(createOwnedLight(-1, vector_3d()), nullptr);
  GameObject* light = createOwnedLight(muzzleLight, vector_3d(1.0f, 2.0f, 3.0f));
  ASSERT_NE(light, nullptr);
  made.push_back(light);
  EXPECT_EQ(light->objectClass, LightClass);
  EXPECT_FLOAT_EQ(light->position.y, 2.0f);
  // A blast, a flame or a piece of debris named as a light makes none.
  for (const int32_t notALight : {652, jumpFlame, fallingArm})
    EXPECT_EQ(createOwnedLight(notALight, vector_3d()), nullptr) << notALight;
}

TEST_F(EffectPiecesTest, BlastsAndShotsCarryTheirLightAboveWhereTheyAre) {
  // The sample large blast carries the blast light (10 up), the tracer the muzzle light (4 up).
  GameObject* blast = createGameObject(652);
  ASSERT_NE(blast, nullptr);
  made.push_back(blast);
  blast->setPosition(vector_3d(40.0f, 50.0f, 2.0f));
  blast->update();
  // The light is read after the update, which has brought it to the blast: 2 + 10 = 12 in z.
  GameObject* flash = static_cast<Explosion*>(blast)->light;
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->objectClass, LightClass);
  EXPECT_FLOAT_EQ(flash->position.x, 40.0f);
  EXPECT_FLOAT_EQ(flash->position.z, 12.0f);

  auto* shooter = new HitRecorder(MoverClass);
  auto* target = new HitRecorder(MoverClass);
  target->position = vector_3d(100.0f, 0.0f, 0.0f);
  auto* bullet = static_cast<Bullet*>(createObject(50));
  ASSERT_NE(bullet, nullptr);
  bullet->setOwner(shooter);
  bullet->setTarget(target);
  ASSERT_EQ(bullet->update(), 1);
  ASSERT_NE(bullet->light, nullptr);
  EXPECT_EQ(bullet->light->objectClass, LightClass);
  EXPECT_FLOAT_EQ(bullet->light->position.x, bullet->flightPosition.x);
  EXPECT_GT(bullet->flightPosition.x, 0.0f) << "the shot has left the muzzle";
  EXPECT_FLOAT_EQ(bullet->light->position.z, bullet->flightPosition.z + 4.0f);
  EXPECT_TRUE(inDefaultList(LightClass).empty()) << "lights are in no list";
  // The bullet holds pointers to its target and shooter, so it goes first.
  delete bullet;
  delete target;
  delete shooter;
}

TEST_F(EffectPiecesTest, ABlastNamingItselfAsItsLightMakesNoneAndEnds) {
  GameObject* blast = createGameObject(652);
  ASSERT_NE(blast, nullptr);
  auto* own = static_cast<ExplosionType*>(blast->type);
  // The type is shared by later blasts of the same id, so the value is kept and put back before
  // the test ends.
  const int32_t savedLight = own->LightObjectId;
  own->LightObjectId = 652;
  // Made from the changed type, this blast would have to create another of its own kind as its
  // light, and so on without end. It must come back with no light instead, while the first blast
  // keeps the one it got earlier.
  GameObject* again = createGameObject(652);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(static_cast<Explosion*>(again)->light, nullptr);
  // The sample blast carries the blast light.
  EXPECT_NE(static_cast<Explosion*>(blast)->light, nullptr);
  EXPECT_EQ(static_cast<Explosion*>(blast)->light->objectClass, LightClass);
  own->LightObjectId = savedLight;
  delete again;
  delete blast;
}

} // namespace
} // namespace worldtest
