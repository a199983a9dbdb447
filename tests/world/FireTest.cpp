// Fires on the sample sprite: the fire table across missions, burn time, delays, the flare and
// its one collision frame, the end seen and unseen, spreading, drawing once a frame, the type
// and game-system readers and the sample fires.

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../tools/datagen/model/SampleTypes.h"
#include "EffectsFixture.h"
#include "core/ByteFlag.h"
#include "core/Random.h"
#include "core/VarEzaFile.h"
#include "render/AnimatedSprite.h"
#include "render/Terrain.h"
#include "support/TestFiles.h"
#include "world/Fire.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/StaticCollision.h"
#include "world/StructureObjectTypes.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

constexpr int32_t brushFire = 700;
constexpr int32_t burningWreck = 701;

// An object fires burn on or spread to: it records what it is told.
class FireTarget : public HitRecorder {
public:
  explicit FireTarget(int32_t kind) : HitRecorder(kind) {}
  void lightOnFire(float seconds) override { lit.push_back(seconds); }
  void killFireObject() override { ++fireKilled; }
  std::vector<float> lit;
  int32_t fireKilled = 0;
};

std::vector<std::pair<GameObject*, int32_t>> announced;

class FireTest : public EffectsTest {
protected:
  void SetUp() override {
    EffectsTest::SetUp();
    savedMax = maxFiresBurning;
    savedBurn = maxFireBurnTime;
    savedIndex = currentFireIndex;
    endFires();
    currentFireIndex = 0;
    maxFiresBurning = 24;
    maxFireBurnTime = 5.0f;
    somethingOnFire = 0;
    turn = 1;
    startOpenMap();
    seen.init(mapSide, mapSide, 1);
    savedSeen = Terrain::terrainVisibleBits;
    Terrain::terrainVisibleBits = &seen;
    announced.clear();
    worldHooks.addLightOnFireChunk = [](GameObject* object, int32_t seconds) {
      announced.emplace_back(object, seconds);
    };
  }
  void TearDown() override {
    // A fire's first update puts it into the default list, which deletes it.
    for (Fire* fire : loose)
      if (objectList == nullptr || !objectList->first()->contains(fire))
        delete fire;
    endObjects();
    for (FireType* type : types)
      delete type;
    endFires();
    Terrain::terrainVisibleBits = savedSeen;
    worldHooks.addLightOnFireChunk = nullptr;
    maxFiresBurning = savedMax;
    maxFireBurnTime = savedBurn;
    currentFireIndex = savedIndex;
    somethingOnFire = 0;
    turn = 0;
    EffectsTest::TearDown();
  }

  // A fire type of the sample sprite with `flames` flames, each with the delay given (tenths).
  FireType* makeType(int32_t flames, float delayTenths = 0.0f, int32_t light = -1) {
    auto* type = new FireType;
    type->Appearance = static_cast<int32_t>(fireType);
    type->TotalFireShapes = flames;
    type->numLoops = 3;
    type->maxExtentRadius = 40.0f;
    type->LightObjectId = light;
    const auto n = static_cast<size_t>(flames);
    type->FireOffsetX = new float[n]();
    type->FireOffsetY = new float[n]();
    type->FireDelay = new float[n]();
    type->FireRandomOffsetX = new int32_t[n]();
    type->FireRandomOffsetY = new int32_t[n]();
    type->FireRandomDelay = new int32_t[n]();
    for (size_t i = 0; i < n; ++i)
      type->FireDelay[i] = delayTenths;
    types.push_back(type);
    return type;
  }
  // A fire the test deletes itself (in no list).
  Fire* looseFire(FireType* type) {
    auto* fire = static_cast<Fire*>(type->createInstance());
    if (fire != nullptr)
      loose.push_back(fire);
    return fire;
  }
  void forget(Fire* fire) { std::erase(loose, fire); }
  static int32_t slotOf(const Fire* fire) {
    for (int32_t slot = 0; slot < Fire::maxFiresListSize; ++slot)
      if (Fire::maxFiresList[slot] == fire)
        return slot;
    return -1;
  }
  // The state a render pass may change.
  struct Seen {
    std::vector<int32_t> frames, states, counters;
    std::vector<float> elapsed;
    int32_t onFire;
    bool operator==(const Seen&) const = default;
  };
  static Seen look(const Fire* fire) {
    Seen s{{}, {}, {}, {}, somethingOnFire};
    for (int32_t i = 0; i < fire->flameCount; ++i) {
      s.frames.push_back(fire->flames[i]->currentFrame);
      s.states.push_back(fire->flames[i]->currentState);
      s.counters.push_back(fire->loopCounters[i]);
      s.elapsed.push_back(fire->flames[i]->elapsed);
    }
    return s;
  }

