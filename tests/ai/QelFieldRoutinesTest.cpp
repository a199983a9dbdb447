// The mission routines that act on the battlefield, run by a scenario-like script in the sample
// skirmish: gates locked and released, the train's speed, prisoners in a building, salvage
// records on a unit, the commanders' strike counters, strikes landing in the battle, and
// whom a side targets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelRoutinesFixture.h"
#include "SampleBattle.h"
#include "ai/VornRider.h"
#include "world/Artillery.h"
#include "world/BigGameObject.h"
#include "world/Building.h"
#include "world/Commander.h"
#include "world/Gate.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Train.h"
#include "world/TrainCar.h"

namespace {

using Lines = std::vector<std::string>;

// Part id of the first car of the first train; the car behind it is enginePart + 1, which the
// speed test uses to reach the same train.
constexpr int32_t enginePart = 512000;

// The first object of a class in the object lists.
template <class T> T* firstOfClass(int32_t objectClass) {
  // Visits the lists in order and each list from its head, so the result is the earliest match.
  // The class field is checked before the cast, and an object that fails either is passed over;
  // with no match the result is null, which callers assert against.
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* object = list->head; object != nullptr; object = object->next)
      if (object->objectClass == objectClass)
        if (auto* own = dynamic_cast<T*>(object))
          return own;
  return nullptr;
}

int32_t countOfClass(int32_t objectClass) {
  int32_t count = 0;
  // Counts by the class field alone, without a cast, over every list. Callers compare counts from
  // before and after an action.
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* object = list->head; object != nullptr; object = object->next)
      count += object->objectClass == objectClass ? 1 : 0;
  return count;
}

std::string id(const BaseObject* object) { return std::to_string(object->partId); }

class QelFieldRoutinesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Both hooks go in before the battle starts, so the step below already runs with them; the
    // previous ones are kept for TearDown to put back.
    previousHook_ = setQelErrorHook(throwQelScriptError);
    previousSink_ = setQelPrintSink([](const char* text) { lines().push_back(text); });
    ASSERT_EQ(startSampleBattle(battle, 5), 0);
    battle.step(); // the scenario start's update places the structures
  }

  void TearDown() override {
    // Modules go before the battle ends, and the hooks are put back last, so they stay in place
    // through the whole teardown.
    for (QelModule* module : modules_) {
      module->destroy();
      delete module;
    }
    modules_.clear();
    battle.end();
    setQelPrintSink(previousSink_);
    setQelErrorHook(previousHook_);
  }

  // Runs the statements as the scenario script runs (no current object) and returns what they
  // printed.
  Lines script(const std::string& body, const std::string& declarations = "") {
    // The sink appends to one shared list, so it is emptied first and the result holds this run's
    // lines only.
    lines().clear();
    // The count of modules made so far gives each probe its own source name within a test: field0,
    // then field1, and so on.
    const int32_t handle =
        compileQelProbe(sources_, "field" + std::to_string(modules_.size()), declarations, body);
    EXPECT_GE(handle, 0);
    auto* module = new QelModule;
    // Stored before it is initialised or run, so TearDown frees the module even if running it
    // throws.
    modules_.push_back(module);
    EXPECT_EQ(module->init(handle), 0);
    module->setName("scenario");
    // The script runs at once, between battle frames, so its direct effects can be checked without
    // a step.
    module->execute(nullptr);
    return lines();
  }

  std::string truth(const std::string& expression) {
    // The boolean is turned into a printed 1 or 0. A script that prints nothing yields
    // "(nothing)", which matches neither answer and avoids reading the back of an empty list.
    const Lines printed = script(
        "b = " + expression + "; if b then print(1); else print(0); endif;", "var boolean b;");
    return printed.empty() ? "(nothing)" : printed.back();
  }

  Mover* unitOfPart(int32_t part) { return dynamic_cast<Mover*>(battle.part(part)); }

  // Static because the print sink is a plain function pointer whose lambda captures nothing and so
  // can't reach the fixture object. The list therefore outlives a test and must be cleared before
  // use.
  static Lines& lines() {
    static Lines collected;
    return collected;
  }

  Battle battle;

private:
  QelMemorySources sources_;
  std::vector<QelModule*> modules_;
  QelErrorHook previousHook_ = nullptr;
  QelPrintSink previousSink_ = nullptr;
};

