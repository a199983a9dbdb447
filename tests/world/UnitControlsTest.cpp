// The units' controls: when the AI and network controls let the pilot decide, and what the
// player control's keys write.

#include "world/UnitControls.h"
#include "FakePilot.h"
#include "TestMover.h"
#include "platform/KeyCodes.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The window system's last unclaimed key, as the game hands it to the world.
uint8_t keySetting = 0;

// Points the world's key hook at keySetting, so a test presses a key by writing the variable and
// sees it consumed when it returns to 0. The pilot and the control data are members, shared by the
// units of one test.
class UnitControlsTest : public MoverTest {
protected:
  void SetUp() override {
    MoverTest::SetUp();
    worldHooks.keySetting = &keySetting;
  }
  void TearDown() override {
    // Unhooked before the base fixture takes the world down, so no later test reads keys through
    // this pointer.
    worldHooks.keySetting = nullptr;
    MoverTest::TearDown();
  }

  // A unit of a class with the fake pilot and a control of type C attached.
  template <typename C> C* attach(TestMover* unit) {
    // The links go both ways: the control learns its unit in init, and the unit gets the control
    // last, once its data is set. The caller owns the control and must clear unit->control before
    // deleting it.
    unit->setPilot(&pilot);
    auto* control = new C;
    EXPECT_NE(control, nullptr);
    control->init(unit, 0);
    control->controlData = &data;
    unit->control = control;
    return control;
  }

  FakePilot pilot;
  TestControlData data;
};

// Selects the control class a case attaches, three driven by the AI and two by the network.
enum class Kind { vornAI, vehicleAI, infantryAI, vornNet, vehicleNet };

// One row of the gating table: the state of unit and pilot before a single control update, then
// the counts expected after it.
struct GatingCase {
  Kind kind;
  int32_t awake;
  // 3 and 6 stop a walking machine's pilot in the cases below, but not a vehicle's crew.
  int32_t pilotStatus;
  // The limit is 6: at 6.0 the pilot no longer decides, at 5.9 he still does.
  float wounds;
  int32_t disabled;
  int32_t shutDownPending;
  int32_t decides;   // the pilot decided (or checked alarms, for a network control)
  int32_t movements; // movement updates of the unit
};

TEST_F(UnitControlsTest, ThePilotDecidesOnlyForAnAwakeWorkingUnitAndAFitPilot) {
  const GatingCase cases[] = {
      {Kind::vornAI, 1, 0, 0.0f, 0, 0, 1, 1},
      {Kind::vornAI, 0, 0, 0.0f, 0, 0, 0, 0},     // asleep: only the data is reset
      {Kind::vornAI, 1, 3, 0.0f, 0, 0, 0, 0},     // ejected pilot in a walking machine
      {Kind::vehicleAI, 1, 3, 0.0f, 0, 0, 1, 1},  // a vehicle's crew goes on
      {Kind::infantryAI, 1, 5, 0.0f, 0, 0, 1, 1}, // so does infantry
      {Kind::vornAI, 1, 0, 6.0f, 0, 0, 0, 0},     // six wounds
      {Kind::vornAI, 1, 0, 5.9f, 0, 0, 1, 1},
      {Kind::vornAI, 1, 0, 0.0f, 1, 1, 0, 1},    // disabled, shutting down: comes to rest
      {Kind::vehicleAI, 1, 0, 0.0f, 1, 0, 0, 1}, // disabled: the disable flag moves it
      {Kind::vornNet, 1, 0, 0.0f, 0, 0, 1, 1},
      {Kind::vornNet, 1, 6, 0.0f, 0, 0, 0, 0},
      {Kind::vehicleNet, 1, 6, 0.0f, 0, 0, 1, 1},
      {Kind::vehicleNet, 0, 0, 0.0f, 0, 0, 0, 0},
  };
  int n = 0;
  for (const GatingCase& c : cases) {
    // The same default unit in every case, so differences between the rows come from the control
    // class and the listed state.
    TestMover* unit = makeMover();
    // The pilot is shared by the cases; without a fresh one its decision and alarm counts would
    // add up from row to row.
    pilot = FakePilot{};
    pilot.status = c.pilotStatus;
    pilot.wounds = c.wounds;
    Control* control = nullptr;
    switch (c.kind) {
    case Kind::vornAI:
      control = attach<VornAIControl>(unit);
      break;
    case Kind::vehicleAI:
      control = attach<GroundVehicleAIControl>(unit);
      break;
    case Kind::infantryAI:
      control = attach<ZozazudidAIControl>(unit);
      break;
    case Kind::vornNet:
      control = attach<VornNetControl>(unit);
      break;
    case Kind::vehicleNet:
      control = attach<GroundVehicleNetControl>(unit);
      break;
    }
    unit->setAwake(c.awake);
    if (c.disabled != 0)
      unit->disable(1);
    if (c.shutDownPending != 0)
      unit->shutDownRequest = 1;
    // All three low bits are set beforehand, so the 0 after the update proves that the data was
    // reset, even for a unit that is asleep.
    data.flagWord = 7;
    EXPECT_EQ(control->update(), 1);
    const bool network = c.kind == Kind::vornNet || c.kind == Kind::vehicleNet;
    EXPECT_EQ(data.flagWord & 7u, 0u) << n;
    // An AI control makes the pilot decide, while a network control only has him check alarms. The
    // next line makes sure that the other counter stayed at 0.
    EXPECT_EQ(network ? pilot.alarmChecks : pilot.decisions, c.decides) << n;
    EXPECT_EQ(network ? pilot.decisions : pilot.alarmChecks, 0) << n;
    EXPECT_EQ(network ? unit->netMovementUpdates : unit->movementUpdates, c.movements) << n;
    // Damage rates are updated for an awake AI unit even when its pilot is unfit: the ejected
    // pilot's row expects no decision and no movement, but still one of these.
    EXPECT_EQ(unit->damageRateUpdates, network || c.awake == 0 ? 0 : 1) << n;
    // An awake network unit replays its queues in this order whatever the pilot's status,
    // including the row with status 6 that moves nothing.
    if (network && c.awake != 0) {
      EXPECT_EQ(unit->replayedQueues, (std::vector<int32_t>{1, 11, 21})) << n;
    }
    // Detached first, so that deleting the unit cannot reach a control that is already gone.
    unit->control = nullptr;
    delete control;
    deleteMover(unit);
    ++n;
  }
}

