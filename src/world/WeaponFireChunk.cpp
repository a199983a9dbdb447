/*
 * Packs one weapon firing into a 32-bit word and rebuilds it on the receiving side. A builder
 * checks its values, fills the fields for one kind of target and clears the word; pack then writes
 * the word, and unpack reads it back from data with the help of the attacker. The attacker matters
 * because the word does not tell whether missile counts are in it. Builders and unpack leave
 * fields of other target kinds as they were, so a record should be fresh or passed through init
 * first. Comparing two records writes a debug dump when they differ.
 */
#include "world/ChunkDebug.h"
#include "world/ChunkTargets.h"
#include "world/Mover.h"
#include "world/MoverSides.h"
#include "world/Turret.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

WeaponFireChunk CurMoverWeaponFireChunk;
int32_t TargetRolo = 0;

namespace {

// Accepts 0 up to 2^bits - 1: with 5 bits, 31 passes and 32 does not. Negative values fail, so the
// masks in pack never cut a checked value.
bool fits(int32_t value, int32_t bits) { return value >= 0 && value < (1 << bits); }

bool locationFits(int32_t location) { return location >= -1 && location < 12; }

// The roster index of a unit target, or -1.
int32_t rosterIndexOf(BigGameObject* target) {
  // A null target or one that is not a Mover gives -1, which buildMoverTarget refuses.
  auto* unit = dynamic_cast<Mover*>(target);
  return unit != nullptr ? unit->getNetRosterIndex() : -1;
}

// Whether the attacker's fired weapon carries missiles (the word does not say).
bool firesMissiles(BigGameObject* attacker, int32_t weaponIndex) {
  // The record counts weapons from the unit's first weapon, so that offset is added before asking:
  // first index 10 and record index 2 ask about item 12. An attacker that is no Mover is judged by
  // the turret rule.
  auto* unit = dynamic_cast<Mover*>(attacker);
  if (unit == nullptr)
    return turretFiresMissiles(attacker);
  return unit->isWeaponMissile(unit->firstWeaponIndex() + weaponIndex) != 0;
}

} // namespace

void WeaponFireChunk::init() {
  targetType = 0;
  targetId = 0;
  targetBlockOrTrainNumber = 0;
  targetVertexOrCarNumber = 0;
  targetItemNumber = 0;
  targetCellRC[0] = targetCellRC[1] = 0;
  weaponIndex = 0;
  hit = 0;
  entryAngle = 0;
  numMissiles = numMissilesHit = numAntiMissiles = 0;
  // -1 is a valid hit location, and it is what records of non-mover targets keep, since their
  // builders and their unpacking do not write this field.
  hitLocation = -1;
  data = 0;
}

// The tests come before the first write, here and in the other builders, so a refused call leaves
// the record's fields as they were.
bool WeaponFireChunk::buildMoverTarget(BigGameObject* target, int32_t weapon, int32_t didHit,
                                       float angle, int32_t missiles, int32_t missilesHit,
                                       int32_t antiMissiles, int32_t location) {
  const int32_t index = rosterIndexOf(target);
  // The index must lie inside the roster and also in 5 bits, so units past index 31 cannot be
  // named even in a longer roster.
  if (index < 0 || index >= multiplayerRosterCount() || !fits(index, 5) || !fits(weapon, 5) ||
      !fits(missiles, 4) || !fits(missilesHit, 4) || !fits(antiMissiles, 4) ||
      !locationFits(location))
    return false;
  targetType = chunkTargetMover;
  targetId = index;
  weaponIndex = static_cast<uint8_t>(weapon);
  hit = didHit;
  // Just the quadrant travels, in two bits: an angle of 100 degrees becomes 3 and is later read as
  // the right side.
  entryAngle = entryQuadrant(angle);
  numMissiles = static_cast<int8_t>(missiles);
  numMissilesHit = static_cast<int8_t>(missilesHit);
  numAntiMissiles = static_cast<int8_t>(antiMissiles);
  hitLocation = static_cast<int8_t>(location);
  data = 0;
  return true;
}

