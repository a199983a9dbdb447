#pragma once
// The running scenario's frame values and rule values that the battlefield reads constantly,
// and the table of calls the battlefield makes into mission play, the contact manager, the
// object map, sound and multiplayer. Those layers fill worldHooks when they start; a null
// entry means the service is absent (single play, no sound), and each caller says what it
// does then. Main thread only.

#include <cstdint>

class BigGameObject;
class GameObject;
class Team;
struct _PotentialContact;

// Frame counter (0 at the scenario start, one more each frame) and seconds since the start.
extern int32_t turn;
extern float scenarioTime;

// The game scale: world units per metre and its reciprocal (the scenario's "GameScale").
extern float worldUnitsPerMeter;
extern float metersPerWorldUnit;

// Mission rule values read by the units.
extern float MaxVisualRadius;
extern int32_t CantBlowSalvage;
extern float DefaultAttackRange;
extern float WeaponRange[3];
extern float MetersPerCell;

// The home team (its alignment picks the machine list that picking searches first).
extern Team* homeTeam;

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
};

extern WorldHooks worldHooks;

// Puts every value above back to its start (a new scenario, or a test).
void resetWorldState();
