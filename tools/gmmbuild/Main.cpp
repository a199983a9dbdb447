// Makes a terrain's long-range map: gmmbuild DAT GMM [RULES]. Reads the ".dat" game map, cuts it
// into sectors, areas and doors, measures the door links with the cell search over the overlay
// costs of the game-system file RULES (by default "../missions/gamesys.ovt" beside the ".dat";
// without it every overlay costs nothing) and writes the ".gmm" file.

#include <cstdio>
#include <filesystem>
#include <string>

#include "ai/GlobalMap.h"
#include "ai/GlobalMapBuildFile.h"
#include "core/VarEzaFile.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: gmmbuild DAT GMM [RULES]\n");
    return 2;
  }
  resetMoverRules();
  std::string rules = argc == 4 ? argv[3] : std::string();
  if (rules.empty()) {
    const std::filesystem::path beside =
        std::filesystem::path(argv[1]).parent_path() / ".." / "missions" / "gamesys.ovt";
    if (std::filesystem::exists(beside))
      rules = beside.string();
  }
  if (!rules.empty()) {
    VarEzaFile file;
    if (file.open(rules.c_str()) != 0 || loadMoverGameSystem(&file) != 0) {
      std::fprintf(stderr, "gmmbuild: cannot read the overlay costs of %s\n", rules.c_str());
      return 1;
    }
  } else {
    std::fprintf(stderr, "gmmbuild: no game-system file; every overlay costs nothing\n");
  }
  ScenarioMap map;
  int32_t result = readGameMapForBuild(argv[1], map);
  if (result == 0)
    result = buildGlobalMapFile(map, argv[2]);
  if (result != 0) {
    std::fprintf(stderr, "gmmbuild: %s: %s\n", argv[1], globalMapBuildErrorText(result));
    return 1;
  }
  GlobalMap written;
  File check;
  if (check.open(argv[2]) == 0 && written.init(&check, &map) == 0)
    std::printf("%s: %d areas, %d doors, %d door links\n", argv[2], written.numAreas,
                written.numDoors, written.numDoorLinks);
  return 0;
}
