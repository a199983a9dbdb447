#pragma once
// Carrying out a click's plan (mission/ClickRules.h): the order built and sent, the selection,
// the highlight, the tactical map and the camera. Shared by the pane clicks, the unit icon
// clicks and lance forming. Main thread only.

#include "core/Vector3d.h"
#include "mission/ClickRules.h"
#include "world/TacticalOrder.h"

class Camera;
class GameObject;
class InterfaceObject;
class Mover;
class FriendlyVornIcon;

// Where a click happened: the object it acts on, the pane's camera (null: no ground point)
// and the ground point under the pointer, and whether Shift was held.
struct ClickContext {
  GameObject* target = nullptr;
  Camera* camera = nullptr;
  bool hasGroundPoint = false;
  vector_3d groundPoint;
  bool shift = false;
  // The unit icon clicked, or null for a click in a pane.
  FriendlyVornIcon* icon = nullptr;
};

// The facts the rules read of the object, besides the mode, kind and selection.
void describeClickTarget(GameObject* target, ClickFacts& facts);
// A walking machine, vehicle, infantry unit or mover, else null.
Mover* clickUnit(GameObject* object);

// The player order of the plan: origin 0, the plan's code, flags and way point, aimed at the
// click's object or ground point.
TacticalOrder buildClickOrder(const ClickOrderPlan& plan, const ClickContext& context);
// The order to one unit alone: its own handleTacticalOrder, or in a multiplayer client one
// player-order message naming only it.
void sendDirectOrder(Mover* unit, const TacticalOrder& order);
// Selects a unit by a click: without Shift it becomes the only selected unit (the highlight
// and the parser cleared, the tactical map pointed at it); with Shift a selected unit leaves
// the selection and the parser (and nothing more happens), another one joins it. The unit
// then joins the parser and sound 16 plays.
void clickSelectUnit(InterfaceObject& face, int32_t id, bool shift);
// Everything of the plan in the order ClickAction lists.
void carryOutClick(InterfaceObject& face, const ClickPlan& plan, const ClickContext& context);
