#pragma once
// How a unit's weapon fire reads a weapon's master row, spelt once so that every unit kind
// takes the same field for a missile count, a shot's damage or a launcher's kind.

#include <cstdint>

#include "world/MasterComponent.h"

namespace weaponRowFields {

// Shots of a weapon without ammunition.
inline constexpr int32_t unlimitedShots = 9999;

inline bool isMissileWeapon(const MasterComponent* row) { return row->form == MissileWeaponForm; }
inline bool isStreak(const MasterComponent* row) { return row->streak != 0; }
inline int32_t missileCount(const MasterComponent* row) { return row->value35; }
inline float shotDamage(const MasterComponent* row) { return row->special2; }
inline int32_t missileKind(const MasterComponent* row) { return row->ammoType; }
// Launchers of kinds 1 to 3 (short- and long-range and other missiles) arc over obstacles; the
// rest fire straight and need a clear line.
inline bool needsLineOfFire(const MasterComponent* row) {
  return missileKind(row) < 1 || missileKind(row) > 3;
}

} // namespace weaponRowFields
