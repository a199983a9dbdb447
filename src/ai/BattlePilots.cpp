#include "ai/BattlePilots.h"

#include "world/Pilot.h"

int32_t makeBattlePilot(const std::string&, const BattleWarrior&, int32_t, Pilot*& pilot,
                        std::string&) {
  pilot = nullptr;
  return 0;
}

void freeBattlePilot(Pilot*& pilot) {
  delete pilot;
  pilot = nullptr;
}
