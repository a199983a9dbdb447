// The mission routines that act on the battlefield: salvage lists, support strikes and the
// commanders' strike counters, gates, trains, prisoners and whom a side is targeting.

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Failure.h"
#include "qel/QelFacets.h"
#include "qel/QelIds.h"
#include "qel/QelObjectClasses.h"
#include "qel/QelRoutineFamilies.h"

namespace {

// Strike counter kinds 0 (small strikes) to 3 (camera drones).
constexpr int32_t strikeKinds = 4;

int32_t classOf(GameObject* object) {
  return object != nullptr ? qelObjects().objectClass(object) : -1;
}

// getsalvage(id, n, components, counts): -1 into the first n places of both arrays, then the
// first n records of the object's list. Each array takes only what fits in it.
void getSalvage(const QelRunArgs& args, StackItem&) {
  GameObject* object = qelids::byPart(args.integer(0));
  if (object == nullptr)
    return;
  const int32_t n = std::max(args.integer(1), 0);
  const int32_t components = std::min(n, args.length[2]);
  const int32_t counts = std::min(n, args.length[3]);
  for (int32_t i = 0; i < components; ++i)
    args.setInteger(2, i, -1);
  for (int32_t i = 0; i < counts; ++i)
    args.setInteger(3, i, -1);
  const std::vector<QelSalvageRecord> records = qelMissionField().salvage(object);
  for (int32_t i = 0; i < n && i < static_cast<int32_t>(records.size()); ++i) {
    if (i < components)
      args.setInteger(2, i, records[static_cast<size_t>(i)].component);
    if (i < counts)
      args.setInteger(3, i, records[static_cast<size_t>(i)].count);
  }
}

// setsalvage(id, component, count): a record appended, each value kept in 8 bits.
void setSalvage(const QelRunArgs& args, StackItem& result) {
  GameObject* object = qelids::single(args.integer(0));
  if (object == nullptr) {
    result.integer = 0;
    return;
  }
  qelMissionField().appendSalvage(object, args.integer(1) & 0xFF, args.integer(2) & 0xFF);
  result.integer = 1;
}

// setsalvagestatus(id, on): a unit or building on or off the tactical map's salvage list.
void setSalvageStatus(const QelRunArgs& args, StackItem& result) {
  GameObject* object = qelids::single(args.integer(0));
  const int32_t objectClass = classOf(object);
  if (object == nullptr ||
      !(qelids::isMoverClass(objectClass) || objectClass == qelclass::building)) {
    result.integer = 0;
    return;
  }
  QelMission& mission = qelMission();
  const bool done =
      args.integer(1) != 0 ? mission.addSalvage(object) : mission.removeSalvage(object);
  result.integer = done ? 1 : 0;
}

// The strike of callstrike and callstrikeex: at the target object, or without one at the point
// (x, y) on the ground. `flagWithTarget`: the flag goes with a target object too.
void callStrike(const QelRunArgs& args, bool flagWithTarget, float delay) {
  if (qelMultiplayer().isGame()) {
    Fatal(0, " Qel: Calling ArtilleryStrike in Multiplayer game ");
    return;
  }
  GameObject* target = qelids::byPart(args.integer(1));
  const bool flag = args.integer(5) != 0;
  if (target != nullptr) {
    qelMission().callStrike(args.integer(0), nullptr, target, flagWithTarget && flag, delay);
    return;
  }
  const float x = args.real(2);
  const float y = args.real(3);
  const vector_3d point(x, y, qelMissionField().terrainElevation(x, y));
  qelMission().callStrike(args.integer(0), &point, nullptr, flag, delay);
}

void callStrikeRoutine(const QelRunArgs& args, StackItem&) { callStrike(args, false, -1.0f); }

void callStrikeEx(const QelRunArgs& args, StackItem&) {
  const float delay = args.real(6);
  callStrike(args, true, delay < 0.0f ? 0.0f : delay);
}

bool validCounter(int32_t commander, int32_t kind) {
  return commander >= 0 && commander < qelMissionField().commanderCount() && kind >= 0 &&
         kind < strikeKinds;
}

void getStrikes(const QelRunArgs& args, StackItem& result) {
  const int32_t commander = args.integer(0);
  const int32_t kind = args.integer(1);
  result.integer = validCounter(commander, kind) ? qelMissionField().strikes(commander, kind) : 0;
}

void setStrikes(const QelRunArgs& args, StackItem&) {
  const int32_t commander = args.integer(0);
  const int32_t kind = args.integer(1);
  if (validCounter(commander, kind))
    qelMissionField().setStrikes(commander, kind, args.integer(2));
}

void addStrikes(const QelRunArgs& args, StackItem&) {
  const int32_t commander = args.integer(0);
  const int32_t kind = args.integer(1);
  if (!validCounter(commander, kind))
    return;
  QelMissionField& field = qelMissionField();
  // 32-bit counters wrap as the counter itself would.
  const auto sum = static_cast<uint32_t>(field.strikes(commander, kind)) +
                   static_cast<uint32_t>(args.integer(2));
  field.setStrikes(commander, kind, static_cast<int32_t>(sum));
}

GameObject* gateOf(int32_t id) {
  GameObject* object = qelids::byPart(id);
  return classOf(object) == qelclass::gate ? object : nullptr;
}

template <bool LockedOpen, bool LockedClosed>
void setGateLocks(const QelRunArgs& args, StackItem&) {
  if (GameObject* gate = gateOf(args.integer(0)))
    qelMissionField().setGateLocks(gate, LockedOpen, LockedClosed);
}

void isGateOpen(const QelRunArgs& args, StackItem& result) {
  GameObject* gate = gateOf(args.integer(0));
  result.integer = gate != nullptr && qelMissionField().isGateOpen(gate) ? 1 : 0;
}

// settrainspeed(car, speed): the request, or the train's maximum with the request's sign when
// it is faster. A speed that is not a number changes nothing.
void setTrainSpeed(const QelRunArgs& args, StackItem&) {
  GameObject* car = qelids::byPart(args.integer(0));
  QelMissionField& field = qelMissionField();
  const float speed = args.real(1);
  if (classOf(car) != qelclass::trainCar || !field.hasTrain(car) || std::isnan(speed))
    return;
  const float maxSpeed = field.trainMaxSpeed(car);
  field.setTrainSpeed(car, std::fabs(speed) <= maxSpeed ? speed : std::copysign(maxSpeed, speed));
}

// addprisoner(building, pilot): the pilot of that script id into a free slot.
void addPrisoner(const QelRunArgs& args, StackItem&) {
  GameObject* building = qelids::byPart(args.integer(0));
  const int32_t objectClass = classOf(building);
  if (objectClass != qelclass::building && objectClass != qelclass::treeBuilding)
    return;
  if (VornRider* pilot = qelMission().pilot(args.integer(1)))
    qelMissionField().addPrisoner(building, pilot);
}

// isteamtargeting(team, target, except): side ids 500 to 502 only.
void isTeamTargeting(const QelRunArgs& args, StackItem& result) {
  const int32_t side = qelids::sideOf(args.integer(0));
  result.integer =
      side >= 0 && qelMissionField().isTeamTargeting(side, args.integer(1), args.integer(2)) ? 1
                                                                                             : 0;
}

} // namespace

QelRunFunction qelMissionFieldRoutine(int32_t key) {
  switch (key) {
  case 166:
    return getSalvage;
  case 167:
    return setSalvage;
  case 168:
    return setSalvageStatus;
  case 179:
    return callStrikeRoutine;
  case 182:
    return addPrisoner;
  case 183:
    return setTrainSpeed;
  case 184:
    return setGateLocks<true, false>;
  case 185:
    return setGateLocks<false, true>;
  case 186:
    return setGateLocks<false, false>;
  case 187:
    return isGateOpen;
  case 188:
    return callStrikeEx;
  case 193:
    return isTeamTargeting;
  case 197:
    return setStrikes;
  case 198:
    return getStrikes;
  case 200:
    return addStrikes;
  default:
    return nullptr;
  }
}
