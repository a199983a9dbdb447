#pragma once
// A map object the sample terrain's ".obj" places on a vertex (tile row and column = vertex row
// and column), and the objects each kind of scenery adds to the structures.

#include <cstdint>
#include <vector>

struct PlacedObject {
  int32_t typeId;
  int32_t row, column;
  // The low four bits mark a destroyed object, the high four a building's tile variant.
  int32_t flags;
  int32_t x = 0, y = 0; // offset from the vertex, world units
};

// Trees and terrain objects.
std::vector<PlacedObject> treePlacements();
// Tree buildings.
std::vector<PlacedObject> treeBuildingPlacements();
// Gates, on the game map's gate tiles.
std::vector<PlacedObject> gatePlacements();

// The repair bay for walking machines among the tree buildings.
PlacedObject repairBayPlacement();
// The part id the map gives the first object loaded on a vertex.
int32_t firstMapObjectPartId(int32_t row, int32_t column);
