/*
 * Paints the map in passes, each overwriting the last: scattered ground with about 8 tiles in 100
 * closed, then walls, roads and finally the river.
 */
#include "BenchGameMap.h"

#include "world/ScenarioMap.h"

void makeBenchGameMap(ScenarioMap& map) {
  map.init(benchMapSide, benchMapSide);
  uint32_t seed = 0x2545F491u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so only the upper half is used.
    return seed >> 16;
  };
  auto setTile = [&map](int32_t r, int32_t c, bool passable, int32_t overlay) {
    _MapTile& tile = *map.tileAt(r, c);
    for (int32_t cell = 0; cell < 9; ++cell) {
      tile.setPassable(cell, passable ? 1 : 0);
      tile.setLOS(cell, 1);
    }
    tile.setOverlay(overlay);
  };
  for (int32_t r = 0; r < benchMapSide; ++r)
    for (int32_t c = 0; c < benchMapSide; ++c)
      setTile(r, c, next() % 100 >= 8, 0);
  for (const int32_t wallRow : {60, 120, 180})
    for (int32_t c = 5; c < benchMapSide - 5; ++c)
      if (c % 30 > 2)
        setTile(wallRow, c, false, 0);
  for (const int32_t roadRow : {30, 90, 150, 210})
    for (int32_t c = 0; c < benchMapSide; ++c)
      setTile(roadRow, c, true, 1);
  constexpr int32_t river = 117;
  for (int32_t r = 0; r < benchMapSide; ++r) {
    // Bridges fall on rows 30, 70, 110 and so on; they meet the roads at 30 and 150.
    const bool bridge = r % 40 == 30;
    setTile(r, river, bridge, bridge ? 39 : 0);
    setTile(r, river + 1, bridge, bridge ? 39 : 0);
  }
}
