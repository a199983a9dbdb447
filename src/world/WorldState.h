#pragma once
// The running scenario's frame values and rule values that the battlefield reads constantly,
// and the table of calls the battlefield makes into mission play, the contact manager, the
// object map, sound and multiplayer. Those layers fill worldHooks when they start; a null
// entry means the service is absent (single play, no sound), and each caller says what it
// does then. Main thread only.

#include <cstdint>

#include "core/Vector3d.h"

class BigGameObject;
class GameObject;
class Mover;
class Team;
class Pilot;
struct _PotentialContact;
struct _WeaponShotInfo;

// The attacker of the last hit a unit or a camera drone took (null for none). Only written by
// the hit handlers; readers must not keep it past the frame.
extern GameObject* BadGuy;

// Frame counter (0 at the scenario start, one more each frame) and seconds since the start.
extern int32_t turn;
extern float scenarioTime;

// The game scale: world units per metre and its reciprocal (the scenario's "GameScale").
extern float worldUnitsPerMeter;
extern float metersPerWorldUnit;

// Mission rule values read by the units.
extern float MaxVisualRadius;
// The game-system "MaxVisualRange" (metres): a shooter is given away to units of the other
// side within it. And "FireVisualRange" (metres): how far around the shooter they then see
// (0: shots give nothing away).
extern float MaxVisualRange;
extern float FireVisualRange;
extern int32_t CantBlowSalvage;
extern float DefaultAttackRange;
extern float WeaponRange[3];
extern float MetersPerCell;

// Music flags the sound system reads and clears: the home team has an enemy contact; a unit
// of the home side, or of another side, was destroyed.
extern int32_t inContact;
extern int32_t friendlyDestroyed;
extern int32_t enemyDestroyed;

// The percent chance that an enemy walking machine disabled in single play stays salvage.
extern int32_t VornSalvageChance;

// Crews that have left their destroyed vehicles so far in the mission; each crew's part id
// counts down from the last unit part id by it.
extern int32_t NumMarines;

// The home team (its alignment picks the machine list that picking searches first).
extern Team* homeTeam;

// Non-zero: every gate shuts (a developer key of the interface; whoever runs the frame loop
// copies the interface's switch here, since the battlefield never reads the interface).
extern int32_t gatesForcedClosed;

struct WorldHooks {
  // The potential-contact manager: make a record for an object on a side, move a record to
  // another side, drop a record. Null: objects never become contacts.
  _PotentialContact* (*addContact)(int32_t side, BigGameObject* object, int32_t kind) = nullptr;
  void (*moveContact)(_PotentialContact* record, int32_t side, int32_t kind) = nullptr;
  void (*removeContact)(_PotentialContact* record) = nullptr;
  // The contact record's status update for a team; null: nothing.
  void (*updateContactStatus)(_PotentialContact* record, Team* team) = nullptr;
  // Takes an object out of the object map; null: nothing (no map).
  void (*removeFromObjectMap)(BigGameObject* object) = nullptr;
  // A team's alignment (+1 or -1); null: +1.
  int32_t (*teamAlignment)(const Team* team) = nullptr;
  // Whether this machine decides hits: single play or the multiplayer server; null: yes.
  int32_t (*decidesHits)() = nullptr;

  // The scenario's part records 1..count: the object and its team byte. Null: no parts.
  int32_t (*partCount)() = nullptr;
  BigGameObject* (*partObject)(int32_t part) = nullptr;
  int32_t (*partTeam)(int32_t part) = nullptr;
  // The scenario's pilots 1..count (null outside). Null: no pilots.
  int32_t (*pilotCount)() = nullptr;
  Pilot* (*pilot)(int32_t number) = nullptr;

