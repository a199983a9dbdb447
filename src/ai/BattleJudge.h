#pragma once
// How a fight on the battlefield is judged and compared: which side still has a unit in the
// fight, and a 64-bit hash of fixed-width fields of every unit, its pilot, the structures and
// the random generator, so that equal runs give equal hashes. The battle and the scenario run of
// the battle tool share them.

#include <cstdint>
#include <vector>

#include "ai/Battle.h"

class GameObject;

// A part's object while it is on the battlefield (null otherwise) and its side (+1, -1).
struct JudgedPart {
  GameObject* object = nullptr;
  int32_t side = 1;
};

// Both sides have a working unit, one side has, or neither.
BattleOutcome judgeBattle(const std::vector<JudgedPart>& parts);
// The hash over the parts' units in part order (null: a part not on the battlefield).
uint64_t battlefieldHash(const std::vector<GameObject*>& units);
// The hash over what a machine of a multiplayer game changes only through the server's
// guaranteed messages, so that every machine of one game agrees on it at a checkpoint: each
// unit's armour, structure and components while it stands, destroyed, its pilot's kills; every map
// tile's mine states; the structures' state and damage; the commanders' strike counts; the result.
// Positions, facing, orders and the random generator stay out: a client follows the server's
// move records only within a tolerance and rolls its own dice. So does what a pilot's ejection
// changes: an ammunition explosion injures the pilot with a chance to eject, which each machine
// rolls with its own dice, and the ejection sets the wounds, disables the unit and destroys a
// walking machine's head (the wounds, the disabled flag, the head and its items stay out).
uint64_t replicatedHash(const std::vector<GameObject*>& units, uint32_t result);
