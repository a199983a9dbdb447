/*
 * Converts a unit's status between separate fields and one 32-bit word. From the low end the word
 * holds 3 bits of body state, the jump bit, the eject bit, 3 bits of target type and, from bit 8,
 * a target whose layout depends on the type or the jump. pack and unpack must mirror each other
 * bit for bit. Both run checkTarget, which leaves its answer in the shared StatusChunkUnpackErr,
 * so read that before the next call. equalTo writes a text report when two records differ.
 */
#include "world/StatusChunk.h"

#include "world/ChunkDebug.h"
#include "world/ChunkTargets.h"
#include "world/Mover.h"
#include "world/MoverSides.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

int32_t StatusChunkUnpackErr = 0;

namespace {

// Negative values fail too: 3 bits accept 0 to 7, and the -1 that marks an unset cell is refused.
bool fits(int32_t value, int32_t bits) { return value >= 0 && value < (1 << bits); }

bool cellFits(const int16_t (&cell)[2]) { return fits(cell[0], 10) && fits(cell[1], 10); }

// Row above column, 10 bits each, with three zero bits left below for the target type: cell (5, 7)
// gives (5 * 1024 + 7) * 8 = 41016.
uint32_t cellBits(const int16_t (&cell)[2]) {
  return (static_cast<uint32_t>(cell[0]) << 10 | static_cast<uint32_t>(cell[1])) << 3;
}

// Takes the word already shifted down by 8, so the type bits are gone and the column starts at bit
// 0.
void decodeCell(uint32_t rest, int16_t (&cell)[2]) {
  cell[1] = static_cast<int16_t>(rest & 1023u);
  cell[0] = static_cast<int16_t>(rest >> 10 & 1023u);
}

} // namespace

void StatusChunk::init() {
  bodyState = 0;
  targetType = statusTargetNone;
  targetId = 0;
  targetBlockOrTrainNumber = 0;
  targetVertexOrCarNumber = 0;
  targetItemNumber = 0;
  // -1 fails cellFits, so a jump or cell target cannot be packed until its cell has been filled
  // in.
  targetCellRC[0] = targetCellRC[1] = -1;
  ejectOrderGiven = 0;
  jumpOrder = 0;
  data = 0;
}

int32_t StatusChunk::build(Mover*) {
  bodyState = 0;
  data = 0;
  return 0;
}

// A false answer leaves data and StatusChunkUnpackErr as they were, so the old word must not be
// taken for the new one.
bool StatusChunk::pack(Mover*) {
  // A field wider than its bits would spill into its neighbours: nothing is packed.
  if (!fits(bodyState, 3) || targetType < 0 || targetType > statusTargetCell)
    return false;
  uint32_t target = 0;
  // A jump uses the target bits for its landing cell whatever the target type is. The type is
  // still packed, but its target numbers are not.
  if (jumpOrder != 0) {
    if (!cellFits(targetCellRC))
      return false;
    target = cellBits(targetCellRC);
  } else {
    switch (targetType) {
    case statusTargetMover:
      if (!fits(targetId, 5))
        return false;
      target = static_cast<uint32_t>(targetId) << 3;
      break;
    case statusTargetStatic:
      if (!fits(targetItemNumber, 3) || !fits(targetVertexOrCarNumber, 9) ||
          !fits(targetBlockOrTrainNumber, 8))
        return false;
      // Item in the low 3 bits, vertex in the next 9, block in the top 8: 20 bits, as many as a
      // cell takes. targetId is not sent; the receiver works it out from these three.
      target = ((static_cast<uint32_t>(targetVertexOrCarNumber) |
                 static_cast<uint32_t>(targetBlockOrTrainNumber) << 9)
                    << 3 |
                static_cast<uint32_t>(targetItemNumber))
               << 3;
      break;
    case statusTargetTrain:
      if (!fits(targetVertexOrCarNumber, 8) || !fits(targetBlockOrTrainNumber, 8))
        return false;
      target = (static_cast<uint32_t>(targetVertexOrCarNumber) |
                static_cast<uint32_t>(targetBlockOrTrainNumber) << 8)
               << 3;
      break;
    case statusTargetCell:
      if (!cellFits(targetCellRC))
        return false;
      target = cellBits(targetCellRC);
      break;
    default:
      break;
    }
  }
  const uint32_t word = target | static_cast<uint32_t>(targetType);
  // Example: unit 3 as target, ejecting, no jump, body state 2. The target is 24 and the word 25
  // with its type; the eject bit makes 51, the jump bit 102, and the last shift and body state
  // give 818 (0x332).
  data =
      ((((word << 1) | (ejectOrderGiven != 0 ? 1u : 0u)) << 1 | (jumpOrder != 0 ? 1u : 0u)) << 3) |
      static_cast<uint32_t>(bodyState);
  // Only records the error code: a missing target does not make pack fail. For static and train
  // targets the check reads targetId, so whoever fills the fields must keep it in step with the
  // packed numbers.
  checkTarget();
  return true;
}

