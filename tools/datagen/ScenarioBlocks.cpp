// The shared blocks of the sample scenario files.

#include "ScenarioBlocks.h"

#include "ObjectPlan.h"
#include "ObjectTypeBlocks.h"
#include "model/SampleTypes.h"

// The keys written after a block call belong to that block, so a key moved past the next block
// call changes its owner. Only the picture name and the library block depend on the input; the
// other keys are written for every scenario.
void writeScenarioSystemBlocks(OvtText& ovt, const ScenarioSystems& systems) {
  ovt.block("PaletteSystem");
  ovt.string("PaletteSystem", "palette");
  ovt.block("Teams");
  ovt.flag("AlliedTeam", systems.alliedTeam);
  ovt.block("Artillery");
  // Large comes before small here, while writeCommanderStrikes takes small first. All these counts
  // are plain int32_t, so the compiler does not notice a swap.
  ovt.whole("NumLargeStrikes", systems.largeStrikes);
  ovt.whole("NumSmallStrikes", systems.smallStrikes);
  ovt.whole("NumSensorStrikes", systems.sensorStrikes);
  ovt.whole("NumCameraStrikes", systems.cameraStrikes);
  ovt.block("Music");
  // The tune is held as an int32_t but goes out through the byte writer, so keep it within a
  // byte's range.
  ovt.byte("scenarioTuneNum", systems.tune);
  ovt.block("GameScale");
  ovt.real("WorldUnitsPerMeter", sampleWorldUnitsPerMetre);
  // Derived from the same constant as the line above, so the two factors stay reciprocal when the
  // scale changes.
  ovt.real("MetersPerWorldUnit", 1.0 / sampleWorldUnitsPerMetre);
  ovt.unsignedWhole("Duration", 3600);
  ovt.real("CycleLength", 60.0);
  // Single player doubles the draw list's counts, multiplayer quadruples them and doubles the
  // element heap.
  ovt.block("ElementSystem");
  // By the rule above, the 4 MiB heap stays as it is in single player and becomes 8 MiB in
  // multiplayer, while 2048 elements become 4096 or 8192 and 256 groups become 512 or 1024.
  ovt.unsignedWhole("ElementHeapSize", 4u << 20);
  ovt.unsignedWhole("MaxElements", 2048);
  ovt.unsignedWhole("MaxGroups", 256);
  ovt.block("SensorContactShape");
  ovt.string("shapeName", sampleSensorShapeFile);
  ovt.block("CraterSystem");
  ovt.whole("NumCraters", 64);
  ovt.unsignedWhole("CraterShapeSize", 1u << 18);
  ovt.string("CraterFile", "craters");
  ovt.block("CameraSystem");
  ovt.unsignedWhole("CameraHeapSize", 1u << 16);
  ovt.string("CameraFileName", systems.camera);
  ovt.block("ObjectSystem");
  ovt.unsignedWhole("ObjectHeapSize", 0x400000);
  ovt.unsignedWhole("ObjectTypeHeapSize", 0x180000);
  ovt.unsignedWhole("NumObjects", 2000);
  ovt.string("ObjectFileName", "sample");
  ovt.block("SpriteSystem");
  ovt.unsignedWhole("SpriteHeapSize", 1u << 22);
  ovt.unsignedWhole("SpriteManagerHeapSize", 1u << 24);
  ovt.unsignedWhole("SpriteDataHeapSize", 1u << 22);
  ovt.string("SpriteFileName", sampleTypePackage);
  ovt.string("ShapeFileName", sampleShapeFile);
  // The walking machines' part pictures: their share of the sprite heap.
  ovt.block("SpriteManager");
  // The four part heaps add up to 3 MiB (1 + 1 + 0.5 + 0.5), less than the 4 MiB given as
  // SpriteHeapSize. Check that sum when one of them grows.
  ovt.unsignedWhole("LegHeapSize", 1u << 20);
  ovt.unsignedWhole("TorsoHeapSize", 1u << 20);
  ovt.unsignedWhole("RightArmHeapSize", 1u << 19);
  ovt.unsignedWhole("LeftArmHeapSize", 1u << 19);
  ovt.unsignedWhole("TotalVorns", 24);
  ovt.block("PotentialContactManager");
  ovt.whole("MaxPotentialContacts", 500);
  writeSmokeManagerBlock(ovt);
  ovt.block("CollisionSystem");
  ovt.unsignedWhole("XGridSize", 60);
  ovt.unsignedWhole("YGridSize", 60);
  ovt.unsignedWhole("GridRadius", 256);
  ovt.unsignedWhole("MaxObjects", 1200);
  ovt.unsignedWhole("MaxCollisions", 500);
  ovt.unsignedWhole("MaxPending", 100);
  ovt.real("WarningDist", 40000.0);
  ovt.real("AlertTime", 2.0);
  ovt.unsignedWhole("NumAlerts", 100);
  ovt.unsignedWhole("CollisionHeapSize", 65535);
  // The tactical map picture is read from the block the terrain's name was read from.
  ovt.block("TerrainSystem");
  ovt.string("TerrainFileName", "sample");
  // An empty name leaves the key out altogether. This has to come before the library block opens,
  // or the key would land in QELibraries.
  if (!systems.tacMap.empty())
    ovt.string("TacMapGifName", systems.tacMap);
  // Libraries are numbered from 0 without gaps, in list order: two entries give Library0 and
  // Library1. No count is written with them, and an empty list writes no block at all.
  if (!systems.libraries.empty()) {
    ovt.block("QELibraries");
    for (size_t l = 0; l < systems.libraries.size(); ++l)
      ovt.string("Library" + std::to_string(l), systems.libraries[l]);
  }
}

