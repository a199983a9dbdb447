#pragma once
// The pilot of a unit as the battlefield sees it: the operations units, controls, sides and
// groups call. The pilot layer implements it; tests use a fake. Alarms are raised with a
// 32-bit value; order calls answer the pilot's own result code. The pilot's movement plan,
// attack orders and current order are data here: the units walk by them.

#include <cstdint>

#include "core/Vector3d.h"
#include "world/PilotOrders.h"
#include "world/TacticalOrder.h"

class GameObject;
class MovePath;
class Mover;
class Team;
struct _WayPath;
struct _PathQueueRec;

// Pilot status values the battlefield reads.
inline constexpr int32_t pilotEjected = 2;
inline constexpr int32_t pilotPoweredDownStatus = 5;

// Wounds at which a pilot no longer decides or leads.
inline constexpr float pilotIncapacitatedWounds = 6.0f;

// The order code of a withdrawal.
inline constexpr int32_t withdrawOrderCode = 19;

// The four skills, in the order of the skill tables (SkillTry, SkillSuccess).
enum PilotSkill : int32_t {
  pilotingSkill = 0,
  jumpingSkill = 1,
  sensorsSkill = 2,
  gunnerySkill = 3,
};

// The gunnery skill the units use when there is no pilot (a factor of 1.0).
inline constexpr float noPilotGunnery = 50.0f;

class Pilot {
public:
  virtual ~Pilot() = default;

  virtual float getWounds() = 0;
  virtual int32_t getStatus() = 0;
  // The side field: the alignment of the unit the pilot drives (+1, -1, 0).
  virtual int32_t getSide() = 0;
  virtual void setSide(int32_t side) = 0;
  virtual float getSensorSkill() = 0;
  virtual GameObject* getLastTarget() = 0;
  virtual int32_t setTeam(Team* team) = 0;
  virtual int32_t setVehicle(Mover* unit) = 0;

  // Alarms 0-16.
  virtual void triggerAlarm(int32_t alarm, uint32_t value) = 0;
  virtual void handleAlarm(int32_t alarm, uint32_t value) = 0;
  virtual int32_t checkAlarms() = 0;
  // The once-a-frame decision step.
  virtual int32_t mainDecisionTree() = 0;
  virtual int32_t radioMessage(int32_t message, int32_t flag) = 0;

  // The current tactical order.
  virtual int32_t getCurOrderCode() = 0;
  virtual void clearCurTacOrder(int32_t) = 0;
  virtual void clearGroupOrder() = 0;

  // Order operations, as the groups, the units and the scripts call them. unitOrder: the
  // order was given to the whole group; setOrder: carry it out as a new order (clear the
  // attack orders, request the path, keep a general order); origin: 0 player, 1 general,
  // 2 the pilot's own alarm; pathNumber: the unit's place in a group move (-1 none). Each
  // answers 1 when the order was refused or is already complete, else 0.
  virtual int32_t orderMoveToPoint(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                   vector_3d point, int32_t pathNumber, uint32_t flags) = 0;
  virtual int32_t orderMoveToObject(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                    GameObject* target, int32_t pathNumber, uint32_t flags) = 0;
  virtual int32_t orderTraversePath(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                    _WayPath* path, uint32_t flags) = 0;
  virtual int32_t orderPatrolPath(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                  _WayPath* path) = 0;
  virtual int32_t orderPowerDown(int32_t unitOrder, int32_t origin) = 0;
  virtual int32_t orderPowerUp(int32_t unitOrder, int32_t origin) = 0;
  virtual int32_t orderAttackObject(int32_t unitOrder, int32_t origin, GameObject* target,
                                    int32_t type, int32_t method, int32_t range, int32_t aim,
                                    uint32_t flags) = 0;
  virtual int32_t orderWithdraw(int32_t unitOrder, int32_t origin, vector_3d location) = 0;
  virtual int32_t orderEject(int32_t unitOrder, int32_t unused, int32_t origin) = 0;

  // Skills (0-100) and rank (0 green .. 3 elite).
  virtual float getSkill(int32_t skill) = 0;
  float getGunnerySkill() { return getSkill(gunnerySkill); }
  float getPilotingSkill() { return getSkill(pilotingSkill); }
  float getJumpingSkill() { return getSkill(jumpingSkill); }
  virtual int32_t getRank() = 0;
  // Practice gathered during the mission.
  virtual void addSkillPoints(int32_t skill, float points) = 0;
  // Shots fired at and hits on units of the other side (gunnery practice).
  virtual void countShot() = 0;
  virtual void countHit() = 0;
  // The pilot's name for the logs; never null.
  virtual const char* getName() = 0;

