#pragma once
// What every unit kind's weapon fire shares after the shot is decided: the record a
// multiplayer server sends of it, and the way a shot gives the shooter away to the other side.

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;
class Mover;

// The server's record of a shot at a target (point null) or a point (target null), checked by
// unpacking it again and queued for sending. A record that does not unpack to itself is our
// own fault: Fatal with `mismatchText` once the dump is written. A target no record can name,
// and a full queue, send nothing and are logged.
void sendWeaponFireRecord(Mover* unit, int32_t weapon, GameObject* target, const vector_3d* point,
                          bool hit, float entryAngle, int32_t missilesFired, int32_t missilesHit,
                          int32_t antiMissileShots, int32_t hitLocation, const char* mismatchText);

// A shot gives the shooter away: when any unit of the other side's list stands nearer than the
// visual range, that side sees the ground around the shooter out to the fire reveal radius.
// Nothing without a terrain, a side, or a reveal radius.
void revealShooter(Mover* unit);
