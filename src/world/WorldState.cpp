/*
 * Holds the scenario's shared values and answers multiplayer questions through worldHooks. The
 * helpers build on one another: server, client and roster queries first ask multiplayerGame(), so
 * without that hook they report single play. resetWorldState() repeats the initial values by hand,
 * so a changed default has to be changed in both places.
 */
#include "world/WorldState.h"

#include "world/Artillery.h"

int32_t turn = 0;
float scenarioTime = 0.0f;
float worldUnitsPerMeter = 3.34f;
// Stored separately from its reciprocal (1 / 3.34 is about 0.2994), so code that changes one scale
// must set the other.
float metersPerWorldUnit = 0.2994f;
float MaxVisualRadius = 0.0f;
GameObject* BadGuy = nullptr;
float MaxVisualRange = 0.0f;
float FireVisualRange = 0.0f;
int32_t CantBlowSalvage = 0;
float DefaultAttackRange = 75.0f;
float WeaponRange[3] = {0.0f, 0.0f, 0.0f};
float MetersPerCell = 0.0f;
Team* homeTeam = nullptr;
int32_t inContact = 0;
int32_t friendlyDestroyed = 0;
int32_t enemyDestroyed = 0;
int32_t VornSalvageChance = 100;
int32_t NumMarines = 0;
int32_t gatesForcedClosed = 0;
WorldHooks worldHooks;

bool multiplayerGame() {
  return worldHooks.multiplayer != nullptr && worldHooks.multiplayer() != 0;
}

bool multiplayerServer() {
  return multiplayerGame() && worldHooks.isServer != nullptr && worldHooks.isServer() != 0;
}

// A multiplayer game whose isServer hook is null counts as a client.
bool multiplayerClient() { return multiplayerGame() && !multiplayerServer(); }

int32_t multiplayerRosterCount() {
  if (!multiplayerGame() || worldHooks.moverRosterCount == nullptr)
    return 0;
  return worldHooks.moverRosterCount();
}

// The count is 0 outside multiplayer, so the range test then refuses any index before the hook is
// called.
Mover* multiplayerRosterMover(int32_t index) {
  if (index < 0 || index >= multiplayerRosterCount() || worldHooks.moverRosterEntry == nullptr)
    return nullptr;
  return worldHooks.moverRosterEntry(index);
}

void resetWorldState() {
  turn = 0;
  scenarioTime = 0.0f;
  worldUnitsPerMeter = 3.34f;
  metersPerWorldUnit = 0.2994f;
  MaxVisualRadius = 0.0f;
  MaxVisualRange = 0.0f;
  FireVisualRange = 0.0f;
  CantBlowSalvage = 0;
  DefaultAttackRange = 75.0f;
  WeaponRange[0] = WeaponRange[1] = WeaponRange[2] = 0.0f;
  MetersPerCell = 0.0f;
  homeTeam = nullptr;
  inContact = 0;
  friendlyDestroyed = 0;
  enemyDestroyed = 0;
  VornSalvageChance = 100;
  NumMarines = 0;
  gatesForcedClosed = 0;
  NumCameraDrones = 0;
  // Drops every installed hook, so the layers must fill them again afterwards.
  worldHooks = WorldHooks{};
}

void playDigitalSample(int32_t id, int32_t priority, GameObject* at, int32_t a, int32_t b) {
  if (id != -1 && worldHooks.playDigitalSample != nullptr)
    worldHooks.playDigitalSample(id, priority, at, a, b);
}
