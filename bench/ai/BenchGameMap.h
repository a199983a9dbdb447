#pragma once
// The long-range benchmarks' battlefield: a 240 x 240-tile game map (the largest side), open
// ground scattered with closed tiles, three long walls with gaps, a river down the middle
// crossed by east-west bridges, and paved roads. The same map every run.

#include <cstdint>

class ScenarioMap;

inline constexpr int32_t benchMapSide = 240;

// Fills `map` (any previous content is replaced); no terrain is needed.
void makeBenchGameMap(ScenarioMap& map);