void writeScenarioScriptBlock(OvtText& ovt, const std::string& script) {
  ovt.block("Script");
  ovt.string("ScenarioScript", script);
}

// NumObjectives is taken from the list, so it agrees with the number of Objective blocks that
// follow; an empty list writes 0 and no such blocks. A time limit of 0 is still written, as only
// negative values drop the key.
void writeObjectiveBlocks(OvtText& ovt, int32_t timeLeft,
                          const std::vector<SampleObjective>& objectives,
                          const std::vector<int64_t>& sides) {
  ovt.block("Objectives");
  if (timeLeft >= 0)
    ovt.whole("TimeLeft", timeLeft);
  ovt.unsignedWhole("NumObjectives", static_cast<int64_t>(objectives.size()));
  // The side counts are written only when exactly two are given; the default empty list omits both
  // keys. Their sum is not checked against the objectives here, so the caller has to keep them in
  // step.
  if (sides.size() == 2) {
    ovt.unsignedWhole("NumAurelPactObjectives", sides[0]);
    ovt.unsignedWhole("NumKeshObjectives", sides[1]);
  }
  for (size_t i = 0; i < objectives.size(); ++i) {
    const SampleObjective& objective = objectives[i];
    ovt.block("Objective" + std::to_string(i));
    ovt.string("Name", objective.name);
    ovt.unsignedWhole("Type", objective.type);
    // Each objective has its own TimeLeft, a real that is written even when 0, unlike the
    // whole-number limit of the Objectives block.
    ovt.real("TimeLeft", objective.timeLeft);
    ovt.unsignedWhole("Status", objective.status);
    ovt.whole("Points", objective.points);
    ovt.real("Radius", objective.radius);
  }
}

void writeCommanderStrikes(OvtText& ovt, int32_t commander, int32_t small, int32_t large,
                           int32_t sensor, int32_t cameraDrones) {
  ovt.block("Commander:" + std::to_string(commander));
  ovt.whole("NumSmallStrikes", small);
  ovt.whole("NumLargeStrikes", large);
  ovt.whole("NumSensorStrikes", sensor);
  ovt.whole("NumCameraDrones", cameraDrones);
}

// The number goes into the block name as given, so the caller must pick one that no other part of
// the file uses. Height, team and commander are fixed at 0, and the velocity is written for each
// car, not just the engine.
void writeTrainCarPart(OvtText& ovt, int32_t number, const TrainCarPart& car) {
  ovt.block("Part" + std::to_string(number));
  ovt.unsignedWhole("ObjectNumber", car.typeId);
  ovt.unsignedWhole("ControlType", 0);
  ovt.unsignedWhole("ControlDataType", 0);
  ovt.string("ObjectProfile", "NONE");
  ovt.unsignedWhole("Pilot", 0);
  ovt.real("PositionX", car.x);
  ovt.real("PositionY", car.y);
  ovt.real("PositionZ", 0.0);
  ovt.real("Rotation", car.rotation);
  ovt.small("TeamId", 0);
  ovt.small("CommanderId", 0);
  ovt.unsignedWhole("Gesture", 0);
  ovt.real("Velocity", car.velocity);
  ovt.whole("Active", 1);
  ovt.whole("Exists", 1);
  ovt.small("MyIcon", 0);
}
