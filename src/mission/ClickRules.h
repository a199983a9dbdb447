#pragma once
// What a left click orders: a pure decision from the interface mode, the kind of thing under
// the pointer and a few facts about it to a plan (the order to build and where it goes, and
// the other things the click does). The interface gathers the facts and carries the plan out
// (InterfaceClicks.cpp); nothing here reads the world, so every rule can be tried by table.

#include <cstdint>

#include "world/TacticalOrder.h"

// What a click does besides (or instead of) an order; several may be set. Carried out in
// this order: end lance forming, highlight, point the map, data view, camera, select, lance
// forming, the developer strike, the order.
enum ClickAction : uint32_t {
  clickNothing = 0,
  clickOrder = 1 << 0,
  // Select the clicked unit (Shift toggles it), add it to the parser, sound 16.
  clickSelect = 1 << 1,
  // The target becomes the highlighted enemy (the old one unmarked).
  clickHighlightEnemy = 1 << 2,
  // The tactical map is shown at display type 1 and pointed at the target.
  clickDataView = 1 << 3,
  // The pane's camera follows the target.
  clickCameraFollow = 1 << 4,
  // The pane's camera stops following and moves to the ground point.
  clickCameraMove = 1 << 5,
  // The click finishes lance forming on the clicked unit.
  clickFormLance = 1 << 6,
  // Mode 0, one-shot flag cleared, the cursor lock released.
  clickEndLanceForming = 1 << 7,
  // The tactical map is pointed at the target.
  clickPointMap = 1 << 8,
  // One more large strike for the home commander, called at the ground point.
  clickDeveloperStrike = 1 << 9,
};

// Where the order goes.
enum class ClickSend : int32_t {
  none = 0,
  sorted,   // the parser, nearest to the goal first
  unsorted, // the parser, no sort
  direct,   // the clicked unit alone
};

// The order's way point 0.
enum class ClickWayPoint : int32_t {
  none = 0,
  groundPoint,    // a one-point way path at the ground point
  targetPosition, // a one-point way path at the target's position
};

// Which JumpOK question a jump row asks (the interface answers it into ClickFacts::jumpOK).
enum class ClickJumpQuery : int32_t {
  none = 0,
  targetWithObject,    // JumpOK(target position, target)
  targetWithoutObject, // JumpOK(target position, none)
  groundPoint,         // JumpOK(ground point, none)
};

struct ClickOrderPlan {
  TacticalOrderCode code = noOrder;
  int32_t groupFlag = 0;
  // The clicked object is the order's target (else none; an attack point aims at the ground).
  bool targetObject = false;
  int32_t attackMethod = 0;
  int32_t range = -4;
  int32_t pursue = 1;
  int32_t aimLocation = -1;
  // Way point 0's run flag, which is the order's run flag.
  int32_t run = 0;
  // The move-to-object option; -2 leaves the order's own default.
  int32_t tracking = -2;
  int32_t layMines = 0;
  ClickWayPoint wayPoint = ClickWayPoint::none;
  ClickSend send = ClickSend::none;
};

inline constexpr int32_t trackingUnset = -2;

struct ClickPlan {
  uint32_t actions = clickNothing;
  ClickOrderPlan order;
  // Sound effect to play, 0 for none.
  int32_t sound = 0;
  bool has(ClickAction action) const { return (actions & action) != 0; }
};

// The facts of one click.
struct ClickFacts {
  int32_t mode = 0;
  int32_t kind = -1;
  // Something is selected (AnySelected(0)); armed: AnySelected(1).
  bool anySelected = false;
  bool armed = false;
  bool shift = false;
  // The object under the pointer: a walking machine; any unit (walking machine, vehicle,
  // infantry, mover); infantry; revealed; a bridge; of the home team's alignment; disabled
  // or destroyed.
  bool walkingMachine = false;
  bool unit = false;
  bool infantry = false;
  bool revealed = false;
  bool bridge = false;
  bool homeAlignment = false;
  bool disabledOrDestroyed = false;
  bool capturePossible = false;
  bool captureBlocked = false;
  // The answer to the row's JumpOK question (clickJumpQuery).
  bool jumpOK = false;
  // The pane has a camera (the ground point exists).
  bool camera = false;
};

// The mode a click acts in: aimed shots at anything but a walking machine act as mode 6.
int32_t clickEffectiveMode(int32_t mode, bool walkingMachine);
// The JumpOK question of a jump click on this kind.
ClickJumpQuery clickJumpQuery(int32_t kind);
// A left click in the active pane.
ClickPlan decidePaneClick(const ClickFacts& facts);
// A left click released on a unit icon of the bar (the icon's unit is the target; only mode,
// armed and walkingMachine are read).
ClickPlan decideIconClick(const ClickFacts& facts);
// Whether the plan needs the pane's ground point.
bool clickNeedsGroundPoint(const ClickPlan& plan);
