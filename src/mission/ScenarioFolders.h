#pragma once
// A tool or a test starts a scenario on a data folder of its own: the folder settings (missions,
// temporary, warriors, profiles, objects, terrain, tiles, sprites, shapes, cameras, palettes)
// and the render layer's folders then point into it until the scenario ends.

#include <string>
#include <vector>

// Points the folder settings into `dataFolder`; returns what they were.
std::vector<std::string> useDataFolder(const std::string& dataFolder);
// Gives back the settings `useDataFolder` returned (nothing for an empty list).
void restoreFolders(const std::vector<std::string>& saved);
