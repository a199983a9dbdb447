#pragma once
// The battle's share of the scenario start for the maps: the sample terrain's
// measurements from its settings file, then the game map from its ".dat" grid and the object
// map on it.

#include <cstdint>
#include <string>

// 0, or the settings reader's or the game map's error (the text of the failing step in `what`).
int32_t startBattleMap(const std::string& folder, const char* terrainName, std::string& what);
// Open cells of the running game map, for the closing line.
int32_t battleMapOpenCells();
// The terrain itself (`land`): its sight maps decide what the sides see, its heights where the
// units stand. Made from the data folder's terrain and tile folders; 0 or the terrain's error.
int32_t startBattleLand(const std::string& folder, const char* terrainName, std::string& what);
void endBattleLand();
// The same from named folders (the terrain folder with its ".ovt", ".dat" and ".elv" files; the
// tile folder), as the mission's scenario has them.
int32_t startMap(const std::string& terrainFolder, const char* terrainName, std::string& what);
int32_t startLand(const std::string& terrainFolder, const std::string& tileFolder,
                  const char* terrainName, std::string& what);
