#pragma once
// The bridge: a mission's scenario file copied for one launch, the scenario's own pilots and
// parts renumbered densely, its player placeholders left out and the deployed forces (and the
// units the mission lends) written in their place. Every number the copy carries over (group
// mates, carriers and their infantry, train cars, buses and their passengers) goes through the
// same renumbering, so it names the same part or pilot in the bridge as in the mission file;
// a number that would name a left-out part or none at all stops the launch.
//
// Every failure is a coded error (logisticsFail) with the text naming the block or key; the
// bridge is written through a temporary file, so a failed launch leaves no bridge behind.

#include <cstdint>

#include "campaign/LogVorn.h"

class Logistics;
class VarEzaFile;

// A block or key the bridge needs could not be written.
inline constexpr int32_t bridgeWriteFailed = static_cast<int32_t>(0xCA3E0021u);
// The mission's numbers do not fit the bridge: a carrier, car, mate or passenger naming a
// left-out part or pilot, too many objectives or lent units, no room for the lent units.
inline constexpr int32_t bridgeBadMission = static_cast<int32_t>(0xCA3E0022u);

inline constexpr int32_t maxLentUnits = 4;
inline constexpr int32_t bridgeGroupSlots = 12;
// The zone the lent units take.
inline constexpr int32_t lentUnitZone = 2;

// A unit the mission lends the player: a team 0 part that starts inactive or can be captured.
struct BridgeLentUnit {
  int32_t kind = logPartVorn;
  char profile[logProfileNameSize] = {};
  uint32_t pilot = 0; // the mission's pilot number (walking machines)
  float x = 0.0f, y = 0.0f, rotation = 0.0f;
};

// Copies missionPath + missionName + ".ovt" into saveTempPath + bridgeName + ".ovt" with the
// controller's deployed forces. The lent units join the Ready Area lists (and their pilots
// the assigned list) and take the slots of the third drop zone; `lentAdded` counts them so
// the caller can take them out again. 0, or the coded failure.
int32_t writeScenarioBridge(Logistics& log, const char* missionName, const char* bridgeName,
                            int32_t& lentAdded);
// Takes the lent units (and their pilots) out of the lists and their slots again.
void removeLentUnits(Logistics& log);
