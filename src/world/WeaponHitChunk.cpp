/*
 * Converts a weapon hit to a 32-bit word and back. build() checks a target and shot and fills the
 * fields of one of three target forms (mover, static, train), pack() squeezes them into data, and
 * unpack() splits a received data again. build() leaves data at 0, so pack() must follow it. Both
 * build() and unpack() set only the fields their form uses, so a reused record needs init() first
 * or old values stay in the rest.
 */
#include <cmath>

#include "core/Failure.h"
#include "world/ChunkDebug.h"
#include "world/ChunkTargets.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Keeps a value from being cut by the masks in pack(): 5 bits admit 0 to 31, and negatives are
// refused.
bool fits(int32_t value, int32_t bits) { return value >= 0 && value < (1 << bits); }

// Master component form of ammunition: its explosion is sent as cause -4.
inline constexpr int32_t ammoForm = 10;
inline constexpr int8_t ammoExplosionCause = -4;

} // namespace

void WeaponHitChunk::init() {
  targetType = 0;
  targetId = 0;
  targetBlockOrTrainNumber = 0;
  targetVertexOrCarNumber = 0;
  targetItemNumber = 0;
  cause = 0;
  damage = 0.0f;
  hitLocation = -1;
  entryAngle = 0;
  refit = 0;
  data = 0;
}

bool WeaponHitChunk::build(GameObject* target, _WeaponShotInfo* shot, int32_t isRefit) {
  if (target == nullptr) {
    Fatal(0, " WeaponHitChunk.build: NULL target ");
    return false;
  }
  if (shot == nullptr)
    return false;
  Assert(std::trunc(shot->damage * 4.0f) == shot->damage * 4.0f, 0,
         " WeaponHitChunk.build: damage round error ");
  // The negated range refuses NaN as well; the top value, 255, is 1020 quarters and fits the ten
  // damage bits.
  if (!(shot->damage >= 0.0f && shot->damage <= 255.0f))
    return false;
  switch (target->objectClass) {
  case BattleVornClass:
  case GroundVehicleClass:
  case ZozazudidClass:
  case MoverClass: {
    auto* unit = dynamic_cast<Mover*>(target);
    const int32_t index = unit != nullptr ? unit->getNetRosterIndex() : -1;
    // The limits follow the packed word: five bits for the roster index, four for hitLocation + 2
    // and three for cause + 7, so masterId can't go below -7.
    if (index < 0 || index >= multiplayerRosterCount() || !fits(index, 5) ||
        shot->hitLocation < -1 || shot->hitLocation > 11 || shot->masterId < -7)
      return false;
    // A positive master number doesn't fit the three-bit cause, so it becomes -4 for ammunition
    // and 0 for anything else, an unknown component included. The caller's shot itself is changed.
    if (shot->masterId > 0) {
      const MasterComponent* component = masterComponent(shot->masterId);
      shot->masterId = component != nullptr && component->form == ammoForm ? ammoExplosionCause : 0;
    }
    targetType = chunkTargetMover;
    targetId = index;
    cause = static_cast<int8_t>(shot->masterId);
    damage = shot->damage;
    hitLocation = static_cast<int8_t>(shot->hitLocation);
    entryAngle = entryQuadrant(shot->entryAngle);
    refit = isRefit;
    data = 0;
    return true;
  }
  case BuildingClass:
  case TreeClass:
  case TerrainObjectClass:
  case MiscTerrainObjectClass:
  case TreeBuildingClass:
  case TurretClass:
  case GateClass: {
    const StaticTargetParts parts = staticTargetParts(target->partId);
    if (parts.block < 0 || !fits(parts.block, 8))
      return false;
    targetType = chunkTargetStatic;
    targetId = target->partId;
    targetBlockOrTrainNumber = parts.block;
    targetVertexOrCarNumber = parts.vertex;
    targetItemNumber = static_cast<int8_t>(parts.item);
    damage = shot->damage;
    data = 0;
    return true;
  }
  case CameraDroneClass: {
    // A drone uses the train form, with droneTrainNumber as the train and its own number as the
    // car.
    const int32_t drone = target->partId - dronePartIdBase;
    if (!fits(drone, 8))
      return false;
    targetType = chunkTargetTrain;
    targetId = target->partId;
    targetBlockOrTrainNumber = droneTrainNumber;
    targetVertexOrCarNumber = drone;
    damage = shot->damage;
    entryAngle = entryQuadrant(shot->entryAngle);
    data = 0;
    return true;
  }
  case TrainCarClass: {
    const int32_t offset = target->partId - trainPartIdBase;
    // The sign needs its own test because division truncates toward zero: -50 / 100 would pass as
    // train 0. An offset of 1203 gives train 12, car 3.
    if (offset < 0 || !fits(offset / 100, 7))
      return false;
    targetType = chunkTargetTrain;
    targetId = target->partId;
    targetBlockOrTrainNumber = offset / 100;
    targetVertexOrCarNumber = offset % 100;
    damage = shot->damage;
    entryAngle = entryQuadrant(shot->entryAngle);
    data = 0;
    return true;
  }
  default:
    return false;
  }
}

