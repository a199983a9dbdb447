/*
 * Holds the default folders as writable strings, each ending in a backslash; the tile pair and the
 * sprite pair start out equal.
 */
#include "render/RenderFolders.h"

std::string terrainFolder = "data\\terrain\\";
std::string tileFolder = "data\\tiles\\";
std::string tile90Folder = "data\\tiles\\";
std::string cameraFolder = "data\\cameras\\";
std::string spriteFolder = "data\\sprites\\";
std::string cdSpriteFolder = "data\\sprites\\";
std::string artFolder = "data\\art\\";
