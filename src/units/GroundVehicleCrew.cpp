// The crew of a destroyed vehicle: it leaves as a marine squad, takes over the vehicle's pilot
// and walks for the map centre.

#include <cstdio>
#include <string>

#include "app/SystemConfig.h"
#include "core/VarEzaFile.h"
#include "render/ZozazudidActor.h"
#include "units/GroundVehicle.h"
#include "units/Zozazudid.h"
#include "world/ObjectMap.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/Pilot.h"
#include "world/WorldState.h"

namespace {

// A crew's object id lies this far above its vehicle's.
constexpr uint32_t crewIdOffset = 1000;
// Control kind 2 (AI) with infantry control data (kind 3).
constexpr uint32_t aiControl = 2;
constexpr uint32_t infantryControlData = 3;
// The colour sets of the two sides' crews.
constexpr int32_t keshCrewColours = 29;
constexpr int32_t aurelPactCrewColours = 32;

void logNoCrew(const char* text, const GroundVehicle& vehicle, int32_t code) {
  std::fprintf(stderr, "%s(unit %d, code %d): the vehicle leaves no crew\n", text,
               static_cast<int>(vehicle.partId), static_cast<int>(code));
}

bool objectIdInUse(uint32_t id) {
  if (objectList == nullptr)
    return false;
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* object = list->head; object != nullptr; object = object->next)
      if (object->id == id && !object->leaving)
        return true;
  return false;
}

// The crew's object id: its vehicle's id + 1000 when that id is free for good, else the id it
// was made with. An id the generator has not reached yet would be handed to a later object.
uint32_t crewObjectId(uint32_t vehicleId, uint32_t madeWith) {
  const uint32_t wanted = vehicleId + crewIdOffset;
  if (wanted < vehicleId || wanted >= NextIdNumber || objectIdInUse(wanted))
    return madeWith;
  return wanted;
}

// The marine squad with the crew profile read, or null (logged).
Zozazudid* makeCrew(const GroundVehicle& vehicle) {
  GameObject* made = createGameObject(GroundVehicle::DefaultPilotId);
  auto* crew = dynamic_cast<Zozazudid*>(made);
  if (crew == nullptr) {
    delete made;
    logNoCrew(" Couldnt create Marine for vehicle ", vehicle, GroundVehicle::DefaultPilotId);
    return nullptr;
  }
  const std::string path = profilePath + GroundVehicle::marineProfileName + ".ovt";
  VarEzaFile profile;
  int32_t result = profile.open(path.c_str());
  if (result != 0) {
    delete crew;
    logNoCrew(" Unable to open Vehicle Marine Profile ", vehicle, result);
    return nullptr;
  }
  result = crew->init(&profile);
  profile.close();
  if (result == 0)
    result = crew->setControl(aiControl, infantryControlData, 0);
  if (result != 0) {
    delete crew;
    logNoCrew(" Bad Vehicle Marine Profile File ", vehicle, result);
    return nullptr;
  }
  return crew;
}

} // namespace

void GroundVehicle::createVehiclePilot() {
  if (crewUnit.get() != nullptr)
    return;
  // Crews count down from the last unit part id; one that would take a live unit's id, or
  // run below the unit ids, is not made.
  const int32_t crewPartId = lastMoverPartId - NumMarines;
  if (crewPartId < firstMoverPartId || getMoverFromPartId(crewPartId) != nullptr) {
    logNoCrew(" No part id for the crew ", *this, crewPartId);
    return;
  }
  ObjectQueueNode* sideList = alignment == -1 ? keshVornList : aurelPactVornList;
  if (sideList == nullptr) {
    logNoCrew(" No unit list for the crew ", *this, alignment);
    return;
  }
  Zozazudid* crew = makeCrew(*this);
  if (crew == nullptr)
    return;
  crewUnit.setWatcher(crew);
  crew->setAwake(1);

  // The pilot walks on with the crew (setPilot makes the squad its unit) without its brain.
  if (pilot != nullptr) {
    crew->setPilot(pilot);
    pilot->lobotomy();
  }
  crew->setTeam(team);
  vector_3d where = position;
  crew->setPosition(where);
  crew->lastValidPosition = crew->position;
  crew->setFrame(frame);
  if (auto* actor = dynamic_cast<ZozazudidActor*>(crew->appearance)) {
    actor->setGesture(0);
    actor->paintScheme = alignment == -1 ? keshCrewColours : aurelPactCrewColours;
  }

  crew->id = crewObjectId(id, crew->id);
  crew->setPartId(crewPartId);
  ++NumMarines;
  crew->setAlignment(alignment);

  sideList->append(crew);
  crew->setExists(1);
  crew->setPotentialContact(0);
  if (GameObjectMap != nullptr)
    GameObjectMap->addObject(crew);

  if (pilot != nullptr) {
    pilot->clearAttackOrders();
    pilot->clearMoveOrders();
    pilot->orderMoveToPoint(0, 1, 0, vector_3d(0.0f, 0.0f, 0.0f), -1, 1);
  }
}