// From the low end, data holds two bits of target type, ten of damage in quarters, then the form's
// fields from bit 12 up. The shifts below are two short of the final positions because the type
// goes in last. unpack() mirrors this layout, so change both together.
void WeaponHitChunk::pack() {
  auto u = [](int32_t value, uint32_t mask) { return static_cast<uint32_t>(value) & mask; };
  uint32_t word = 0;
  switch (targetType) {
  case chunkTargetMover:
    // Final bits: targetId 12-16, cause 17-19, hitLocation 20-23, entryAngle 24-25, refit 26. The
    // added offsets keep negative values out of the word: cause -4 is stored as 3, hitLocation -1
    // as 1.
    word = (((refit != 0 ? 1u : 0u) << 2 | u(entryAngle, 3)) << 12 | u(targetId, 31)) << 10 |
           u(hitLocation + 2, 15) << 18 | u(cause + 7, 7) << 15;
    break;
  case chunkTargetStatic:
    // Item lands in bits 12-14, vertex in 15-23 and block in 24-31, which leaves no spare bit in
    // this form.
    word = ((u(targetBlockOrTrainNumber, 255) << 9 | u(targetVertexOrCarNumber, 511)) << 3 |
            u(targetItemNumber, 7))
           << 10;
    break;
  case chunkTargetTrain:
    word = ((u(entryAngle, 3) << 8 | u(targetBlockOrTrainNumber, 255)) << 8 |
            u(targetVertexOrCarNumber, 255))
           << 10;
    break;
  default:
    Fatal(0, " Bad WeaponHitChunk Target Type ");
    return;
  }
  // Out-of-range damage, NaN included, is sent as 0, which also keeps the conversion to unsigned
  // defined; 2.5 becomes 10.
  const float quarters = damage >= 0.0f && damage <= 255.0f ? std::trunc(damage * 4.0f) : 0.0f;
  word |= static_cast<uint32_t>(quarters) & 1023u;
  data = word << 2 | u(targetType, 3);
}

