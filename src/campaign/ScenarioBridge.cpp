// The bridge of one launch: the mission's scenario copied with its pilots and parts
// renumbered, the deployed forces (and the units the mission lends) added after them as the
// player's lances.

#include "campaign/ScenarioBridge.h"

#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/PlainName.h"
#include "campaign/ScenarioBridgeCopy.h"
#include "campaign/ScenarioBridgeSteps.h"
#include "core/VarEzaFile.h"

namespace {

using bridge::Copier;

// Empty slots hold two null pointers; a vorn or a vehicle alone is enough to make a slot count as
// occupied in the checks and numbering below.
bool filled(const DropSlot& slot) { return slot.vorn != nullptr || slot.vehicle != nullptr; }

// The lent units join the heads of the Ready Area lists and take the third zone's slots in
// the order found; each keeps the position recorded for it.
int32_t addLentUnits(Logistics& log, Copier& c, const std::vector<BridgeLentUnit>& lent) {
  // Leaving before the zone check matters: a mission that lends nothing lets the player use the
  // third zone for units of their own.
  if (lent.empty())
    return 0;
  // Lent units are placed from the zone's first slot by their count, so every slot of the zone has
  // to be empty beforehand; one occupied slot stops the launch.
  for (int32_t s = 0; s < dropZoneSlots; ++s)
    if (filled(log.dropSlots[lentUnitZone * dropZoneSlots + s]))
      return logisticsFail(bridgeBadMission, " No open lance for Corvane System Vehicles/Vorns ");
  for (const BridgeLentUnit& unit : lent) {
    // lentCount picks both the slot and the entry in lentUnits. It has to be 0 on entry for entry
    // n of log.lentUnits to describe the same unit as entry n of lent, which writePlayerPart
    // relies on.
    DropSlot& slot = log.dropSlots[lentUnitZone * dropZoneSlots + log.lentCount];
    int32_t result = 0;
    if (unit.kind == logPartVehicle) {
      LogVehicle* vehicle = nullptr;
      if ((result = log.readyVehicles->addVehicle(unit.profile, 0, 0, &vehicle)) != 0)
        return result;
      vehicle->assigned = vehicle->deployed = 1;
      std::snprintf(vehicle->profileFileName, sizeof vehicle->profileFileName, "%s", unit.profile);
      slot.vehicle = vehicle;
      // The count goes up as soon as the unit is in the list, so removeLentUnits can still find it
      // if a later step fails.
      log.lentUnits[log.lentCount++] = vehicle;
    } else {
      // The pilot's profile name is fetched from the mission before the vorn is added, so a
      // missing pilot block leaves nothing of this unit to undo.
      char pilotProfile[50] = {};
      if ((result = c.seek("Warrior" + std::to_string(unit.pilot),
                           " could not find pilot block for Corvane System ")) != 0 ||
          (result = c.readText("Profile", pilotProfile, sizeof pilotProfile,
                               " could not find pilot profile for Corvane System ")) != 0)
        return result;
      LogVorn* vorn = nullptr;
      if ((result = log.readyVorns->addVorn(unit.profile, 0, 0, 1, &vorn)) != 0)
        return result;
      vorn->assigned = vorn->deployed = vorn->notMineYet = 1;
      slot.vorn = vorn;
      log.lentUnits[log.lentCount++] = vorn;
      LogWarrior* pilot = nullptr;
      if ((result = log.assignedWarriors->addWarrior(pilotProfile, 0, &pilot)) != 0)
        return result;
      // The new pilot is the head of the assigned list: every other index moves on by one.
      log.assignedWarriors->extractWarrior(log.assignedWarriors->getWarriorIndex(pilot), &pilot);
      // Vorns refer to roster pilots by index, so the existing indexes move before the new pilot
      // goes in at 0. The new vorn gets its own index only afterwards, or it would be moved too.
      // With two lent vorns, the first one's pilot moves from 0 to 1 when the second arrives.
      log.shiftPilots(0, 1);
      log.assignedWarriors->addWarrior(pilot, 0);
      pilot->notMineYet = 1;
      vorn->pilotFromRoster = 1;
      vorn->pilotIndex = 0;
      // lentCount has already moved past this unit, hence the minus one; pilot and unit share the
      // same entry number. Vehicles leave their pilot entry unset.
      log.lentPilots[log.lentCount - 1] = pilot;
    }
  }
  log.refreshDropSlots();
  return 0;
}

// Matches by pointer, and sets lentIndex only when it returns true. Null entries of lentUnits are
// skipped because a slot always has at least one null pointer when it holds a single unit, and the
// two would compare equal.
bool lentSlot(const Logistics& log, int32_t s, int32_t& lentIndex) {
  if (s / dropZoneSlots != lentUnitZone)
    return false;
  const DropSlot& slot = log.dropSlots[s];
  for (int32_t n = 0; n < log.lentCount; ++n)
    if (log.lentUnits[n] != nullptr &&
        (log.lentUnits[n] == slot.vorn || log.lentUnits[n] == slot.vehicle)) {
      lentIndex = n;
      return true;
    }
  return false;
}

// The crew's brain comes from its pilot profile.
int32_t crewBrain(const char* crew, char (&brain)[128]) {
  // The crew name becomes part of a path, so anything but a plain base name is refused before a
  // file is opened.
  if (!isPlainBaseName(crew))
    return logisticsFail(logisticsBadFile, " Could not open vehicle profile", crew);
  VarEzaFile profile;
  if (profile.open((warriorPath + crew + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, " Could not open vehicle profile", crew);
  if (profile.seekBlock("General") != 0)
    return logisticsFail(logisticsBadFile, " Could not find General block in vehicle crew profile");
  if (profile.readIdString("Brain", brain, sizeof brain) != 0)
    return logisticsFail(logisticsBadFile, " Could not read brain in vehicle crew profile");
  return 0;
}

// Writes one Warrior block for a filled slot. A vehicle has no LogWarrior: its crew name serves as
// the profile and the brain is looked up in that profile.
int32_t writePlayerPilot(Logistics& log, Copier& c, const DropSlot& slot, int32_t number) {
  int32_t result = 0;
  if ((result = c.begin("Warrior" + std::to_string(number))) != 0)
    return result;
  if (slot.vehicle != nullptr) {
    char brain[128] = {};
    if ((result = crewBrain(slot.vehicle->crewName, brain)) != 0)
      return result;
    if ((result = c.writeText("Profile", slot.vehicle->crewName)) != 0)
      return result;
    return c.writeText("Brain", brain);
  }
  // A vorn's pilot is either an index into the assigned list or a pointer of its own, as
  // pilotFromRoster says. The pointer starts as null, and a vorn that ends up without a pilot
  // stops the launch.
  LogWarrior* pilot = nullptr;
  if (slot.vorn->pilotFromRoster != 0)
    log.assignedWarriors->getWarriorInfo(slot.vorn->pilotIndex, &pilot);
  else
    pilot = slot.vorn->pilot;
  if (pilot == nullptr)
    return logisticsFail(bridgeBadMission, " Could not get pilot for vorn ");
  // A pilot without a brain file still gets the Brain key, with an empty text.
  if ((result = c.writeText("Profile", pilot->profileFileName)) != 0 ||
      (result = c.writeText("Brain", pilot->brainFile != nullptr ? pilot->brainFile : "")) != 0)
    return result;
  return c.writeBoolean("NotMineYet", pilot->notMineYet != 0);
}

// Writes one Part block for slot s. The pilot argument must be the number of the Warrior block
// written earlier for the same slot.
int32_t writePlayerPart(Logistics& log, Copier& c, const std::vector<BridgeLentUnit>& lent,
                        int32_t s, int32_t number, int32_t pilot) {
  const DropSlot& slot = log.dropSlots[s];
  const LogPart* unit = slot.vorn != nullptr ? static_cast<const LogPart*>(slot.vorn)
                                             : static_cast<const LogPart*>(slot.vehicle);
  const int32_t zone = s / dropZoneSlots;
  // The position is the zone's origin plus the slot's offset: a zone at x 1000 with an offset of
  // -50 puts the unit at 950.
  float x = log.zoneX[zone] + slot.offsetX, y = log.zoneY[zone] + slot.offsetY;
  float rotation = slot.rotation;
  int32_t active = 1, lentIndex = 0;
  // A lent unit stands where the mission put it, inactive until the mission calls it.
  if (lentSlot(log, s, lentIndex) && static_cast<size_t>(lentIndex) < lent.size()) {
    x = lent[static_cast<size_t>(lentIndex)].x;
    y = lent[static_cast<size_t>(lentIndex)].y;
    rotation = lent[static_cast<size_t>(lentIndex)].rotation;
    active = 0;
  }
  int32_t result = 0;
  // The chain stops at the first failed write and result keeps its code. ControlDataType uses the
  // codes readLentUnits reads, 1 for a vorn and 2 for a vehicle.
  if ((result = c.begin("Part" + std::to_string(number))) != 0 ||
      (result = c.writeULong("ObjectNumber", unit->chassis)) != 0 ||
      (result = c.writeULong("ControlType", 2)) != 0 ||
      (result = c.writeULong("ControlDataType", slot.vorn != nullptr ? 1u : 2u)) != 0 ||
      (result = c.writeText("ObjectProfile", unit->profileFileName)) != 0 ||
      (result = c.writeULong("Pilot", static_cast<uint32_t>(pilot))) != 0 ||
      (result = c.writeFloat("PositionX", x)) != 0 ||
      (result = c.writeFloat("PositionY", y)) != 0 ||
      (result = c.writeFloat("PositionZ", -1.0f)) != 0 ||
      (result = c.writeFloat("Rotation", rotation)) != 0 ||
      (result = c.writeChar("TeamId", 0)) != 0 || (result = c.writeChar("CommanderId", 0)) != 0 ||
      (result = c.writeULong("Gesture", 2)) != 0 ||
      (result = c.writeFloat("Velocity", 0.0f)) != 0 ||
      (result = c.writeLong("Active", active)) != 0 || (result = c.writeLong("Exists", 1)) != 0 ||
      (result = c.writeChar("MyIcon", 0)) != 0)
    return result;
  return 0;
}

} // namespace

namespace {

// The player's pilots and parts are numbered straight after the scenario's. With 10 pilots carried
// over and 3 filled slots, NumWarriors is 13 and the player's pilots are 11 to 13.
int32_t writeForces(Logistics& log, Copier& c, const bridge::Renumbering& maps,
                    const std::vector<BridgeLentUnit>& lent) {
  int32_t slotsFilled = 0;
  for (const DropSlot& slot : log.dropSlots)
    slotsFilled += filled(slot) ? 1 : 0;
  // A mission without a CaptureChance key gets 2, and the bridge then states the value explicitly.
  uint8_t captureChance = 2;
  int32_t result = 0;
  if ((result = c.seek("Warriors", " Could not find Warriors Block ")) != 0)
    return result;
  if (c.in.readIdUChar("CaptureChance", captureChance) != 0)
    captureChance = 2;
  if ((result = c.begin("Warriors")) != 0 ||
      (result = c.writeUChar("CaptureChance", captureChance)) != 0 ||
      (result = c.writeULong("NumWarriors",
                             static_cast<uint32_t>(maps.pilotsWritten + slotsFilled))) != 0 ||
      (result = bridge::copyScenarioWarriors(c, maps)) != 0)
    return result;
  int32_t n = 0;
  for (const DropSlot& slot : log.dropSlots)
    if (filled(slot) && (result = writePlayerPilot(log, c, slot, maps.pilotsWritten + ++n)) != 0)
      return result;

  if ((result = c.begin("Parts")) != 0 ||
      (result = c.writeULong("NumParts", static_cast<uint32_t>(maps.partsWritten + slotsFilled))) !=
          0 ||
      (result = bridge::copyScenarioParts(c, maps)) != 0)
    return result;
  // Part numbers written here start at 1 or higher, so 0 is free to mark an empty slot.
  int32_t partIds[dropSlotCount] = {};
  // The count starts again and walks the slots in the same order as the pilot loop, so the nth
  // filled slot gets the nth player pilot. Changing the order of one loop alone would swap pilots
  // between units.
  n = 0;
  for (int32_t s = 0; s < dropSlotCount; ++s) {
    if (!filled(log.dropSlots[s]))
      continue;
    ++n;
    partIds[s] = maps.partsWritten + n;
    if ((result = writePlayerPart(log, c, lent, s, partIds[s], maps.pilotsWritten + n)) != 0)
      return result;
  }

  // The player's lances: one group per zone with units, numbered densely.
  int32_t group = 0;
  for (int32_t z = 0; z < dropZoneCount; ++z) {
    // The full array is written even for a small lance; unused places stay 0, which copyGroups
    // also treats as no mate. A zone must not have more slots than bridgeGroupSlots.
    int32_t mates[bridgeGroupSlots] = {};
    int32_t count = 0;
    for (int32_t s = 0; s < dropZoneSlots; ++s)
      if (partIds[z * dropZoneSlots + s] != 0)
        mates[count++] = partIds[z * dropZoneSlots + s];
    if (count == 0)
      continue;
    // The number rises only for zones with units, so zones 0 and 2 become groups 0 and 1. A reader
    // that counts up until a group is missing, as copyGroups does, would stop at a gap.
    if ((result = c.begin("Commander0Group:" + std::to_string(group++))) != 0 ||
        (result = c.writeLongArray("Mates", mates, bridgeGroupSlots)) != 0)
      return result;
  }
  return 0;
}

// The order is fixed: the renumbering must exist before any block that uses it, and the lent units
// must be in their slots before writeForces counts the filled ones.
int32_t copyMission(Logistics& log, Copier& c) {
  bridge::Renumbering maps;
  std::vector<BridgeLentUnit> lent;
  int32_t result = 0;
  if ((result = bridge::copySystemBlocks(c)) != 0 ||
      (result = bridge::buildRenumbering(c, maps)) != 0 ||
      (result = bridge::readLentUnits(c, lent)) != 0 || (result = addLentUnits(log, c, lent)) != 0)
    return result;
  // Checked after the lent units are placed, so a mission that lends a unit can start even when
  // the player deployed none.
  bool any = false;
  for (const DropSlot& slot : log.dropSlots)
    any = any || filled(slot);
  if (!any)
    return logisticsFail(bridgeBadMission, " No Assigned Vorns for this Mission ");
  if ((result = writeForces(log, c, maps, lent)) != 0 ||
      (result = bridge::copyCarriers(c, maps)) != 0 || (result = bridge::copyObjectives(c)) != 0 ||
      (result = bridge::copyTeams(c, maps)) != 0 || (result = bridge::copyTrains(c, maps)) != 0 ||
      (result = bridge::copyBuses(c, maps)) != 0)
    return result;
  return 0;
}

} // namespace

int32_t writeScenarioBridge(Logistics& log, const char* missionName, const char* bridgeName,
                            int32_t& lentAdded) {
  // Cleared first, so the early returns below report that nothing was added.
  lentAdded = 0;
  log.refreshDropSlots();
  if (missionName == nullptr || bridgeName == nullptr || !isPlainBaseName(missionName) ||
      !isPlainBaseName(bridgeName))
    return logisticsFail(logisticsNoFile, " could not open logistics scenario file ");
  VarEzaFile in;
  if (in.open((missionPath + missionName + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open logistics scenario file ", missionName);
  VarEzaFile out;
  if (out.createAtomic((saveTempPath + bridgeName + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open scenario file ", bridgeName);
  Copier c(in, out);
  const int32_t before = log.lentCount;
  const int32_t result = copyMission(log, c);
  // Worked out before the result is looked at, because copyMission can fail after some lent units
  // have joined the lists, and the caller has to take those out as well.
  lentAdded = log.lentCount - before;
  if (result != 0) {
    out.abandon();
    return result;
  }
  // The outcome of closing is read from the shared lastError, so an older error is cleared first
  // or it would be blamed on this file.
  File::lastError = 0;
  out.close();
  if (File::lastError != 0)
    return logisticsFail(bridgeWriteFailed, " could not write scenario file ", bridgeName);
  return 0;
}

void removeLentUnits(Logistics& log) {
  // Runs backwards, undoing the additions in reverse: the pilot added last went in at the head of
  // the list.
  for (int32_t n = log.lentCount - 1; n >= 0; --n) {
    LogPart* unit = log.lentUnits[n];
    if (unit != nullptr && unit->kind == logPartVehicle)
      log.readyVehicles->removeVehicle(static_cast<LogVehicle*>(unit));
    else if (unit != nullptr)
      log.readyVorns->removeVorn(static_cast<LogVorn*>(unit));
    if (LogWarrior* pilot = log.lentPilots[n]; pilot != nullptr) {
      // The index has to be taken while the pilot is still in the list. After the removal, pilots
      // behind it move down by one, so with index 0 removed, a vorn naming pilot 1 must name 0.
      const int32_t index = log.assignedWarriors->getWarriorIndex(pilot);
      if (index >= 0) {
        log.assignedWarriors->deleteWarrior(pilot, nullptr);
        log.shiftPilots(index + 1, -1);
      }
    }
    // Cleared so that no later lookup meets a pointer to a removed unit or pilot.
    log.lentUnits[n] = nullptr;
    log.lentPilots[n] = nullptr;
  }
  log.lentCount = 0;
  log.refreshDropSlots();
}
