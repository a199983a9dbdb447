// The marines of a destroyed tree building: for each enemy pilot that has lost its unit, up to
// the type's count, an infantry squad that takes the pilot and walks for the map centre. They
// stand on a circle of one and a half extent radii round the building.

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
#include "world/TreeBuilding.h"
#include "world/WorldState.h"

namespace {

// Control kind 2 (AI) with infantry control data (kind 3).
constexpr uint32_t aiControl = 2;
constexpr uint32_t infantryControlData = 3;
// The colour sets of the marines of the second side and of the others.
constexpr int32_t keshMarineColours = 28;
constexpr int32_t otherMarineColours = 18;
// How far out the marines stand, in extent radii.
constexpr float marineCircle = 1.5f;

void logNoMarine(const char* text, const TreeBuilding& building, int32_t code) {
  std::fprintf(stderr, "%s(tree building %u, code %d): no marine\n", text,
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

// The point on the marines' circle a random offset within the extent square points to.
vector_3d marinePlace(const vector_3d& centre, float r) {
  const int32_t spread = static_cast<int32_t>(std::trunc(2.0f * r));
  float x = static_cast<float>(RandomNumber(spread)) - r;
  float y = static_cast<float>(RandomNumber(spread)) - r;
  const float length = std::sqrt(x * x + y * y);
  if (length > 0.0f) {
    x /= length;
    y /= length;
  }
  return vector_3d(centre.x + x * marineCircle * r, centre.y + y * marineCircle * r, centre.z);
}

} // namespace

void TreeBuilding::createBuildingMarines() {
  const TreeBuildingType* own = treeBuildingType();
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
    // Marines count down from the last unit part id, as the buildings' do.
    const int32_t marinePartId = nextMarinePartId();
    if (marinePartId < 0) {
      logNoMarine(" No part id for the marine ", *this, lastMoverPartId - NumMarines);
      return;
    }
    if (sideList == nullptr) {
      logNoMarine(" No unit list for the marine ", *this, alignment);
      return;
    }
    const char* failure = nullptr;
    int32_t code = 0;
    Mover* marine = makeMarineSquad(buildingMarineTypeId, buildingMarineProfile,
                                    " Couldnt create Marine for Building ", failure, code);
    if (marine == nullptr) {
      logNoMarine(failure, *this, code);
      return;
    }
    marine->setAwake(1);
    marine->setPilot(pilot);
    pilot->setVehicle(marine);
    pilot->lobotomy();
    marine->setControl(aiControl, infantryControlData, -1);
    marine->setTeam(keshTeam);

    const vector_3d where = marinePlace(position, getExtentRadius());
    marine->setPosition(where);
    marine->lastValidPosition = where;
    // It stands where it was put: no bounce to a neighbouring cell.
    if (GameObjectMap != nullptr)
      GameObjectMap->addObject(marine);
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
