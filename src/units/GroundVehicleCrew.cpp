// The crew of a destroyed vehicle: it leaves as a marine squad, takes over the vehicle's pilot
// and walks for the map centre.

#include <cstdio>

#include "render/ZozazudidActor.h"
#include "units/GroundVehicle.h"
#include "units/Zozazudid.h"
#include "world/MarineSquads.h"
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
  const char* failure = nullptr;
  int32_t code = 0;
  Mover* squad = makeMarineSquad(GroundVehicle::DefaultPilotId, GroundVehicle::marineProfileName,
                                 " Couldnt create Marine for vehicle ", failure, code);
  auto* crew = dynamic_cast<Zozazudid*>(squad);
  if (crew == nullptr) {
    delete squad;
    logNoCrew(failure != nullptr ? failure : " Couldnt create Marine for vehicle ", vehicle, code);
    return nullptr;
  }
  if ((code = crew->setControl(aiControl, infantryControlData, 0)) != 0) {
    delete crew;
    logNoCrew(" Bad Vehicle Marine Profile File ", vehicle, code);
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
  const int32_t crewPartId = nextMarinePartId();
  if (crewPartId < 0) {
    logNoCrew(" No part id for the crew ", *this, lastMoverPartId - NumMarines);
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

  sendMarinesToCentre(pilot);
}
