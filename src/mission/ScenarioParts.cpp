// The scenario's pilots and parts: the pilots from their profiles, each part's object made and
// set up, held out of the world or entered into it, the carriers' infantry and the buses'
// passengers, the objectives and the commanders' groups; later the script's creation of a
// held part and the interface's removal of one.

#include <algorithm>

#include "ai/BattlePilots.h"
#include "ai/CommandSetup.h"
#include "ai/PartObjects.h"
#include "ai/VornRider.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/VarEzaFile.h"
#include "mission/MissionCodes.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "units/GroundVehicle.h"
#include "units/GroundVehicleType.h"
#include "units/Zozazudid.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

bool multiplayerMission() {
  return missionHooks.multiplayer != nullptr && missionHooks.multiplayer();
}

// Takes an object out of a list without deleting it.
bool unlink(ObjectQueueNode& list, BaseObject* object) {
  BaseObject* previous = nullptr;
  for (BaseObject* at = list.head; at != nullptr; previous = at, at = at->next) {
    if (at != object)
      continue;
    (previous == nullptr ? list.head : previous->next) = at->next;
    if (list.tail == at)
      list.tail = previous;
    at->next = nullptr;
    return true;
  }
  return false;
}

} // namespace

void Scenario::startWarriors(const std::string& temp) {
  numWarriors = static_cast<uint32_t>(file.warriors.size());
  warriors.assign(numWarriors + 1, nullptr);
  for (uint32_t w = 1; w <= numWarriors; ++w) {
    const ScenarioWarrior& given = file.warriors[w - 1];
    BattleWarrior warrior{given.profile, given.brain, given.notMineYet};
    Pilot* pilot = nullptr;
    std::string what;
    // A profile absent from the warriors folder is the hand-over copy in the temporary folder.
    const int32_t result =
        makePilot({warriorPath, temp}, warriorPath, warrior, static_cast<int32_t>(w), pilot, what);
    if (result != 0)
      Fatal(static_cast<uint32_t>(result), what.c_str());
    warriors[w] = dynamic_cast<VornRider*>(pilot);
  }
  NumMarines = 0;
}

void Scenario::startParts() {
  numParts = static_cast<uint32_t>(file.parts.size());
  parts.assign(numParts + 1, PartRecord{});
  for (uint32_t i = 1; i <= numParts; ++i) {
    const ScenarioPartBlock& read = file.parts[i - 1];
    PartRecord& part = parts[i];
    part.objectNumber = read.objectNumber;
    part.paintScheme = read.paintScheme;
    part.active = read.active;
    part.exists = read.exists;
    part.position = read.position;
    part.velocity = read.velocity;
    part.rotation = read.rotation;
    part.gesture = read.gesture;
    part.side = read.side;
    part.teamId = read.teamId;
    part.commanderId = read.commanderId;
    part.iconIndex = read.iconIndex;
    part.controlType = read.controlType;
    part.controlDataType = read.controlDataType;
    part.profileName = read.profileName;
    part.pilotIndex = read.pilotIndex;
    part.captureable = read.captureable;
    if (scenarioLoadingDisplay != nullptr)
      scenarioLoadingDisplay(80 + static_cast<int32_t>(10 * i / numParts), 30);
    // (The influence radius and time a part once reset have no reader here.)
    createPartObject(static_cast<int32_t>(i));
  }
}