  ByteFlag seen;
  std::vector<FireType*> types;
  std::vector<Fire*> loose;

private:
  ByteFlag* savedSeen = nullptr;
  int32_t savedMax = 0, savedIndex = 0;
  float savedBurn = 0.0f;
};

TEST_F(FireTest, TableSlotsFollowTheIndexAcrossMissions) {
  FireType* type = makeType(1);
  struct Mission {
    int32_t max;
    std::vector<int32_t> slots;     // of each new fire
    std::vector<int32_t> finishing; // which earlier fire (by number) each new one finishes, -1
  };
  // The index outlives the first mission (2 after five fires) and a smaller table wraps it.
  const Mission missions[] = {
      {3, {1, 2, 0, 1, 2}, {-1, -1, -1, 0, 1}}, {2, {0, 1, 0}, {-1, -1, 0}}, {0, {0, 0}, {-1, 0}}};
  for (const Mission& mission : missions) {
    SCOPED_TRACE(mission.max);
    maxFiresBurning = mission.max;
    std::vector<Fire*> fires;
    for (size_t n = 0; n < mission.slots.size(); ++n) {
      Fire* fire = looseFire(type);
      ASSERT_NE(fire, nullptr);
      fires.push_back(fire);
      EXPECT_EQ(slotOf(fire), mission.slots[n]) << n;
      EXPECT_EQ(Fire::maxFiresListSize, mission.max < 1 ? 1 : mission.max);
      for (size_t before = 0; before < n; ++before) {
        const bool pushedOut = static_cast<int32_t>(before) == mission.finishing[n];
        if (pushedOut) {
          EXPECT_EQ(fires[before]->finishing, 1) << before;
          EXPECT_EQ(fires[before]->loopCounters[0], 2);
          EXPECT_FLOAT_EQ(fires[before]->burnTimeLeft[0], 0.0f);
        }
      }
    }
    // The mission ends: its table goes, its fires with it.
    endFires();
    for (Fire* fire : fires) {
      forget(fire);
      delete fire;
    }
  }
}

TEST_F(FireTest, AFireDeletedByAnyPathLeavesItsSlot) {
  maxFiresBurning = 2;
  FireType* type = makeType(1);
  auto* listed = static_cast<Fire*>(type->createInstance());
  ASSERT_NE(listed, nullptr);
  objectList->first()->append(listed);
  const int32_t listedSlot = slotOf(listed);
  Fire* deleted = looseFire(type);
  const int32_t deletedSlot = slotOf(deleted);
  ASSERT_NE(listedSlot, -1);
  ASSERT_NE(deletedSlot, -1);

  EXPECT_EQ(objectList->removeObject(listed), 1);
  EXPECT_EQ(Fire::maxFiresList[listedSlot], nullptr);
  forget(deleted);
  delete deleted;
  EXPECT_EQ(Fire::maxFiresList[deletedSlot], nullptr);
  // New fires wrap onto both slots without touching the fires that are gone.
  EXPECT_NE(looseFire(type), nullptr);
  EXPECT_NE(looseFire(type), nullptr);

  // The end of the mission's objects deletes the listed fires: their slots empty too.
  auto* last = static_cast<Fire*>(type->createInstance());
  objectList->first()->append(last);
  const int32_t lastSlot = slotOf(last);
  endObjects();
  EXPECT_EQ(Fire::maxFiresList[lastSlot], nullptr);
}

TEST_F(FireTest, AddedBurnTimeStaysBelowTheCeiling) {
  struct Case {
    float before, after;
  };
  // Of 5.0: a sum that reaches the ceiling leaves the flame as it is.
  const Case cases[] = {{4.0f, 4.0f}, {2.5f, 4.5f}, {3.0f, 3.0f}, {0.0f, 2.0f}};
  Fire* fire = looseFire(makeType(static_cast<int32_t>(std::size(cases))));
  ASSERT_NE(fire, nullptr);
  for (size_t i = 0; i < std::size(cases); ++i)
    fire->burnTimeLeft[i] = cases[i].before;
  fire->addTimeLeftToBurn(2.0f);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_FLOAT_EQ(fire->burnTimeLeft[i], cases[i].after) << i;
}

