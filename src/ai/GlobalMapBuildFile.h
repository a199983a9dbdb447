#pragma once
// Making a terrain's ".gmm" long-range map file from its ".dat" game map, for the tools (the
// builder runs offline, never during play).

#include <cstdint>

class ScenarioMap;

// Reads a ".dat" game map without a running terrain: 0, or gameMapNoFile, gameMapBadSize (a
// bad header or a length that does not match it), gameMapBadTile.
int32_t readGameMapForBuild(const char* datPath, ScenarioMap& map);
// Builds the long-range map of `map` with the class-0 overlay costs of OverlayWeightTable and
// writes it to `gmmPath` (the previous file stays until the new one is whole): 0, a
// globalMapBuild code, or globalMapWriteFailed.
int32_t buildGlobalMapFile(ScenarioMap& map, const char* gmmPath);
// A line that says why a build or its writing was refused.
const char* globalMapBuildErrorText(int32_t code);
