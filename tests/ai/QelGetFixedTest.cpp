// `getfixed` in the running sample battle: the skirmish's repair bay for walking machines, the
// machines of both sides and the pilot that takes the order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelRoutinesFixture.h"
#include "SampleBattle.h"
#include "ai/PilotBrainRun.h"
#include "ai/VornRider.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/TreeBuilding.h"
#include "world/WorldState.h"

namespace {

// The sample object plan's repair bay type.
constexpr int32_t sampleRepairBayType = 92;

// Each test starts the sample battle, picks two piloted machines of one side and one of the other,
// and puts the bay on the first side. getFixed then runs a one-line script as the pilot of `ours`;
// the tests compare the code it prints and look at the order left with that pilot.
class QelGetFixedTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHook_ = setQelErrorHook(throwQelScriptError);
    previousSink_ = setQelPrintSink([](const char* text) { lines().push_back(text); });
    ASSERT_EQ(startSampleBattle(battle), 0);
    bay = dynamic_cast<TreeBuilding*>(objectList->findObjectId(sampleRepairBayType));
    ASSERT_NE(bay, nullptr);
    std::vector<Mover*> aurelPact, kesh;
    // Part ids run from 1 to numParts() inclusive. Parts that are no Mover, or have no pilot, are
    // passed over.
    for (int32_t part = 1; part <= battle.numParts(); ++part) {
      auto* unit = dynamic_cast<Mover*>(battle.part(part));
      if (unit != nullptr && unit->getPilot() != nullptr)
        (unit->getAlignment() > 0 ? aurelPact : kesh).push_back(unit);
    }
    ASSERT_GE(aurelPact.size(), 2u);
    ASSERT_GE(kesh.size(), 1u);
    ours = aurelPact[0];
    mate = aurelPact[1];
    theirs = kesh[0];
    // Cleared so that a pending order seen later can only come from the test's own calls.
    for (Mover* unit : {ours, mate, theirs})
      pilotOf(unit)->generalOrderPending = 0;
    bay->setAlignment(ours->getAlignment());
  }

  void TearDown() override {
    for (QelModule* module : modules_) {
      module->destroy();
      delete module;
    }
    modules_.clear();
    battle.end();
    setQelPrintSink(previousSink_);
    setQelErrorHook(previousHook_);
  }

  // getfixed(unit, the bay, flags) run as `ours`'s brain runs.
  std::string getFixed(Mover* unit, int32_t flags = 0) {
    lines().clear();
    const std::string body = "print(getfixed(" + std::to_string(unit->partId) + ", " +
                             std::to_string(bay->partId) + ", " + std::to_string(flags) + "));";
    const int32_t handle =
        compileQelProbe(sources_, "fixed" + std::to_string(modules_.size()), "", body);
    EXPECT_GE(handle, 0);
    auto* module = new QelModule;
    modules_.push_back(module);
    EXPECT_EQ(module->init(handle), 0);
    module->setName("probe");
    // The brain is that of `ours` even when `unit` is another machine.
    PilotScriptScope scope(static_cast<VornRider*>(ours->getPilot()), -1);
    module->execute(nullptr);
    return lines().empty() ? "(nothing)" : lines().front();
  }

  static VornRider* pilotOf(Mover* unit) { return static_cast<VornRider*>(unit->getPilot()); }

  // The print sink is a lambda without captures, so it needs a list it can reach without the
  // fixture. The list outlives each test, hence the clear at the start of getFixed.
  static std::vector<std::string>& lines() {
    static std::vector<std::string> collected;
    return collected;
  }

  Battle battle;
  TreeBuilding* bay = nullptr;
  // Two piloted machines of the Aurel Pact and one of the Kesh.
  Mover* ours = nullptr;
  Mover* mate = nullptr;
  Mover* theirs = nullptr;

private:
  QelMemorySources sources_;
  std::vector<QelModule*> modules_;
  QelErrorHook previousHook_ = nullptr;
  QelPrintSink previousSink_ = nullptr;
};

TEST_F(QelGetFixedTest, TheSampleBaySendsForADamagedMachineOfItsSide) {
  ASSERT_EQ(bay->objectClass, TreeBuildingClass);
  ASSERT_EQ(bay->bayKind(), walkingMachineBayKind);
  EXPECT_EQ(getFixed(ours), "6"); // a fresh machine needs no refit
  EXPECT_EQ(getFixed(theirs), "9");

  // One location stripped of armor is enough to make needsRefit() nonzero, which turns the 6 above
  // into 0 and an order.
  ours->armorLocations[0].armor = 0.0f;
  ASSERT_NE(ours->needsRefit(), 0);
  VornRider* pilot = pilotOf(ours);
  EXPECT_EQ(getFixed(ours, 0), "0");
  EXPECT_EQ(pilot->generalOrderPending, 1);
  EXPECT_EQ(pilot->generalTacOrder.code, getFixedOrder);
  EXPECT_EQ(pilot->generalTacOrder.getTarget(), bay);
}

TEST_F(QelGetFixedTest, ABayInUseOrSpentTurnsTheUnitAway) {
  ours->armorLocations[0].armor = 0.0f;
  bay->setOccupant(mate);
  EXPECT_EQ(getFixed(ours), "4");
  // The occupant asks about its own bay: it gets 3 although it is undamaged, not the 6 of a fresh
  // machine.
  EXPECT_EQ(getFixed(mate), "3");
  bay->setOccupant(nullptr);

  ours->refitPartner.setWatcher(mate);
  EXPECT_EQ(getFixed(ours), "5");
  // Released first, or the partner could still decide the next answer instead of the spent bay.
  ours->refitPartner.free();

  bay->damage = static_cast<float>(bay->getDamagePoints());
  EXPECT_EQ(getFixed(ours), "1");
  // None of the refusals above left an order behind.
  EXPECT_EQ(pilotOf(ours)->generalOrderPending, 0);
}

} // namespace
