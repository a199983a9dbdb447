#pragma once
// The hand-over between the logistics state and mission play: the campaign packet files
// (saved games, start files, results files) and the profile texts of units and pilots that go
// into them and into a mission's bridge. It has no state; callers use temporary instances.
// Every writer returns 0 or the coded failure of its first failing step, and leaves no
// partial file behind: the previous file of the name stays.

#include <cstdint>

struct LogVorn;
struct LogVehicle;
struct LogWarrior;

class MissionLogisticsBridge {
public:
  // Profile texts: saveTempPath + name + ".ovt". The name, cut to 9 characters, becomes the
  // record's profile name.
  int32_t logisticsVornProfileWriter(const char* name, LogVorn* unit, bool withRequired);
  int32_t logisticsVehicleProfileWriter(const char* name, LogVehicle* vehicle, bool withRequired);
  int32_t logisticsWarriorProfileWriter(const char* name, LogWarrior* pilot);

  // savePath + name + ".sav": the whole campaign state.
  int32_t logisticsSaveGame(const char* name);
  // savePath + name + ".pkk": the start file of the next campaign step.
  int32_t logisticsStartingOvtWriter(const char* name);
  // savePath + name + ".pkk": what the mission just played brought back.
  int32_t missionResultsStartingOvtWriter(const char* name);
};

// Deletes every file matching prefix + "*.ovt".
void destroyAllOVTFiles(const char* prefix);
