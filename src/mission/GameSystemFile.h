#pragma once
// The rules every mission shares, from the game-system file ("gamesys.ovt" in the missions
// folder): block "General" (sight, weapon and sensor ranges, the sight table, display switches,
// the bonus objective's rates) and blocks "Mine", "Smoke" and "Fire". The scenario start reads
// "General" first and the three hazard blocks after the unit loaders; a missing block or
// required key ends the program through Assert with the file's text and the reader's status.

#include <cstdint>

class VarEzaFile;

// Entries of the sight table: the radius in terrain vertices by height class.
inline constexpr int32_t visualRangeTableSize = 256;

// The "General" values the scenario keeps as its own fields; the rest are globals.
struct GameSystemRules {
  float maxVisualRange = 0.0f;
  float fireVisualRange = 0.0f;
  float maxWeaponRange = 0.0f;
  float baseSensorRange = 0.0f;
  uint8_t alwaysRevealed = 0;
  uint8_t godMode = 0;
};

// Set from "General" (a scenario's own "VisualRangeTable" replaces the table afterwards).
extern int32_t visualRangeTable[visualRangeTableSize];
// "AlwaysDraw": objects are drawn whether revealed or not.
extern uint8_t forceAlways;
// "RevealTacMap": the tactical map is drawn without its fog.
extern uint8_t drawRevealedTacMap;
// The bonus objective: resource points per (spare tonnage / tonnageDivisor), the points being
// resourcesPerTonDivided each.
extern int32_t tonnageDivisor;
extern int32_t resourcesPerTonDivided;

// Reads block "General" into `rules` and the globals (MaxVisualRange, MaxVisualRadius,
// FireVisualRange, WeaponRange, DefaultAttackRange, visualRangeTable, forceAlways,
// drawRevealedTacMap, footPrints, tonnageDivisor, resourcesPerTonDivided). Returns false once
// something was refused (after Assert), leaving the globals as they were.
bool readGameSystemGeneral(VarEzaFile& file, GameSystemRules& rules);
// Reads blocks "Mine", "Smoke" and "Fire" into the mine, smoke and fire limits. Returns false
// once something was refused (after Assert).
bool readGameSystemHazards(VarEzaFile& file);