TEST_F(FireTest, ADelayOfFiveTenthsHoldsTheFlameHalfASecond) {
  Fire* fire = looseFire(makeType(1, 5.0f));
  ASSERT_NE(fire, nullptr);
  EXPECT_FLOAT_EQ(fire->flameDelays[0], 0.5f);
  // Frames of 1/15 s: the eighth takes the delay below 0, the ninth burns.
  for (int32_t frame = 0; frame < 8; ++frame)
    fire->update();
  EXPECT_FLOAT_EQ(fire->burnTimeLeft[0], maxFireBurnTime);
  fire->update();
  EXPECT_NEAR(fire->burnTimeLeft[0], maxFireBurnTime - effectFrameLength, 1e-5f);
  EXPECT_EQ(fire->loopCounters[0], 999);
}

TEST_F(FireTest, TheFlareSetsTheCollisionFlagForOneFrame) {
  maxFireBurnTime = 0.2f;
  Fire* fire = looseFire(makeType(2));
  ASSERT_NE(fire, nullptr);
  std::vector<int32_t> flags;
  for (int32_t frame = 0; frame < 6; ++frame) {
    ASSERT_EQ(fire->update(), 1) << "seen flames play their end first";
    flags.push_back(fire->collisionFlag);
  }
  // 0.2 s of burn time is gone at the end of the third frame.
  EXPECT_EQ(flags, (std::vector<int32_t>{0, 0, 1, 0, 0, 0}));
  EXPECT_FLOAT_EQ(fire->getExtentRadius(), 40.0f);
  EXPECT_EQ(fire->finishing, 1);
  EXPECT_EQ(fire->loopCounters[0], 2);
  EXPECT_EQ(fire->loopCounters[1], 2);
}

