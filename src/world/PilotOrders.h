#pragma once
// The pilot's movement plan and attack orders. The pilot layer fills and resets them; the
// units read and set the movement fields as they walk (move state, pauses, step time) and the
// weapon code reads the attack orders. Both live in the pilot the units see (Pilot), so the
// simulation below the pilot layer reaches them without knowing the pilot's whole record.

#include <cstdint>

#include "core/Vector3d.h"
#include "world/PathSearch.h"
#include "world/TacticalOrder.h"

class GameObject;
class MovePath;

// No goal location: x below this.
inline constexpr float noGoalLimit = -666000.0f;
inline constexpr float noGoalValue = -999999.0f;
inline constexpr float noPathEndValue = -666666.0f;

// Move states: forward, reverse, pivot before moving forward or backward, pivot to face.
enum MoveState : int32_t {
  moveForward = 1,
  moveReverse = 2,
  movePivotForward = 3,
  movePivotReverse = 4,
  movePivotToFace = 5,
};

// Path types of the move orders: none yet, a local path, a long path in legs.
enum MovePathType : uint8_t {
  noPathType = 0,
  localPathType = 1,
  longPathType = 2,
};

struct _MoveOrders {
  float time = 0.0f;
  int32_t speedType = 3;
  float speed = 0.0f;
  uint8_t speedState = 2;
  uint8_t throttle = 100;
  // -1 no goal, 0 a location, above 0 the goal object's part id.
  int32_t goalKind = -1;
  GameObject* goalObject = nullptr;
  vector_3d lastKnownGoalPosition;
  vector_3d goalLocation = vector_3d(noGoalValue, noGoalValue, noGoalValue);
  int32_t scriptGoalFlag = 0;
  vector_3d wayPoints[maxWayPoints];
  int8_t numWayPoints = 0;
  int8_t curWayPoint = 0;
  // 0 traverse once, 1 patrol forward, -1 patrol backward.
  int8_t patrolDirection = 0;
  uint8_t pathType = noPathType;
  vector_3d requestedGoal = vector_3d(noGoalValue, noGoalValue, noGoalValue);
  vector_3d chosenGoal = vector_3d(noGoalValue, noGoalValue, noGoalValue);
  vector_3d pathEnd = vector_3d(noPathEndValue, noPathEndValue, noPathEndValue);
  _GlobalPathStep globalPath[maxGlobalPathSteps];
  int8_t numLegs = 0;
  int8_t curLeg = 0;
  // [0] the path being walked, [1] the next one; owned by the pilot, kept by every reset.
  MovePath* paths[2] = {nullptr, nullptr};
  float stepTime = -1.0f;
  int32_t moveState = moveForward;
  int32_t moveStateGoal = moveForward;
  int32_t directionLatch = 0;
  float crashPause = -1.0f;
  float convoyPause = -1.0f;
  int32_t run = 0;
};

struct _AttackOrders {
  float time = 0.0f;
  int32_t type = 0;
  GameObject* target = nullptr;
  vector_3d point;
  int32_t aimLocation = -1;
  int32_t pursue = 0;
  float attackTime = 0.0f;
};
