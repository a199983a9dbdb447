#pragma once
// Door graphs made by hand for the long-range map's tests and benchmark: one area per sector
// (or none, for a blocked sector), doors only where the caller asks between neighbouring
// sectors, every record, list and link set up as a built map has them. And the reference the
// door search is held to: a plain Dijkstra over the same doors, each door keeping the side it
// was first best entered by, closed doors and no-way links left out.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class GlobalMap;

// Sector index = sector row x sector columns + sector column.
using SectorPair = std::array<int32_t, 2>;
// The cost of crossing `area` from `door` to `other`.
using LinkCostFunction = std::function<int32_t(int32_t door, int32_t area, int32_t other)>;

// A map of rows x cols sectors of 10 tiles. Each requested pair of neighbouring sectors (west
// before east, or north before south) gets `doorsPerPair` doors along their common edge.
void buildSectorGraph(GlobalMap& map, int32_t rows, int32_t cols,
                      const std::vector<bool>& blockedSectors, const std::vector<SectorPair>& pairs,
                      const LinkCostFunction& cost, int32_t doorsPerPair = 1);
// Every pair of neighbouring sectors that are both open.
std::vector<SectorPair> neighbourPairs(int32_t rows, int32_t cols,
                                       const std::vector<bool>& blockedSectors);
// Link costs from a seed: between `low` and `high`, a no-way cost with the given chance (%).
// Costs well above the heuristic's sector steps and spread wide keep the search's order (one
// entered side per door, the first best kept) the same as the reference's.
LinkCostFunction seededLinkCosts(uint32_t seed, int32_t low, int32_t high, int32_t noWayPercent);

// The cost a route from one area to another must have (the last link into the goal record
// counted as 1, as the search does); -1 when there is none.
int32_t referenceDoorRouteCost(const GlobalMap& map, int32_t startArea, int32_t goalArea);