bool WeaponFireChunk::buildTerrainTarget(BigGameObject* target, int32_t weapon, int32_t didHit,
                                         int32_t missiles) {
  if (target == nullptr || !fits(weapon, 5) || !fits(missiles, 4))
    return false;
  // Part 10539 is offset 6443 from 4096: block 2, vertex 5, item 3. A train car's id would also
  // pass as a block (512000 gives block 158), so the caller must choose the builder by the
  // target's kind.
  const StaticTargetParts parts = staticTargetParts(target->partId);
  if (parts.block < 0 || !fits(parts.block, 8))
    return false;
  targetType = chunkTargetStatic;
  targetId = target->partId;
  targetBlockOrTrainNumber = parts.block;
  targetVertexOrCarNumber = parts.vertex;
  targetItemNumber = static_cast<int8_t>(parts.item);
  weaponIndex = static_cast<uint8_t>(weapon);
  hit = didHit;
  // The word has room for one missile count for such targets, so both counts are set alike, just
  // as unpack will rebuild them.
  numMissiles = numMissilesHit = static_cast<int8_t>(missiles);
  data = 0;
  return true;
}

bool WeaponFireChunk::buildTrainTarget(BigGameObject* target, int32_t weapon, int32_t didHit,
                                       float angle, int32_t missiles) {
  if (target == nullptr || !fits(weapon, 5) || !fits(missiles, 4))
    return false;
  const int32_t offset = target->partId - trainPartIdBase;
  // Seven bits allow trains 0 to 127, which keeps 128 free for the drones. Part 512307 is train 3,
  // car 7; the first drone id, 525000, would give 130 and is refused.
  if (offset < 0 || !fits(offset / 100, 7))
    return false;
  targetType = chunkTargetTrain;
  targetId = target->partId;
  targetBlockOrTrainNumber = offset / 100;
  targetVertexOrCarNumber = offset % 100;
  weaponIndex = static_cast<uint8_t>(weapon);
  hit = didHit;
  entryAngle = entryQuadrant(angle);
  numMissiles = numMissilesHit = static_cast<int8_t>(missiles);
  data = 0;
  return true;
}

bool WeaponFireChunk::buildCameraDroneTarget(BigGameObject* target, int32_t weapon, int32_t didHit,
                                             float angle, int32_t missiles) {
  if (target == nullptr || !fits(weapon, 5) || !fits(missiles, 4))
    return false;
  // The car field has eight bits: drones 0-255 only.
  const int32_t drone = target->partId - dronePartIdBase;
  if (!fits(drone, 8))
    return false;
  // Drones travel as cars of train 128; on unpacking, trainTargetPartId sees that number and
  // counts from the drone base again.
  targetType = chunkTargetTrain;
  targetId = target->partId;
  targetBlockOrTrainNumber = droneTrainNumber;
  targetVertexOrCarNumber = drone;
  weaponIndex = static_cast<uint8_t>(weapon);
  hit = didHit;
  entryAngle = entryQuadrant(angle);
  numMissiles = numMissilesHit = static_cast<int8_t>(missiles);
  data = 0;
  return true;
}

bool WeaponFireChunk::buildLocationTarget(vector_3d point, int32_t weapon, int32_t didHit,
                                          int32_t missiles) {
  int32_t row = 0;
  int32_t column = 0;
  // mapCellOf must stand before the tests of row and column, as it fills them in. Each then has
  // ten bits, 0 to 1023.
  if (!fits(weapon, 5) || !fits(missiles, 4) || !moverSides::mapCellOf(point, row, column) ||
      !fits(row, 10) || !fits(column, 10))
    return false;
  targetType = chunkTargetLocation;
  targetCellRC[0] = static_cast<int16_t>(row);
  targetCellRC[1] = static_cast<int16_t>(column);
  weaponIndex = static_cast<uint8_t>(weapon);
  hit = didHit;
  numMissiles = numMissilesHit = static_cast<int8_t>(missiles);
  data = 0;
  return true;
}

