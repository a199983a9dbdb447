/*
 * Fills, queries and packs the order record. An order starts with the three-argument init, gets
 * its way path, target or attack parameters, and can then be packed into two words that unpack
 * turns back into an order on another machine. Word 0 holds the code, origin, group and attack
 * choices; word 1 holds flags and, from bit 9, either a map cell or a target reference, depending
 * on the code. Both directions must therefore agree on the bit positions, the offsets added to
 * signed values and which codes carry what.
 */
#include "world/TacticalOrder.h"

#include <cmath>
#include <cstdio>

#include "world/ChunkTargets.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

// Part ids of the static map objects and of the train cars, as the network words count them.
constexpr int32_t firstStaticPart = 4096;
// 400 vertices of 8 items each; packTarget and unpack both rely on this numbering, so a change
// here changes the words.
constexpr int32_t staticPartsPerBlock = 3200;
constexpr int32_t staticItemsPerVertex = 8;
constexpr int32_t firstTrainCarPart = 512000;
constexpr int32_t carsPerTrain = 100;

// The word 0 code of a guard order without a target.
constexpr uint32_t guardWithoutTarget = 31;

uint32_t field(uint32_t word, int32_t shift, uint32_t mask) { return (word >> shift) & mask; }

// Bits beyond the mask are cut off silently, so a caller whose value may not fit has to check it
// first.
uint32_t put(int32_t value, int32_t shift, uint32_t mask) {
  return (static_cast<uint32_t>(value) & mask) << shift;
}

uint32_t flagBit(int32_t value, int32_t shift) { return (value != 0 ? 1u : 0u) << shift; }

// Codes whose word 1 carries a target reference. Guard is left out because it carries either a
// target or a cell, and pack and unpack handle it separately.
bool targetedCode(int32_t code) {
  return code == moveToObjectOrder || code == jumpToObjectOrder || code == attackObjectOrder ||
         code == captureOrder || code == refitOrder || code == getFixedOrder;
}

// A whole-number view of a coordinate for the scripts; never a cast of a value that does not
// fit.
int32_t wholePart(float value) {
  // Written as a negated "less than" so that NaN, which fails every comparison, also gives 0.
  if (!(std::fabs(value) < 2.0e9f))
    return 0;
  return static_cast<int32_t>(value);
}

// Column in bits 9-18 and row in bits 19-28. Only the cell survives: the height and the position
// within the cell are lost.
uint32_t packCell(const vector_3d& point) {
  int32_t row = 0;
  int32_t col = 0;
  worldCoordToMapCell(point, row, col);
  return put(col, 9, 0x3FF) | put(row, 19, 0x3FF);
}

// The target reference of word 1 (bits 9-31), kind 3 when the target cannot be named.
uint32_t packTarget(GameObject* target) {
  const uint32_t none = tacTargetNone << 9;
  if (target == nullptr)
    return none;
  const int32_t cls = target->objectClass;
  if (isUnitClass(cls)) {
    auto* unit = dynamic_cast<Mover*>(target);
    const int32_t index = unit != nullptr ? unit->netRosterIndex : -1;
    // The index has five bits; a larger one would be cut down and name another unit.
    if (index < 0 || index > 31)
      return none;
    return (tacTargetMover << 9) | put(index, 11, 0x1F);
  }
  if (cls == TrainCarClass) {
    // Part 512203 gives e = 203, which is car 3 of train 2.
    const int32_t e = target->partId - firstTrainCarPart;
    if (e < 0 || e / carsPerTrain > 255)
      return none;
    return (tacTargetTrainCar << 9) | put(e % carsPerTrain, 11, 0xFF) |
           put(e / carsPerTrain, 19, 0xFF);
  }
  // Part 7405 gives e = 3309: block 1 with 109 left over, hence vertex 13, item 5. unpack adds it
  // up again as 4096 + 3200 + 13 x 8 + 5.
  const int32_t e = target->partId - firstStaticPart;
  if (e < 0 || e / staticPartsPerBlock > 255)
    return none;
  const int32_t inBlock = e % staticPartsPerBlock;
  return (tacTargetStatic << 9) | put(inBlock % staticItemsPerVertex, 11, 0x7) |
         put(inBlock / staticItemsPerVertex, 14, 0x1FF) | put(e / staticPartsPerBlock, 23, 0xFF);
}

// Common exit for a word that fails a check: logs it, clears the order and hands the error back
// for unpack to return.
int32_t refuse(TacticalOrder& order, int32_t error, const char* what, uint32_t value) {
  std::fprintf(stderr, " TacticalOrder.unpack: %s %u (words %08X %08X): order dropped\n", what,
               value, order.word0, order.word1);
  const uint32_t w0 = order.word0;
  const uint32_t w1 = order.word1;
  order.init();
  order.word0 = w0;
  order.word1 = w1;
  return error;
}

} // namespace