// After a false return some fields may already be overwritten, so the record is not usable.
bool WeaponHitChunk::unpack() {
  targetType = static_cast<int8_t>(data & 3u);
  damage = static_cast<float>(data >> 2 & 1023u) * 0.25f;
  const uint32_t rest = data >> 12;
  // A peer's word is refused, never trusted: damage beyond 255, a location target (no builder
  // makes one), a unit outside the roster, a hit location outside -1..11.
  if (damage > 255.0f)
    return false;
  switch (targetType) {
  case chunkTargetMover:
    targetId = static_cast<int32_t>(rest & 31u);
    cause = static_cast<int8_t>(static_cast<int32_t>(rest >> 5 & 7u) - 7);
    hitLocation = static_cast<int8_t>(static_cast<int32_t>(rest >> 8 & 15u) - 2);
    entryAngle = static_cast<int8_t>(rest >> 12 & 3u);
    refit = static_cast<int32_t>(rest >> 14 & 1u);
    return targetId < multiplayerRosterCount() && hitLocation >= -1 && hitLocation <= 11;
  case chunkTargetStatic:
    targetItemNumber = static_cast<int8_t>(rest & 7u);
    targetVertexOrCarNumber = static_cast<int32_t>(rest >> 3 & 511u);
    targetBlockOrTrainNumber = static_cast<int32_t>(rest >> 12 & 255u);
    // The part id does not travel in the word; it is derived again from block, vertex and item.
    targetId =
        staticTargetPartId(targetBlockOrTrainNumber, targetVertexOrCarNumber, targetItemNumber);
    return true;
  case chunkTargetTrain:
    targetVertexOrCarNumber = static_cast<int32_t>(rest & 255u);
    targetBlockOrTrainNumber = static_cast<int32_t>(rest >> 8 & 255u);
    entryAngle = static_cast<int8_t>(rest >> 16 & 3u);
    targetId = trainTargetPartId(targetBlockOrTrainNumber, targetVertexOrCarNumber);
    return true;
  default:
    return false;
  }
}

// Compares the decoded fields, not data or the block, vertex and item numbers. Damage must match
// exactly, so an unrounded amount differs from its unpacked copy. A null other counts as
// different, and a mismatch also writes the debug dump.
int32_t WeaponHitChunk::equalTo(WeaponHitChunk* other) {
  if (other != nullptr && targetType == other->targetType && targetId == other->targetId &&
      cause == other->cause && damage == other->damage && entryAngle == other->entryAngle &&
      refit == other->refit && hitLocation == other->hitLocation)
    return 1;
  DebugWeaponHitChunk(this, other);
  return 0;
}

namespace {

// targetId is a roster index in the mover form but a part id in the other two, hence the different
// lookups.
void describeHit(const char* heading, WeaponHitChunk* record) {
  appendChunkDebug("%s", heading);
  switch (record->targetType) {
  case chunkTargetMover:
    chunkTargets::describeTarget(chunkTargets::findRosterMover(record->targetId));
    break;
  case chunkTargetStatic:
    chunkTargets::describeTarget(chunkTargets::findPart(record->targetId));
    chunkTargets::describeVertex(record->targetBlockOrTrainNumber, record->targetVertexOrCarNumber);
    break;
  case chunkTargetTrain:
    chunkTargets::describeTarget(chunkTargets::findPart(record->targetId));
    break;
  default:
    appendChunkDebug("target = ???\n");
    break;
  }
  appendChunkDebug("targetType = %d\n", record->targetType);
  appendChunkDebug("targetId = %d\n", record->targetId);
  appendChunkDebug("targetBlockOrTrainNumber = %d\n", record->targetBlockOrTrainNumber);
  appendChunkDebug("targetVertexOrCarNumber = %d\n", record->targetVertexOrCarNumber);
  appendChunkDebug("targetItemNumber = %d\n", record->targetItemNumber);
  appendChunkDebug("cause = %d\n", record->cause);
  appendChunkDebug("damage = %f\n", static_cast<double>(record->damage));
  appendChunkDebug("hitLocation = %d\n", record->hitLocation);
  appendChunkDebug("entryAngle = %d\n", record->entryAngle);
  appendChunkDebug("refit = %s\n", record->refit != 0 ? "TRUE" : "FALSE");
  appendChunkDebug("data = %x\n", record->data);
}

} // namespace

void DebugWeaponHitChunk(WeaponHitChunk* first, WeaponHitChunk* second) {
  clearChunkDebug();
  if (first != nullptr)
    describeHit("\nCHUNK1\n", first);
  if (second != nullptr)
    describeHit("\nCHUNK2\n", second);
  writeChunkDebug("whchunk.dbg");
}
