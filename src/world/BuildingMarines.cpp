// The marines of a destroyed building: for each enemy pilot that has lost its unit, up to the
// type's count, an infantry squad that takes the pilot and walks for the map centre.

#include <cmath>
#include <cstdio>

#include "core/Random.h"
#include "render/ZozazudidActor.h"
#include "world/Building.h"
#include "world/MarineSquads.h"
#include "world/Mover.h"
#include "world/MoverSides.h"
#include "world/ObjectMap.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Control kind 2 (AI) with infantry control data (kind 3).
constexpr uint32_t aiControl = 2;
constexpr uint32_t infantryControlData = 3;
// The colour sets of the marines of the second side and of the others.
constexpr int32_t keshMarineColours = 28;
constexpr int32_t otherMarineColours = 18;

void logNoMarine(const char* text, const Building& building, int32_t code) {
  std::fprintf(stderr, "%s(building %u, code %d): no marine\n", text,
               static_cast<unsigned>(building.id), static_cast<int>(code));
}

// A pilot whose crew may leave: of the other side than the home team's, with no unit or a
// disabled or destroyed one.
bool qualifies(Pilot* pilot) {
  if (pilot == nullptr || pilot->getSide() == moverSides::sideCode(homeTeam))
    return false;
  Mover* unit = pilot->getVehicle();
  return unit == nullptr || unit->status == 1 || unit->status == 2;
}

// The infantry squad with the marine profile read, or null (logged).
Mover* makeMarine(const Building& building) {
  const char* failure = nullptr;
  int32_t code = 0;
  Mover* marine = makeMarineSquad(buildingMarineTypeId, buildingMarineProfile,
                                  " Couldnt create Marine for Building ", failure, code);
  if (marine == nullptr) {
    logNoMarine(failure, building, code);
    return nullptr;
  }
  marine->setAwake(1);
  return marine;
}

} // namespace

void Building::createBuildingMarines() {
  const BuildingType* own = buildingType();
  if (own == nullptr || own->NumMarines <= 0 || worldHooks.pilotCount == nullptr ||
      worldHooks.pilot == nullptr)
    return;
  ObjectQueueNode* sideList = alignment == -1 ? keshVornList : aurelPactVornList;
  const int32_t pilots = worldHooks.pilotCount();
  int32_t made = 0;
  for (int32_t number = 1; number <= pilots && made < own->NumMarines; ++number) {
    Pilot* pilot = worldHooks.pilot(number);
    if (!qualifies(pilot))
      continue;
    // Marines count down from the last unit part id, as vehicle crews do; one that would take
    // a live unit's id, or run below the unit ids, is not made.
    const int32_t marinePartId = nextMarinePartId();
    if (marinePartId < 0) {
      logNoMarine(" No part id for the marine ", *this, lastMoverPartId - NumMarines);
      return;
    }
    if (sideList == nullptr) {
      logNoMarine(" No unit list for the marine ", *this, alignment);
      return;
    }
    Mover* marine = makeMarine(*this);
    if (marine == nullptr)
      return;
    marine->setPilot(pilot);
    pilot->setVehicle(marine);
    pilot->lobotomy();
    marine->setControl(aiControl, infantryControlData, -1);
    marine->setTeam(keshTeam);

    const float r = getExtentRadius();
    const int32_t spread = static_cast<int32_t>(std::trunc(2.0f * r));
    vector_3d where = position;
    where.x += static_cast<float>(RandomNumber(spread)) - r;
    where.y += static_cast<float>(RandomNumber(spread)) - r;
    marine->setPosition(where);
    if (GameObjectMap != nullptr)
      GameObjectMap->addObject(marine);
    marine->bounceToAdjCell();
    marine->bounceToAdjCell();
    if (Appearance* look = marine->getAppearance()) {
      look->setGesture(0);
      if (auto* actor = dynamic_cast<ZozazudidActor*>(look))
        actor->paintScheme = alignment == -1 ? keshMarineColours : otherMarineColours;
    }

    if (!objectIdInUse(buildingMarineObjectId))
      marine->id = buildingMarineObjectId;
    marine->setPartId(marinePartId);
    ++NumMarines;
    marine->setAlignment(alignment);
    sideList->append(marine);
    marine->setPotentialContact(0);
    marine->setExists(1);

    sendMarinesToCentre(pilot);
    ++made;
  }
}
