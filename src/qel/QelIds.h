#pragma once
// How the game routines name battlefield objects: a script passes an integer id that names the
// current object (-1, where a routine allows it), a lance of one of the first three commanders
// (1-32, 165-196, 329-360), a side (500-502) or the object with that part id (512 and up).
// Everything else names nothing, which is no error: each routine then gives its fixed
// not-found value.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"

class GameObject;
class MoverGroup;

namespace qelids {

inline constexpr int32_t currentObjectId = -1;
inline constexpr int32_t firstPartId = 512;

// Ids 1 to 511: lances and sides (or nothing).
inline bool isListId(int32_t id) { return id >= 1 && id <= 511; }

// Single by part id (P): the object of a part id; null for ids below 512.
GameObject* byPart(int32_t id);
// Single (S): -1 the current object, else by part id.
GameObject* single(int32_t id);

// The lance of ids 1-32, 165-196 and 329-360; null for an empty commander slot and every other
// id.
MoverGroup* lance(int32_t id);
// The side (0 Aurel Pact, 1 Kesh, 2 allied) of ids 500-502; -1 for every other id.
int32_t sideOf(int32_t id);

// List (L): the units a lance or side id names, in order; an id from 1 to 511 that names no
// lance or side (or a side the mission lacks) gives an empty list. Answers false for ids
// outside 1 to 511, which the caller resolves as one object instead.
bool unitList(int32_t id, std::vector<GameObject*>& out);

// Walk (W): the units a lance or side id names as the object lists hold them, in list order.
std::vector<GameObject*> walk(int32_t id);

// The objects an id names: a lance's or side's units, else the one object (single resolution,
// or by part id alone when `partOnly`).
std::vector<GameObject*> named(int32_t id, bool partOnly);

// Walking machines, ground vehicles, infantry and plain movers (classes 2, 3, 4 and 8).
bool isMoverClass(int32_t objectClass);
// The object when it is a mover; null for anything else.
GameObject* asMover(GameObject* object);

// Flat distance in metres between two points (z ignored).
float flatDistance(const vector_3d& a, const vector_3d& b);

} // namespace qelids
