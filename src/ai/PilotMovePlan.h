#pragma once
// A pilot's movement plan: the move goal, the way points, the long route in legs, the two cell
// paths, the path requests and the movement decisions of each frame. It works on the pilot as
// the battlefield sees it (Pilot: its move orders, current order, unit and alarms) and on the
// few fields of the pilot's record it reads besides; VornRider hands itself over, tests a fake.
// The requests wait in the path manager, which hands each back to the pilot's calcMovePath.

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;
class Mover;
class MovePath;
class Pilot;
class Team;
struct _GlobalPathStep;
struct _WayPath;

// Path request flags (the same word goes on to the unit's move-goal search and cell search).
inline constexpr uint32_t moveKeepNearGoal = 0x1;  // not dropped within 10 m of the goal
inline constexpr uint32_t moveNewPath = 0x100;     // a fresh plan from the current goal
inline constexpr uint32_t moveReplan = 0x200;      // the goal set again, both paths cleared
inline constexpr uint32_t moveLeadsGroup = 0x1000; // says radio message 26 when cut off
inline constexpr uint32_t moveEscapePath = 0x2000; // out of the area toward the goal
inline constexpr uint32_t moveCloseIn = 0x8;       // the goal search avoids the own cell
inline constexpr uint32_t moveVehicleCloseIn = 0x400;

// Reason codes of calcMovePath (also the value of alarm 15).
enum MoveCalcCode : int32_t {
  moveCalcDone = 0,
  moveCalcNoGoal = -1,
  moveCalcGoalGone = -2,
  moveCalcNoMoveGoal = -3,
  moveCalcAtGoal = -4,
  moveCalcNoLocalPath = -5,
  moveCalcNoRoute = -7,
  moveCalcNoLegPath = -8,
  moveCalcDropped = -9,
  moveCalcNoProgress = -10,
  moveCalcDoorClosed = -11,
  moveCalcLegNotSetUp = -12,
  moveCalcEscaping = -13,
  moveCalcOrderCleared = -14,
};

// The alarm that reports a failed or dropped move.
inline constexpr int32_t noMovePathAlarm = 15;
// The radio message of a unit that cannot get where it was sent.
inline constexpr int32_t cannotGetThereMessage = 26;
// Within this many metres of its goal a unit needs no path.
inline constexpr float moveGoalNearDistance = 10.0f;
// A pursued goal object that moved this far from where the unit aimed is chased again.
inline constexpr float goalObjectMovedDistance = 50.0f;
// The withdraw goal's reach in metres.
inline constexpr float withdrawDistance = 1000.0f;

// The result of the last calcMovePath.
extern int32_t LastMoveCalcErr;

class PilotMovePlan {
public:
  explicit PilotMovePlan(Pilot& owner) : pilot(owner) {}

  // Move goals and paths.
  void clearMoveOrders();
  int32_t setMoveGoal(int32_t kind, vector_3d* location, GameObject* object);
  void pausePath();
  void resumePath();
  void rethinkPath();
  float getMoveDistanceLeft();
  MovePath* getMovePath();
  void setMoveWayPath(const _WayPath* wayPath, int32_t patrol);
  int32_t setMoveGlobalPath(const _GlobalPathStep* steps, int32_t count);
  int32_t getNextWayPoint(vector_3d& point, int32_t advance);
  void requestMovePath(int32_t pathNumber, uint32_t flags);
  int32_t calcMovePath(int32_t pathNumber, uint32_t flags);
  // The goal object when it still exists (found again by its part id), else null.
  GameObject* goalObject();

  // Movement decisions.
  int32_t movementDecisionTree();
  vector_3d calcWithdrawGoal(vector_3d& goal, float maxDistance);
  int32_t movingOverBlownBridge();

  Pilot& pilot;
  // The pilot's side (long-range movement switch, withdraw direction).
  Team* team = nullptr;
  // The pilot's next movement period; null: every call is a period.
  float* nextMovementUpdate = nullptr;
  // The weapons status of the combat step: its result and one status per weapon.
  int32_t weaponsStatusResult = -2;
  const int32_t* weaponStatus = nullptr;
  int32_t numWeaponStatus = 0;

private:
  int32_t calcPath(int32_t pathNumber, uint32_t flags);
  int32_t calcLeg(int32_t slot, int32_t pathNumber, uint32_t flags, vector_3d start);
  int32_t escapeFallback(int32_t slot, const vector_3d& goal);
  // Runs one cell search with the routed unit and its ram target unlocked.
  template <typename Search> int32_t search(uint32_t& flags, Search run);
  int32_t groupTrail(int32_t n, int32_t pathNumber);
  void storePath(int32_t slot, int32_t n, bool leg);
  void applyPauses(int32_t slot, bool crashPaused);
  void pursue(GameObject* target, const vector_3d& point, bool hasGoal, uint32_t closeIn);
  bool areaBlown(int32_t area) const;
  bool longRangeEnabled() const;
};