// Clears only what marks an order as set. The way path, attack parameters, group and network words
// keep their old contents, so start a new order with the other init.
void TacticalOrder::init() {
  time = -1.0f;
  origin = alarmOrigin;
  unitOrder = 0;
  code = noOrder;
  target = nullptr;
  targetPartId = 0;
  targetClass = 0;
  phase = 0;
}

// Stamps the order with the current scenario time and puts the parameters back to their defaults.
// Only the first way point is cleared; numPoints = 0 marks the others as unused. The network words
// are not touched.
void TacticalOrder::init(OrderOriginType newOrigin, TacticalOrderCode newCode,
                         int32_t newUnitOrder) {
  time = scenarioTime;
  delayTime = -1.0f;
  endTime = -1.0f;
  unitOrder = newUnitOrder;
  origin = newOrigin;
  code = newCode;
  wayPath.numPoints = 0;
  wayPath.curPoint = 0;
  wayPath.points[0] = vector_3d();
  wayPath.pointFlags[0] = 0;
  faceTarget = 1;
  waitOnArrival = 0;
  layMines = 0;
  escapePath = 0;
  attackParams = _TacOrderAttackParams();
  target = nullptr;
  targetPartId = 0;
  targetClass = 0;
  pathNumber = -1;
  phase = 1;
  pointMover = noPointMover;
  groupMask = 0;
}

int32_t TacticalOrder::initWayPath(LocationNode* first) {
  int32_t count = 0;
  // Counted before anything is copied, so a list that is too long never overwrites a point.
  // Stopping at the 16th node also ends the walk on a list that loops.
  for (const LocationNode* node = first; node != nullptr; node = node->next)
    if (++count > maxWayPoints) {
      wayPath.numPoints = 0;
      wayPath.curPoint = 0;
      return tacOrderWayPathTooLong;
    }
  count = 0;
  for (const LocationNode* node = first; node != nullptr; node = node->next, ++count) {
    wayPath.points[count] = node->position;
    wayPath.pointFlags[count] = node->flags;
  }
  // curPoint is not reset here; the three-argument init does that. A null list leaves a path of no
  // points.
  wayPath.numPoints = count;
  return 0;
}

// The limit is the array's size, not numPoints: an index past the path but below 15 returns
// whatever that slot holds, and setWayPoint likewise writes there without raising numPoints.
vector_3d TacticalOrder::getWayPoint(int32_t i) const {
  return i >= 0 && i < maxWayPoints ? wayPath.points[i] : vector_3d();
}

void TacticalOrder::setWayPoint(int32_t i, vector_3d point) {
  if (i >= 0 && i < maxWayPoints)
    wayPath.points[i] = point;
}

// Part id and class are copied while the object is known to exist, so they can be read later
// without touching the pointer.
void TacticalOrder::setTarget(GameObject* object) {
  target = object;
  targetPartId = object != nullptr ? object->partId : 0;
  targetClass = object != nullptr ? object->objectClass : 0;
}

GameObject* TacticalOrder::getTarget() {
  if (target == nullptr || objectList == nullptr)
    return target;
  // Compares pointers only and never reads through `target`, which may already be deleted. A
  // different object now found under the same part id counts as gone too.
  if (chunkTargets::findPart(targetPartId) != target) {
    target = nullptr;
    targetPartId = 0;
  }
  return target;
}

// Attack method 2 is the ram; the target is looked up afresh, so this can answer null and forget
// it.
GameObject* TacticalOrder::getRamTarget() {
  return code == attackObjectOrder && attackParams.method == 2 ? getTarget() : nullptr;
}

GameObject* TacticalOrder::getJumpTarget() {
  return code == jumpToPointOrder ? getTarget() : nullptr;
}

void TacticalOrder::setGroupFlag(int32_t i, int32_t on) {
  // Wraps any index into 0-31, negative ones included: -1 gives 31 and 32 gives 0. The shift is
  // unsigned so that bit 31 is well defined.
  const uint32_t bit = 1u << (((i % 32) + 32) % 32);
  uint32_t mask = static_cast<uint32_t>(groupMask);
  mask = on != 0 ? (mask | bit) : (mask & ~bit);
  groupMask = static_cast<int32_t>(mask);
}

// Fills `out` without gaps in index order and returns how many it wrote, so `out` needs room for
// 12. Outside a multiplayer game, or without the hook, it returns 0 and a null point unit.
int32_t TacticalOrder::getGroup(int32_t player, Mover** out, Mover** point, int32_t) {
  if (point != nullptr)
    *point = nullptr;
  if (!multiplayerGame() || worldHooks.playerMover == nullptr)
    return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < 12; ++i)
    if ((static_cast<uint32_t>(groupMask) >> i & 1u) != 0 && out != nullptr)
      out[count++] = worldHooks.playerMover(player, i);
  if (point != nullptr && pointMover >= 0 && pointMover < 12)
    *point = worldHooks.playerMover(player, pointMover);
  return count;
}

