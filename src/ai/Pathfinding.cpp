/*
 * Builds the three pathfinding objects at the start of a scenario and frees them at its end. They
 * are held in locals until all steps have succeeded and only then published, so a refusal deletes
 * what was made and leaves the public pointers null.
 */
#include "ai/Pathfinding.h"

#include <algorithm>
#include <string>

#include "ai/GlobalMap.h"
#include "ai/MoveMap.h"
#include "ai/MovePathManager.h"
#include "ai/PathOpenList.h"
#include "core/File.h"
#include "world/MoverRules.h"
#include "world/PathSearch.h"
#include "world/ScenarioMap.h"

namespace {

MovePathManager* manager = nullptr;
GlobalMap* globalMap = nullptr;
MoveMap* window = nullptr;

} // namespace

int32_t startPathfinding(const char* terrain) {
  // Ends an earlier run first; otherwise its objects would leak when the pointers are overwritten.
  endPathfinding();
  if (GameMap == nullptr || terrain == nullptr)
    return pathfindingNoGameMap;

  auto* areas = new GlobalMap;
  File file;
  int32_t result = file.open((std::string(terrain) + ".gmm").c_str());
  if (result != 0)
    result = globalMapNoFile;
  else
    result = areas->init(&file, GameMap);
  file.close();
  if (result != 0) {
    delete areas;
    return result;
  }

  // Point and escape searches use the square around the unit, area searches one sector.
  const int32_t side = std::max(2 * SimpleMovePathRange + 1, areas->getSectorDim());
  auto* cells = new MoveMap;
  if (side <= 0 || side > maxMapTiles || cells->init(side, side) != 0) {
    delete cells;
    delete areas;
    return pathfindingNoWindow;
  }

  manager = new MovePathManager;
  globalMap = areas;
  window = cells;
  PathManager = manager;
  GlobalMoveMap = globalMap;
  PathFindMap = window;
  return 0;
}

void endPathfinding() {
  PathManager = nullptr;
  GlobalMoveMap = nullptr;
  PathFindMap = nullptr;
  // Pilots must still be alive here, as the manager's destructor writes to those with a queued
  // request.
  delete manager;
  delete window;
  delete globalMap;
  manager = nullptr;
  window = nullptr;
  globalMap = nullptr;
  freePathOpenList();
}