TEST_F(UnitControlsTest, OneShotRequestsBecomeFlagsOnlyForWalkingMachines) {
  TestMover* vorn = makeMover(BattleVornClass);
  VornAIControl* control = attach<VornAIControl>(vorn);
  EXPECT_EQ(control->getControlClass(), aiControlClass);
  vorn->pendingRequest[0] = vorn->pendingRequest[1] = 1;
  control->update();
  EXPECT_EQ(data.flagWord & 3u, 3u);
  // Both requests are used up by the update that turned them into flags; left standing, they would
  // be raised again in the next frame.
  EXPECT_EQ(vorn->pendingRequest[0] + vorn->pendingRequest[1], 0);
  vorn->control = nullptr;
  delete control;

  TestMover* vehicle = makeMover(GroundVehicleClass);
  GroundVehicleAIControl* other = attach<GroundVehicleAIControl>(vehicle);
  // The data still holds the two flags of the walking machine, so it is zeroed before the
  // vehicle's turn.
  data.flagWord = 0;
  vehicle->pendingRequest[0] = vehicle->pendingRequest[1] = 1;
  other->update();
  EXPECT_EQ(data.flagWord, 0u);
  EXPECT_EQ(vehicle->pendingRequest[0], 0); // cleared, no flag
  EXPECT_EQ(vehicle->pendingRequest[1], 1);
  vehicle->control = nullptr;
  delete other;
}

TEST_F(UnitControlsTest, PlayerKeysWriteTheKindsCommandsAfterTheFirstFrame) {
  TestMover* vorn = makeMover(BattleVornClass);
  // Set up by hand and not through attach: no pilot is set, and the test does not store the
  // control in the unit.
  auto* control = new PlayerControl;
  control->init(vorn, 0);
  control->controlData = &data;
  EXPECT_EQ(control->getControlClass(), playerControlClass);
  turn = 1;
  keySetting = vkInsert;
  control->update();
  EXPECT_EQ(data.bytes[0], 0); // the first frame drops keys
  EXPECT_EQ(keySetting, 0);
  turn = 2;
  data.bytes[1] = 100;
  // Six steps of 10, the size seen in the press upward below, would end at 40. The expected 50
  // shows the lower limit.
  for (int32_t i = 0; i < 6; ++i) {
    keySetting = vkNext;
    control->update();
  }
  EXPECT_EQ(data.bytes[1], 50);
  keySetting = vkPrior;
  control->update();
  EXPECT_EQ(data.bytes[1], 60);
  const struct {
    uint8_t key;
    int32_t byte;
    int8_t value;
  } vornKeys[] = {{vkLeft, 2, 16}, {vkRight, 2, -16}, {vkInsert, 0, 16}, {vkDelete, 0, -16},
                  {'U', 4, 16},    {'I', 4, -16},     {'O', 3, 16},      {'P', 3, -16}};
  // The keys come in pairs that share a byte. Reading -16 right after 16 shows that a press sets
  // the value and does not build on the one before.
  for (const auto& k : vornKeys) {
    keySetting = k.key;
    control->update();
    EXPECT_EQ(data.bytes[k.byte], k.value) << int(k.key);
  }
  keySetting = 'X';
  control->update();
  EXPECT_EQ(data.flagWord & 3u, secondRequestFlag);
  keySetting = 'Z';
  control->update();
  EXPECT_EQ(TestMoverType::destructions, 1);

  TestMover* vehicle = makeMover(GroundVehicleClass);
  // The same control is handed another unit without a new init, so its keys must follow the class
  // of the current object.
  control->object = vehicle;
  const struct {
    uint8_t key;
    int32_t byte;
    int8_t value;
  } vehicleKeys[] = {{0x75, 2, 6},    {0x76, 2, -6},  {vkInsert, 0, 6}, {vkDelete, 0, -6},
                     {0x79, 1, -100}, {0x7B, 1, 100}, {0x7A, 1, 0}};
  // The order of the last three rows matters: 0x7A comes after 0x7B has left 100 in the byte, so
  // the 0 has to be written by the key.
  for (const auto& k : vehicleKeys) {
    keySetting = k.key;
    control->update();
    EXPECT_EQ(data.bytes[k.byte], k.value) << int(k.key);
  }

  TestMover* infantry = makeMover(ZozazudidClass);
  control->object = infantry;
  // The vehicle keys left -6 in this byte, and the steps below build on its value.
  data.bytes[0] = 0;
  for (uint8_t key : {vkPrior, vkPrior}) {
    keySetting = key;
    control->update();
  }
  EXPECT_EQ(data.bytes[0], 100);
  // Three presses have to cover the whole 200 from 100 to -100. The checks fix the ends of the
  // range, not the size of a step.
  for (int32_t i = 0; i < 3; ++i) {
    keySetting = vkNext;
    control->update();
  }
  EXPECT_EQ(data.bytes[0], -100);
  keySetting = 'J';
  control->update();
  EXPECT_EQ(data.jump, 1);
  EXPECT_FLOAT_EQ(data.jumpValue, 30.0f);
  delete control;
}

} // namespace
} // namespace worldtest
