/*
 * Replaces a pilot's behaviour with plain public fields: a test sets the answers first, runs the
 * code that talks to the pilot, then reads what was recorded. Most commands only log their
 * arguments or count calls, but some also change a later answer, as injuring raises the wounds and
 * ejecting changes the status. Order calls of different kinds append their codes to one list,
 * which keeps their sequence. The pilot deletes none of the objects, teams or paths it points to,
 * so they stay with the test.
 */
#pragma once
// A pilot for the battlefield tests: answers what it is set to and records what it is told.

#include <cstdint>
#include <utility>
#include <vector>

#include "world/MovePath.h"
#include "world/Pilot.h"

namespace worldtest {

// Counters and lists only grow, so a test that reuses a pilot must compare with earlier values or
// clear them itself.
class FakePilot : public Pilot {
public:
  float getWounds() override { return wounds; }
  int32_t getStatus() override { return status; }
  int32_t getSide() override { return side; }
  void setSide(int32_t value) override { side = value; }
  float getSensorSkill() override { return sensorSkill; }
  GameObject* getLastTarget() override { return lastTarget; }
  // The calls are counted as well, because setting the same team twice, or null at the start,
  // would not show in the pointer.
  int32_t setTeam(Team* value) override {
    team = value;
    ++teamCalls;
    return 0;
  }
  int32_t setVehicle(Mover* value) override {
    vehicle = value;
    return 0;
  }
  // Raised alarms are only logged here; they do not pass on to handleAlarm, which keeps a list of
  // its own.
  void triggerAlarm(int32_t alarm, uint32_t value) override { alarms.emplace_back(alarm, value); }
  void handleAlarm(int32_t alarm, uint32_t value) override { handled.emplace_back(alarm, value); }
  // The answer is the running count, 1 on the first call and 2 on the second, so it is nonzero
  // from the start.
  int32_t checkAlarms() override { return ++alarmChecks; }
  int32_t mainDecisionTree() override { return ++decisions; }
  int32_t radioMessage(int32_t message, int32_t) override {
    messages.push_back(message);
    return 0;
  }
  int32_t getCurOrderCode() override { return orderCode; }
  // Later calls of getCurOrderCode answer 0 until the test sets a code again.
  void clearCurTacOrder(int32_t) override {
    orderCode = 0;
    ++orderClears;
  }
  void clearGroupOrder() override { ++groupOrderClears; }
  // The goal is shared with orderWithdraw, so it holds the point of whichever came last. The code
  // of the current order stays as the test set it.
  int32_t orderMoveToPoint(int32_t, int32_t, int32_t, vector_3d goal, int32_t, uint32_t) override {
    orders.push_back(2);
    lastGoal = goal;
    return 0;
  }
  // The target is shared with orderAttackObject; the last code in the list tells which of the two
  // set it.
  int32_t orderMoveToObject(int32_t, int32_t, int32_t, GameObject* target, int32_t,
                            uint32_t) override {
    orders.push_back(3);
    orderTarget = target;
    return 0;
  }
  int32_t orderTraversePath(int32_t, int32_t, int32_t, _WayPath*, uint32_t) override {
    orders.push_back(6);
    return 0;
  }
  int32_t orderPatrolPath(int32_t, int32_t, int32_t, _WayPath*) override {
    orders.push_back(7);
    return 0;
  }
  int32_t orderPowerDown(int32_t, int32_t) override {
    orders.push_back(8);
    return 0;
  }
  // The one order whose origin and priority are kept.
  int32_t orderPowerUp(int32_t origin, int32_t priority) override {
    orders.push_back(9);
    powerUps.emplace_back(origin, priority);
    return 0;
  }
  int32_t orderAttackObject(int32_t, int32_t, GameObject* target, int32_t, int32_t, int32_t,
                            int32_t, uint32_t) override {
    orders.push_back(10);
    orderTarget = target;
    return 0;
  }
  int32_t orderWithdraw(int32_t, int32_t, vector_3d goal) override {
    orders.push_back(withdrawOrderCode);
    lastGoal = goal;
    return 0;
  }
  // Answers 1 where the other orders answer 0. It only logs the order: the status changes in
  // eject.
  int32_t orderEject(int32_t, int32_t, int32_t) override {
    orders.push_back(ejectOrder);
    return 1;
  }

  // Skills run from 0 to 3; another index, such as 4 or -1, answers 0 instead of reading past the
  // array.
  float getSkill(int32_t skill) override { return skill >= 0 && skill < 4 ? skills[skill] : 0.0f; }
  int32_t getRank() override { return rank; }
  // Points gather apart from the skills, so getSkill answers the same before and after.
  void addSkillPoints(int32_t skill, float points) override {
    if (skill >= 0 && skill < 4)
      skillPoints[skill] += points;
  }
  void countShot() override { ++shots; }
  void countHit() override { ++hits; }
  const char* getName() override { return name; }
  // Wounds add up over calls, and the result is 1 from the call that reaches the limit onwards.
  // The permission to eject is only recorded; no ejection follows from here.
  int32_t injure(float amount, int32_t mayEject) override {
    injuries.emplace_back(amount, mayEject);
    wounds += amount;
    return wounds >= pilotIncapacitatedWounds ? 1 : 0;
  }
  void eject() override {
    ++ejections;
    status = 3;
  }
  GameObject* getCurrentTarget() override { return currentTarget; }
  void setLastTarget(GameObject* target) override {
    lastTarget = target;
    ++lastTargetSets;
  }
  float getLastTargetTime() override { return lastTargetTime; }
  int32_t getAimedShotLocation() override { return aimedLocation; }
  vector_3d getCurOrderPoint() override { return orderPoint; }
  void updateAttackerStatus(int32_t attackerPartId, float time) override {
    attackers.emplace_back(attackerPartId, time);
  }
  // Only indices 0 and 1 are counted; others are dropped without a trace.
  void countCollision(int32_t which) override {
    if (which >= 0 && which < 2)
      ++collisions[which];
  }

