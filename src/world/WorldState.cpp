#include "world/WorldState.h"

int32_t turn = 0;
float scenarioTime = 0.0f;
float worldUnitsPerMeter = 3.34f;
float metersPerWorldUnit = 0.2994f;
float MaxVisualRadius = 0.0f;
int32_t CantBlowSalvage = 0;
float DefaultAttackRange = 75.0f;
float WeaponRange[3] = {0.0f, 0.0f, 0.0f};
float MetersPerCell = 0.0f;
Team* homeTeam = nullptr;
WorldHooks worldHooks;

void resetWorldState() {
  turn = 0;
  scenarioTime = 0.0f;
  worldUnitsPerMeter = 3.34f;
  metersPerWorldUnit = 0.2994f;
  MaxVisualRadius = 0.0f;
  CantBlowSalvage = 0;
  DefaultAttackRange = 75.0f;
  WeaponRange[0] = WeaponRange[1] = WeaponRange[2] = 0.0f;
  MetersPerCell = 0.0f;
  homeTeam = nullptr;
  worldHooks = WorldHooks{};
}
