// The click rules as a pure decision: a table of (mode, kind, facts) against the plan each
// click gives, for the pane clicks and the unit icon clicks, and the properties every plan
// keeps whatever the mode, kind and facts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/ClickRules.h"
#include "mission/InterfaceModes.h"

namespace {

// Facts as flags, so a row of the table fits on a line.
enum : uint32_t {
  // Each fact has its own bit, so a row joins them with |. The bits run from 0 to 13 without a
  // gap, and the invariants test relies on that: its loop stops at 1 << 14 and its mask 0x3FFF
  // sets all fourteen. A new flag has to widen both.
  sel = 1 << 0, // something selected
  arm = 1 << 1, // and armed
  shf = 1 << 2, // Shift held
  vrn = 1 << 3, // a walking machine (also a unit)
  unt = 1 << 4, // a unit
  inf = 1 << 5, // infantry (also a unit)
  rev = 1 << 6, // revealed
  brg = 1 << 7, // a bridge
  hom = 1 << 8, // of the home team's alignment
  ded = 1 << 9, // disabled or destroyed
  // Kept apart from blk, since the two are separate facts: in mode 6 on an enemy, cap alone gives
  // a capture order, while cap | blk on a plain enemy click gives nothing at all.
  cap = 1 << 10,
  blk = 1 << 11, // capture blocked
  jmp = 1 << 12, // the row's JumpOK holds
  cam = 1 << 13, // the pane has a camera
};

// Every named fact is set from its bit, so a flag left out of a row means false. Flags don't imply
// each other except for unit below: arm without sel gives armed facts with nothing selected, which
// is why ready names both.
ClickFacts facts(int32_t mode, int32_t kind, uint32_t flags) {
  ClickFacts f;
  f.mode = mode;
  f.kind = kind;
  f.anySelected = (flags & sel) != 0;
  f.armed = (flags & arm) != 0;
  f.shift = (flags & shf) != 0;
  f.walkingMachine = (flags & vrn) != 0;
  // A walking machine and infantry both count as units, so rows pass vrn or inf alone. For
  // example, inf | rev gives infantry, unit and revealed, all true, and walkingMachine false.
  f.unit = (flags & (unt | vrn | inf)) != 0;
  f.infantry = (flags & inf) != 0;
  f.revealed = (flags & rev) != 0;
  f.bridge = (flags & brg) != 0;
  f.homeAlignment = (flags & hom) != 0;
  f.disabledOrDestroyed = (flags & ded) != 0;
  f.capturePossible = (flags & cap) != 0;
  f.captureBlocked = (flags & blk) != 0;
  f.jumpOK = (flags & jmp) != 0;
  f.camera = (flags & cam) != 0;
  return f;
}

// What a row expects; the order's fields are compared only when the plan orders.
struct Expect {
  // The defaults are the values an order carries when its mode has no say in a field, so a row or
  // helper names only what differs. Changing a default here changes what every row that leaves it
  // out expects.
  uint32_t actions = clickNothing;
  TacticalOrderCode code = noOrder;
  ClickSend send = ClickSend::none;
  // -4 is expected when the mode picks no range, as in plain, aimed and from-position attacks.
  // Optimal range is -1, and long, medium and short are 2, 1 and 0.
  int32_t range = -4;
  // 1 for most pane orders, 0 for attacks from position and for aimed shots in the pane, and -1
  // for the icon attacks other than the one from position.
  int32_t pursue = 1;
  // -1 aims at no special place. The value isn't simply the mode less 16: mode 16 expects 0 and
  // mode 23 expects 7, but mode 17 expects 2.
  int32_t aim = -1;
  int32_t method = 0;
  int32_t run = 0;
  // Unset is a value of its own, distinct from 0 and 1. Refit, capture, get fixed and a guard
  // order on the ground leave it unset, while attacks on an object expect 0.
  int32_t tracking = trackingUnset;
  ClickWayPoint way = ClickWayPoint::none;
  int32_t layMines = 0;
  bool targetObject = false;
  // Tells power orders from the pane, which expect 1, from the same orders given through an icon,
  // which expect 0.
  int32_t groupFlag = 0;
  int32_t sound = 0;
};

// The name takes no part in the decision; it goes into the failure trace, so it should stay unique
// enough to find the row by.
struct Row {
  const char* name;
  ClickFacts given;
  Expect expect;
};

using W = ClickWayPoint;
using S = ClickSend;

// The plan's order of an attack on the object under the pointer.
Expect attack(S send, int32_t range = -4, int32_t pursue = 1, int32_t aim = -1) {
  // Tracking is set to 0 here because the default is unset. The attack method stays 0; jump
  // attacks raise it through with(). Designated initializers must follow the order in which Expect
  // declares its fields, in this helper and in the others.
  return {.actions = clickOrder,
          .code = attackObjectOrder,
          .send = send,
          .range = range,
          .pursue = pursue,
          .aim = aim,
          .tracking = 0,
          .targetObject = true};
}

// For orders that name the clicked object and carry no way point. Range, pursue and aim keep their
// defaults, and are still compared, so a move that picked up a range from its mode would fail.
Expect onObject(TacticalOrderCode code, S send, int32_t run, int32_t tracking) {
  return {.actions = clickOrder,
          .code = code,
          .send = send,
          .run = run,
          .tracking = tracking,
          .targetObject = true};
}

// The destination is the ground point and no target object is expected, even when the click was on
// a structure. Guarding the ground is the one row that passes its own tracking value, unset
// instead of 0.
Expect atGround(TacticalOrderCode code, int32_t run, int32_t tracking = 0) {
  return {.actions = clickOrder,
          .code = code,
          .send = S::sorted,
          .run = run,
          .tracking = tracking,
          .way = W::groundPoint};
}

// Takes the expectation by value and returns the altered copy, so calls can be nested around
// another helper. The method comes first, so rows that lay mines pass 0 for it before the 1:
// with(..., 0, 1). Jump attacks pass just the method, 1.
Expect with(Expect e, int32_t method, int32_t layMines = 0) {
  e.method = method;
  e.layMines = layMines;
  return e;
}

// For plans that give no order: the order fields keep their defaults and expectPlan never looks at
// them. Several actions are joined with |, as in a highlight that also points the map.
Expect actions(uint32_t a, int32_t sound = 0) { return {.actions = a, .sound = sound}; }

// These orders go directly to the unit, with neither a target object nor a way point, so both keep
// their empty defaults. Stop, hold fire, eject and the power orders take this form.
Expect unitOrder(TacticalOrderCode code, int32_t groupFlag) {
  return {.actions = clickOrder, .code = code, .send = S::direct, .groupFlag = groupFlag};
}

// Puts the whole plan on one line for the failure trace, so a single failed field can be read
// beside all the others. send and wayPoint are scoped enums, which std::to_string can't take
// without a cast; targetObject prints as 0 or 1.
std::string describe(const ClickPlan& p) {
  return "actions " + std::to_string(p.actions) + " code " + std::to_string(p.order.code) +
         " send " + std::to_string(static_cast<int>(p.order.send)) + " range " +
         std::to_string(p.order.range) + " pursue " + std::to_string(p.order.pursue) + " aim " +
         std::to_string(p.order.aimLocation) + " method " + std::to_string(p.order.attackMethod) +
         " run " + std::to_string(p.order.run) + " tracking " + std::to_string(p.order.tracking) +
         " way " + std::to_string(static_cast<int>(p.order.wayPoint)) + " mines " +
         std::to_string(p.order.layMines) + " target " + std::to_string(p.order.targetObject) +
         " group " + std::to_string(p.order.groupFlag) + " sound " + std::to_string(p.sound);
}

// The trace is set up first so that it covers every check below. The checks are EXPECT and not
// ASSERT, so one run reports all the fields that differ, not just the first.
void expectPlan(const ClickPlan& plan, const Expect& e, const char* name) {
  SCOPED_TRACE(std::string(name) + ": " + describe(plan));
  // Compared as a whole set of bits, so an extra action fails the row as surely as a missing one.
  EXPECT_EQ(plan.actions, e.actions);
  EXPECT_EQ(plan.sound, e.sound);
  // The test looks at the expected actions, not the plan's. A plan that orders when it shouldn't
  // has already failed on the actions above, and its order fields have nothing to be compared
  // with.
  if ((e.actions & clickOrder) == 0)
    return;
  EXPECT_EQ(plan.order.code, e.code);
  EXPECT_EQ(plan.order.send, e.send);
  EXPECT_EQ(plan.order.range, e.range);
  EXPECT_EQ(plan.order.pursue, e.pursue);
  EXPECT_EQ(plan.order.aimLocation, e.aim);
  EXPECT_EQ(plan.order.attackMethod, e.method);
  EXPECT_EQ(plan.order.run, e.run);
  EXPECT_EQ(plan.order.tracking, e.tracking);
  EXPECT_EQ(plan.order.wayPoint, e.way);
  EXPECT_EQ(plan.order.layMines, e.layMines);
  EXPECT_EQ(plan.order.targetObject, e.targetObject);
  EXPECT_EQ(plan.order.groupFlag, e.groupFlag);
}

// Short names for the kinds, so that a row fits on a line. The rows of the pane table are grouped
// by them.
constexpr int32_t own = targetOwnUnit;
constexpr int32_t foe = targetEnemyUnit;
constexpr int32_t wreck = targetDisabledEnemy;
constexpr int32_t ally = targetAlliedUnit;
constexpr int32_t blip = targetSensorContact;
// Stands for own and neutral structures alike; the hom flag tells them apart. A plain click with
// hom moves to the ground there, and without it attacks. It has nothing to do with the rows that
// lay mines.
constexpr int32_t mine = targetFriendlyStructure;
constexpr int32_t theirs = targetEnemyStructure;
constexpr int32_t ground = targetGround;

// A selected armed force clicking with a camera.
constexpr uint32_t ready = sel | arm | cam;

// Rows with the same mode under different kinds are meant to be read together, since the result
// hangs on both. A refused jump shows it: on a live enemy, mode 11 without jmp does nothing, but
// on a disabled one it becomes a plain attack. Likewise an allied unit is guarded by a plain click
// where an enemy is attacked.
TEST(ClickRulesTest, PaneClicksFollowTheTableOfTheirKindAndMode) {
  // Many rows come in pairs that differ by one fact, and so pin down what that fact decides. Mode
  // 17 on an own unit with vrn expects range -4, pursue 0 and aim 2; with unt instead, the aimed
  // mode falls back to mode 6 and expects range -1, pursue 1 and aim -1. When a rule changes, both
  // rows of a pair need a look.
  const std::vector<Row> rows = {
      // The developer strike comes first and needs the ground point.
      {"strike over an enemy", facts(38, foe, ready | vrn | rev), actions(clickDeveloperStrike)},
      {"strike over own unit", facts(38, own, ready), actions(clickDeveloperStrike)},
      {"strike without camera", facts(38, ground, sel), actions(clickNothing)},

      // Own units: every mode acts on the clicked unit.
      {"own: eject", facts(1, own, 0), unitOrder(ejectOrder, 0)},
      {"own: stop", facts(2, own, ready), unitOrder(stopOrder, 0)},
      {"own: full speed", facts(3, own, ready), onObject(moveToObjectOrder, S::sorted, 1, 1)},
      {"own: refit", facts(4, own, ready), onObject(refitOrder, S::unsorted, 1, trackingUnset)},
      {"own: optimal range", facts(6, own, ready | vrn), attack(S::unsorted, -1)},
      {"own: long range", facts(7, own, ready), attack(S::unsorted, 2)},
      {"own: medium range", facts(8, own, ready), attack(S::unsorted, 1)},
      {"own: short range", facts(9, own, ready), attack(S::unsorted, 0)},
      {"own: from position", facts(10, own, ready), attack(S::unsorted, -4, 0)},
      {"own: jump refused", facts(11, own, ready | vrn), actions(clickNothing)},
      {"own: guard", facts(12, own, ready), onObject(guardOrder, S::sorted, 0, 1)},
      {"own: power up", facts(14, own, 0), unitOrder(powerUpOrder, 1)},
      {"own: power down", facts(15, own, 0), unitOrder(powerDownOrder, 1)},
      {"own: aimed at a walking machine", facts(17, own, ready | vrn),
       attack(S::unsorted, -4, 0, 2)},
      {"own: aimed at a vehicle acts as mode 6", facts(17, own, ready | unt),
       attack(S::unsorted, -1)},
      {"own: lay mines", facts(24, own, ready),
       with(onObject(moveToObjectOrder, S::sorted, 0, 0), 0, 1)},
      {"own: form lance", facts(34, own, ready), actions(clickFormLance)},
      {"own: data view", facts(39, own, 0), actions(clickDataView)},
      {"own: camera", facts(62, own, 0), actions(clickCameraFollow)},
      {"own: no mode selects", facts(0, own, 0), actions(clickSelect, 16)},
      {"own: get fixed mode selects", facts(5, own, ready), actions(clickSelect, 16)},
      {"own: unset mode selects", facts(-1, own, shf), actions(clickSelect, 16)},

      // Enemy units and structures with a selection.
      {"enemy: plain click attacks sorted", facts(0, foe, ready | vrn | rev), attack(S::sorted)},
      {"enemy: mode 6 is the default attack", facts(6, foe, ready | vrn | rev),
       attack(S::sorted)},
      {"enemy: mode 6 captures", facts(6, foe, ready | vrn | rev | cap),
       onObject(captureOrder, S::unsorted, 1, trackingUnset)},
      {"enemy: blocked capture does nothing", facts(0, foe, ready | vrn | cap | blk),
       actions(clickNothing)},
      {"enemy: long range unsorted", facts(7, foe, ready | vrn), attack(S::unsorted, 2)},
      {"enemy: from position unsorted", facts(10, foe, ready | vrn),
       attack(S::unsorted, -4, 0)},
      {"enemy: aimed at a vehicle acts as mode 6", facts(16, foe, ready | unt | rev),
       attack(S::sorted)},
      {"enemy: aimed at a walking machine", facts(16, foe, ready | vrn),
       attack(S::unsorted, -4, 0, 0)},
      {"enemy: last aimed location", facts(23, foe, ready | vrn), attack(S::unsorted, -4, 0, 7)},
      {"enemy: full speed", facts(3, foe, ready | vrn),
       onObject(moveToObjectOrder, S::unsorted, 1, 1)},
      {"enemy: jump attack", facts(11, foe, ready | vrn | jmp), with(attack(S::unsorted), 1)},
      {"enemy: jump at infantry", facts(11, foe, ready | inf | jmp), with(attack(S::unsorted), 1)},
      {"enemy: jump refused", facts(11, foe, ready | vrn), actions(clickNothing)},
      {"enemy structure: jump to its ground", facts(11, theirs, ready | jmp),
       atGround(jumpToPointOrder, 0)},
      {"enemy structure: jump without camera", facts(11, theirs, sel | arm | jmp),
       actions(clickNothing)},
      {"enemy: guard", facts(12, foe, ready | vrn), onObject(guardOrder, S::sorted, 1, 1)},
      {"enemy: lay mines", facts(24, foe, ready | vrn),
       with(onObject(moveToObjectOrder, S::sorted, 0, 0), 0, 1)},
      {"enemy: lance forming ends", facts(35, foe, ready | vrn), actions(clickEndLanceForming)},
      {"enemy: data view", facts(39, foe, ready | vrn | rev), actions(clickDataView)},
      {"enemy: no data view of infantry", facts(39, foe, ready | inf | rev),
       actions(clickNothing)},
      {"enemy: no data view unrevealed", facts(39, foe, ready | vrn), actions(clickNothing)},
      {"enemy: camera", facts(62, foe, ready | vrn), actions(clickCameraFollow)},
      {"enemy structure: plain click attacks", facts(0, theirs, ready), attack(S::sorted)},

      // Enemies with nothing selected are only looked at.
      {"enemy alone: highlight", facts(0, foe, vrn | rev),
       actions(clickHighlightEnemy | clickPointMap)},
      {"enemy alone: data view", facts(39, foe, unt | rev),
       actions(clickHighlightEnemy | clickPointMap | clickDataView)},
      {"enemy alone: camera", facts(62, foe, vrn | rev),
       actions(clickHighlightEnemy | clickPointMap | clickCameraFollow)},
      {"enemy alone: infantry", facts(0, foe, inf | rev), actions(clickNothing)},
      {"enemy alone: unrevealed", facts(0, foe, vrn), actions(clickNothing)},
      {"enemy alone: structure", facts(0, theirs, rev), actions(clickNothing)},

      // Disabled enemies: every order unsorted.
      {"wreck alone: highlight", facts(7, wreck, vrn), actions(clickHighlightEnemy | clickPointMap)},
      {"wreck: no mode moves", facts(0, wreck, ready | vrn),
       onObject(moveToObjectOrder, S::unsorted, 0, 1)},
      {"wreck: full speed runs", facts(3, wreck, ready | vrn),
       onObject(moveToObjectOrder, S::unsorted, 1, 1)},
      {"wreck: mode 6 moves", facts(6, wreck, ready | vrn),
       onObject(moveToObjectOrder, S::unsorted, 0, 1)},
      {"wreck: medium range", facts(8, wreck, ready | vrn), attack(S::unsorted, 1)},
      {"wreck: jump attack", facts(11, wreck, ready | vrn | jmp), with(attack(S::unsorted), 1)},
      {"wreck: jump refused is a plain attack", facts(11, wreck, ready | vrn),
       attack(S::unsorted)},
      {"wreck: lay mines", facts(24, wreck, ready | vrn),
       with(onObject(moveToObjectOrder, S::unsorted, 0, 0), 0, 1)},
      {"wreck: lance forming ends and moves", facts(33, wreck, ready | vrn),
       [] {
         // The one row that expects an order together with another action. The bit is added with
         // |= because plain assignment would drop clickOrder, and expectPlan would then skip the
         // order's fields. A live enemy in mode 35 expects the lance forming to end without any
         // move.
         Expect e = onObject(moveToObjectOrder, S::unsorted, 0, 1);
         e.actions |= clickEndLanceForming;
         return e;
       }()},

      // Allied units.
      {"ally alone: points the map", facts(0, ally, unt), actions(clickPointMap)},
      {"ally alone: data view", facts(39, ally, unt), actions(clickDataView)},
      {"ally alone: camera", facts(62, ally, unt), actions(clickCameraFollow)},
      {"ally: guard by default", facts(0, ally, ready | unt),
       onObject(guardOrder, S::sorted, 0, 1)},
      {"ally: full speed guard", facts(3, ally, ready | unt),
       onObject(guardOrder, S::sorted, 1, 0)},
      {"ally: mode 6 at optimal range", facts(6, ally, ready | vrn), attack(S::unsorted, -1)},
      {"ally: aimed at a vehicle acts as mode 6", facts(20, ally, ready | unt),
       attack(S::unsorted, -1)},
      {"ally: jump to it", facts(11, ally, ready | vrn | jmp),
       [] {
         // This jump names both the object and a way point at the target's position, which no
         // helper builds, so the way is set afterwards. A jump attack on an enemy has no way point
         // and uses method 1 instead.
         Expect e = onObject(jumpToObjectOrder, S::sorted, 0, 0);
         e.way = W::targetPosition;
         return e;
       }()},
      {"ally: jump refused", facts(11, ally, ready | vrn), actions(clickNothing)},
      {"ally: lance forming ends", facts(36, ally, ready | vrn), actions(clickEndLanceForming)},

      // Sensor contacts: always sorted moves.
      {"contact: move", facts(0, blip, sel), onObject(moveToObjectOrder, S::sorted, 0, 0)},
      {"contact: jump mode moves", facts(11, blip, ready | jmp),
       onObject(moveToObjectOrder, S::sorted, 0, 0)},
      {"contact: full speed", facts(3, blip, sel), onObject(moveToObjectOrder, S::sorted, 1, 0)},
      {"contact: lay mines", facts(24, blip, sel),
       with(onObject(moveToObjectOrder, S::sorted, 0, 0), 0, 1)},
      {"contact: no data view", facts(39, blip, sel), actions(clickNothing)},
      {"contact: camera", facts(62, blip, 0), actions(clickCameraFollow)},

      // Own and neutral structures.
      {"bridge: full speed to its ground", facts(3, mine, ready | brg),
       atGround(moveToPointOrder, 1)},
      {"bridge: without camera nothing", facts(3, mine, sel | brg), actions(clickNothing)},
      {"building: full speed to it", facts(3, mine, ready),
       onObject(moveToObjectOrder, S::sorted, 1, 0)},
      {"repair bay: get fixed", facts(5, mine, ready | hom),
       onObject(getFixedOrder, S::unsorted, 1, trackingUnset)},
      {"neutral: mode 6 at optimal range", facts(6, mine, ready), attack(S::unsorted, -1)},
      {"structure: jump to its ground", facts(11, mine, ready | jmp),
       atGround(jumpToPointOrder, 0)},
      {"structure: guard", facts(12, mine, ready), onObject(guardOrder, S::sorted, 0, 0)},
      {"wreck structure: move to it", facts(0, mine, ready | ded | hom),
       onObject(moveToObjectOrder, S::unsorted, 0, 0)},
      {"own building: move to its ground", facts(0, mine, ready | hom),
       [] {
         // atGround always fills in a sorted send, but this move is expected unsorted, unlike the
         // same order from a click on open ground. If the building is disabled or destroyed, the
         // row above expects a move to the object itself.
         Expect e = atGround(moveToPointOrder, 0);
         e.send = S::unsorted;
         return e;
       }()},
      {"neutral building: attack", facts(0, mine, ready), attack(S::unsorted)},
      {"structure: no data view", facts(39, mine, ready), actions(clickNothing)},

      // The ground: nothing without a camera; every order sorted.
      {"ground: move", facts(0, ground, ready), atGround(moveToPointOrder, 0)},
      {"ground: run", facts(3, ground, ready), atGround(moveToPointOrder, 1)},
      {"ground: no camera", facts(0, ground, sel | arm), actions(clickNothing)},
      {"ground: attack point optimal", facts(6, ground, ready),
       {.actions = clickOrder, .code = attackPointOrder, .send = S::sorted, .range = -1}},
      {"ground: attack point short", facts(9, ground, ready),
       {.actions = clickOrder, .code = attackPointOrder, .send = S::sorted, .range = 0}},
      {"ground: attack point from position", facts(10, ground, ready),
       {.actions = clickOrder, .code = attackPointOrder, .send = S::sorted, .pursue = 0}},
      {"ground: aimed acts as mode 6", facts(18, ground, ready),
       {.actions = clickOrder, .code = attackPointOrder, .send = S::sorted, .range = -1}},
      {"ground: aimed at an unseen walking machine aims at nothing", facts(18, ground, ready | vrn),
       {.actions = clickOrder, .code = attackPointOrder, .send = S::sorted}},
      {"ground: jump", facts(11, ground, ready | jmp), atGround(jumpToPointOrder, 0)},
      {"ground: jump over impassable ground", facts(11, ground, ready), actions(clickNothing)},
      {"ground: guard", facts(12, ground, ready), atGround(guardOrder, 0, trackingUnset)},
      {"ground: lay mines", facts(24, ground, ready), with(atGround(moveToPointOrder, 0), 0, 1)},
      {"ground: eject does nothing", facts(1, ground, ready), actions(clickNothing)},
      {"ground: lance forming ends", facts(36, ground, ready), actions(clickEndLanceForming)},
      {"ground: camera moves there", facts(62, ground, ready), actions(clickCameraMove)},
      {"ground: no data view", facts(39, ground, ready), actions(clickNothing)},

      {"nothing under the pointer", facts(0, targetNone, ready), actions(clickNothing)},
  };
  // A failing row doesn't stop the loop, so one run shows every row that a rule change touches.
  for (const Row& row : rows)
    expectPlan(decidePaneClick(row.given), row.expect, row.name);
}

// Icons share the modes but not the results of the pane. Mode 2 holds fire instead of stopping,
// refit expects run 0 instead of 1, guard expects tracking -1, and attacks are sorted where a pane
// click on an own unit sends them unsorted. Every row here uses the own kind.
TEST(ClickRulesTest, IconClicksFollowTheirOwnRules) {
  // Aim isn't a parameter because no icon attack aims: mode 19 on a walking machine expects aim -1
  // with range -4 and pursue -1. Both arguments are required, since attack()'s default pursue of 1
  // is never right here.
  const auto iconAttack = [](int32_t range, int32_t pursue) {
    Expect e = attack(S::sorted, range, pursue);
    return e;
  };
  // Attacks need arm: sel | vrn in mode 6 or 16 expects nothing, while select, eject, data view
  // and camera work with no flags at all. The last five rows hold modes that the pane acts on and
  // icons ignore, even with the facts that would let the pane act.
  const std::vector<Row> rows = {
      {"optimal range", facts(6, own, sel | arm | vrn), iconAttack(-1, -1)},
      {"long range", facts(7, own, sel | arm | vrn), iconAttack(2, -1)},
      {"short range", facts(9, own, sel | arm | unt), iconAttack(0, -1)},
      {"from position", facts(10, own, sel | arm | vrn), iconAttack(-4, 0)},
      {"aimed at a walking machine aims at nothing", facts(19, own, sel | arm | vrn),
       iconAttack(-4, -1)},
      {"aimed at a vehicle acts as mode 6", facts(19, own, sel | arm | unt), iconAttack(-1, -1)},
      {"unarmed attack does nothing", facts(6, own, sel | vrn), actions(clickNothing)},
      {"unarmed aimed shot does nothing", facts(16, own, sel | vrn), actions(clickNothing)},
      {"select", facts(0, own, 0), actions(clickSelect, 16)},
      {"eject", facts(1, own, 0), unitOrder(ejectOrder, 0)},
      {"hold fire", facts(2, own, sel), unitOrder(holdFireOrder, 0)},
      {"refit", facts(4, own, sel), onObject(refitOrder, S::unsorted, 0, trackingUnset)},
      {"guard", facts(12, own, sel), onObject(guardOrder, S::sorted, 0, -1)},
      {"power up", facts(14, own, sel), unitOrder(powerUpOrder, 0)},
      {"power down", facts(15, own, sel), unitOrder(powerDownOrder, 0)},
      {"form lance", facts(33, own, sel), actions(clickFormLance)},
      {"data view", facts(39, own, 0), actions(clickDataView)},
      {"camera", facts(62, own, 0), actions(clickCameraFollow)},
      {"full speed does nothing", facts(3, own, sel | arm), actions(clickNothing)},
      {"get fixed does nothing", facts(5, own, sel | arm), actions(clickNothing)},
      {"jump does nothing", facts(11, own, sel | arm | jmp), actions(clickNothing)},
      {"lay mines does nothing", facts(24, own, sel | arm), actions(clickNothing)},
      {"developer strike does nothing", facts(38, own, sel | arm | cam), actions(clickNothing)},
  };
  for (const Row& row : rows)
    expectPlan(decideIconClick(row.given), row.expect, row.name);
}

// The jump question depends on the kind alone, and the effective mode on the mode and whether the
// target is a walking machine, so both are tested without building any facts.
TEST(ClickRulesTest, JumpQuestionsAndTheAimedShotModeByKind) {
  // The question isn't the same thing as the destination. An enemy structure asks about the
  // target, yet its jump in the pane table goes to the ground point; a friendly structure asks
  // about the ground point and jumps there too.
  const struct {
    int32_t kind;
    ClickJumpQuery query;
  } queries[] = {
      {own, ClickJumpQuery::targetWithObject},
      {ally, ClickJumpQuery::targetWithObject},
      {foe, ClickJumpQuery::targetWithoutObject},
      {wreck, ClickJumpQuery::targetWithoutObject},
      {theirs, ClickJumpQuery::targetWithoutObject},
      {mine, ClickJumpQuery::groundPoint},
      {ground, ClickJumpQuery::groundPoint},
      {blip, ClickJumpQuery::none},
      {targetNone, ClickJumpQuery::none},
  };
  // The kind is added to the message because the failed comparison alone wouldn't say which entry
  // it came from.
  for (const auto& q : queries)
    EXPECT_EQ(clickJumpQuery(q.kind), q.query) << q.kind;

  // Both ends are included, so every aimed mode is checked. It holds for a walking machine and
  // turns into the optimal range attack for anything else, which is what the rows named "acts as
  // mode 6" rest on.
  for (int32_t mode = modeAimFirst; mode <= modeAimLast; ++mode) {
    EXPECT_EQ(clickEffectiveMode(mode, true), mode);
    EXPECT_EQ(clickEffectiveMode(mode, false), modeAttackOptimal);
  }
  // Modes outside the aimed range must come through unchanged even when the target is no walking
  // machine; one attack mode and one other mode stand for them.
  EXPECT_EQ(clickEffectiveMode(modeAttackLong, false), modeAttackLong);
  EXPECT_EQ(clickEffectiveMode(modeLayMines, false), modeLayMines);
}

// Whatever the mode, kind and facts: an order always has a code and a destination, only a
// click on an own unit goes direct, nothing needs the ground point without a camera, sound 16
// comes only with a selection and the developer strike stands alone.
TEST(ClickRulesTest, EveryPlanKeepsItsInvariants) {
  // Typical combinations picked by hand, with the two extremes: no fact at all and 0x3FFF, which
  // is (1 << 14) - 1 and so every fact at once, including ones that wouldn't normally meet, such
  // as a unit that is also a bridge.
  std::vector<uint32_t> flagSets = {0,
                                    ready,
                                    ready | vrn | rev,
                                    ready | unt | jmp,
                                    sel | inf,
                                    ready | brg | hom,
                                    ready | ded,
                                    ready | cap,
                                    ready | cap | blk,
                                    0x3FFF};
  // Adds each fact alone and each fact on top of ready, 28 sets beside the 10 above. Alone, a bit
  // gives odd facts such as armed with nothing selected. For sel, arm and cam the second set is
  // just ready again, which only repeats a case.
  for (uint32_t bit = 1; bit < (1u << 14); bit <<= 1) {
    flagSets.push_back(bit);
    flagSets.push_back(ready | bit);
  }
  // The range of modes starts at the unset mode -1 and runs past 62, the highest the tables use,
  // so modes without a row are held to the invariants too. With 72 modes, 10 kinds, 38 flag sets
  // and two sorts of click, this makes 54720 plans; keep the work inside the loop small.
  for (int32_t mode = -1; mode <= 70; ++mode)
    for (int32_t kind = -1; kind <= 8; ++kind)
      for (uint32_t flags : flagSets) {
        const ClickFacts given = facts(mode, kind, flags);
        // The same facts go to both decisions, so the icon rules also meet kinds other than own,
        // which their table never gives them.
        for (const bool icon : {false, true}) {
          const ClickPlan plan = icon ? decideIconClick(given) : decidePaneClick(given);
          // Set up inside the innermost loop so that a failure names its exact combination. The
          // flags print as a decimal number: 8193 is 8192 + 1, or cam | sel.
          SCOPED_TRACE("mode " + std::to_string(mode) + " kind " + std::to_string(kind) +
                       " flags " + std::to_string(flags) + (icon ? " icon" : " pane") + ": " +
                       describe(plan));
          // Checked only when the plan orders, as a plan without an order has no use for a code or
          // a destination.
          if (plan.has(clickOrder)) {
            EXPECT_NE(plan.order.code, noOrder);
            EXPECT_NE(plan.order.send, S::none);
          }
          // In the pane a direct order has to come from a click on an own unit. Icon plans are let
          // through for any kind.
          if (plan.has(clickOrder) && plan.order.send == S::direct) {
            EXPECT_TRUE(icon || kind == own);
          }
          // An icon plan may not need the ground point even when the facts say there is a camera.
          // The check runs one way only: having a camera doesn't oblige a plan to use the point.
          if (icon || !given.camera) {
            EXPECT_FALSE(clickNeedsGroundPoint(plan));
          }
          // Comparing the two truths checks both directions: sound 16 without a selection fails,
          // and so does a selection with any other sound.
          EXPECT_EQ(plan.sound == 16, plan.has(clickSelect));
          if (plan.has(clickDeveloperStrike)) {
            // Equality with the single bit, rather than a test that it is set, is what rules out
            // an order or any other action beside the strike.
            EXPECT_EQ(plan.actions, static_cast<uint32_t>(clickDeveloperStrike));
          }
        }
      }
}

} // namespace