TEST_F(FireTest, AFinishingFireEndsAtOnceUnseenAndAfterItsFlamesSeen) {
  struct Case {
    const char* what;
    bool seenGround;
    int32_t role;
    bool endsAtOnce;
  };
  const Case cases[] = {{"unseen in single play", false, 0, true},
                        {"seen in single play", true, 0, false},
                        {"unseen in a multiplayer game", false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playAs(c.role);
    seen.init(mapSide, mapSide, c.seenGround ? 1 : 0);
    Fire* fire = looseFire(makeType(2));
    ASSERT_NE(fire, nullptr);
    fire->update();
    fire->finishFireNow();
    int32_t frames = 1;
    while (fire->update() != 0 && frames < 200) {
      ++turn;
      fire->render();
      ++frames;
    }
    if (c.endsAtOnce) {
      EXPECT_EQ(frames, 1);
    } else {
      // The end animation (4 frames at 10 a second) plays out first.
      EXPECT_GT(frames, 5);
      EXPECT_LT(frames, 200);
      for (int32_t i = 0; i < fire->flameCount; ++i)
        EXPECT_EQ(fire->loopCounters[i], 0);
    }
    EXPECT_EQ(slotOf(fire), -1) << "an ended fire leaves the table";
  }
}

TEST_F(FireTest, MultiplayerFlamesAlwaysCountAsOnScreen) {
  // No camera at all: only a multiplayer game counts the flames as on screen.
  seen.init(mapSide, mapSide, 0);
  for (const int32_t role : {0, 1}) {
    SCOPED_TRACE(role);
    playAs(role);
    somethingOnFire = 0;
    Fire* fire = looseFire(makeType(3));
    ASSERT_NE(fire, nullptr);
    fire->update();
    const Seen before = look(fire);
    ++turn;
    fire->render();
    for (int32_t i = 0; i < fire->flameCount; ++i)
      EXPECT_EQ(fire->isVisible(i), role == 0 ? 0 : 1) << i;
    EXPECT_EQ(somethingOnFire, role == 0 ? 0 : 1);
    EXPECT_EQ(fire->flamesVisibleFrame, role == 0 ? -1 : turn);
    // Unseen ground in single play: the flames are not animated either.
    EXPECT_EQ(look(fire) == before, role == 0);
  }
}

TEST_F(FireTest, ASecondRenderInTheSameFrameChangesNothing) {
  playAs(1);
  Fire* fire = looseFire(makeType(2));
  ASSERT_NE(fire, nullptr);
  fire->update();
  // Through the start animation into the burning loop and past the end of the burn time.
  for (int32_t frame = 0; frame < 12; ++frame) {
    ++turn;
    somethingOnFire = 0;
    fire->render();
    const Seen once = look(fire);
    somethingOnFire = 0;
    fire->render();
    fire->render();
    Seen twice = look(fire);
    twice.onFire = once.onFire;
    EXPECT_EQ(twice, once) << frame;
    EXPECT_EQ(somethingOnFire, 0) << "only the frame's first pass sets it";
  }
  EXPECT_EQ(fire->flames[0]->currentState, 1) << "the flames reached their burning loop";
}

TEST_F(FireTest, FlamesEndThroughTheirEndAnimation) {
  playAs(1);
  Fire* fire = looseFire(makeType(1));
  ASSERT_NE(fire, nullptr);
  fire->update();
  std::set<int32_t> states;
  int32_t frames = 0;
  // A short burn time: the fire flares after 0.5 s and plays its end.
  fire->burnTimeLeft[0] = 0.5f;
  while (fire->update() != 0 && frames < 300) {
    ++turn;
    fire->render();
    if (fire->loopCounters[0] != 0)
      states.insert(fire->flames[0]->currentState);
    ++frames;
  }
  EXPECT_LT(frames, 300);
  EXPECT_EQ(states, (std::set<int32_t>{0, 1, 2}));
}

TEST_F(FireTest, SpreadingRollsThroughTheGeneratorOnTheServerOnly) {
  Fire* fire = looseFire(makeType(1));
  ASSERT_NE(fire, nullptr);
  struct Case {
    const char* what;
    int32_t objectClass;
    int32_t role;
    bool destroyed;
    bool rolls;
  };
  const Case cases[] = {
      {"a building", BuildingClass, 0, false, true},
      {"a tree", TreeClass, 0, false, true},
      {"a forest edge or wall", MiscTerrainObjectClass, 2, false, true},
      {"a tree building", TreeBuildingClass, 0, false, true},
      {"a unit never burns", BattleVornClass, 0, false, false},
      {"a destroyed building", BuildingClass, 0, true, false},
      {"a multiplayer client", TreeClass, 1, false, false},
  };
  constexpr int32_t tries = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playAs(c.role);
    announced.clear();
    FireTarget target(c.objectClass);
    target.status = c.destroyed ? 2 : 0;
    const float seconds =
        c.objectClass == BuildingClass ? buildingSpreadBurnSeconds(&target) : 15.0f;
    seedRandom(1234);
    std::vector<bool> expected;
    for (int32_t n = 0; n < tries && c.rolls; ++n)
      expected.push_back(RollDice(10));
    const uint32_t afterRolls = randomState();
    seedRandom(1234);
    std::vector<bool> got;
    for (int32_t n = 0; n < tries; ++n) {
      const size_t before = target.lit.size();
      EXPECT_EQ(fire->type->handleCollision(fire, &target), 0);
      if (c.rolls)
        got.push_back(target.lit.size() > before);
    }
    EXPECT_EQ(randomState(), afterRolls) << "one roll per touch, none where nothing can burn";
    EXPECT_EQ(got, expected);
    if (!c.rolls) {
      EXPECT_TRUE(target.lit.empty());
      continue;
    }
    ASSERT_FALSE(target.lit.empty());
    for (const float lit : target.lit)
      EXPECT_FLOAT_EQ(lit, seconds);
    // Announced to the clients only in a multiplayer game.
    EXPECT_EQ(announced.size(), c.role == 2 ? target.lit.size() : 0u);
    for (const auto& [object, whole] : announced) {
      EXPECT_EQ(object, &target);
      EXPECT_EQ(whole, static_cast<int32_t>(seconds));
    }
  }
}

