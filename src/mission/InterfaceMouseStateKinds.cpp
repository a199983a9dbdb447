// What the thing under the pointer is to the home side. The order of the questions matters:
// the player's own units first, then the friendly ones, then what the sensors say.
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "mission/InterfaceModes.h"
#include "mission/InterfaceMouseState.h"
#include "mission/InterfaceObject.h"
#include "mission/InterfaceSelection.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Contact types a team reports for an object.
inline constexpr int32_t sightContact = 1;
inline constexpr int32_t sensorContact = 2;
// Miscellaneous terrain objects of this kind are bridges.
inline constexpr int32_t bridgeKind = 5;

int32_t homeContactType(GameObject* object) {
  return homeTeam != nullptr ? homeTeam->getContactType(object) : 0;
}

int32_t unitKind(GameObject* object) {
  const int32_t home = homeAlignment();
  Team* team = object->getTeam();
  if (object->isCaptured() != 0 && alignmentOf(object) == home)
    return targetAlliedUnit;
  if (alliedTeam != nullptr && team == alliedTeam && alliedTeam != homeTeam)
    return targetAlliedUnit;
  // A unit marked capturable has taken the home alignment but still belongs to its side.
  const bool commanded =
      static_cast<Mover*>(object)->getCommanderId() >= 0 && object->isCaptureable() == 0;
  if (team == homeTeam)
    return commanded ? targetOwnUnit : targetAlliedUnit;
  if (interfaceMultiplayer() && alignmentOf(object) == home)
    return commanded ? targetOwnUnit : targetAlliedUnit;
  switch (homeContactType(object)) {
  case sightContact:
    // The wreck of a unit reads as a wreck, as a destroyed structure does.
    if (object->isDestroyed() != 0)
      return targetFriendlyStructure;
    return object->isDisabled() != 0 ? targetDisabledEnemy : targetEnemyUnit;
  case sensorContact:
    return targetSensorContact;
  default:
    return targetGround;
  }
}

} // namespace

int32_t classifyTarget(GameObject* object) {
  if (object == nullptr)
    return targetGround;
  const int32_t objectClass = object->objectClass;
  if (isUnitClass(objectClass))
    return unitKind(object);
  if (objectClass == ArtilleryClass || objectClass == DebrisClass)
    return targetGround;
  if (objectClass == CameraDroneClass)
    return targetFriendlyStructure;
  if (objectClass == TrainCarClass) {
    if (alignmentOf(object) == homeAlignment())
      return targetAlliedUnit;
    return homeTeamSees(object) ? targetEnemyUnit : targetGround;
  }
  if (homeContactType(object) == sensorContact)
    return targetSensorContact;
  const bool bridge = objectClass == MiscTerrainObjectClass && object->type != nullptr &&
                      object->type->Type == bridgeKind;
  if (alignmentOf(object) == homeAlignment() || object->isDestroyed() != 0 || bridge)
    return targetFriendlyStructure;
  return homeTeamSees(object) ? targetEnemyStructure : targetGround;
}

bool homeTeamSees(GameObject* object) {
  if (object == nullptr || homeTeam == nullptr)
    return false;
  if (isUnitClass(object->objectClass))
    return homeContactType(object) == sightContact;
  return homeTeam->lineOfSight(object->getPosition()) != 0;
}

Camera* PanePickView::pickCamera() const {
  return window != nullptr ? window->GetCamera() : nullptr;
}
int32_t PanePickView::pickLeft() const { return window != nullptr ? window->globalX() : 0; }
int32_t PanePickView::pickTop() const { return window != nullptr ? window->globalY() : 0; }

GameObject* objectUnderPointer(aObject* pane, int32_t x, int32_t y) {
  if (objectList == nullptr || pane == nullptr)
    return nullptr;
  PanePickView view(pane);
  ObjectPointer pointer;
  pointer.eventType = aEventMouseMove;
  pointer.x = x;
  pointer.y = y;
  ObjectEvent event;
  event.init(0, &pointer, &view);
  return objectList->findObjectFromEvent(&event);
}
