#pragma once
// The blocks every sample scenario file shares, in the scenario start's reading order: the
// palette, the sides, the player's strikes, the music, the game scale, the draw list, the
// sensor contact marks, the craters, the camera, object and sprite systems, the contact pool,
// the smoke, the collision grid and the terrain; and the script, objectives and strike blocks.

#include <cstdint>
#include <string>
#include <vector>

#include "OvtText.h"
#include "SampleBattlefield.h"

// The sensor contact marks' packet file (six shapes) in the sprites folder.
inline constexpr const char* sampleSensorShapeFile = "contacts";
// The tactical map's picture of the sample terrain, in the terrain folder.
inline constexpr const char* sampleTacMapName = "sampletac";

struct ScenarioSystems {
  bool alliedTeam = false;
  // The player's support strikes ("Artillery").
  int32_t largeStrikes = 0, smallStrikes = 0, sensorStrikes = 0, cameraStrikes = 0;
  int32_t tune = 1;
  std::string camera = "battle";
  // Empty: no tactical map picture.
  std::string tacMap;
  // Script libraries (".qlx" in the missions folder), loaded in order before the script.
  std::vector<std::string> libraries;
};

// PaletteSystem through TerrainSystem, and QELibraries when there are libraries.
void writeScenarioSystemBlocks(OvtText& ovt, const ScenarioSystems& systems);

// The script block: the script's base name, also the mission's name.
void writeScenarioScriptBlock(OvtText& ovt, const std::string& script);

struct SampleObjective {
  std::string name;
  uint32_t type = 0; // 0 primary, 1 secondary
  double timeLeft = 0.0;
  uint32_t status = 0;
  int32_t points = 0;
  double radius = 0.0;
};

// "Objectives" with the time limit (-1: none, the key is left out) and one "Objective%d" each.
// `sides` (multiplayer only): the Aurel Pact's and the Kesh side's objective counts, which add
// up to the objectives' number.
void writeObjectiveBlocks(OvtText& ovt, int32_t timeLeft,
                          const std::vector<SampleObjective>& objectives,
                          const std::vector<int64_t>& sides = {});

// "Commander:%d": a commander's four strike counts.
void writeCommanderStrikes(OvtText& ovt, int32_t commander, int32_t small, int32_t large,
                           int32_t sensor, int32_t cameraDrones);

// A train car's "Part%d" block: unpiloted, no profile, on the first side, moving at its speed.
void writeTrainCarPart(OvtText& ovt, int32_t number, const TrainCarPart& car);