// `params` needs room for 14 values. Slots 0-6 are written for every code; from slot 7 on the
// meaning depends on the code, and slots a code doesn't use keep what the caller had in them.
int32_t TacticalOrder::getParamData(float* timeOut, int32_t* params) const {
  if (timeOut != nullptr)
    *timeOut = time;
  if (params == nullptr)
    return code;
  const int32_t run = (wayPath.pointFlags[0] & wayPointRun) != 0 ? 1 : 0;
  params[0] = code;
  params[1] = origin;
  params[2] = unitOrder != 0 ? 1 : 0;
  params[3] = target != nullptr ? targetPartId : 0;
  params[4] = targetClass;
  params[5] = 0;
  params[6] = pathNumber;
  if (code == moveToPointOrder || code == guardOrder) {
    params[7] = run;
    params[8] = waitOnArrival;
    params[9] = wholePart(wayPath.points[0].x);
    params[10] = wholePart(wayPath.points[0].y);
    params[11] = wholePart(wayPath.points[0].z);
  } else if (code == moveToObjectOrder) {
    params[7] = run;
    params[8] = waitOnArrival;
    params[9] = faceTarget;
  } else if (code == attackObjectOrder) {
    params[7] = run;
    params[8] = attackParams.type;
    params[9] = attackParams.method;
    params[10] = attackParams.range;
    params[11] = attackParams.aimLocation;
    params[12] = attackParams.pursue != 0 ? 1 : 0;
    params[13] = attackParams.attackDisabled != 0 ? 1 : 0;
  }
  return code;
}

int32_t TacticalOrder::pack(MoverGroup*, Mover*) {
  // Looked up first because the rest depends on it: a guard order whose target has gone is packed
  // as a guard of its way point.
  GameObject* object = getTarget();
  const bool guardAlone = code == guardOrder && object == nullptr;
  // Signed values are shifted to fit unsigned fields: aim location -1 is sent as 1 and range -1 as
  // 3. The fields hold -2 to 13 and -4 to 3.
  word0 = put(guardAlone ? static_cast<int32_t>(guardWithoutTarget) : code, 0, 0x1F) |
          put(origin, 5, 0x3) | flagBit(unitOrder, 7) | put(groupMask, 8, 0xFFF) |
          put(pointMover, 20, 0xF) | put(attackParams.type, 24, 0x3) |
          put(attackParams.method, 26, 0x3) | put(attackParams.aimLocation + 2, 28, 0xF);
  word1 = put(attackParams.range + 4, 0, 0x7) | flagBit(attackParams.pursue, 3) |
          flagBit(attackParams.attackDisabled, 4) | flagBit(faceTarget, 5) |
          flagBit(waitOnArrival, 6) | put(layMines, 7, 0x1) |
          flagBit(wayPath.pointFlags[0] & wayPointRun, 8);
  // Only the first way point travels; a longer path is not sent.
  if (code == moveToPointOrder || code == jumpToPointOrder || guardAlone)
    word1 |= packCell(wayPath.points[0]);
  else if (code == attackPointOrder)
    word1 |= packCell(attackParams.targetPoint);
  else if (targetedCode(code) || code == guardOrder)
    word1 |= packTarget(object);
  return 0;
}

