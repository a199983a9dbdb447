// The launch file's input from the logistics state and the session, and the launch itself.

#include <string>

#include "app/SystemConfig.h"
#include "campaign/LaunchFile.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"

// Read by prepareMultiplayerScenario, so it must be filled before that call; with no players in it
// the writer refuses the launch.
LaunchSession launchSession;

namespace {

// The pilot comes from the vorn itself or, when pilotFromRoster is set, from assignedWarriors by
// index. With no pilot found the name is empty, and the writer then leaves the unit out.
std::string pilotProfileOf(const Logistics& log, LogVorn* vorn) {
  LogWarrior* pilot = vorn->pilotFromRoster == 0 ? vorn->pilot : nullptr;
  if (vorn->pilotFromRoster != 0 && log.assignedWarriors != nullptr)
    log.assignedWarriors->getWarriorInfo(vorn->pilotIndex, &pilot);
  return pilot != nullptr ? std::string(pilot->profileFileName) : std::string();
}

// The source is an untyped pointer that is cast by kind, so the two must be set together, as
// gatherLaunchInput does.
int32_t writeUnitProfile(const LaunchUnit& unit, const char* name) {
  MissionLogisticsBridge bridge;
  if (unit.source == nullptr)
    return logisticsFail(logisticsBadFile, " No unit record for launch part ", name);
  if (unit.kind == logPartVorn)
    return bridge.logisticsVornProfileWriter(name, static_cast<LogVorn*>(unit.source), false);
  return bridge.logisticsVehicleProfileWriter(name, static_cast<LogVehicle*>(unit.source), false);
}

} // namespace

LaunchInput gatherLaunchInput(const Logistics& log, const LaunchSession& session) {
  LaunchInput input;
  input.server = session.server;
  input.localIsKesh = session.localIsKesh;
  input.players = session.players;
  for (int32_t i = 0; i < launchTableSlots; ++i) {
    input.homeTable[i] = session.remoteHome[i];
    input.enemyTable[i] = session.remoteEnemy[i];
    // Only this machine's drop slots make its player's parts, whatever a peer announced.
    input.homeTable[i].local = input.enemyTable[i].local = false;
  }
  // The mission's zones as logistics read them, both sides'.
  static_assert(launchZones == missionZoneCount);
  for (int32_t z = 0; z < launchZones; ++z) {
    input.zoneX[z] = log.zoneX[z];
    input.zoneY[z] = log.zoneY[z];
    for (int32_t s = 0; s < dropZoneSlots; ++s) {
      // The slot places lie in one flat array, zone after zone, while the input keeps a row for
      // each zone.
      const SlotPlace& place = log.slotPlaces[z * dropZoneSlots + s];
      input.slotX[z][s] = place.offsetX;
      input.slotY[z][s] = place.offsetY;
      input.slotRotation[z][s] = place.rotation;
    }
  }
  for (int32_t c = 0; c < 6; ++c)
    input.colours[c] = multiPlayerColors[c];

  LaunchUnit local[launchTableSlots];
  for (int32_t i = 0; i < launchTableSlots; ++i) {
    const DropSlot& slot = log.dropSlots[i];
    LaunchUnit& unit = local[i];
    // A slot holding both gives the vorn. An empty slot keeps kind 0, which bindLocalUnits skips.
    if (slot.vorn != nullptr) {
      unit.kind = logPartVorn;
      unit.objectNumber = slot.vorn->chassis;
      unit.pilotProfile = pilotProfileOf(log, slot.vorn);
      unit.source = slot.vorn;
    } else if (slot.vehicle != nullptr) {
      unit.kind = logPartVehicle;
      unit.objectNumber = slot.vehicle->chassis;
      unit.source = slot.vehicle;
    }
    unit.commanderId = session.localCommanderId;
  }
  // Must follow the copy of the remote tables, because a home slot that a peer has filled keeps
  // the peer's unit.
  bindLocalUnits(input, local);
  input.writeProfile = writeUnitProfile;
  return input;
}

// Reads the mission from missionPath and writes the launch file to saveTempPath. The input holds
// pointers to the logistics records, so those must stay alive until the write returns.
int32_t Logistics::prepareMultiplayerScenario(const char* missionName, const char* bridgeName) {
  if (missionName == nullptr || bridgeName == nullptr)
    return logisticsFail(logisticsNoFile, "Could not open input mission file");
  const LaunchInput input = gatherLaunchInput(*this, launchSession);
  const std::string mission = missionPath + missionName + ".ovt";
  const std::string launch = saveTempPath + bridgeName + ".ovt";
  return writeLaunchFile(input, mission.c_str(), launch.c_str());
}
