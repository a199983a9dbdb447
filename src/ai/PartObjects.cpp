/*
 * Applies a part's settings to a made object and then puts it into the world's lists.
 * setupPartObject has to run before enterWorld, because the alignment it sets last decides which
 * unit list the object joins. Both work on any GameObject and use casts to give units and walkers
 * their extra steps.
 */
#include "ai/PartObjects.h"

#include <cmath>

#include "ai/VornRider.h"
#include "render/VornActor.h"
#include "units/BattleVorn.h"
#include "units/UnitObjectTypes.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/ObjectMap.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WorldState.h"

void setupPartObject(GameObject* object, const PartObjectSetup& part, Pilot* pilot) {
  Team* team = teamOfIndex(part.teamId);
  auto* unit = dynamic_cast<Mover*>(object);
  if (unit != nullptr) {
    if (pilot != nullptr) {
      // Linked both ways, so that unit and pilot can each reach the other.
      unit->setPilot(pilot);
      pilot->setVehicle(unit);
      pilot->setTeam(team);
    }
    unit->setTeam(team);
    unit->calcWeaponEffectiveness(1);
    unit->calcWeaponEffectiveness(0);
    unit->calcWeaponRangeRatings();
  }
  // An explicit scheme wins, then the rider's if asked for. If it is still -1, the actor's paint
  // is left alone.
  int32_t scheme = part.paintScheme;
  if (scheme == -1 && part.pilotScheme)
    if (auto* rider = dynamic_cast<VornRider*>(pilot))
      scheme = rider->paintScheme;
  if (auto* walker = dynamic_cast<BattleVorn*>(object)) {
    walker->captureable = part.captureable;
    if (VornActor* actor = walker->actor(); actor != nullptr && scheme != -1)
      actor->paintScheme = scheme;
  }
  object->setControl(part.controlType, part.controlDataType, -1);
  vector_3d where = part.position;
  object->setPosition(where);
  if (unit != nullptr) {
    unit->lastValidPosition = where;
    // The heading turns the first two axes about the vertical: 90 degrees gives (0, 1, 0) and (-1,
    // 0, 0), and 0 leaves them along x and y.
    const float radians = part.rotation * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    unit->setFrame(frame_of_ref(vector_3d(c, s, 0.0f), vector_3d(-s, c, 0.0f), UnitZ));
  }
  if (auto* walker = dynamic_cast<BattleVorn*>(object))
    if (VornActor* actor = walker->actor()) {
      actor->setGesture(static_cast<int32_t>(part.gesture));
      if (part.preloadGestures)
        actor->preloadGestures(static_cast<int32_t>(part.gesture),
                               static_cast<int32_t>(part.rotation));
    }
  object->setCommanderId(part.commanderId);
  object->setAlignment(part.side);
}

void enterWorld(GameObject* object) {
  if (dynamic_cast<Mover*>(object) != nullptr) {
    (object->getAlignment() == -1 ? keshVornList : aurelPactVornList)->append(object);
    // Alignment -1 joins the Kesh list, and any other value, neutral ones included, the Aurel Pact
    // list.
    object->setPotentialContact(object->getObjectClass() == ZozazudidClass ? 2 : 1);
  } else {
    objectList->first()->append(object);
  }
  object->setExists(1);
  // Without an object map the object still exists and stays in its list.
  if (GameObjectMap != nullptr)
    GameObjectMap->addObject(object);
}
