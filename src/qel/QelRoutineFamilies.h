#pragma once
// The game routines by family, each reaching the game through its interfaces (QelFacets.h).
// Each lookup gives the family's run function for a key, null for keys outside the family.

#include <cstdint>

#include "qel/QelRun.h"

// Object ids and objects.
QelRunFunction qelObjectRoutine(int32_t key);
// The pilot, its contacts and its unit's weapons.
QelRunFunction qelPilotRoutine(int32_t key);
// Time, timers, objectives, global values, music and sound and the multiplayer script messages.
QelRunFunction qelMissionRoutine(int32_t key);
// The mission routines that act on the battlefield: salvage, strikes, gates, trains, prisoners
// and whom a side targets.
QelRunFunction qelMissionFieldRoutine(int32_t key);
// Damage, health and repair.
QelRunFunction qelDamageRoutine(int32_t key);
// Orders.
QelRunFunction qelOrderRoutine(int32_t key);

// The first family that has the key; null when none has.
QelRunFunction qelFamilyRoutine(int32_t key);