TEST_F(QelFieldRoutinesTest, ALockedGateHoldsAgainstItsSideAndOpensWhenLockedOpen) {
  Gate* gate = firstOfClass<Gate>(GateClass);
  ASSERT_NE(gate, nullptr);
  script("lockgateclosed(" + id(gate) + ");");
  EXPECT_EQ(gate->lockedOpen, 0);
  EXPECT_EQ(gate->lockedClosed, 1);
  for (int32_t frame = 0; frame < 60; ++frame)
    battle.step();
  EXPECT_EQ(gate->isOpen, 0);
  EXPECT_EQ(truth("isgateopen(" + id(gate) + ")"), "0");

  script("lockgateopen(" + id(gate) + ");");
  EXPECT_EQ(gate->lockedOpen, 1);
  EXPECT_EQ(gate->lockedClosed, 0);
  // Opening takes some frames, so the loop steps until the gate reports open, with 120 frames as
  // the limit.
  for (int32_t frame = 0; frame < 120 && gate->isOpen == 0; ++frame)
    battle.step();
  ASSERT_EQ(gate->isOpen, 1) << "a gate locked open opens";
  EXPECT_EQ(truth("isgateopen(" + id(gate) + ")"), "1");

  script("releasegatelock(" + id(gate) + ");");
  EXPECT_EQ(gate->lockedOpen, 0);
  EXPECT_EQ(gate->lockedClosed, 0);
  // A walking machine is no gate.
  EXPECT_EQ(truth("isgateopen(" + std::to_string(battle.partIds[1]) + ")"), "0");
}

TEST_F(QelFieldRoutinesTest, TheTrainTakesTheScriptedSpeedWithinItsMaximum) {
  auto* engine = dynamic_cast<TrainCar*>(objectList->findObjectFromPart(enginePart));
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(engine->train, nullptr);
  Train& train = *engine->train;
  // Makes sure the -2.0 below is smaller in size than the maximum, so it is taken unchanged, sign
  // included, while 100000.0 is cut to maxSpeed.
  ASSERT_GT(train.maxSpeed, 2.0f);
  // Any car speaks for its train.
  script("settrainspeed(" + std::to_string(enginePart + 1) + ", -2.0);");
  EXPECT_EQ(train.speed, -2.0f);
  EXPECT_EQ(train.targetSpeed, -2.0f);
  script("settrainspeed(" + std::to_string(enginePart) + ", 100000.0);");
  EXPECT_EQ(train.speed, train.maxSpeed);
  battle.step();
  EXPECT_EQ(train.speed, train.maxSpeed) << "the train keeps the speed it was given";
}

TEST_F(QelFieldRoutinesTest, ABuildingHoldsFourPrisonersAndRefusesTheFifth) {
  auto* building = firstOfClass<Building>(BuildingClass);
  ASSERT_NE(building, nullptr);
  // Pilots 1 to 5 are used as indexes into warriors, so six entries are needed, counting index 0.
  ASSERT_GE(battle.warriors.size(), 6u);
  script("addprisoner(" + id(building) + ", 99);"); // no such pilot
  EXPECT_EQ(building->prison.isPrison(), 0);
  std::string body;
  for (int32_t pilot = 1; pilot <= 5; ++pilot)
    body += "addprisoner(" + id(building) + ", " + std::to_string(pilot) + ");";
  script(body);
  // Slots fill in calling order: slot 0 holds pilot 1 and slot 3 holds pilot 4. Pilot 5 has
  // displaced none of them.
  for (size_t slot = 0; slot < 4; ++slot)
    EXPECT_EQ(building->prison.prisoners[slot], battle.warriors[slot + 1]) << slot;
}

TEST_F(QelFieldRoutinesTest, SalvageRecordsGoOnTheUnitsListInOrder) {
  Mover* unit = unitOfPart(1);
  ASSERT_NE(unit, nullptr);
  const std::string part = id(unit);
  // Three entries are asked for but only two records exist, so the third element of both arrays
  // reads -1.
  EXPECT_EQ(script("b = setsalvage(" + part + ", 7, 2); b = setsalvage(" + part +
                       ", 8, 1); getsalvage(" + part +
                       ", 3, c, n); print(c[0]); print(c[1]); print(c[2]); print(n[0]);"
                       " print(n[1]); print(n[2]);",
                   "var boolean b; integer[3] c; integer[3] n;"),
            (Lines{"7", "8", "-1", "2", "1", "-1"}));
  const SalvageItem* first = unit->getSalvage();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->component, 7);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->count, 1);
  EXPECT_EQ(first->next->next, nullptr);
}

