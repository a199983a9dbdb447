// The game routines in a running sample battle: a script brings in the part held back from the
// start, switches pilots' radios, clears a capture in multiplayer, gives carrier orders that a
// walking machine ignores, and gets the fixed answers of the id and order-mode routines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelRoutinesFixture.h"
#include "SampleBattle.h"
#include "ai/PilotBrainRun.h"
#include "ai/Radio.h"
#include "ai/VornRider.h"
#include "qel/QelPilotTable.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

// The skirmish's ninth part: an Aurel Pact machine held back, alone in the second group of
// commander 0.
constexpr int32_t heldPart = 9;
constexpr int32_t heldPartId = firstMoverPartId + 12;

// A voice that says nothing, so the voiced pilots of the sample get radios.
class QuietVoice : public RadioVoice {
public:
  int32_t play(int32_t) override { return 1; }
  static RadioVoice* open(const char*, int32_t, const char*) { return new QuietVoice; }
};

int32_t multiplayerOn() { return 1; }

class QelBattleRoutinesTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousOpener_ = setRadioVoiceOpener(QuietVoice::open);
    previousHook_ = setQelErrorHook(throwQelScriptError);
    previousSink_ = setQelPrintSink([](const char* text) { lines().push_back(text); });
    ASSERT_EQ(startSampleBattle(battle), 0);
  }

  void TearDown() override {
    for (QelModule* module : modules_) {
      module->destroy();
      delete module;
    }
    modules_.clear();
    worldHooks.multiplayer = nullptr;
    battle.end();
    setQelPrintSink(previousSink_);
    setQelErrorHook(previousHook_);
    setRadioVoiceOpener(previousOpener_);
  }

  // Runs a probe as the brain of a part's pilot runs (unit-order mode on when asked) and returns
  // what it printed.
  std::vector<std::string> probe(int32_t part, const std::string& declarations,
                                 const std::string& body, bool unitOrder = false) {
    lines().clear();
    const int32_t handle =
        compileQelProbe(sources_, "probe" + std::to_string(modules_.size()), declarations, body);
    EXPECT_GE(handle, 0);
    auto* module = new QelModule;
    modules_.push_back(module);
    EXPECT_EQ(module->init(handle), 0);
    module->setName("probe");
    VornRider* pilot = pilotOfPart(part);
    EXPECT_NE(pilot, nullptr) << "part " << part;
    if (pilot == nullptr)
      return {};
    PilotScriptScope scope(pilot, -1);
    IsUnitOrder = unitOrder ? 1 : 0;
    module->execute(nullptr);
    return lines();
  }

  Mover* unitOfPart(int32_t part) { return dynamic_cast<Mover*>(battle.part(part)); }
  VornRider* pilotOfPart(int32_t part) {
    Mover* unit = unitOfPart(part);
    return unit != nullptr ? static_cast<VornRider*>(unit->getPilot()) : nullptr;
  }

  static std::vector<std::string>& lines() {
    static std::vector<std::string> collected;
    return collected;
  }

  Battle battle;

private:
  QelMemorySources sources_;
  std::vector<QelModule*> modules_;
  RadioVoiceOpener previousOpener_ = nullptr;
  QelErrorHook previousHook_ = nullptr;
  QelPrintSink previousSink_ = nullptr;
};

TEST_F(QelBattleRoutinesTest, ObjectCreateBringsTheHeldPartInOnce) {
  // The skirmish's train cars are the parts after it.
  ASSERT_EQ(battle.numParts(), heldPart + 3);
  ASSERT_EQ(battle.partIds[heldPart], heldPartId);
  EXPECT_EQ(battle.part(heldPart), nullptr);
  EXPECT_EQ(battle.createdFlag(heldPartId), 0);
  // Only the held group mates have creator-roster entries.
  EXPECT_EQ(battle.createdFlag(firstMoverPartId), -1);

  // Once: the held part's id; again, an existing part, no part at all: 0.
  EXPECT_EQ(probe(1, "",
                  "print(objectcreate(" + std::to_string(heldPartId) + ")); print(objectcreate(" +
                      std::to_string(heldPartId) +
                      ")); print(objectcreate(512)); print(objectcreate(0));"
                      " print(objectcreate(-1)); print(objectcreate(9999));"),
            (std::vector<std::string>{std::to_string(heldPartId), "0", "0", "0", "0", "0"}));
  EXPECT_EQ(battle.createdFlag(heldPartId), 1);

  // In the world as the start puts existing parts there: on its side's unit list, existing,
  // with its commander, side and group, and its pilot still in the seat.
  Mover* unit = unitOfPart(heldPart);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(aurelPactVornList->contains(unit));
  EXPECT_FALSE(keshVornList->contains(unit));
  EXPECT_EQ(unit->getExists(), 1);
  EXPECT_EQ(unit->getAlignment(), 1);
  EXPECT_EQ(unit->getCommanderId(), 0);
  EXPECT_EQ(unit->getGroup(), CommanderTable[0]->getGroup(1));
  ASSERT_NE(unit->getPilot(), nullptr);
  EXPECT_EQ(unit->getPilot()->getVehicle(), unit);

  // It takes part in the frames that follow, its brain included.
  for (int32_t frame = 0; frame < 30; ++frame)
    battle.step();
  EXPECT_EQ(battle.part(heldPart), unit);
}

TEST_F(QelBattleRoutinesTest, AHeldPartCountsForTheOutcomeOnlyOnceCreated) {
  // The Aurel Pact's four fielded machines are out; its held one is not yet in the fight.
  for (int32_t part = 1; part <= 4; ++part) {
    Mover* unit = unitOfPart(part);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->getAlignment(), 1);
    unit->status = 1;
  }
  EXPECT_EQ(battle.outcome(), keshWins);
  probe(1, "", "objectcreate(" + std::to_string(heldPartId) + ");");
  EXPECT_EQ(battle.outcome(), battleGoesOn);
}

