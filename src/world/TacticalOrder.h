#pragma once
// The one record every order travels in: from the command interface, scripts and commanders,
// a group to its members, a pilot to itself, and between the machines of a network game as two
// packed words. It is a value: copied into the pilot's slots, started and checked by the pilot.
// Starting and checking an order (execute, status) belong to the pilot layer, which defines
// them; this level owns the record, its queries and its network words.

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;
class Mover;
class MoverGroup;
class VornRider;

// One point of a list of locations (a way path as a script or the interface hands it over).
struct LocationNode {
  vector_3d position;
  int32_t flags = 0;
  LocationNode* next = nullptr;
};

// Who gave the order.
enum OrderOriginType : int32_t {
  playerOrigin = 0,
  generalOrigin = 1,
  alarmOrigin = 2,
};

enum TacticalOrderCode : int32_t {
  noOrder = 0,
  waitOrder = 1,
  moveToPointOrder = 2,
  moveToObjectOrder = 3,
  jumpToPointOrder = 4,
  jumpToObjectOrder = 5,
  traversePathOrder = 6,
  patrolPathOrder = 7,
  escortOrder = 8,
  followOrder = 9,
  guardOrder = 10,
  stopOrder = 11,
  powerUpOrder = 12,
  powerDownOrder = 13,
  formationOrder = 14,
  ejectOrder = 15,
  attackObjectOrder = 16,
  attackPointOrder = 17,
  holdFireOrder = 18,
  withdrawOrder = 19,
  unusedOrder = 20,
  captureOrder = 21,
  refitOrder = 22,
  getFixedOrder = 23,
  loadIntoCarrierOrder = 24,
  deployZozazudidsOrder = 25,
};

inline constexpr int32_t maxWayPoints = 15;
// Flag 1 of a way point: run to it.
inline constexpr int32_t wayPointRun = 1;

struct _WayPath {
  int32_t numPoints = 0;
  int32_t curPoint = 0;
  vector_3d points[maxWayPoints];
  int32_t pointFlags[maxWayPoints] = {};
};

struct _TacOrderAttackParams {
  int32_t type = 1;
  int32_t method = 0;
  int32_t range = -1;
  int32_t aimLocation = -1;
  int32_t pursue = 1;
  int32_t attackDisabled = 0;
  vector_3d targetPoint;
};

// The point mover index of "no point unit".
inline constexpr int8_t noPointMover = 15;

// Why unpack refused a peer's words (0: the order was rebuilt). A refused word leaves the
// order cleared (init()) and is logged; the caller drops it.
enum TacOrderUnpackError : int32_t {
  tacOrderUnpacked = 0,
  tacOrderBadCode = 1,
  tacOrderBadOrigin = 2,
  tacOrderBadPointMover = 3,
  tacOrderBadRange = 4,
  tacOrderBadAim = 5,
  tacOrderBadCell = 6,
  tacOrderBadRosterIndex = 7,
  tacOrderBadTarget = 8,
  tacOrderWayPathTooLong = 9,
};

// Target kinds of the network words: a unit of the roster, a static map object, a train car,
// and no target (an order of a targeted code whose target was already gone when packed).
inline constexpr uint32_t tacTargetMover = 0;
inline constexpr uint32_t tacTargetStatic = 1;
inline constexpr uint32_t tacTargetTrainCar = 2;
inline constexpr uint32_t tacTargetNone = 3;

class TacticalOrder {
public:
  // Unset: time -1, origin 2, no code, no target, phase 0.
  void init();
  void init(OrderOriginType origin, TacticalOrderCode code, int32_t unitOrder);
  // Copies a list of way points (position and flag each): 0, or tacOrderWayPathTooLong for a
  // list of more than 15 (the way path is then left empty; the caller reports it).
  int32_t initWayPath(LocationNode* first);
  vector_3d getWayPoint(int32_t i) const;
  void setWayPoint(int32_t i, vector_3d point);
  GameObject* getRamTarget();
  GameObject* getJumpTarget();
  int32_t isGroupOrder() const { return unitOrder; }
  int32_t isCombatOrder() const { return code == attackObjectOrder || code == attackPointOrder; }
  int32_t isMoveOrder() const { return code == moveToPointOrder || code == moveToObjectOrder; }
  int32_t isJumpOrder() const { return code == jumpToPointOrder || code == jumpToObjectOrder; }
  void setGroupFlag(int32_t i, int32_t on);
  int32_t getGroup(int32_t player, Mover** out, Mover** point, int32_t unused);
  // The script-side view of the order; returns the code.
  int32_t getParamData(float* time, int32_t* params) const;
  // The target. An order names its target by part id as well as by pointer: orders are
  // copied by value into many slots (no watcher can follow every copy), and a target may
  // leave the object lists (a drone flies off, a unit is destroyed) while an order naming it
  // sits in a slot. getTarget() finds the object again by part id and answers null (and
  // forgets it) once it is gone; only without object lists at all is the pointer trusted.
  // Everything that reads an order's target goes through getTarget().
  void setTarget(GameObject* object);
  GameObject* getTarget();

  // The network words. pack answers 0. unpack checks every field of a peer's words (code,
  // origin, point mover, range and aim, map cell, roster index, target kind) and answers a
  // TacOrderUnpackError; it never stops the program on a bad word.
  int32_t pack(MoverGroup* group, Mover* unit);
  int32_t unpack();
  void destroy() {}

  // Starting and checking (the pilot layer): execute answers 1 when the order was refused or
  // is already complete and names the radio message the pilot says (-1 none); status answers
  // 1 when the order is complete.
  int32_t execute(VornRider* pilot, int32_t& radioMessage);
  int32_t status(VornRider* pilot);

  float time = -1.0f;
  float delayTime = -1.0f;
  float endTime = -1.0f;
  int32_t unitOrder = 0;
  OrderOriginType origin = alarmOrigin;
  TacticalOrderCode code = noOrder;
  _WayPath wayPath;
  int32_t faceTarget = 1;
  int32_t waitOnArrival = 0;
  int32_t layMines = 0;
  int32_t escapePath = 0;
  _TacOrderAttackParams attackParams;
  GameObject* target = nullptr;
  int32_t targetClass = 0;
  // The target's part id (0 without a target); see getTarget().
  int32_t targetPartId = 0;
  int32_t pathNumber = -1;
  int8_t phase = 0;
  int8_t pointMover = noPointMover;
  int32_t groupMask = 0;
  uint32_t word0 = 0;
  uint32_t word1 = 0;
};