  MovePath* getMovePath() override { return movePath; }
  // A pause hides the path's steps until it resumes, as the pilots' own paths do.
  void pausePath() override {
    ++pathPauses;
    if (movePath != nullptr)
      movePath->numSteps = 0;
  }
  int32_t onHomeTeam() override { return homeTeam; }
  int32_t getMoveGoal(vector_3d& goal) override {
    // Without a goal the caller's vector is left as it was, so the result must be checked before
    // using it.
    if (hasMoveGoal)
      goal = moveGoal;
    return hasMoveGoal;
  }
  float getYieldTime() override { return yieldTime; }
  int32_t getAttackRangeCode() override { return attackRangeCode; }
  float getAttackDistance() override { return attackDistance; }
  int32_t getMoveRun() override { return moveRun; }
  Mover* getVehicle() override { return vehicle; }
  // Logs the request and leaves movePath alone; a test that needs a path supplies it.
  int32_t calcMovePath(int32_t selection, uint32_t moveParams) override {
    pathCalcs.emplace_back(selection, moveParams);
    return 0;
  }

  // What the pilot answers.
  MovePath* movePath = nullptr;
  int32_t homeTeam = 0;
  int32_t hasMoveGoal = 0;
  vector_3d moveGoal;
  float yieldTime = -1.0f;
  int32_t attackRangeCode = -5;
  float attackDistance = -1.0f;
  int32_t moveRun = 0;
  float skills[4] = {50.0f, 50.0f, 50.0f, 50.0f};
  int32_t rank = 0;
  const char* name = "Test Pilot";
  GameObject* currentTarget = nullptr;
  float lastTargetTime = -1.0f;
  int32_t aimedLocation = -1;
  vector_3d orderPoint;
  float wounds = 0.0f;
  int32_t status = 0;
  int32_t side = 0;
  float sensorSkill = 50.0f;
  GameObject* lastTarget = nullptr;
  int32_t orderCode = 0;

  // Orders and movement calls: recorded.
  void setPlayerTacOrder(const TacticalOrder& order) override { taken.emplace_back(0, order); }
  // The first number tells who gave the order: 0 the player, 1 the general, 2 an alarm. The order
  // is copied, so the caller may change its own afterwards.
  void setGeneralTacOrder(const TacticalOrder& order) override { taken.emplace_back(1, order); }
  void setAlarmTacOrder(const TacticalOrder& order, int32_t) override {
    taken.emplace_back(2, order);
  }
  void resumePath() override {
    // Brings back the step count that a pause set to 0. The path must have numStepsWhenNotPaused
    // filled in, for a resume without a pause overwrites numSteps too.
    ++pathResumes;
    if (movePath != nullptr)
      movePath->numSteps = movePath->numStepsWhenNotPaused;
  }
  void requestMovePath(int32_t pathNumber, uint32_t flags) override {
    pathRequests.emplace_back(pathNumber, flags);
  }
  // Answers 0 and leaves the caller's point unwritten.
  int32_t getNextWayPoint(vector_3d&, int32_t) override { return 0; }
  void clearMoveOrders() override { ++moveOrderClears; }
  // Writes to the inherited moveOrders, not to the fields getMoveGoal answers from. A null
  // location keeps the previous one, while the object is replaced even by null.
  int32_t setMoveGoal(int32_t kind, vector_3d* location, GameObject* object) override {
    moveOrders.goalKind = kind;
    if (location != nullptr)
      moveOrders.goalLocation = *location;
    moveOrders.goalObject = object;
    return 0;
  }
  void rethinkPath(uint32_t) override { ++rethinks; }

  // What it was told.
  Team* team = nullptr;
  int32_t teamCalls = 0;
  Mover* vehicle = nullptr;
  int32_t pathPauses = 0;
  std::vector<std::pair<int32_t, uint32_t>> pathCalcs;
  std::vector<std::pair<int32_t, uint32_t>> alarms;
  std::vector<std::pair<int32_t, uint32_t>> handled;
  std::vector<std::pair<int32_t, int32_t>> powerUps;
  std::vector<int32_t> messages;
  std::vector<int32_t> orders;
  vector_3d lastGoal;
  GameObject* orderTarget = nullptr;
  int32_t alarmChecks = 0;
  int32_t decisions = 0;
  int32_t orderClears = 0;
  int32_t groupOrderClears = 0;
  float skillPoints[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int32_t shots = 0;
  int32_t hits = 0;
  std::vector<std::pair<float, int32_t>> injuries;
  int32_t ejections = 0;
  int32_t lastTargetSets = 0;
  std::vector<std::pair<int32_t, float>> attackers;
  int32_t collisions[2] = {0, 0};
  std::vector<std::pair<int32_t, TacticalOrder>> taken;
  int32_t pathResumes = 0;
  std::vector<std::pair<int32_t, uint32_t>> pathRequests;
  int32_t moveOrderClears = 0;
  int32_t rethinks = 0;
};

} // namespace worldtest
