// Arbitrary bytes as the data view's damage-diagram shape files: the first sample mission
// starts once (a private copy of the generator's data folder named by IRONVALE_SAMPLE_DATA;
// without one the target does nothing), then each input is written over the diagrams of the
// first own walking machine and ground vehicle, which the tactical map panel loads through
// SetID and draws in every mode, also with more locations than the diagram has frames.
// Findings: any crash, leak or sanitizer report (the panel's port is a heap buffer of its
// exact size, so a draw outside it is one).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Failure.h"
#include "gui/GuiGlobals.h"
#include "gui/aButton.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTextScroll.h"
#include "mission/Scenario.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapDiagram.h"
#include "support/FuzzSampleData.h"
#include "world/BaseObject.h"
#include "world/Mover.h"
#include "world/WorldState.h"

namespace {

struct FailureThrown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwFailure(uint32_t, const char* line) { throw FailureThrown(line); }

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

const std::string& dataFolder() { return fuzzSampleDataCopy("damage-diagrams-fuzz"); }

// Left running at exit: the world's statics go before any destructor here could run.
struct Stage {
  Scenario* scenario = nullptr;
  TacticalMap* map = nullptr;
  Mover* walker = nullptr;
  Mover* vehicle = nullptr;
  std::string walkerFile;
  std::string vehicleFile;
};
Stage* stage = nullptr;

Mover* firstOwn(int32_t objectClass) {
  for (ObjectQueueNode* list : {aurelPactVornList, keshVornList})
    for (BaseObject* at = list != nullptr ? list->head : nullptr; at != nullptr; at = at->next)
      if (at->objectClass == objectClass) {
        auto* unit = static_cast<Mover*>(at);
        if (unit->getTeam() == homeTeam)
          return unit;
      }
  return nullptr;
}

std::string diagramPath(Mover* unit) {
  return std::string(artPath) + diagramFileName(*unit).data() + ".shp";
}

bool startStage() {
  if (dataFolder().empty())
    return false;
  stage = new Stage;
  setFailureSink(throwFailure);
  const std::string art = dataFolder() + "/data/art/";
  if (art.size() >= sizeof artPath)
    finding("art folder name too long");
  std::strcpy(artPath, art.c_str());
  screenWindow = new aObject;
  screenWindow->init(0, 0, 640, 480);
  stage->scenario = new Scenario;
  ScenarioOptions options;
  options.folder = dataFolder();
  options.fixedFrameLength = 1.0f / 15.0f;
  options.seed = 5;
  try {
    if (stage->scenario->init("sample1", nullptr, options) != 0)
      finding("the first sample mission does not start");
  } catch (const FailureThrown& failure) {
    std::fprintf(stderr, "the first sample mission does not start: %s\n", failure.what());
    std::abort();
  }
  stage->map = terrainTacticalMap;
  if (stage->map == nullptr) {
    stage->map = new TacticalMap;
    stage->map->init(0, 0);
    terrainTacticalMap = stage->map;
  }
  TacticalMap& map = *stage->map;
  if (map.textView == nullptr) {
    map.textView = new aScrollTextObject;
    map.textView->init(7, 94, 116, 105);
    map.addChild(map.textView);
  }
  for (aButton** button : {&map.frontButton, &map.rearButton, &map.payloadButton})
    if (*button == nullptr) {
      *button = new aButton;
      (*button)->init(15, 204, 32, 12);
      map.addChild(*button);
    }
  map.ShowGUIWindow(1);
  stage->walker = firstOwn(BattleVornClass);
  stage->vehicle = firstOwn(GroundVehicleClass);
  if (stage->walker == nullptr || stage->vehicle == nullptr)
    finding("the first sample mission has no own walking machine or vehicle");
  stage->walkerFile = diagramPath(stage->walker);
  stage->vehicleFile = diagramPath(stage->vehicle);
  return true;
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr)
    return false;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  return std::fclose(out) == 0 && whole;
}

void drawEveryMode(Mover* unit) {
  TacticalMap& map = *stage->map;
  map.displayType = tacmapData;
  map.SetID(unit->partId);
  for (int8_t mode : {dataFrontArmour, dataRearArmour, dataPayload, dataFrontArmour}) {
    map.SetDataDisplayMode(mode, 1);
    map.draw();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = startStage();
  if (!ready)
    return 0;
  if (!writeFile(stage->walkerFile, data, size) || !writeFile(stage->vehicleFile, data, size))
    return 0;
  try {
    drawEveryMode(stage->walker);
    drawEveryMode(stage->vehicle);
    // More locations than any diagram holds frames for: the counts are cut, the frames
    // checked.
    Mover& walker = *stage->walker;
    std::vector<BodyLocation> bodies(120);
    std::vector<ArmorLocation> plates(250);
    BodyLocation* ownBodies = walker.bodyLocations;
    ArmorLocation* ownPlates = walker.armorLocations;
    const int8_t bodyCount = walker.numBodyLocations;
    const uint8_t plateCount = walker.numArmorLocations;
    walker.bodyLocations = bodies.data();
    walker.numBodyLocations = 120;
    walker.armorLocations = plates.data();
    walker.numArmorLocations = 250;
    drawEveryMode(&walker);
    walker.bodyLocations = ownBodies;
    walker.numBodyLocations = bodyCount;
    walker.armorLocations = ownPlates;
    walker.numArmorLocations = plateCount;
  } catch (const FailureThrown& failure) {
    // The files exist, so nothing may fail, an empty one included.
    finding(failure.what());
  }
  return 0;
}
