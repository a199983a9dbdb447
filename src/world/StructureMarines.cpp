#include "world/StructureMarines.h"

#include <cstdio>

#include "render/ZozazudidActor.h"
#include "world/BigGameObject.h"
#include "world/Building.h"
#include "world/MarineSquads.h"
#include "world/Mover.h"
#include "world/MoverSides.h"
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

void logNoMarine(const char* text, const char* kind, const BigGameObject& structure, int32_t code) {
  std::fprintf(stderr, "%s(%s %u, code %d): no marine\n", text, kind,
               static_cast<unsigned>(structure.id), static_cast<int>(code));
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
Mover* makeMarine(const char* kind, const BigGameObject& structure) {
  const char* failure = nullptr;
  int32_t code = 0;
  Mover* marine = makeMarineSquad(buildingMarineTypeId, buildingMarineProfile,
                                  " Couldnt create Marine for Building ", failure, code);
  if (marine == nullptr) {
    logNoMarine(failure, kind, structure, code);
    return nullptr;
  }
  marine->setAwake(1);
  return marine;
}

} // namespace

void createStructureMarines(BigGameObject& structure, int32_t count, const char* kind,
                            MarinePlacer place) {
  if (count <= 0 || worldHooks.pilotCount == nullptr || worldHooks.pilot == nullptr)
    return;
  const int32_t alignment = structure.alignment;
  ObjectQueueNode* sideList = alignment == -1 ? keshVornList : aurelPactVornList;
  const int32_t pilots = worldHooks.pilotCount();
  int32_t made = 0;
  for (int32_t number = 1; number <= pilots && made < count; ++number) {
    Pilot* pilot = worldHooks.pilot(number);
    if (!qualifies(pilot))
      continue;
    // Marines count down from the last unit part id, as vehicle crews do; one that would take
    // a live unit's id, or run below the unit ids, is not made.
    const int32_t marinePartId = nextMarinePartId();
    if (marinePartId < 0) {
      logNoMarine(" No part id for the marine ", kind, structure, lastMoverPartId - NumMarines);
      return;
    }
    if (sideList == nullptr) {
      logNoMarine(" No unit list for the marine ", kind, structure, alignment);
      return;
    }
    Mover* marine = makeMarine(kind, structure);
    if (marine == nullptr)
      return;
    marine->setPilot(pilot);
    pilot->setVehicle(marine);
    pilot->lobotomy();
    marine->setControl(aiControl, infantryControlData, -1);
    marine->setTeam(keshTeam);

    place(*marine, structure);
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