  // The interface: mark a unit's icon as its group's point, add a unit to its group's panel,
  // take a unit out. Null: no interface.
  void (*setPoint)(int32_t partId, int32_t flag) = nullptr;
  void (*addVorn)(int32_t partId, int32_t groupId, int32_t awake, int32_t flag) = nullptr;
  void (*removeVorn)(int32_t partId) = nullptr;
  // The tactical map's salvage list: add (-1 listed, 0 refused), remove (-1, or 0 when not
  // listed), redraw. Null: no tactical map.
  int32_t (*addSalvage)(GameObject* object) = nullptr;
  int32_t (*removeSalvage)(GameObject* object, int32_t refresh) = nullptr;
  void (*drawTacticalMap)() = nullptr;

  // Multiplayer: whether a multiplayer game runs, whether this machine is its server, and the
  // mover roster (count, mover of an index). Null: single play.
  int32_t (*multiplayer)() = nullptr;
  int32_t (*isServer)() = nullptr;
  int32_t (*moverRosterCount)() = nullptr;
  Mover* (*moverRosterEntry)(int32_t index) = nullptr;
  // Multiplayer: mover i (0-11) of a player's table of twelve. Null: none.
  Mover* (*playerMover)(int32_t player, int32_t index) = nullptr;
  // Multiplayer: queues a hit a unit took for the other players. Null: not sent.
  void (*addWeaponHitChunk)(GameObject* target, _WeaponShotInfo* shot) = nullptr;
  // Multiplayer: queues the record of a mine change (absolute cell row and column, owning team
  // 0 or 1, new mine state, explosion to show). Null: not sent.
  void (*addMineChunk)(int32_t cellRow, int32_t cellCol, int32_t team, int32_t state,
                       int32_t explosion) = nullptr;
  // Multiplayer: enters a map turret into the network turret roster (so turret updates can
  // name it); queues the lighting of a fire on an object (whole seconds); queues a support
  // strike in the world state sent to the clients. Null: single play, nothing sent.
  void (*addToTurretRoster)(GameObject* turret) = nullptr;
  void (*addLightOnFireChunk)(GameObject* object, int32_t seconds) = nullptr;
  void (*addArtilleryChunk)(int32_t commander, int32_t strikeType, const vector_3d& position,
                            int32_t seconds) = nullptr;
  // The interface redraws its strike buttons after the home commander called a strike. Null:
  // no interface.
  void (*drawStrikeButtons)() = nullptr;
  // The developer switch that spares the home team's units every hit in single play (the
  // interface owns it). Null: off.
  const int32_t* cantTouchThis = nullptr;

  // The sound system: plays a sound bite at an object (priority, object, two values the
  // effects pass as 0). Null: silent.
  void (*playDigitalSample)(int32_t id, int32_t priority, GameObject* at, int32_t a,
                            int32_t b) = nullptr;
  // The same for a sound that loops with its object: the channel it plays on, or -1; and the
  // fade-out and stop of such a channel. Null: silent.
  int32_t (*playLoopingSample)(int32_t id, GameObject* at) = nullptr;
  void (*stopDigitalSample)(int32_t channel) = nullptr;

  // The last key no hot key took, which the player's control reads and clears each frame: the
  // window system's byte, handed in by whoever starts mission play. Null: no keyboard.
  uint8_t* keySetting = nullptr;
};

// Whether a multiplayer game runs, and whether this machine is its server (false in single
// play), through the hooks above.
bool multiplayerGame();
bool multiplayerServer();
// A client of a multiplayer game: it shows hits and rolls, the server decides them.
bool multiplayerClient();
// The multiplayer mover roster: its count (0 in single play) and the mover of an index (null
// outside the roster).
int32_t multiplayerRosterCount();
Mover* multiplayerRosterMover(int32_t index);

extern WorldHooks worldHooks;

// Plays a sound bite through the hooks; nothing for id -1 or without a sound system.
void playDigitalSample(int32_t id, int32_t priority, GameObject* at, int32_t a, int32_t b);

// Puts every value above back to its start (a new scenario, or a test).
void resetWorldState();