void Scenario::createPartObject(int32_t number) {
  if (number < 1 || number > static_cast<int32_t>(numParts))
    return;
  PartRecord& part = parts[static_cast<size_t>(number)];
  if (part.removed != 0 || part.object != nullptr)
    return;
  auto* object = dynamic_cast<GameObject*>(createObject(static_cast<int32_t>(part.objectNumber)));
  if (object == nullptr) {
    const std::string text = " Couldnt create object number " + std::to_string(part.objectNumber) +
                             "  which is part Number " + std::to_string(number);
    Fatal(part.objectNumber, text.c_str());
    return;
  }
  part.object = object;
  part.unit = dynamic_cast<Mover*>(object) != nullptr;
  object->setAwake(part.active);
  if (part.profileName != "NONE") {
    VarEzaFile profile;
    int32_t result = profile.open((profilePath + part.profileName + ".ovt").c_str());
    if (result != 0)
      result = profile.open((saveTempPath + part.profileName + ".ovt").c_str());
    if (result != 0) {
      Fatal(static_cast<uint32_t>(result), " Profile File ", part.profileName.c_str());
      return;
    }
    result = object->init(&profile);
    profile.close();
    if (result != 0) {
      Fatal(static_cast<uint32_t>(missionBadProfile), " Bad Profile File ",
            part.profileName.c_str());
      return;
    }
  }
  const int32_t homeSide = homeTeam != nullptr ? homeTeam->alignment : 1;
  PartObjectSetup setup = partObjectSetupOf(part);
  setup.pilotScheme = true;
  setup.preloadGestures = part.side == homeSide;
  VornRider* pilot = part.pilotIndex >= 1 && part.pilotIndex <= numWarriors
                         ? warriors[static_cast<size_t>(part.pilotIndex)]
                         : nullptr;
  setupPartObject(object, setup, pilot);
  // Every machine numbers the units in the order of the parts, so the messages can name them.
  auto* unit = dynamic_cast<Mover*>(object);
  if (unit != nullptr && multiplayerMission() && missionHooks.addToRosters != nullptr) {
    const int32_t result = missionHooks.addToRosters(unit, part.commanderId);
    if (result != 0 && rosterFailure == 0)
      rosterFailure = result;
  }
  if (part.exists != 0)
    enterWorld(object);
  else
    heldObjects->first()->append(object);
}

BaseObject* Scenario::partObject(int32_t number) const {
  if (number < 1 || number > static_cast<int32_t>(numParts))
    return nullptr;
  const PartRecord& part = parts[static_cast<size_t>(number)];
  BaseObject* object = part.object;
  if (object == nullptr || held(object))
    return nullptr;
  if (!part.unit)
    return object;
  if (part.partId >= firstMoverPartId && part.partId <= lastMoverPartId)
    return getMoverFromPartId(part.partId) == object ? object : nullptr;
  // A unit outside every group has no roster entry: it counts while its side's list has it
  // (compared by address only: the object may be gone).
  for (ObjectQueueNode* list : {keshVornList, aurelPactVornList})
    if (list != nullptr && list->contains(object))
      return object;
  return nullptr;
}

bool Scenario::held(const BaseObject* object) const {
  return object != nullptr && heldObjects != nullptr && heldObjects->first()->contains(object);
}

void Scenario::createScenarioObject(int32_t partId) {
  if (heldObjects == nullptr)
    return;
  // The held list itself is searched: the object queue's finder answers part ids from the
  // mover roster, which also knows the units already in the world.
  BaseObject* found = heldObjects->first()->head;
  while (found != nullptr && found->partId != partId)
    found = found->next;
  if (found == nullptr)
    return;
  if (partId < firstMoverPartId || partId > lastMoverPartId) {
    Fatal(0, " Unknown Object in createScenarioObject ");
    return;
  }
  unlink(*heldObjects->first(), found);
  enterWorld(static_cast<GameObject*>(found));
  for (CreatedPartEntry& entry : createdPartRoster)
    if (entry.partId == partId) {
      entry.created = 1;
      break;
    }
}

void Scenario::destroyPartObject(int32_t number) {
  if (number < 1 || number > static_cast<int32_t>(numParts))
    return;
  PartRecord& part = parts[static_cast<size_t>(number)];
  if (part.object == nullptr)
    return;
  BaseObject* object = part.object;
  // A held object is in no list of the world: it leaves the held list and goes now. One in the
  // world leaves through the object lists, at the end of the running pass when there is one.
  if (held(object)) {
    unlink(*heldObjects->first(), object);
    delete object;
  } else if (objectList != nullptr) {
    objectList->removeObject(object);
  }
  part.object = nullptr;
  part.removed = 1;
  part.active = 0;
  part.exists = 0;
}

