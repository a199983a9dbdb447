#include "PathsScene.h"
#include "SceneSprites.h"

#include <cstdarg>

#include "../datagen/model/SampleTypes.h"
#include "core/VarEzaFile.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderFolders.h"
#include "render/SpriteManager.h"
#include "render/UnitAppearances.h"
#include "units/BattleVorn.h"
#include "world/MovePath.h"
#include "world/PathSearch.h"
#include "world/ScenarioMap.h"

namespace {

inline constexpr int32_t walkerTypeId = 100;
inline constexpr const char* walkerProfile = "data/profiles/skimmer.ovt";

// The fixed points, as tiles of the 120 x 120 sample map (the centre cell of each).
struct Route {
  const char* name;
  int32_t fromRow, fromCol, toRow, toCol;
};
constexpr Route routes[] = {
    // Through the gap of the wall on tile row 60 (columns 24-26).
    {"through the wall gap", 56, 20, 64, 20},
    // Along the road on row 70 and over the bridge on column 104.
    {"over the bridge", 70, 98, 70, 110},
    // Around the rough ground (rows 80-89, columns 60-75) or through it.
    {"past the rough ground", 84, 56, 84, 66},
    // Beyond the square around the unit: the local search has no goal, the long route does.
    {"beyond the local square", 84, 55, 84, 80},
    // From the north-west across most of the map, through the wall's gap.
    {"across the map", 12, 12, 100, 40},
    // Into the walled-in pocket (rows and columns 21-27): no way in.
    {"into the pocket", 15, 15, 24, 24},
};

struct Scene {
  PathsOutcome outcome;
  std::FILE* out = nullptr;

  void line(const char* format, ...) {
    char text[1200];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    outcome.log.emplace_back(text);
    if (out != nullptr)
      std::fprintf(out, "%s\n", text);
  }
};

vector_3d tileCentre(int32_t row, int32_t col) {
  vector_3d at;
  mapTileCellToWorldPos(row, col, 1, 1, at);
  at.z = GameMap->getTerrainElevation(at);
  return at;
}

void cellOf(const vector_3d& at, int32_t& row, int32_t& col) {
  int32_t tr, tc, cr, cc;
  GameMap->worldToMapPos(at, tr, tc, cr, cc);
  row = tr * 3 + cr;
  col = tc * 3 + cc;
}

// The path's steps as absolute cells.
std::string cellsOf(const MovePath& path) {
  std::string text;
  for (int32_t i = 0; i < path.numSteps && i < maxMovePathSteps; ++i) {
    const _MovePathStep& step = path.stepList[i];
    char cell[32];
    std::snprintf(cell, sizeof cell, " (%d,%d)", step.tileRow * 3 + step.cellRow,
                  step.tileCol * 3 + step.cellCol);
    text += cell;
  }
  return text;
}

// The long route between the two points: the door legs, each searched inside its area toward
// its door, then the last leg to the goal in the goal's sector.
void longRoute(Scene& scene, BattleVorn* unit, const vector_3d& from, const vector_3d& to) {
  _GlobalPathStep steps[maxGlobalPathSteps];
  const int32_t legs = GlobalMoveMap->calcPath(to, from, steps);
  if (legs <= 0) {
    scene.line("  long: no route (%d)", legs);
    return;
  }
  std::string text;
  for (int32_t k = 0; k < legs; ++k) {
    char leg[64];
    std::snprintf(leg, sizeof leg, " [area %d door %d, %d to go]", steps[k].area, steps[k].door,
                  steps[k].costToGoal);
    text += leg;
  }
  scene.line("  long: %d legs:%s", legs, text.c_str());
  vector_3d start = from;
  MovePath path;
  bool walked = true;
  for (int32_t k = 0; k + 1 < legs; ++k) {
    vector_3d end;
    int32_t endCell[2] = {-1, -1};
    const int32_t found =
        unit->calcMovePath(&path, start, steps[k].area, steps[k].door, to, &end, endCell, 0);
    scene.line("  leg %d: area %d to door %d: %d steps, cost %d, ends (%d,%d):%s", k, steps[k].area,
               steps[k].door, found, path.cost, endCell[0], endCell[1], cellsOf(path).c_str());
    if (found <= 0) {
      walked = false;
      break;
    }
    start = end;
  }
  if (walked) {
    int32_t endCell[2] = {-1, -1};
    const int32_t found = unit->calcMovePath(&path, 2, start, to, endCell, 0);
    scene.line("  leg %d: to the goal: %d steps, cost %d:%s", legs - 1, found, path.cost,
               cellsOf(path).c_str());
    walked = found > 0;
  }
  if (walked)
    ++scene.outcome.longRoutes;
}

} // namespace

PathsOutcome runPathsScene(const std::string& folder, std::FILE* out) {
  Scene scene;
  scene.out = out;
  if (GameMap == nullptr || PathFindMap == nullptr || GlobalMoveMap == nullptr) {
    scene.outcome.failure = "pathfinding has not started";
    return scene.outcome;
  }
  SceneSprites sprites;
  if (const int32_t result = sprites.open(folder); result != 0) {
    scene.outcome.failure = "the sprites of the walking machine did not open";
    scene.outcome.code = result;
    return scene.outcome;
  }
  auto* unit = dynamic_cast<BattleVorn*>(createObject(walkerTypeId));
  if (unit == nullptr) {
    scene.outcome.failure = "the walking machine could not be made";
    scene.outcome.code = walkerTypeId;
    return scene.outcome;
  }
  VarEzaFile file;
  int32_t result = file.open((folder + "/" + walkerProfile).c_str());
  if (result == 0)
    result = unit->init(&file);
  file.close();
  if (result != 0) {
    delete unit;
    scene.outcome.failure = "the walking machine's profile did not load";
    scene.outcome.code = result;
    return scene.outcome;
  }
  scene.line("paths: a walker of %.1f m/s, weight class %d", static_cast<double>(unit->maxSpeed),
             unit->getOverlayWeightClass());

  for (const Route& route : routes) {
    const vector_3d from = tileCentre(route.fromRow, route.fromCol);
    const vector_3d to = tileCentre(route.toRow, route.toCol);
    vector_3d point = from;
    unit->setPosition(point);
    vector_3d goal;
    unit->calcMoveGoal(nullptr, to, 0, 0, 0, 0, goal, 0);
    int32_t fromRow, fromCol, toRow, toCol, goalRow, goalCol;
    cellOf(from, fromRow, fromCol);
    cellOf(to, toRow, toCol);
    cellOf(goal, goalRow, goalCol);
    scene.line("route %s: from (%d,%d) to (%d,%d), move goal (%d,%d), areas %d and %d", route.name,
               fromRow, fromCol, toRow, toCol, goalRow, goalCol,
               GlobalMoveMap->calcArea(route.fromRow, route.fromCol),
               GlobalMoveMap->calcArea(route.toRow, route.toCol));
    MovePath path;
    int32_t goalCell[2] = {-1, -1};
    const int32_t found = unit->calcMovePath(&path, 1, from, goal, goalCell, 0);
    scene.line("  local: %d steps, cost %d:%s", found, path.cost, cellsOf(path).c_str());
    if (found > 0)
      ++scene.outcome.localRoutes;
    longRoute(scene, unit, from, goal);
  }
  scene.line("paths: %d local routes, %d long routes", scene.outcome.localRoutes,
             scene.outcome.longRoutes);
  delete unit;
  return scene.outcome;
}