// The word is built from its top down, each shift making room for the next field. From the lowest
// bit it holds the type (2), weapon (5), hit (1), any missile counts, then the target. A change
// here needs the same change in unpack. A mover 3, location 5, quadrant 2, weapon 4 that hits
// without missiles gives 1251, then 2503, 80100 and finally 320400.
void WeaponFireChunk::pack(BigGameObject*) {
  auto u = [](int32_t value, uint32_t mask) { return static_cast<uint32_t>(value) & mask; };
  // The counts are written when there is at least one missile, but unpack looks for them by the
  // attacker's weapon. Both sides agree just when missile weapons are packed with a count above 0
  // and other weapons with 0.
  const bool missiles = numMissiles > 0;
  uint32_t word = 0;
  switch (targetType) {
  case chunkTargetMover:
    // Adding 2 moves locations -1 to 11 to 1 to 13, so that they fit four bits without a sign.
    word = u(targetId, 31) | u(hitLocation + 2, 15) << 5 | u(entryAngle, 3) << 9;
    if (missiles) {
      word = word << 4 | u(numMissiles, 15);
      word = word << 4 | u(numMissilesHit, 15);
      word = word << 4 | u(numAntiMissiles, 15);
    }
    break;
  case chunkTargetStatic:
    // Block, vertex and item take 8 + 9 + 3 = 20 bits. With a missile count and the 8 low bits
    // that makes 32, so a static record has no bit to spare; nor has a location record with its
    // two ten-bit numbers.
    word = (u(targetBlockOrTrainNumber, 255) << 9 | u(targetVertexOrCarNumber, 511)) << 3 |
           u(targetItemNumber, 7);
    break;
  case chunkTargetTrain:
    word = (u(entryAngle, 3) << 8 | u(targetBlockOrTrainNumber, 255)) << 8 |
           u(targetVertexOrCarNumber, 255);
    break;
  case chunkTargetLocation:
    word = u(targetCellRC[0], 1023) << 10 | u(targetCellRC[1], 1023);
    break;
  default:
    break;
  }
  // Movers have already added their three counts above; the other kinds add their single one here.
  if (targetType >= chunkTargetStatic && targetType <= chunkTargetLocation && missiles)
    word = word << 4 | u(numMissiles, 15);
  word = word << 1 | (hit != 0 ? 1u : 0u);
  word = word << 5 | u(weaponIndex, 31);
  data = word << 2 | u(targetType, 3);
}

// Needs data set and the unit that fired. Fields are written as they are read, so after a false
// answer the record is partly changed and must not be used.
bool WeaponFireChunk::unpack(BigGameObject* attacker) {
  targetType = static_cast<int8_t>(data & 3u);
  weaponIndex = static_cast<uint8_t>(data >> 2 & 31u);
  hit = static_cast<int32_t>(data >> 7 & 1u);
  uint32_t rest = data >> 8;
  // A peer names weapons of its own unit: one the attacker does not have is refused.
  if (auto* unit = dynamic_cast<Mover*>(attacker);
      unit != nullptr && weaponIndex >= unit->numWeapons)
    return false;
  // A turret has one weapon.
  if (attacker != nullptr && attacker->objectClass == TurretClass && weaponIndex != 0)
    return false;
  // This has to be settled before the rest is read: the counts lie below the target fields and
  // push them up by 12 bits for a mover or 4 for the others, so a wrong answer would misread the
  // target.
  const bool missiles = firesMissiles(attacker, weaponIndex);
  if (targetType == chunkTargetMover) {
    if (missiles) {
      // The lowest count is the one pack added last, so the three come out in reverse order.
      numAntiMissiles = static_cast<int8_t>(rest & 15u);
      numMissilesHit = static_cast<int8_t>(rest >> 4 & 15u);
      numMissiles = static_cast<int8_t>(rest >> 8 & 15u);
      rest >>= 12;
    } else {
      numMissiles = numMissilesHit = numAntiMissiles = 0;
    }
    targetId = static_cast<int32_t>(rest & 31u);
    // Four bits can hold more than the valid locations: stored 0, 14 and 15 become -2, 12 and 13,
    // which locationFits turns down below.
    hitLocation = static_cast<int8_t>(static_cast<int32_t>(rest >> 5 & 15u) - 2);
    entryAngle = static_cast<int8_t>(rest >> 9 & 3u);
    return targetId < multiplayerRosterCount() && locationFits(hitLocation);
  }
  if (missiles) {
    numMissiles = numMissilesHit = static_cast<int8_t>(rest & 15u);
    rest >>= 4;
  } else {
    numMissiles = numMissilesHit = 0;
  }
  switch (targetType) {
  case chunkTargetStatic:
    targetItemNumber = static_cast<int8_t>(rest & 7u);
    targetVertexOrCarNumber = static_cast<int32_t>(rest >> 3 & 511u);
    targetBlockOrTrainNumber = static_cast<int32_t>(rest >> 12 & 255u);
    // The part id is not in the word; it is worked out from block, vertex and item, the reverse of
    // what buildTerrainTarget did.
    targetId =
        staticTargetPartId(targetBlockOrTrainNumber, targetVertexOrCarNumber, targetItemNumber);
    return true;
  case chunkTargetTrain:
    targetVertexOrCarNumber = static_cast<int32_t>(rest & 255u);
    targetBlockOrTrainNumber = static_cast<int32_t>(rest >> 8 & 255u);
    entryAngle = static_cast<int8_t>(rest >> 16 & 3u);
    targetId = trainTargetPartId(targetBlockOrTrainNumber, targetVertexOrCarNumber);
    return true;
  // The type has two bits and the other three values are dealt with above, so what comes here is a
  // map cell. The column was packed lowest and is read first; a cell off the map is refused.
  default:
    targetCellRC[1] = static_cast<int16_t>(rest & 1023u);
    targetCellRC[0] = static_cast<int16_t>(rest >> 10 & 1023u);
    return moverSides::mapCellOnMap(targetCellRC[0], targetCellRC[1]);
  }
}

