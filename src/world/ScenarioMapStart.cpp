// The scenario start's and end's share of the two maps: the game map from the terrain's
// ".dat" file, the object map on it, and the hooks through which the terrain draws from the
// game map and destroyed objects leave the object map.

#include "core/File.h"
#include "render/RenderHooks.h"
#include "world/BigGameObject.h"
#include "world/ObjectMap.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

GameMapView mapView;

const GameMapView* gameMapView() {
  if (GameMap == nullptr || GameMap->tiles.empty())
    return nullptr;
  mapView = GameMapView{};
  mapView.rows = GameMap->height;
  mapView.columns = GameMap->width;
  mapView.baseLevel = GameMap->baseLevel;
  mapView.tilesPerRow = GameMap->width;
  // A tile is its two words back to back (checked where _MapTile is declared).
  mapView.tiles = reinterpret_cast<const uint32_t*>(GameMap->tiles.data());
  return &mapView;
}

void removeFromObjectMap(BigGameObject* object) {
  if (GameObjectMap != nullptr)
    GameObjectMap->removeObject(object);
}

} // namespace

int32_t startScenarioMaps(const char* datPath) {
  endScenarioMaps();
  File file;
  int32_t result = file.open(datPath);
  if (result != 0)
    return result;
  auto* map = new ScenarioMap;
  result = map->init(&file);
  file.close();
  if (result != 0) {
    delete map;
    return result;
  }
  GameMap = map;
  GameObjectMap = new ObjectMap;
  GameObjectMap->init(GameMap);
  worldHooks.removeFromObjectMap = removeFromObjectMap;
  renderHooks.gameMap = gameMapView;
  return 0;
}

void endScenarioMaps() {
  if (renderHooks.gameMap == gameMapView)
    renderHooks.gameMap = nullptr;
  if (worldHooks.removeFromObjectMap == removeFromObjectMap)
    worldHooks.removeFromObjectMap = nullptr;
  delete GameObjectMap;
  GameObjectMap = nullptr;
  delete GameMap;
  GameMap = nullptr;
}
