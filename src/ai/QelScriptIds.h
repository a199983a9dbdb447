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
class Mover;
class MoverGroup;
class Team;

namespace qelids {
// The world-side resolution, apart from the script engine's (qel/QelIds.h) that links beside it.
inline namespace world {

inline constexpr int32_t currentObjectId = -1;
inline constexpr int32_t firstPartId = 512;

// Ids 1 to 511: lances and sides (or nothing).
inline bool isListId(int32_t id) { return id >= 1 && id <= 511; }

// The object of a part id; null for ids below 512 and for objects on their way out.
GameObject* byPart(int32_t id);
// -1 the current object, else by part id.
GameObject* single(int32_t id);

// The lance of ids 1-32, 165-196 and 329-360 (null for an empty commander slot), and the side
// of ids 500-502 (null when the mission lacks it); null for every other id.
MoverGroup* lance(int32_t id);
Team* side(int32_t id);

// The units a lance or side id names, in order; an id from 1 to 511 that names no lance or
// side (or a side the mission lacks) gives an empty list. Answers false for ids outside 1 to
// 511, which the caller resolves as one object instead.
bool unitList(int32_t id, std::vector<GameObject*>& out);

// The lance of ids 1-32, 165-196 and 329-360 (null for an empty commander slot), and the side
// of ids 500-502 (null when the mission lacks it); null for every other id.
MoverGroup* lance(int32_t id);
Team* side(int32_t id);

// The units a lance or side id names as the object lists hold them, in list order.
std::vector<GameObject*> walk(int32_t id);

// Walking machines, ground vehicles, infantry and plain movers; null for anything else.
Mover* asMover(GameObject* object);

// Flat distance in metres between two points (z ignored).
float flatDistance(const vector_3d& a, const vector_3d& b);

} // namespace world
} // namespace qelids