TEST_F(FireTest, AnEndedFireLetsItsOwnerGo) {
  seen.init(mapSide, mapSide, 0);
  // (A forest edge's own part of the end, its clearing hit, is the edge's to test.)
  for (const int32_t ownerClass : {TreeClass, BuildingClass}) {
    SCOPED_TRACE(ownerClass);
    FireTarget owner(ownerClass);
    GameObject* made = createFireOn(&owner, brushFire);
    Fire* fire = asFire(made);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->owner, &owner);
    EXPECT_EQ(inDefaultList(FireClass).back(), fire);
    fire->finishFireNow();
    EXPECT_EQ(fire->update(), 0);
    EXPECT_EQ(owner.fireKilled, 1);
    EXPECT_EQ(slotOf(fire), -1);
    EXPECT_EQ(objectList->removeObject(fire), 1);
  }
}

TEST_F(FireTest, TheLightGoesWithTheFire) {
  // A type id that makes nothing, or makes something other than a light (a blast), leaves the
  // fire without one; the fire light is kept, placed and updated with the fire and deleted
  // with it.
  for (const int32_t none : {4000, 11}) {
    Fire* dark = looseFire(makeType(1, 0.0f, none));
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->light, nullptr) << none;
    dark->update();
    dark->render();
  }

  Fire* lit = looseFire(makeType(1, 0.0f, 664));
  ASSERT_NE(lit, nullptr);
  ASSERT_NE(lit->light, nullptr);
  EXPECT_EQ(lit->light->objectClass, LightClass);
  lit->position = vector_3d(30, -20, 0);
  lit->update();
  EXPECT_FLOAT_EQ(lit->light->position.x, 30.0f);
  EXPECT_FLOAT_EQ(lit->light->position.y, -20.0f);
  EXPECT_TRUE(inDefaultList(LightClass).empty()) << "the light is in no list";

  // A fire type naming itself as its light makes none, so the chain ends at once.
  auto* own = dynamic_cast<FireType*>(objectTypeManager->load(brushFire, 1));
  ASSERT_NE(own, nullptr);
  const int32_t savedLight = own->LightObjectId;
  own->LightObjectId = brushFire;
  Fire* self = asFire(createGameObject(brushFire));
  own->LightObjectId = savedLight;
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->light, nullptr);
  delete self;
}

std::vector<GameObject*> handedOver;
int32_t recordStatic(GameObject*, GameObject* object) {
  handedOver.push_back(object);
  return 0;
}

TEST_F(FireTest, TheStaticPassRunsInTheFlareFrameOnly) {
  // The one block of the small map: eight vertices a side, the origin at its centre.
  const int32_t savedHalf = Terrain::verticesMapSide;
  Terrain::verticesMapSide = mapSide / 2;
  ObjectType* anyType = objectTypeManager->load(11, 1);
  ASSERT_NE(anyType, nullptr);
  for (const char* name : {"TBlk0", "RBlk0"}) {
    auto* list = new ObjectQueueNode(name, 0);
    objectList->addList(list);
    auto* object = new HitRecorder(BuildingClass);
    object->type = anyType;
    list->append(object);
    list->append(new HitRecorder(BuildingClass));
  }
  staticCollisionHook = recordStatic;
  maxFireBurnTime = 0.1f;
  Fire* fire = looseFire(makeType(1));
  ASSERT_NE(fire, nullptr);
  std::vector<size_t> handed;
  for (int32_t frame = 0; frame < 4; ++frame) {
    fire->update();
    handedOver.clear();
    fire->handleStaticCollision();
    handed.push_back(handedOver.size());
  }
  staticCollisionHook = nullptr;
  Terrain::verticesMapSide = savedHalf;
  // Typed objects of both lists of the fire's block, in the frame of the flare.
  EXPECT_EQ(handed, (std::vector<size_t>{0, 2, 0, 0}));
}

// A settings file's text around its lines.
std::string ovt(const std::string& lines) { return "VAReza \r\n" + lines + "OVTend \r\n"; }

std::string fireText(const std::string& lines) {
  return "[FireData]\r\nul DmgLevel=0\r\nul SoundEffectId=0\r\nul startLoopFrame=0\r\n"
         "ul numLoops=3\r\nul endLoopFrame=0\r\n" +
         lines + "[ObjectType]\r\nl Type=5\r\nl Appearance=0\r\nl ExplosionObject=-1\r\n" +
         "l DestroyedObject=-1\r\nf ExtentRadius=5.0\r\n";
}

