/*
 * Builds a temporary data folder and points the program's global folder settings, art path and
 * heap size at it for the life of a DataFolder. The text functions produce the file contents,
 * which the constructor writes as a complete default set that a test may then overwrite or remove.
 */
#include "LogisticsFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/SystemConfig.h"
#include "gui/GuiGlobals.h"
#include "mission/ScenarioFolders.h"

namespace logtest {

std::string objsortText(int32_t lines) {
  std::string text;
  for (int32_t n = 0; n < lines; ++n)
    text += std::to_string(255 - n) + "\r\n";
  return text;
}

// The extra text goes inside the Warrior block and needs its own line end.
std::string gameSystemText(const std::string& warriorExtra) {
  return "VAReza \r\n[Warrior]\r\nf SkillMax=80.0\r\nf SkillMin=20.0\r\n" + warriorExtra +
         "f[4] WarriorRankScale=50.0,70.0,80.0,999.0,\r\n[MultiPlayerColors]\r\n"
         "l[6] mPlayerColors=10,11,12,13,14,15,\r\nOVTend \r\n";
}

std::string missionText(int32_t zones, int32_t slots) {
  std::string text = "VAReza \r\n[Campaign]\r\nl MaxTonnage=300\r\nst BriefingFile=\"brief1\"\r\n"
                     "st MapFile=\"map1\"\r\nl NumDropZones=" +
                     std::to_string(zones) + "\r\n";
  for (int32_t z = 0; z < zones; ++z) {
    text += "[DropZone" + std::to_string(z) + "]\r\nl NumSlots=" + std::to_string(slots) +
            "\r\nf PositionX=" + std::to_string(100 * (z + 1)) +
            ".0\r\nf PositionY=" + std::to_string(-50 * (z + 1)) + ".0\r\n";
    // Offsets are written for at most four slots, even if NumSlots says more. OffsetX is ten times
    // the zone plus the slot, so zone 2, slot 3 gives 23.0.
    for (int32_t s = 0; s < slots && s < 4; ++s) {
      const std::string n = std::to_string(s);
      text += "f OffsetX" + n + "=" + std::to_string(z * 10 + s) + ".0\r\nf OffsetY" + n +
              "=1.5\r\nf Rotation" + n + "=90.0\r\n";
    }
  }
  return text + "OVTend \r\n";
}

DataFolder::DataFolder() {
  savedFolders = useDataFolder(temp.path.string());
  savedArt = artPath;
  std::snprintf(artPath, sizeof artPath, "%s/data/art/", temp.path.c_str());
  savedHeapSize = LogisticsHeapSize;
  LogisticsHeapSize = 1u << 22;
  std::string comp;
  for (int32_t n = 0; n < 38; ++n)
    comp += std::to_string(n * 3) + "\r\n";
  write("data/art/logart/comp.rsp", comp);
  write("data/objects/objsort.rsp", objsortText(256));
  write("data/missions/gamesys.ovt", gameSystemText());
  write("data/missions/m1.ovt", missionText());
}

// Runs before the temp member is destroyed, so the globals are restored while the folder object
// still exists.
DataFolder::~DataFolder() {
  restoreFolders(savedFolders);
  std::snprintf(artPath, sizeof artPath, "%s", savedArt.c_str());
  LogisticsHeapSize = savedHeapSize;
}

void DataFolder::write(const std::string& relative, const std::string& text) const {
  const std::filesystem::path path = temp.path / relative;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps the \r\n pairs as given, and opening replaces earlier contents.
  std::ofstream(path, std::ios::binary) << text;
}

void DataFolder::remove(const std::string& relative) const {
  std::filesystem::remove(temp.path / relative);
}

} // namespace logtest
