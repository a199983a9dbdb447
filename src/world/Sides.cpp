/*
 * Builds and tears down the sides of a scenario and runs their pass each frame. startSides clears
 * what was there, makes the teams, then the commanders that refer to them, then the contact and
 * sensor managers, and connects worldHooks last, once all of it stands. When a commander or
 * manager cannot be made it goes through endSides, which accepts a half-built state. TeamTable and
 * CommanderTable own their objects; homeTeam, HomeCommander and the named team pointers are second
 * references to them.
 */
#include "world/Sides.h"

#include <new>

#include "core/Failure.h"
#include "core/VarEzaFile.h"
#include "world/Commander.h"
#include "world/PotentialContactManager.h"
#include "world/SensorSystem.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

inline constexpr int32_t teamSensorCapacity = 128;
inline constexpr int32_t computerStrikes = 999;

// The table takes ownership. The alignment is set after both init calls, so neither can overwrite
// it. When memory runs out the result is null and the table slot stays as it was.
Team* makeTeam(int32_t index, int32_t alignment) {
  Team* team = new (std::nothrow) Team;
  if (team == nullptr) {
    Fatal(static_cast<uint32_t>(index), " No RAM for Team ");
    return nullptr;
  }
  team->init();
  team->init(index, teamSensorCapacity);
  team->alignment = alignment;
  TeamTable[index] = team;
  return team;
}

// worldHooks holds plain function pointers, so these wrappers reach the manager's methods, and
// they do nothing while there is no manager.
_PotentialContact* addContact(int32_t side, BigGameObject* object, int32_t kind) {
  return potentialContactManager != nullptr ? potentialContactManager->add(side, object, kind)
                                            : nullptr;
}

void moveContact(_PotentialContact* record, int32_t side, int32_t kind) {
  if (potentialContactManager != nullptr)
    potentialContactManager->move(record, side, kind);
}

void removeContact(_PotentialContact* record) {
  if (potentialContactManager != nullptr)
    potentialContactManager->remove(record);
}

// No team counts as alignment 1.
int32_t teamAlignment(const Team* team) { return team != nullptr ? team->alignment : 1; }

} // namespace

int32_t startSides(VarEzaFile* scenario, const SidesSetup& setup) {
  endSides();
  int32_t allied = 0;
  // A scenario without the block or the key has no allied side.
  // The key is stored as a boolean; older files wrote a number.
  if (scenario->seekBlock("Teams") == 0 && scenario->readIdBoolean("AlliedTeam", allied) != 0)
    scenario->readIdLong("AlliedTeam", allied);

  keshTeam = makeTeam(1, -1);
  if (allied != 0)
    alliedTeam = makeTeam(2, 1);
  aurelPactTeam = makeTeam(0, 1);
  homeTeam = aurelPactTeam;
  // An index that is out of range or names a team that was not made keeps the default: choosing 2
  // without an allied side leaves homeTeam at aurelPactTeam.
  if (setup.multiplayer != 0 && setup.homeTeamIndex >= 0 && setup.homeTeamIndex < maxTeams &&
      TeamTable[setup.homeTeamIndex] != nullptr)
    homeTeam = TeamTable[setup.homeTeamIndex];

  // Single play gets at least two commanders, which the strike settings for entries 0 and 1 below
  // rely on.
  NumCommanders = setup.multiplayer != 0 ? maxCommanders : (alliedTeam != nullptr ? 3 : 2);
  for (int32_t i = 0; i < NumCommanders; ++i) {
    Commander* commander = new (std::nothrow) Commander;
    if (commander == nullptr) {
      Fatal(static_cast<uint32_t>(i), " No RAM for Commander ");
      endSides();
      return 1;
    }
    commander->init();
    commander->setId(i);
    // In single play the commanders stand for the sides in team order; the groups' points
    // name the teams of a multiplayer game's commanders.
    if (setup.multiplayer == 0)
      commander->setTeam(i == 0 ? aurelPactTeam : (i == 1 ? keshTeam : alliedTeam));
    CommanderTable[i] = commander;
  }
  if (setup.multiplayer == 0) {
    HomeCommander = CommanderTable[0];
    HomeCommander->setNumSmallStrikes(setup.smallStrikes);
    HomeCommander->setNumLargeStrikes(setup.largeStrikes);
    HomeCommander->setNumSensorStrikes(setup.sensorStrikes);
    CommanderTable[1]->setNumSmallStrikes(computerStrikes);
    CommanderTable[1]->setNumLargeStrikes(computerStrikes);
    CommanderTable[1]->setNumSensorStrikes(computerStrikes);
    CommanderTable[1]->setNumCameraDrones(computerStrikes);
  }

  potentialContactManager = new (std::nothrow) PotentialContactManager;
  sensorSystemManager = new (std::nothrow) SensorSystemManager;
  if (potentialContactManager == nullptr || sensorSystemManager == nullptr) {
    Fatal(0xDDDD0002u, " No RAM For Potential Contact Manager ");
    endSides();
    return 1;
  }
  // The sensors' init runs only if the contacts' init returned 0; whichever code is not 0 is
  // passed back after everything has been undone.
  int32_t result = potentialContactManager->init(scenario);
  if (result == 0)
    result = sensorSystemManager->init();
  if (result != 0) {
    endSides();
    return result;
  }
  worldHooks.addContact = addContact;
  worldHooks.moveContact = moveContact;
  worldHooks.removeContact = removeContact;
  worldHooks.updateContactStatus = updatePotentialContactStatus;
  worldHooks.teamAlignment = teamAlignment;
  return 0;
}

void updateSides() {
  // The second side first, then its allies, then the first side: the order each side's
  // sensors see the others' contacts settled in.
  if (keshTeam != nullptr)
    keshTeam->updateSensors();
  if (alliedTeam != nullptr)
    alliedTeam->updateSensors();
  if (aurelPactTeam != nullptr)
    aurelPactTeam->updateSensors();
  // Runs after the teams so that it sees the contacts their sensors added and dropped in this
  // frame.
  if (potentialContactManager != nullptr)
    potentialContactManager->updateStatus();
}

void endSides() {
  // The five hooks are set together, so one comparison tells whether they are the ones from here;
  // hooks set elsewhere are left alone.
  if (worldHooks.addContact == addContact) {
    worldHooks.addContact = nullptr;
    worldHooks.moveContact = nullptr;
    worldHooks.removeContact = nullptr;
    worldHooks.updateContactStatus = nullptr;
    worldHooks.teamAlignment = nullptr;
  }
  for (Commander*& commander : CommanderTable) {
    delete commander;
    commander = nullptr;
  }
  NumCommanders = 0;
  HomeCommander = nullptr;
  // The manager's destructor frees the whole pool, so the sensors go while the contact records and
  // teams they refer to still exist.
  delete sensorSystemManager;
  sensorSystemManager = nullptr;
  delete potentialContactManager;
  potentialContactManager = nullptr;
  for (Team*& team : TeamTable) {
    // The second reference is cleared before its team is deleted, whichever side was home.
    if (team == homeTeam)
      homeTeam = nullptr;
    delete team;
    team = nullptr;
  }
  aurelPactTeam = keshTeam = alliedTeam = nullptr;
  inContact = 0;
  releaseContactSortList();
}
