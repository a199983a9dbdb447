#pragma once
// Status codes of mission play: the mission controller, the scenario and its objectives.

#include <cstdint>

inline constexpr int32_t missionNoRamForFile = static_cast<int32_t>(0xFAAF0001u);
// A part's unit profile was refused.
inline constexpr int32_t missionBadProfile = static_cast<int32_t>(0xFAAF0007u);
// The scenario script's module could not be allocated.
inline constexpr int32_t missionNoScriptModule = static_cast<int32_t>(0xFAAF000Bu);
// An objective index below 0 or not below the scenario's objective count.
inline constexpr int32_t missionBadObjective = static_cast<int32_t>(0xFAAF000Cu);
// A game segment that could never move on: state 0, 10 or 11 with its index at -1, or a
// movie, scenario or last-scenario index outside its array.
inline constexpr int32_t missionBadSegment = static_cast<int32_t>(0xFAAF000Du);

// The controller's heap and its name arrays could not be had.
inline constexpr int32_t missionNoHeap = static_cast<int32_t>(0xFACC0002u);
inline constexpr int32_t missionNoNames = static_cast<int32_t>(0xFACC0003u);

// The smoke manager could not be allocated.
inline constexpr int32_t missionNoSmokeManager = static_cast<int32_t>(0xDCDC0017u);
