// A battle file of arbitrary bytes through its reader: a coded error or a battle whose every
// number stays inside the tables the start indexes with it.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "../world/WorldFuzz.h"
#include "ai/BattleFile.h"
#include "core/VarEzaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("battle.ovt", data, size);
  VarEzaFile file;
  if (file.open(path.c_str()) != 0)
    return 0;
  BattleFile battle;
  std::string what;
  if (readBattleFile(file, battle, what) == 0) {
    const auto warriors = static_cast<uint32_t>(battle.warriors.size());
    const auto parts = static_cast<int32_t>(battle.parts.size());
    for (const BattlePart& part : battle.parts)
      if (part.pilotIndex > warriors || part.teamId < 0 || part.teamId > 2 ||
          part.commanderId < 0 || part.commanderId >= battleCommanders(battle))
        std::abort();
    for (const BattleGroup& group : battle.groups)
      for (int32_t mate : group.mates)
        if (mate < 0 || mate > parts)
          std::abort();
  }
  file.close();
  return 0;
}