// The code, origin and point mover are checked before the order is changed. Cells and targets are
// checked later, once the fields are filled in, so a refusal there clears an order already partly
// rebuilt.
int32_t TacticalOrder::unpack() {
  const uint32_t w0 = word0;
  const uint32_t w1 = word1;
  const uint32_t rawCode = field(w0, 0, 0x1F);
  const bool guardAlone = rawCode == guardWithoutTarget;
  // Codes 0-25 and the special 31 pass; 26-30 are refused.
  if (!guardAlone && rawCode > static_cast<uint32_t>(deployZozazudidsOrder))
    return refuse(*this, tacOrderBadCode, "bad order code", rawCode);
  const uint32_t rawOrigin = field(w0, 5, 0x3);
  if (rawOrigin > static_cast<uint32_t>(alarmOrigin))
    return refuse(*this, tacOrderBadOrigin, "bad origin", rawOrigin);
  const uint32_t rawPoint = field(w0, 20, 0xF);
  // Players' units have indexes 0-11, matching the 12 group bits; 15 means none, so 12-14 are
  // refused.
  if (rawPoint > 11 && rawPoint != static_cast<uint32_t>(noPointMover))
    return refuse(*this, tacOrderBadPointMover, "bad point mover", rawPoint);

  // Gives defaults to everything the words don't carry, and so has to run before the fields below
  // are set. The order's time becomes this machine's scenario time, not the sender's.
  init(static_cast<OrderOriginType>(rawOrigin),
       static_cast<TacticalOrderCode>(guardAlone ? static_cast<uint32_t>(guardOrder) : rawCode),
       static_cast<int32_t>(field(w0, 7, 0x1)));
  word0 = w0;
  word1 = w1;
  groupMask = static_cast<int32_t>(field(w0, 8, 0xFFF));
  pointMover = static_cast<int8_t>(rawPoint);
  attackParams.type = static_cast<int32_t>(field(w0, 24, 0x3));
  attackParams.method = static_cast<int32_t>(field(w0, 26, 0x3));
  // Takes off the 2 that pack added; the range below does the same with its 4.
  attackParams.aimLocation = static_cast<int32_t>(field(w0, 28, 0xF)) - 2;
  attackParams.range = static_cast<int32_t>(field(w1, 0, 0x7)) - 4;
  attackParams.pursue = static_cast<int32_t>(field(w1, 3, 0x1));
  attackParams.attackDisabled = static_cast<int32_t>(field(w1, 4, 0x1));
  faceTarget = static_cast<int32_t>(field(w1, 5, 0x1));
  waitOnArrival = static_cast<int32_t>(field(w1, 6, 0x1));
  layMines = static_cast<int32_t>(field(w1, 7, 0x1));
  wayPath.pointFlags[0] = field(w1, 8, 0x1) != 0 ? wayPointRun : 0;

  const bool cellCode = code == moveToPointOrder || code == jumpToPointOrder || guardAlone ||
                        code == attackPointOrder;
  if (cellCode) {
    const int32_t col = static_cast<int32_t>(field(w1, 9, 0x3FF));
    const int32_t row = static_cast<int32_t>(field(w1, 19, 0x3FF));
    // The fields are unsigned, so only the upper limits need a check. The map has to be loaded for
    // the cell to mean anything.
    if (GameMap == nullptr || row >= GameMap->height * mapCellDim ||
        col >= GameMap->width * mapCellDim)
      return refuse(*this, tacOrderBadCell, "cell off the map", w1 >> 9);
    vector_3d at;
    mapCellToWorldPos(row, col, at);
    // An attack point goes into the attack parameters with its terrain height; the other cell
    // codes get a way path of one point.
    if (code == attackPointOrder) {
      at.z = GameMap->getTerrainElevation(at);
      attackParams.targetPoint = at;
    } else {
      wayPath.points[0] = at;
      wayPath.numPoints = 1;
    }
    return tacOrderUnpacked;
  }

  if (!targetedCode(code) && code != guardOrder)
    return tacOrderUnpacked;
  GameObject* found = nullptr;
  switch (field(w1, 9, 0x3)) {
  case tacTargetMover: {
    const int32_t index = static_cast<int32_t>(field(w1, 11, 0x1F));
    // Outside a multiplayer game there is no roster to look in, so the order is left without a
    // target rather than refused.
    if (multiplayerGame()) {
      if (index >= multiplayerRosterCount())
        return refuse(*this, tacOrderBadRosterIndex, "bad roster index",
                      static_cast<uint32_t>(index));
      found = multiplayerRosterMover(index);
    }
    break;
  }
  case tacTargetStatic: {
    const int32_t vertex = static_cast<int32_t>(field(w1, 14, 0x1FF));
    // Nine bits reach 511 but a block has 400 vertices; a larger number would run into the next
    // block's part ids.
    if (vertex >= staticPartsPerBlock / staticItemsPerVertex)
      return refuse(*this, tacOrderBadTarget, "bad target vertex", static_cast<uint32_t>(vertex));
    found = chunkTargets::findPart(
        firstStaticPart + static_cast<int32_t>(field(w1, 23, 0xFF)) * staticPartsPerBlock +
        vertex * staticItemsPerVertex + static_cast<int32_t>(field(w1, 11, 0x7)));
    break;
  }
  case tacTargetTrainCar: {
    const int32_t car = static_cast<int32_t>(field(w1, 11, 0xFF));
    // Eight bits reach 255, while a car number of 100 or more would name a car of a later train.
    if (car >= carsPerTrain)
      return refuse(*this, tacOrderBadTarget, "bad train car", static_cast<uint32_t>(car));
    found = chunkTargets::findPart(firstTrainCarPart +
                                   static_cast<int32_t>(field(w1, 19, 0xFF)) * carsPerTrain + car);
    break;
  }
  default:
    // No target: the order completes or is refused when it is carried out.
    break;
  }
  // A part that isn't found gives null here, which clears the target but still counts as a good
  // unpack.
  setTarget(found);
  return tacOrderUnpacked;
}