// Block, vertex, car and item numbers are not compared, as the target id stands for them, nor is
// the packed word. A difference, or a null other, has a side effect: both records are dumped with
// no attacker known.
int32_t WeaponFireChunk::equalTo(WeaponFireChunk* other) {
  if (other != nullptr && targetType == other->targetType && targetId == other->targetId &&
      targetCellRC[0] == other->targetCellRC[0] && targetCellRC[1] == other->targetCellRC[1] &&
      weaponIndex == other->weaponIndex && hit == other->hit && entryAngle == other->entryAngle &&
      numMissiles == other->numMissiles && numMissilesHit == other->numMissilesHit &&
      numAntiMissiles == other->numAntiMissiles && hitLocation == other->hitLocation)
    return 1;
  DebugWeaponFireChunk(this, other, nullptr);
  return 0;
}

void LogWeaponFireChunk(WeaponFireChunk*, GameObject*, GameObject*) {}

namespace {

// The target is looked up afresh from the record's numbers, by roster index for a mover and by
// part id for static objects and trains. The record must not be null; DebugWeaponFireChunk tests
// that.
void describeFire(const char* heading, WeaponFireChunk* record) {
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
    chunkTargets::describeCell(record->targetCellRC[0], record->targetCellRC[1]);
    break;
  }
  appendChunkDebug("targetType = %d\n", record->targetType);
  appendChunkDebug("targetId = %d\n", record->targetId);
  appendChunkDebug("targetBlockOrTrainNumber = %d\n", record->targetBlockOrTrainNumber);
  appendChunkDebug("targetVertexOrCarNumber = %d\n", record->targetVertexOrCarNumber);
  appendChunkDebug("targetItemNumber = %d\n", record->targetItemNumber);
  appendChunkDebug("targetCellRC = (%d, %d)\n", record->targetCellRC[0], record->targetCellRC[1]);
  appendChunkDebug("weaponIndex = %d\n", record->weaponIndex);
  appendChunkDebug("hit = %c\n", record->hit != 0 ? 'T' : 'N');
  appendChunkDebug("entryAngle = %d\n", record->entryAngle);
  appendChunkDebug("numMissiles = %d\n", record->numMissiles);
  appendChunkDebug("numMissilesHit = %d\n", record->numMissilesHit);
  appendChunkDebug("numAntiMissiles = %d\n", record->numAntiMissiles);
  appendChunkDebug("hitLocation = %d\n", record->hitLocation);
  appendChunkDebug("data = %x\n", record->data);
}

} // namespace

void DebugWeaponFireChunk(WeaponFireChunk* first, WeaponFireChunk* second, GameObject* attacker) {
  // The text gathers in a shared buffer, so it is cleared before the first append and written out
  // once at the end.
  clearChunkDebug();
  if (auto* unit = dynamic_cast<Mover*>(attacker))
    appendChunkDebug("attacker = %s (%d)\n", unit->getIfaceName(), unit->partId);
  else if (attacker != nullptr)
    appendChunkDebug("attacker = objClass %d (%d)\n", attacker->objectClass, attacker->partId);
  else
    appendChunkDebug("attacker = ???\n");
  if (first != nullptr)
    describeFire("\nCHUNK1\n", first);
  if (second != nullptr)
    describeFire("\nCHUNK2\n", second);
  writeChunkDebug("wfchunk.dbg");
}