// Fields the word does not carry keep their earlier values. equalTo compares targetId and the cell
// for every type, so leftovers in a reused record can show up as a difference.
bool StatusChunk::unpack(Mover*) {
  StatusChunkUnpackErr = statusChunkGood;
  bodyState = static_cast<int32_t>(data & 7u);
  jumpOrder = static_cast<int32_t>(data >> 3 & 1u);
  ejectOrderGiven = static_cast<int32_t>(data >> 4 & 1u);
  targetType = static_cast<int8_t>(data >> 5 & 7u);
  const uint32_t rest = data >> 8;
  // No builder makes a type above 4, with or without a jump: such a word is refused.
  if (targetType > statusTargetCell) {
    StatusChunkUnpackErr = statusChunkBadTargetType;
    return false;
  }
  // The jump cell is judged here, because checkTarget accepts any record with a jump order.
  if (jumpOrder != 0) {
    decodeCell(rest, targetCellRC);
    if (!moverSides::mapCellOnMap(targetCellRC[0], targetCellRC[1]))
      StatusChunkUnpackErr = statusChunkCellOffMap;
    return StatusChunkUnpackErr == statusChunkGood;
  }
  switch (targetType) {
  case statusTargetMover:
    targetId = static_cast<int32_t>(rest & 31u);
    break;
  case statusTargetStatic:
    targetItemNumber = static_cast<int8_t>(rest & 7u);
    targetVertexOrCarNumber = static_cast<int32_t>(rest >> 3 & 511u);
    targetBlockOrTrainNumber = static_cast<int32_t>(rest >> 12 & 255u);
    // Rebuilds the part id that checkTarget looks up, so it has to be set before that call.
    targetId =
        staticTargetPartId(targetBlockOrTrainNumber, targetVertexOrCarNumber, targetItemNumber);
    break;
  case statusTargetTrain:
    targetVertexOrCarNumber = static_cast<int32_t>(rest & 255u);
    targetBlockOrTrainNumber = static_cast<int32_t>(rest >> 8 & 255u);
    targetId = trainTargetPartId(targetBlockOrTrainNumber, targetVertexOrCarNumber);
    break;
  case statusTargetCell:
    decodeCell(rest, targetCellRC);
    break;
  default:
    break;
  }
  checkTarget();
  // This test must follow checkTarget, which resets the code to good and does not look at cells.
  // Ten bits can carry values up to 1023 whatever the size of the map.
  if (StatusChunkUnpackErr == statusChunkGood && targetType == statusTargetCell &&
      !moverSides::mapCellOnMap(targetCellRC[0], targetCellRC[1]))
    StatusChunkUnpackErr = statusChunkCellOffMap;
  return StatusChunkUnpackErr == statusChunkGood;
}

