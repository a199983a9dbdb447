// The walking machine's effects: the two jump-jet flames of a take-off, the debris a lost arm
// becomes, and the damage smoke slots (filled by component hits, moved and ended by the frame).

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "VornMoveFixture.h"
#include "core/VarEzaFile.h"
#include "render/AppearanceTypeList.h"
#include "render/SpriteSystem.h"
#include "world/Debris.h"
#include "world/EffectObjectTypes.h"
#include "world/Jet.h"
#include "world/ObjectQueue.h"
#include "world/Smoke.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

// A smoke emitter that counts its updates and its deletions (the real emitter is the smoke
// system's; the machine only drives it through the emitter's calls). It lives on the general
// heap and owns no puffs, so it needs no smoke manager.
int32_t smokeDeleted = 0;
class CountingSmoke : public Smoke {
public:
  static void* operator new(size_t size) noexcept { return ::operator new(size, std::nothrow); }
  static void operator delete(void* block) noexcept { ::operator delete(block); }
  ~CountingSmoke() override { ++smokeDeleted; }
  int32_t init(ObjectType* smokeType) override { return BigGameObject::init(smokeType); }
  int32_t update() override {
    ++updates;
    return 1;
  }
  int32_t updates = 0;
};

class CountingSmokeType : public ObjectType {
public:
  int32_t init(File* package, uint32_t size) override {
    VarEzaFile text;
    const int32_t result = text.open(package, static_cast<int32_t>(size));
    return result != 0 ? result : ObjectType::init(&text);
  }
  BaseObject* createInstance() override { return makeInstance<CountingSmoke>(); }
};

class VornEffectsTest : public VornMoveTest {
protected:
  void SetUp() override {
    VornMoveTest::SetUp();
    registerObjectTypeClass(debrisTypeNum, makeDebrisType);
    registerObjectTypeClass(jetTypeNum, makeJetType);
    registerObjectTypeClass(smokeTypeNum,
                            [] { return static_cast<ObjectType*>(new CountingSmokeType); });
    // The sprite system brings its own appearance heap (the fixture's stays the fixture's).
    AppearanceTypeList::appearanceHeap = nullptr;
    VarEzaFile file;
    ASSERT_EQ(file.open(samplePath("data/sprites.ovt").c_str()), 0);
    SpriteSettings settings;
    ASSERT_EQ(readSpriteSettings(file, settings), 0);
    ASSERT_EQ(startSpriteSystem(settings, spriteShapeHeapSize(settings, false, 0, false, false)),
              0);
    spritesStarted = true;
    smokeDeleted = 0;
  }
  void TearDown() override {
    // The machines' flames and the listed debris give their sprites back before the sprite
    // system stops.
    for (int32_t i = 0; i < numMachines; ++i)
      delete machines[i];
    numMachines = 0;
    endObjects();
    if (spritesStarted)
      stopSpriteSystem();
    VornMoveTest::TearDown();
  }

  int32_t listed(int32_t objectClass) const {
    int32_t count = 0;
    for (BaseObject* object = objectList->first()->head; object != nullptr; object = object->next)
      if (object->objectClass == objectClass)
        ++count;
    return count;
  }

  bool spritesStarted = false;
  FakePilot pilot;
};

TEST_F(VornEffectsTest, ATakeOffMakesTwoFlamesNumberedZeroAndOneThatTheLandingEnds) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  unit->createJumpFX();
  for (int32_t number = 0; number < 2; ++number) {
    auto* jet = dynamic_cast<Jet*>(unit->jumpJets[number]);
    ASSERT_NE(jet, nullptr) << number;
    EXPECT_EQ(jet->jetNumber, number);
    EXPECT_EQ(jet->owner, unit);
  }
  // A second take-off call while the flames burn makes no more.
  GameObject* first = unit->jumpJets[0];
  unit->createJumpFX();
  EXPECT_EQ(unit->jumpJets[0], first);
  EXPECT_EQ(listed(JetClass), 0) << "the machine drives its flames itself";
  unit->endJumpFX();
  EXPECT_EQ(unit->jumpJets[0], nullptr);
  EXPECT_EQ(unit->jumpJets[1], nullptr);
}

TEST_F(VornEffectsTest, ALostArmFallsAsOnePieceOfDebris) {
  struct Case {
    const char* what;
    bool rightArm;
    vector_3d firstAxis;
    VornArmPiece piece;
  };
  // Facing east (first axis +x, 0 degrees) the arm falls as the other arm's piece turned
  // about; facing toward -y (-90 degrees) as its own.
  const Case cases[] = {
      {"right arm facing east", true, vector_3d(1.0f, 0.0f, 0.0f), {false, -180.0f}},
      {"left arm facing east", false, vector_3d(1.0f, 0.0f, 0.0f), {true, 0.0f}},
      {"right arm facing -y", true, vector_3d(0.0f, -1.0f, 0.0f), {true, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleVorn* unit = walker(pilot);
    ASSERT_NE(unit, nullptr);
    unit->frame.i = c.firstAxis;
    unit->frame.j = vector_3d(-c.firstAxis.y, c.firstAxis.x, 0.0f);
    unit->position = vector_3d(300.0f, 400.0f, 0.0f);
    const int32_t before = listed(DebrisClass);
    (c.rightArm ? unit->rightArmLost : unit->leftArmLost) = 1;
    for (int32_t frame = 0; frame < 5; ++frame)
      ASSERT_EQ(unit->update(), 1);
    EXPECT_EQ(listed(DebrisClass), before + 1);
    EXPECT_EQ(unit->lastArmPiece.rightArmPiece, c.piece.rightArmPiece);
    EXPECT_EQ(unit->lastArmPiece.turn, c.piece.turn);
    EXPECT_NE(c.rightArm ? unit->actor()->rightArmLost : unit->actor()->leftArmLost, 0);
  }
  for (BaseObject* object = objectList->first()->head; object != nullptr; object = object->next)
    if (auto* piece = dynamic_cast<Debris*>(object)) {
      EXPECT_NEAR(piece->position.y, 400.0f, 5.0f) << "where the machine lost it";
    }
}

TEST_F(VornEffectsTest, ComponentHitSmokeTakesFreeSlotsAndEndsWithItsTime) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  const int32_t weapons = static_cast<int32_t>(unit->vornType()->numWeapons);
  for (int32_t hit = 0; hit < 5; ++hit)
    unit->startDamageSmoke();
  for (const BattleVorn::SmokeSlot& slot : unit->smoke) {
    ASSERT_NE(slot.effect, nullptr);
    EXPECT_FLOAT_EQ(slot.timeLeft, 15.0f);
    EXPECT_GE(slot.hotSpot, 0);
    EXPECT_LT(slot.hotSpot, weapons);
  }
  EXPECT_EQ(smokeDeleted, 0) << "no fifth smoke is made without a free slot";

  // 0.25 s left at 0.1 s frames: moved twice, then deleted and the slot freed.
  auto* smoke = static_cast<CountingSmoke*>(unit->smoke[0].effect);
  unit->smoke[0].timeLeft = 0.25f;
  unit->updateSmoke();
  unit->updateSmoke();
  EXPECT_EQ(smoke->updates, 2);
  unit->updateSmoke();
  EXPECT_EQ(unit->smoke[0].effect, nullptr);
  EXPECT_EQ(smokeDeleted, 1);
  EXPECT_NE(unit->smoke[1].effect, nullptr);
}

} // namespace
} // namespace unitstest
