#pragma once
// The folders the terrain and the cameras read from, spelled as the data spells folders
// ("data\terrain\"). Start-up puts the configured folders here from system.cfg; the defaults
// are the configuration's own defaults, so tests and tools that run in a data folder need not
// set them.

#include <string>

extern std::string terrainFolder;  // terrain settings, ".elv" and ".pre" files
extern std::string tileFolder;     // tile set name + ".pak" (half-size tiles)
extern std::string tile90Folder;   // tile set name + "90.pak" (full-size tiles)
extern std::string cameraFolder;   // camera files
extern std::string spriteFolder;   // sprite packet files
extern std::string cdSpriteFolder; // where sprite files missing from spriteFolder are looked for
extern std::string artFolder;      // the pause and asked shapes