TEST_F(FireTest, TheTypeReaderRefusesAFireWithoutFlames) {
  struct Case {
    std::string lines;
    int32_t result; // 0, the shape count's code, or any reader error (1)
    int32_t shapes;
  };
  const Case cases[] = {
      {"", 0, 1},
      {"l TotalFireShapes=2\r\nf FireOffsetX1=7.5\r\nl FireRandomDelay1=4\r\n", 0, 2},
      {"l TotalFireShapes=0\r\n", fireBadShapeCount, 0},
      {"l TotalFireShapes=-3\r\n", fireBadShapeCount, 0},
      {"l TotalFireShapes=65\r\n", fireBadShapeCount, 0},
  };
  testsupport::TempFolder folder{"ironvale-fire-"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const std::string path = folder.writeText("fire.ovt", ovt(fireText(c.lines))).string();
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    auto* type = new FireType;
    EXPECT_EQ(type->readBlocks(&file), c.result);
    if (c.result == 0) {
      EXPECT_EQ(type->TotalFireShapes, c.shapes);
      EXPECT_EQ(type->LightObjectId, -1);
      if (c.shapes == 2) {
        EXPECT_FLOAT_EQ(type->FireOffsetX[1], 7.5f);
        EXPECT_EQ(type->FireRandomDelay[1], 4);
        EXPECT_FLOAT_EQ(type->FireDelay[0], 0.0f);
      }
    }
    delete type;
  }
  // A required key missing is the reader's refusal.
  const std::string path =
      folder.writeText("short.ovt", ovt("[FireData]\r\nul DmgLevel=0\r\n")).string();
  VarEzaFile file;
  ASSERT_EQ(file.open(path.c_str()), 0);
  FireType type;
  EXPECT_NE(type.readBlocks(&file), 0);
}

TEST_F(FireTest, TheGameSystemBlockSetsTheTableAndBurnTime) {
  struct Case {
    std::string text;
    bool loads;
    int32_t max;
    float burn;
  };
  const Case cases[] = {
      {"[Fire]\r\nl MaxFiresBurning=12\r\nf MaxFireBurnTime=8.0\r\n", true, 12, 8.0f},
      {"[Fire]\r\nl MaxFiresBurning=3\r\n", true, 3, 5.0f},
      {"[Fire]\r\nf MaxFireBurnTime=8.0\r\n", false, 0, 0.0f},
      {"[Fire]\r\nl MaxFiresBurning=5000\r\n", false, 0, 0.0f},
      {"[Mine]\r\nl MaxFiresBurning=3\r\n", false, 0, 0.0f},
  };
  testsupport::TempFolder folder{"ironvale-fire-"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    maxFiresBurning = 99;
    maxFireBurnTime = 1.0f;
    const std::string path = folder.writeText("gamesys.ovt", ovt(c.text)).string();
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    EXPECT_EQ(loadFireGameSystem(&file) == 0, c.loads);
    EXPECT_EQ(maxFiresBurning, c.loads ? c.max : 99);
    EXPECT_FLOAT_EQ(maxFireBurnTime, c.loads ? c.burn : 1.0f);
  }
}

TEST_F(FireTest, TheSampleFiresBurnOnTheFireSprite) {
  VarEzaFile system;
  ASSERT_EQ(system.open("data/missions/gamesys.ovt"), 0);
  EXPECT_EQ(loadFireGameSystem(&system), 0);
  EXPECT_GE(maxFiresBurning, 1);
  for (const int32_t id : {brushFire, burningWreck}) {
    SCOPED_TRACE(id);
    auto* type = dynamic_cast<FireType*>(objectTypeManager->load(id, 1));
    ASSERT_NE(type, nullptr);
    EXPECT_GT(type->TotalFireShapes, 1);
    EXPECT_GT(type->maxExtentRadius, 0.0f);
    Fire* fire = asFire(createGameObject(id));
    ASSERT_NE(fire, nullptr);
    objectList->first()->append(fire);
    EXPECT_EQ(fire->appearanceClass, 2);
    const VFXAppearanceType* sprite = fire->flames[0]->type;
    ASSERT_NE(sprite, nullptr);
    for (const int32_t state : {0, 1, 2}) {
      ASSERT_NE(sprite->stateRecord(state), nullptr) << state;
      EXPECT_GT(sprite->stateRecord(state)->numFrames, 1u) << state;
    }
  }
}

} // namespace
} // namespace worldtest
