#pragma once
// A support strike called by the player (the tactical map's strike buttons) or by a mission
// script: which side calls it, which strike its object type is for that side, whether that
// side can see where it lands, and whether it starts here or goes to the server. The same
// rules as InterfaceObject::CallStrike, reachable while no interface exists (a headless run).

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;

// What became of a strike call.
enum StrikeCall : int32_t {
  strikeCalled = 0,       // handed to the artillery here
  strikeSent = 1,         // a network client: sent to the server
  strikeNotAStrike = 2,   // the object type is no strike object
  strikeNoPlace = 3,      // neither a point nor a target
  strikeNoSide = 4,       // the calling side has no commander or no team in this mission
  strikeOutOfSight = 5,   // a damage strike on a place the side does not see (sound 51)
  strikeKeshInNetwork = 6 // the second side's call without a commander in a network game
};

// objectType: 248-250, 507-509 or 516. The place: the point, else the target's position.
// The caller: homeCommander non-zero the home commander; else enemySide non-zero the second
// side's commander 1, else the first side's commander 0. time: seconds to impact (below 3 the
// strike's own).
StrikeCall callSupportStrike(int32_t objectType, const vector_3d* point, GameObject* target,
                             int32_t homeCommander, int32_t enemySide, float time);

// Seconds to impact as whole seconds: rounded to the nearest, saturating at the 32-bit range;
// not a number gives 0.
int32_t strikeSeconds(float time);