// Starts from good and overwrites it with the first problem found. A jump order ends the check
// early, as its target numbers carry no meaning.
void StatusChunk::checkTarget() {
  StatusChunkUnpackErr = statusChunkGood;
  if (jumpOrder != 0)
    return;
  switch (targetType) {
  case statusTargetMover:
    // The index is compared with the roster count before the lookup, which gives an index outside
    // the roster and an empty slot separate codes.
    if (targetId < 0 || targetId >= multiplayerRosterCount())
      StatusChunkUnpackErr = statusChunkBadRosterIndex;
    else if (chunkTargets::findRosterMover(targetId) == nullptr)
      StatusChunkUnpackErr = statusChunkEmptyRosterSlot;
    break;
  case statusTargetStatic:
    if (chunkTargets::findPart(targetId) == nullptr)
      StatusChunkUnpackErr = statusChunkNoStaticObject;
    break;
  case statusTargetTrain:
    if (chunkTargets::findPart(targetId) == nullptr)
      StatusChunkUnpackErr = statusChunkNoTrainCar;
    break;
  case statusTargetNone:
  case statusTargetCell:
    break;
  default:
    StatusChunkUnpackErr = statusChunkBadTargetType;
    break;
  }
}

int32_t StatusChunk::equalTo(StatusChunk* other) {
  if (other != nullptr && bodyState == other->bodyState &&
      ejectOrderGiven == other->ejectOrderGiven && jumpOrder == other->jumpOrder &&
      targetType == other->targetType && targetId == other->targetId &&
      targetCellRC[0] == other->targetCellRC[0] && targetCellRC[1] == other->targetCellRC[1])
    return 1;
  DebugStatusChunk(nullptr, this, other);
  return 0;
}

namespace {

void describeRecord(const char* heading, StatusChunk* record) {
  appendChunkDebug("%s", heading);
  // With a jump order the target is not described, since the target bits held a cell; the raw
  // fields below are printed either way.
  if (record->jumpOrder == 0) {
    switch (record->targetType) {
    case statusTargetNone:
      appendChunkDebug("target = NONE\n");
      break;
    case statusTargetMover:
      chunkTargets::describeTarget(chunkTargets::findRosterMover(record->targetId));
      break;
    case statusTargetStatic: {
      GameObject* target = chunkTargets::findPart(record->targetId);
      chunkTargets::describeTarget(target);
      chunkTargets::describeVertex(record->targetBlockOrTrainNumber,
                                   record->targetVertexOrCarNumber);
      break;
    }
    case statusTargetTrain:
      chunkTargets::describeTarget(chunkTargets::findPart(record->targetId));
      break;
    case statusTargetCell:
      chunkTargets::describeCell(record->targetCellRC[0], record->targetCellRC[1]);
      break;
    default:
      appendChunkDebug("target = ???\n");
      break;
    }
  }
  appendChunkDebug("bodyState = %d\n", record->bodyState);
  appendChunkDebug("targetType = %d\n", record->targetType);
  appendChunkDebug("targetId = %d\n", record->targetId);
  appendChunkDebug("targetBlockOrTrainNumber = %d\n", record->targetBlockOrTrainNumber);
  appendChunkDebug("targetVertexOrCarNumber = %d\n", record->targetVertexOrCarNumber);
  appendChunkDebug("targetItemNumber = %d\n", record->targetItemNumber);
  appendChunkDebug("targetCellRC = (%d, %d)\n", record->targetCellRC[0], record->targetCellRC[1]);
  appendChunkDebug("ejectOrderGiven = %c\n", record->ejectOrderGiven != 0 ? 'T' : 'F');
  appendChunkDebug("jumpOrder = %c\n", record->jumpOrder != 0 ? 'T' : 'F');
  appendChunkDebug("data = %x\n", record->data);
}

} // namespace

// Text gathers in the chunk debug buffer between the clear and the write, so nothing else may use
// that buffer in between.
void DebugStatusChunk(Mover* unit, StatusChunk* first, StatusChunk* second) {
  clearChunkDebug();
  if (unit != nullptr)
    appendChunkDebug("\nmover = %s (%d)\n", unit->getIfaceName(), unit->partId);
  else
    appendChunkDebug("\nmover = ???\n");
  if (first != nullptr)
    describeRecord("\nCHUNK1\n", first);
  if (second != nullptr)
    describeRecord("\nCHUNK2\n", second);
  writeChunkDebug("stchunk.dbg");
}
