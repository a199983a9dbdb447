#pragma once
// The records that carry the effect of a weapon. _WeaponShotInfo is one hit as a target's
// handleWeaponHit takes it. WeaponFireChunk (one firing) and WeaponHitChunk (one hit taken)
// each pack into one 32-bit word that travels between the players. Builders refuse values
// wider than their bits; unpacking a peer's word never stops the program: it answers false
// and the receiver drops the word.

#include <cstdint>

#include "core/Vector3d.h"

class BigGameObject;
class GameObject;

struct _WeaponShotInfo {
  // Stores the five values; the damage must lie in 0..255 (our own fault otherwise). On a
  // multiplayer server the damage is cut to quarters and the angle to its quadrant's angle,
  // so that every machine applies the same hit.
  void init(GameObject* attacker, int32_t masterId, float damage, int32_t hitLocation,
            float entryAngle);
  void setDamage(float value);
  void setEntryAngle(float angle);

  GameObject* attacker = nullptr;
  int32_t masterId = 0;
  float damage = 0.0f;
  int32_t hitLocation = -1;
  float entryAngle = 0.0f;
};

// Lands an effect's shot on its target: single play applies it, a multiplayer server applies
// it and sends the hit to the others, a client leaves it to the server's records.
void landShot(GameObject* target, _WeaponShotInfo* shot);

// The entry quadrant of an angle in degrees: 0 ahead (-45..45), 1 behind, 2 from the left
// (-135..-45), 3 from the right (45..135).
int8_t entryQuadrant(float angle);
// The angle that stands for a quadrant: 0, 180, -90, 90.
float quadrantAngle(int32_t quadrant);

// Target types of the records.
inline constexpr int8_t chunkTargetMover = 0;
inline constexpr int8_t chunkTargetStatic = 1;
inline constexpr int8_t chunkTargetTrain = 2;
inline constexpr int8_t chunkTargetLocation = 3;

// Part ids of the static map objects, train cars and camera drones.
inline constexpr int32_t staticPartIdBase = 4096;
inline constexpr int32_t trainPartIdBase = 512000;
inline constexpr int32_t dronePartIdBase = 525000;
inline constexpr int32_t droneTrainNumber = 128;

// The part id the records' target fields name: a static object by its block, vertex and item
// (400 vertices a block, 8 items a vertex), a train car by train and car (train 128 being the
// camera drones).
inline constexpr int32_t staticTargetPartId(int32_t block, int32_t vertex, int32_t item) {
  return staticPartIdBase + (block * 400 + vertex) * 8 + item;
}
// The block, vertex and item of a static object's part id; block -1 below the static ids.
struct StaticTargetParts {
  int32_t block;
  int32_t vertex;
  int32_t item;
};
inline constexpr StaticTargetParts staticTargetParts(int32_t partId) {
  const int32_t offset = partId - staticPartIdBase;
  if (offset < 0)
    return {-1, 0, 0};
  return {offset / 3200, offset % 3200 / 8, offset % 8};
}
inline constexpr int32_t trainTargetPartId(int32_t train, int32_t car) {
  return train == droneTrainNumber ? dronePartIdBase + car : trainPartIdBase + train * 100 + car;
}

class WeaponFireChunk {
public:
  WeaponFireChunk() { init(); }
  void init();

  // Each builder answers false, with the record left unfinished, when a value does not fit its
  // bits (a roster index outside the roster, a weapon index above 31, a missile count above
  // 15, a hit location outside -1..11, a number wider than its field).
  bool buildMoverTarget(BigGameObject* target, int32_t weaponIndex, int32_t hit, float entryAngle,
                        int32_t numMissiles, int32_t numMissilesHit, int32_t numAntiMissiles,
                        int32_t hitLocation);
  bool buildTerrainTarget(BigGameObject* target, int32_t weaponIndex, int32_t hit,
                          int32_t numMissiles);
  bool buildTrainTarget(BigGameObject* target, int32_t weaponIndex, int32_t hit, float entryAngle,
                        int32_t numMissiles);
  bool buildCameraDroneTarget(BigGameObject* target, int32_t weaponIndex, int32_t hit,
                              float entryAngle, int32_t numMissiles);
  bool buildLocationTarget(vector_3d position, int32_t weaponIndex, int32_t hit,
                           int32_t numMissiles);

  void pack(BigGameObject* attacker);
  // Rebuilds the fields; false when the word cannot come from that attacker (a weapon index
  // beyond its weapons, a mover target outside the roster, a hit location outside -1..11).
  bool unpack(BigGameObject* attacker);
  int32_t equalTo(WeaponFireChunk* other);

  int8_t targetType = 0;
  int32_t targetId = 0;
  int32_t targetBlockOrTrainNumber = 0;
  int32_t targetVertexOrCarNumber = 0;
  int8_t targetItemNumber = 0;
  int16_t targetCellRC[2] = {0, 0};
  uint8_t weaponIndex = 0;
  int32_t hit = 0;
  int8_t entryAngle = 0;
  int8_t numMissiles = 0;
  int8_t numMissilesHit = 0;
  int8_t numAntiMissiles = 0;
  int8_t hitLocation = -1;
  uint32_t data = 0;
};

class WeaponHitChunk {
public:
  WeaponHitChunk() { init(); }
  void init();

  // Builds from a shot on a target by the target's class; false when a value does not fit.
  // A mover's shot with a component id above 0 has its id replaced by the cause (-4 for an
  // ammunition explosion, else 0).
  bool build(GameObject* target, _WeaponShotInfo* shot, int32_t refit);
  void pack();
  // Rebuilds the fields; false for a word no builder makes (location target, a mover outside
  // the roster, damage above 255, a hit location outside -1..11).
  bool unpack();
  int32_t equalTo(WeaponHitChunk* other);

  int8_t targetType = 0;
  int32_t targetId = 0;
  int32_t targetBlockOrTrainNumber = 0;
  int32_t targetVertexOrCarNumber = 0;
  int8_t targetItemNumber = 0;
  int8_t cause = 0;
  float damage = 0.0f;
  int8_t hitLocation = -1;
  int8_t entryAngle = 0;
  int32_t refit = 0;
  uint32_t data = 0;
};

// Readable dumps of two records (either may be null), written to "wfchunk.dbg" and
// "whchunk.dbg" in the state folder and left for the crash report.
void DebugWeaponFireChunk(WeaponFireChunk* first, WeaponFireChunk* second, GameObject* attacker);
void DebugWeaponHitChunk(WeaponHitChunk* first, WeaponHitChunk* second);
// Called after each fire record is queued; keeps no log.
void LogWeaponFireChunk(WeaponFireChunk* chunk, GameObject* attacker, GameObject* target);

// The fire record being replayed by a unit's weapon-fire queue.
extern WeaponFireChunk CurMoverWeaponFireChunk;
// Its target type, which the kinds' handleWeaponFire reads with it.
extern int32_t TargetRolo;
