#pragma once
// The arithmetic of a walking machine's weapon fire, apart from the unit so that it can be
// checked case by case: the rank and weight-class modifier, missile volleys, the scatter of
// a miss, the quarter rounding of a shot's damage, a weapon's firepower value and the
// factors of the unit's effectiveness. Also the sink where dropped peer records are logged.

#include <cstdint>

// The attack-chance modifier of a pilot rank (0 green .. 3 elite) and a weight class (0 none,
// 1 light .. 4 assault); values outside the table clamp to its edges.
float rankVersusChassisModifier(int32_t rank, int32_t weightClass);

// The pilot-wound factor of the effectiveness: floor(wounds), 6 or more using the last entry;
// negative wounds count as none.
float pilotWoundFactor(float wounds);

// Missiles a launcher of `count` sends on a hit: all of them for a streak launcher, else
// (count + 1) / 2 truncated; at least 1 and at most the count (0 for a count of 0 or less).
int32_t missilesOnHit(int32_t count, bool streak);
// Missiles a non-streak launcher sends to the scatter point of a miss: count x 0.5 + 0.5
// truncated, at least 1 and at most the count.
int32_t missilesOnMiss(int32_t count);

// A missile count as a server's fire record carries it (its field holds 0..15; the clients
// only show the number).
int32_t clampRecordMissiles(int32_t count);

// Damage rounded down to a multiple of a quarter, so that the built hit record carries it
// exactly on every machine. Non-finite or negative damage gives 0.
float roundDownToQuarter(float damage);

// The scatter spread of a miss: 25 with a target object, 5 at a point.
inline constexpr int32_t scatterSpreadObject = 25;
inline constexpr int32_t scatterSpreadPoint = 5;
// One offset of a miss's scatter point, drawn from the game's generator: a missile volley
// lands from -spread to spread - 1; any other shot from 0 to 2 x spread - 1, which is not
// centred on the target (kept so that recorded games and the vehicle's fire agree).
int32_t scatterOffset(bool missileWeapon, int32_t spread);

// Missile kinds of the master list.
inline constexpr int32_t missileKindShortRange = 1;
inline constexpr int32_t missileKindLongRange = 2;
// Missiles a launcher's firepower counts: 1 for a gun, and for a launcher half its missiles
// rounded up to whole clusters of its kind's size (other kinds count 1).
int32_t firepowerMissiles(bool missileWeapon, int32_t missileKind, int32_t missileCount,
                          int32_t clusterSrm, int32_t clusterLrm);
// A weapon's firepower per second: damage x missiles x 10 / recycle time; 0 for a recycle
// time that is not positive (such a profile never loads, a broken record adds nothing).
float weaponFirepower(float damage, int32_t missiles, float recycleTime);

// The armour factors of the effectiveness from (current, maximum) pairs; a ratio over a zero
// maximum counts as full, and ratios clamp to 0..1.
float armorRatio(float current, float maximum);
float centreTorsoFactor(float frontCurrent, float frontMax, float rearCurrent, float rearMax);
float armFactor(float armsCurrent, float armsMax);
float sideTorsoFactor(float sidesCurrent, float sidesMax);
float headFactor(float current, float maximum);

// Where dropped peer records and missing effect objects are reported (never a failure: the
// record is dropped, the game goes on). The default writes a line to standard error; tests
// install their own. Returns the previous sink.
using FireLogSink = void (*)(const char* line);
FireLogSink setFireLogSink(FireLogSink sink);
void fireLog(const char* format, ...);
