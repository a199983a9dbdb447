#pragma once
// The sample map's gate tiles: which gate stands on each and the closed overlay its tile starts
// with (what the gate writes there while it is shut: 68 and 72 the second orientation group of
// the second and the first side, 70 and 74 the first group's).

#include <cstdint>

struct SampleGateTile {
  int32_t typeId;
  int32_t row, column;
  uint32_t closedOverlay;
};

inline constexpr SampleGateTile sampleGateTiles[] = {
    // In the wall: the second side's gate and the first side's, side by side.
    {645, 60, 40, 68},
    {646, 60, 41, 72},
    // East of the wall's end, between the skirmish's lances: a gate of the first side and a
    // heavy gate of the second.
    {644, 60, 57, 74},
    {691, 60, 60, 70},
};