TEST_F(QelBattleRoutinesTest, SetRadioSwitchesTheNamedPilotsRadio) {
  // Pilots 1 and 3 of the sample have voices; pilot 2 has none, so no radio.
  ASSERT_NE(qelTablePilot(1)->radio, nullptr);
  ASSERT_NE(qelTablePilot(3)->radio, nullptr);
  ASSERT_EQ(qelTablePilot(2)->radio, nullptr);
  struct Case {
    const char* body;
    bool pilot1On;
    bool pilot3On;
  };
  // Each probe runs as part 1's brain, whose pilot is pilot 1.
  const Case cases[] = {
      {"setradio(-1, false);", false, true},
      {"setradio(3, false);", false, false},
      {"setradio(1, true);", true, false},
      {"setradio(2, true); setradio(0, false); setradio(99, false);", true, false},
      {"setradio(-1, true); setradio(3, true);", true, true},
  };
  for (const Case& c : cases) {
    probe(1, "", c.body);
    EXPECT_EQ(qelTablePilot(1)->radio->isOn(), c.pilot1On) << c.body;
    EXPECT_EQ(qelTablePilot(3)->radio->isOn(), c.pilot3On) << c.body;
    EXPECT_EQ(qelTablePilot(2)->radio, nullptr) << c.body;
  }
}

TEST_F(QelBattleRoutinesTest, SetCaptureableForgetsACaptureOnlyInMultiplayer) {
  struct Case {
    bool multiplayer;
    const char* captured;
  };
  for (const Case c : {Case{false, "1"}, Case{true, "0"}}) {
    worldHooks.multiplayer = c.multiplayer ? multiplayerOn : nullptr;
    EXPECT_EQ(probe(1, "", "setcaptured(513); setcaptureable(513, true); print(iscaptured(513));"),
              (std::vector<std::string>{c.captured}))
        << "multiplayer " << c.multiplayer;
  }
}

TEST_F(QelBattleRoutinesTest, CarrierOrdersGiveAWalkingMachinesPilotNoOrder) {
  struct Case {
    const char* body;
    int32_t pending;
  };
  // A wait shows that the probe reaches the pilot; the carrier orders belong to infantry and
  // to ground vehicles that carry them.
  const Case cases[] = {
      {"orderwait(2.0, false);", 1},
      {"orderloadzozazudids(513);", 0},
      {"orderloadzozazudids(-1);", 0},
      {"orderdeployzozazudids(0);", 0},
  };
  for (const Case& c : cases) {
    VornRider* pilot = pilotOfPart(1);
    ASSERT_NE(pilot, nullptr);
    pilot->generalOrderPending = 0;
    probe(1, "", c.body);
    EXPECT_EQ(pilot->generalOrderPending, c.pending) << c.body;
  }
}

TEST_F(QelBattleRoutinesTest, IdAndOrderModeRoutinesGiveTheirFixedAnswers) {
  struct Case {
    const char* expression;
    bool unitOrder;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      {"selectunit(5)", false, {"-1"}},
      {"selectunit(513)", false, {"-1"}},
      // The first static object on vertex 5 of block 2.
      {"getterrainobjectpartid(2, 5)", false, {"10536"}},
      {"getterrainobjectpartid(0, 0)", false, {"4096"}},
      {"getvehiclepartid(513, 0)", false, {"-1"}},
      {"ordertest(42)", false, {"42"}},
      // setordermode answers whether unit-order mode was on and always switches it off.
      {"setordermode(1)", false, {"0"}},
      {"setordermode(1)); print(setordermode(1)", true, {"1", "0"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(probe(1, "", "print(" + std::string(c.expression) + ");", c.unitOrder), c.printed)
        << c.expression;
}

TEST_F(QelBattleRoutinesTest, APilotsRecordAnswersItsBrainAndTheDeveloper) {
  VornRider* pilot = pilotOfPart(1);
  ASSERT_NE(pilot, nullptr);
  // The memory cells are the pilot's own; cells outside its table read 0 and keep nothing.
  EXPECT_EQ(probe(1, "",
                  "setintegermemory(63, 7); setrealmemory(0, 2.5); setintegermemory(64, 9); "
                  "print(getintegermemory(63)); print(getrealmemory(0)); "
                  "print(getintegermemory(64));"),
            (std::vector<std::string>{"7", "2.5000", "0"}));
  uint32_t word = 0;
  ASSERT_TRUE(pilot->getMemoryCell(63, word));
  EXPECT_EQ(word, 7u);
  EXPECT_EQ(probe(1, "", "print(setattackradius(80.0)); print(setattackradius(90.0));"),
            (std::vector<std::string>{"275.0000", "80.0000"}));
  EXPECT_EQ(pilot->attackRadius, 90.0f);

  static std::vector<std::string> printed;
  printed.clear();
  QelPilots& pilots = *worldQelPilots();
  pilots.debugOrders(pilot, [](const char* line) { printed.push_back(line); });
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].rfind("CURRENT ORDERS: ", 0), 0u) << printed[0];
  EXPECT_EQ(printed[1].rfind("     CURRENT TARGET: Object ", 0), 0u) << printed[1];
  pilots.setDebugFlags(pilot, 0x5);
  EXPECT_EQ(pilot->debugFlags, 0x5u);
  pilots.setDebugFlags(pilot, 0);
  EXPECT_EQ(pilot->debugFlags, 0u);
}

} // namespace
