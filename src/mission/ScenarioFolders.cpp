/*
 * Swaps a fixed table of global folder settings for paths below one data folder and puts the old
 * values back later. Saving and restoring both walk the same table, so the saved list only has
 * meaning in that table's order.
 */
#include "mission/ScenarioFolders.h"

#include <array>

#include "app/SystemConfig.h"
#include "render/Palette.h"
#include "render/RenderFolders.h"

namespace {

struct FolderSetting {
  std::string* setting;
  const char* inside; // below the data folder
};

// Holds pointers to the settings, not copies, so writing through an entry changes the global
// itself.
const std::array<FolderSetting, 16>& settings() {
  static const std::array<FolderSetting, 16> table = {{
      {&missionPath, "/data/missions/"},
      {&saveTempPath, "/data/save/temp/"},
      {&warriorPath, "/data/missions/warriors/"},
      {&profilePath, "/data/missions/profiles/"},
      {&objectPath, "/data/objects/"},
      {&terrainPath, "/data/terrain/"},
      {&tilePath, "/data/tiles/"},
      {&spritePath, "/data/sprites/"},
      {&CDspritePath, "/data/sprites/"},
      {&shapesPath, "/data/sprites/"},
      {&cameraPath, "/data/cameras/"},
      {&palettePath, "/data/palette/"},
      {&spriteFolder, "/data/sprites/"},
      {&cdSpriteFolder, "/data/sprites/"},
      {&cameraFolder, "/data/cameras/"},
      {&paletteFolder, "/data/palette/"},
  }};
  return table;
}

} // namespace

std::vector<std::string> useDataFolder(const std::string& dataFolder) {
  std::vector<std::string> saved;
  for (const FolderSetting& folder : settings()) {
    // Saved before the overwrite; a second call without a restore would return the first call's
    // folders.
    saved.push_back(*folder.setting);
    *folder.setting = dataFolder + folder.inside;
  }
  return saved;
}

void restoreFolders(const std::vector<std::string>& saved) {
  // A list of another length, such as an empty one, changes nothing and keeps the indexing below
  // in range.
  if (saved.size() != settings().size())
    return;
  for (size_t i = 0; i < saved.size(); ++i)
    *settings()[i].setting = saved[i];
}