TEST_F(QelFieldRoutinesTest, StrikeCountersAndScriptedStrikesUseTheHumanCommander) {
  Commander* human = CommanderTable[0];
  ASSERT_NE(human, nullptr);
  EXPECT_EQ(script("print(getstrikes(0, 0)); print(getstrikes(0, 3)); print(getstrikes(9, 0));"),
            (Lines{"3", "1", "0"}));
  script("addstrikes(0, 1, 2); setstrikes(0, 2, 5);");
  // The add is relative and the set absolute: 2 added gives 4 large strikes, while the sensor
  // count becomes 5 whatever it was.
  EXPECT_EQ(human->largeStrikes, 4);
  EXPECT_EQ(human->sensorStrikes, 5);

  const int32_t strikesBefore = countOfClass(ArtilleryClass);
  // At a point on the ground, then on a Kesh machine.
  Mover* target = unitOfPart(5);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(target->getAlignment(), -1);
  script("callstrike(0, 0, " + std::to_string(target->getPosition().x) + ", " +
         std::to_string(target->getPosition().y) + ", 0.0, false); callstrikeex(1, " + id(target) +
         ", 0.0, 0.0, 0.0, false, 8.0);");
  // Each call uses up one strike of its kind: small goes from 3 to 2, large from 4 to 3.
  EXPECT_EQ(human->smallStrikes, 2);
  EXPECT_EQ(human->largeStrikes, 3);
  EXPECT_EQ(countOfClass(ArtilleryClass), strikesBefore + 2);
  // The strike on the machine falls where it stands, after the script's countdown.
  bool onTarget = false;
  // No frame has run since the calls, so the machine hasn't moved and the countdown is still
  // whole, which allows exact comparison. Both strikes were aimed at this spot; the 8.0 countdown
  // is what the second call asked for.
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* object = list->head; object != nullptr; object = object->next)
      if (auto* strike = dynamic_cast<Artillery*>(object); strike != nullptr) {
        const vector_3d at = strike->getPosition();
        if (at.x == target->getPosition().x && at.y == target->getPosition().y &&
            strike->timeToImpact == 8.0f)
          onTarget = true;
      }
  EXPECT_TRUE(onTarget);
}

TEST_F(QelFieldRoutinesTest, ASideTargetsAUnitOnceOneOfItsPilotsAimsAtIt) {
  Mover* aurel = unitOfPart(1);
  Mover* kesh = unitOfPart(5);
  ASSERT_NE(aurel, nullptr);
  ASSERT_NE(kesh, nullptr);
  auto* pilot = dynamic_cast<VornRider*>(kesh->getPilot());
  ASSERT_NE(pilot, nullptr);
  // The target is set directly and no frame follows, so the pilot's brain can't change it before
  // the questions are asked.
  pilot->setCurrentTarget(aurel);
  const std::string target = id(aurel);
  // The aiming pilot sits in a Kesh machine, so 501 gets 1, while 500 gets 0 for the same target.
  EXPECT_EQ(truth("isteamtargeting(501, " + target + ", 0)"), "1");
  EXPECT_EQ(truth("isteamtargeting(500, " + target + ", 0)"), "0");
  EXPECT_EQ(truth("isteamtargeting(1, " + target + ", 0)"), "0");
}

} // namespace

namespace {

// The sample skirmish's scenario script acts on the battlefield at set frames: each event lands
// in the battle at its frame.
TEST_F(QelFieldRoutinesTest, TheSampleScenarioFieldEventsLandInTheBattle) {
  // SetUp has already stepped the battle once with the sink in place; clearing here limits the
  // final check to the frames below.
  lines().clear();
  auto* engine = dynamic_cast<TrainCar*>(objectList->findObjectFromPart(enginePart));
  auto* gate = dynamic_cast<Gate*>(objectList->findObjectFromPart(71296));
  Mover* carrier = unitOfPart(5);
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(engine->train, nullptr);
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(carrier, nullptr);
  ASSERT_EQ(carrier->partId, 896);
  const int32_t strikesBefore = CommanderTable[0]->smallStrikes;
  bool gateLocked = false;
  bool strikeSeen = false;
  // The battle runs its scenario script at the end of every frame.
  for (int32_t frame = 1; frame <= 300; ++frame) {
    battle.step();
    // Both flags latch, because the lock is gone again by the last frame and a strike need not
    // still exist then.
    gateLocked = gateLocked || gate->lockedClosed != 0;
    strikeSeen = strikeSeen || countOfClass(ArtilleryClass) > 0;
    if (frame == 10) {
      EXPECT_EQ(engine->train->targetSpeed, 6.0f);
      ASSERT_NE(carrier->getSalvage(), nullptr);
      EXPECT_EQ(carrier->getSalvage()->component, 12);
    }
    if (frame == 60) {
      EXPECT_EQ(CommanderTable[0]->smallStrikes, strikesBefore - 1);
    }
  }
  EXPECT_TRUE(gateLocked);
  EXPECT_TRUE(strikeSeen);
  EXPECT_EQ(gate->lockedClosed, 0) << "released at frame 300";
  EXPECT_TRUE(lines().empty());
}

} // namespace