void Scenario::startCarriersAndBuses() {
  auto partObject = [this](int32_t number) -> BaseObject* {
    return number >= 1 && number <= static_cast<int32_t>(numParts)
               ? parts[static_cast<size_t>(number)].object
               : nullptr;
  };
  for (const ScenarioCarrier& given : file.carriers) {
    auto* carrier = dynamic_cast<GroundVehicle*>(partObject(given.carrier));
    GroundVehicleType* type = carrier != nullptr ? carrier->vehicleType() : nullptr;
    if (carrier == nullptr || type == nullptr || type->zozazudidCarrier == 0) {
      Fatal(static_cast<uint32_t>(given.carrier), "Illegal carrier object");
      return;
    }
    const size_t slots = std::min<size_t>(given.zozazudids.size(), maxGroundVehiclePassengers);
    for (size_t e = 0; e < slots; ++e) {
      auto* squad = dynamic_cast<Zozazudid*>(partObject(given.zozazudids[e]));
      if (squad == nullptr) {
        Fatal(static_cast<uint32_t>(given.zozazudids[e]), "Illegal zozazudid object");
        return;
      }
      carrier->passengers[e].setWatcher(squad);
      squad->carrier.setWatcher(carrier);
    }
  }
  for (const ScenarioBus& given : file.buses) {
    auto* bus = dynamic_cast<GroundVehicle*>(partObject(given.bus));
    GroundVehicleType* type = bus != nullptr ? bus->vehicleType() : nullptr;
    if (bus == nullptr || type == nullptr) {
      Fatal(static_cast<uint32_t>(given.bus), "Illegal bus object");
      return;
    }
    const size_t seats =
        std::min<size_t>({given.passengers.size(), size_t{4}, static_cast<size_t>(type->seats),
                          static_cast<size_t>(maxGroundVehicleSeats)});
    for (size_t p = 0; p < seats; ++p) {
      const int32_t warrior = given.passengers[p];
      if (warrior < 1 || warrior > static_cast<int32_t>(numWarriors)) {
        Fatal(static_cast<uint32_t>(warrior), "Illegal passenger");
        return;
      }
      bus->seatSlots[p] = warriors[static_cast<size_t>(warrior)];
      bus->numSeatSlots = static_cast<int32_t>(p) + 1;
    }
  }
}

void Scenario::startObjectives() {
  const int32_t count = static_cast<int32_t>(file.objectives.size());
  objectives.reset(file.objectives.data(), count);
  if (aurelPactTeam != nullptr) {
    if (multiplayerMission()) {
      aurelPactTeam->setObjectives(0, static_cast<int32_t>(file.numAurelPactObjectives));
      if (keshTeam != nullptr)
        keshTeam->setObjectives(static_cast<int32_t>(file.numAurelPactObjectives),
                                static_cast<int32_t>(file.numKeshObjectives));
    } else {
      aurelPactTeam->setObjectives(0, count);
    }
  }
  for (int32_t i = 0; i < count; ++i)
    if (scenarioLoadingDisplay != nullptr)
      scenarioLoadingDisplay(93 + 5 * i / count, 20);
}

void Scenario::startGroups() {
  const bool multiplayer = multiplayerMission();
  for (int32_t c = 0; c < 6; ++c) {
    const ScenarioCommanderStrikes& strikes = file.commanderStrikes[c];
    if (strikes.present)
      setCommanderStrikes(c, strikes.smallStrikes, strikes.largeStrikes, strikes.sensorStrikes,
                          strikes.cameraDrones);
  }
  for (const ScenarioGroupBlock& group : file.groups) {
    bool first = true;
    for (int32_t slot = 0; slot < scenarioGroupSlots; ++slot) {
      const int32_t number = group.mates[slot];
      if (number <= 0 || number > static_cast<int32_t>(numParts))
        continue;
      auto* unit = dynamic_cast<Mover*>(parts[static_cast<size_t>(number)].object);
      if (unit == nullptr)
        continue;
      unit->setPartId(groupMatePartId(group.commander, group.group, slot));
      parts[static_cast<size_t>(number)].partId = unit->partId;
      // Group mates held out of the world are listed for the script's creation; the list grows
      // with them, however many there are.
      if (parts[static_cast<size_t>(number)].exists == 0)
        createdPartRoster.push_back(CreatedPartEntry{unit->partId, 0});
      if (!joinCommanderGroup(group.commander, group.group, unit, first)) {
        Fatal(static_cast<uint32_t>(group.group), " Bad group in Scenario File ");
        return;
      }
      first = false;
    }
    if (!multiplayer && group.commander == 1)
      keepGroupsWithoutPoint(group.commander, group.group);
    if (scenarioLoadingDisplay != nullptr)
      scenarioLoadingDisplay(98, 20);
  }
}