  // Wounds: 1 when the pilot is now dead or ejected, else 0. mayEject lets a pilot that
  // would leave a hopeless unit try to.
  virtual int32_t injure(float wounds, int32_t mayEject) = 0;
  // The pilot leaves the unit.
  virtual void eject() = 0;

  // Targets: the attack order's target (null when none), the last target chosen and the
  // scenario time it was chosen (-1 when none); setLastTarget(null) clears it.
  virtual GameObject* getCurrentTarget() = 0;
  virtual void setLastTarget(GameObject* target) = 0;
  virtual float getLastTargetTime() = 0;
  // The armor location the current attack order aims at, -1 when it asks for no aimed shot.
  virtual int32_t getAimedShotLocation() = 0;
  // The point of the current order (a jump's goal, a move's goal).
  virtual vector_3d getCurOrderPoint() = 0;
  // Another unit (by part id) fired at this pilot's unit at that time.
  virtual void updateAttackerStatus(int32_t attackerPartId, float time) = 0;
  // Collision counters: 0 rammed while attacking, 1 landed on by a jump.
  virtual void countCollision(int32_t which) = 0;

  // Movement, as the units' path searches, locks and records read it.
  // The path to walk now (the next one once the current is used up); null for none.
  virtual MovePath* getMovePath() = 0;
  // The unit stops following its path (its steps stay for resuming).
  virtual void pausePath() = 0;
  // 1 when the pilot is on the local player's team.
  virtual int32_t onHomeTeam() = 0;
  // 1 and the move goal when the pilot has one, else 0.
  virtual int32_t getMoveGoal(vector_3d& goal) = 0;
  // Until when the pilot yields to another unit; -1 when it does not.
  virtual float getYieldTime() = 0;
  // The attack order's range code and distance (metres; -1 the default).
  virtual int32_t getAttackRangeCode() = 0;
  virtual float getAttackDistance() = 0;
  // The run flag of the move orders.
  virtual int32_t getMoveRun() = 0;
  // The unit the pilot drives; null once it has none.
  virtual Mover* getVehicle() = 0;
  // The path manager serves the request made earlier: a reason code (0 a path was stored).
  virtual int32_t calcMovePath(int32_t selection, uint32_t moveParams) = 0;
  // The path manager's record of this pilot's waiting request; the manager sets and clears it.
  _PathQueueRec* pathQueueRec = nullptr;

  // Orders handed over by the unit, by origin (player, general, the pilot's own alarms).
  virtual void setPlayerTacOrder(const TacticalOrder& order) = 0;
  virtual void setGeneralTacOrder(const TacticalOrder& order) = 0;
  virtual void setAlarmTacOrder(const TacticalOrder& order, int32_t priority) = 0;
  // Movement calls of the units as they walk the pilot's paths.
  virtual void resumePath() = 0;
  virtual void requestMovePath(int32_t pathNumber, uint32_t flags) = 0;
  // 1 and the next way point (advancing past it when asked), or 0 when there is none.
  virtual int32_t getNextWayPoint(vector_3d& point, int32_t advance) = 0;
  virtual void clearMoveOrders() = 0;
  // Ends the attack orders (no target, no aimed location, attack time -1).
  virtual void clearAttackOrders() {
    attackOrders.type = 0;
    attackOrders.target = nullptr;
    attackOrders.aimLocation = -1;
    attackOrders.pursue = 0;
    attackOrders.attackTime = -1.0f;
  }
  // Clears the pilot's brain: from then on it decides nothing by its scripts (a crew that
  // left its vehicle only walks where it was sent). A pilot without a brain does nothing.
  virtual void lobotomy() {}
  virtual int32_t setMoveGoal(int32_t kind, vector_3d* location, GameObject* object) = 0;
  virtual void rethinkPath(uint32_t unused) = 0;

  // The movement plan, the attack orders and the current order.
  _MoveOrders moveOrders;
  _AttackOrders attackOrders;
  TacticalOrder curTacOrder;
};
