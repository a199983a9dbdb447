#pragma once
// The pilot of one unit: who the pilot is (names, portrait, voice, skills and traits, rank,
// wounds), which unit and side it belongs to, and all of its decision state: the brain script
// and its alarms, the order slots, the movement plan and paths, the attack orders and target.
// The battlefield reaches it through Pilot; scripts through the script context (CurWarrior).
// This file declares the whole pilot; its operations live in files by subject: the record,
// profile, skills and radio (VornRider*.cpp of the record), brain and alarms, order slots and
// operations, the decision step and combat, move goals and path requests, movement decisions.

#include <cstddef>
#include <cstdint>

#include "world/ObjectWatchers.h"
#include "world/Pilot.h"

class MoverGroup;
class QelModule;
class Radio;
class SortList;
class Team;
class VarEzaFile;
struct _SymTableNode;

inline constexpr int32_t numPilotAlarms = 17;
inline constexpr int32_t maxAlarmTriggers = 10;
inline constexpr int32_t maxPilotAttackers = 50;
inline constexpr int32_t numKillKinds = 7;
inline constexpr int32_t maxPilotWeapons = 32;

// One alarm: its queued trigger values in arrival order.
struct _PilotAlarm {
  uint8_t spare = 0;
  uint8_t numTriggers = 0;
  uint32_t triggers[maxAlarmTriggers] = {};
};

struct _PilotAttacker {
  int32_t partId = 0;
  float time = 0.0f;
};

class VornRider : public Pilot {
public:
  // Pilots come from the system heap.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  VornRider();
  ~VornRider() override;

  // ---- The record, profile, skills, injuries, rank, radio and debug routines.
  // Defaults of a new pilot (the constructor calls it); the decision timers are staggered by
  // the number of pilots made before this one.
  void init();
  // Reads a pilot profile: 0, or the settings file's code of the first required key missing.
  int32_t init(VarEzaFile* profile);
  // Frees the texts, the brain, the move paths and the radio.
  void destroy();
  void setIndex(int32_t value) { index = value; }
  void setNotMineYet(int32_t flag) { notMineYet = flag; }
  // The team (its alignment is copied) and the unit (walking machines, ground vehicles,
  // infantry only; any other class is fatal).
  int32_t setTeam(Team* newTeam) override;
  int32_t setVehicle(Mover* unit) override;
  Mover* getVehicle() override { return vehicle; }
  // The unit's group, the group's point unit, the unit's status (-1 without a unit).
  MoverGroup* getGroup();
  Mover* getPoint();
  int32_t getVehicleStatus();
  int32_t isJumping(vector_3d* point);
  int32_t onHomeTeam() override;
  // The unit is driven on this machine (its local mover index is set).
  int32_t underHomeCommand();
  float getWounds() override { return wounds; }
  int32_t getStatus() override { return status; }
  int32_t getSide() override { return alignment; }
  void setSide(int32_t side) override { alignment = static_cast<int8_t>(side); }
  float getSensorSkill() override { return skillValues[sensorsSkill]; }
  float getSkill(int32_t skill) override;
  int32_t getRank() override { return rank; }
  void addSkillPoints(int32_t skill, float points) override;
  void countShot() override;
  void countHit() override;
  const char* getName() override;
  void countCollision(int32_t which) override;
  // A skill check: the margin (negative: failed).
  int32_t checkSkill(int32_t skill, float factor);
  // 1 when the pilot is now dead or ejected, else 0.
  int32_t injure(float amount, int32_t mayEject) override;
  void eject() override;
  void calcRank();
  // Plays radio message type (0-39) within the per-type limits; 0.
  int32_t radioMessage(int32_t type, int32_t relay) override;
  uint32_t setDebugFlag(uint32_t bits, int32_t on);
  int32_t getDebugFlag(uint32_t bits) const { return (debugFlags & bits) != 0 ? 1 : 0; }
  // Hands a line to the script debugger when one is installed (pausing the game when asked).
  void debugPrint(const char* text, int32_t pause);
  // This pilot's place in numWarriors (the order it was counted in), -1 while uncounted.
  int32_t warriorNumber = -1;
  // (end of the record)

  // ---- Brain and alarms.
  // The brain script's file name (a copy).
  void setBrainName(const char* fileName);
  // Replaces the brain by an instance of registered module `handle` (-1 or less: no brain);
  // the module's init result.
  int32_t setBrain(int32_t handle);
  // Runs the brain's main code once: the script's return value, 0 without a brain.
  int32_t runBrain();
  // Removes the brain and its handlers.
  void lobotomy() override;
  // Queues a trigger (at most 10 per alarm; further ones are dropped until handled).
  void triggerAlarm(int32_t alarm, uint32_t value) override;
  // Handles an alarm at once (the value is not queued).
  void handleAlarm(int32_t alarm, uint32_t value) override;
  // The alarm's queued values in arrival order (room for 10): their count.
  int32_t getAlarmTriggers(int32_t alarm, uint32_t* values);
  void clearAlarm(int32_t alarm);
  // Handles every alarm with queued triggers: built-in reaction, then the brain's handler.
  int32_t checkAlarms() override;
  // The built-in reactions.
  int32_t handleTargetOfWeaponFire();
  int32_t handleHitByWeaponFire();
  int32_t handleDamageTakenRate();
  int32_t handleUnitMateDeath();
  int32_t handleFriendlyVehicleCrippled();
  int32_t handleFriendlyVehicleDestruction();
  int32_t handleOwnVehicleIncapacitation(uint32_t cause);
  int32_t handleOwnVehicleDestruction(uint32_t unused);
  int32_t handleOwnVehicleWithdrawn();
  int32_t handleMoraleBreak();
  int32_t handleCollision();
  int32_t handleCollisionAlert();
  int32_t handleKilledTarget();
  int32_t handleUnitMateFiredWeapon();
  int32_t handlePlayerOrder();
  int32_t handleNoMovePath();
  int32_t handleGateClosing();
  // (end of brain and alarms)

  // ---- Order slots, order operations, carrying out orders.
  // The slots. A unit hands each order it receives to the slot of the order's origin.
  void setGeneralTacOrder(const TacticalOrder& order) override;
  void setPlayerTacOrder(const TacticalOrder& order) override;
  // Stores the order only when priority is not below the current alarm order's.
  void setAlarmTacOrder(const TacticalOrder& order, int32_t priority) override;
  void setCurTacOrder(const TacticalOrder& order);
  // Ends the current order; with resume, falls back to the order it interrupted.
  void clearCurTacOrder(int32_t resume) override;
  int32_t getCurOrderCode() override { return curTacOrder.code; }
  void clearGroupOrder() override;
  // The decision step's hand-over (right after the alarms are checked): moves a pending
  // order into the current slot by priority (alarm over player over general) and starts it.
  // 1 when an order was taken, else 0 (the pending flags are cleared either way).
  int32_t takePendingOrder();

  // Order operations: 1 when refused or already complete, else 0 unless said otherwise.
  // A pilot without a unit refuses every one of them.
  int32_t orderWait(int32_t unitOrder, int32_t origin, float seconds, int32_t clearTarget);
  int32_t orderStop(int32_t unitOrder, int32_t unused);
  int32_t orderMoveToPoint(int32_t unitOrder, int32_t setOrder, int32_t origin, vector_3d point,
                           int32_t pathNumber, uint32_t flags) override;
  int32_t orderMoveToObject(int32_t unitOrder, int32_t setOrder, int32_t origin, GameObject* target,
                            int32_t pathNumber, uint32_t flags) override;
  // Jumps always answer 1.
  int32_t orderJumpToPoint(int32_t unitOrder, int32_t setOrder, int32_t origin, vector_3d point,
                           int32_t pathNumber);
  int32_t orderJumpToObject(int32_t unitOrder, int32_t setOrder, int32_t origin, GameObject* target,
                            int32_t pathNumber);
  int32_t orderTraversePath(int32_t unitOrder, int32_t setOrder, int32_t origin, _WayPath* path,
                            uint32_t flags) override;
  int32_t orderPatrolPath(int32_t unitOrder, int32_t setOrder, int32_t origin,
                          _WayPath* path) override;
  int32_t orderPowerUp(int32_t unitOrder, int32_t origin) override;
  int32_t orderPowerDown(int32_t unitOrder, int32_t origin) override;
  int32_t orderAttackObject(int32_t unitOrder, int32_t origin, GameObject* target, int32_t type,
                            int32_t method, int32_t range, int32_t aim, uint32_t flags) override;
  int32_t orderAttackPoint(int32_t unitOrder, int32_t origin, vector_3d point, int32_t type,
                           int32_t method, int32_t range, uint32_t flags);
  int32_t orderWithdraw(int32_t unitOrder, int32_t origin, vector_3d location) override;
  int32_t orderEject(int32_t unitOrder, int32_t unused, int32_t origin) override;
  int32_t orderRefit(int32_t origin, GameObject* target, uint32_t flags);
  int32_t orderGetFixed(int32_t origin, GameObject* target, uint32_t flags);
  int32_t orderLoadIntoCarrier(int32_t origin, GameObject* carrier, uint32_t flags);
  int32_t orderDeployZozazudids(int32_t origin, uint32_t flags);
  int32_t orderCapture(int32_t origin, GameObject* target, uint32_t flags);
  // Small operations (each answers 1).
  int32_t orderUseFireRange(int32_t range);
  // An index outside the fire odds table is refused (answers 0, the odds unchanged).
  int32_t orderUseFireOdds(int32_t index);
  void setMoveSpeedType(int32_t type);
  void setMoveSpeedVelocity(float speed);
  int32_t orderUseSpeed(float speed);
  int32_t orderOrbitPoint(vector_3d) { return 1; }
  int32_t orderOrbitObject(GameObject*) { return 1; }
  int32_t orderUseOrbitRange(float) { return 1; }
  // Two lines: the current order and the current target, handed to print, or through
  // debugPrint when print is null.
  void debugOrders(void (*print)(const char* line) = nullptr);
  // (end of orders)

  // ---- Decision step, combat and targets.
  // The pilot's thinking for one frame: ends a completed order, refreshes the weapon status,
  // runs the brain on its period, handles the alarms, takes a pending order, then acts.
  // Answers 0.
  int32_t mainDecisionTree() override;
  // The frame's combat decision (on its period) and movement decision.
  void updateActions();
  // Per weapon, in weapon order: its hit chance (> 0, fire) or why not (-1 not ready, -2 no
  // shots, -3 out of range, -4 outside the fire arc, -5 the chance is too low). Answers the
  // number of weapons that would fire, or -1 the unit cannot fire, -2 neither target nor
  // point, -3 beyond the unit's maximum fire range. status holds maxPilotWeapons entries.
  int32_t calcWeaponsStatus(GameObject* target, int32_t* status, vector_3d* point);
  // Fires the weapons the status allows at the target: 0 when the unit fired, else -1.
  int32_t combatDecisionTree();
  // The trait, raised halfway to 100 while attacking under an attack order.
  int32_t getAggressiveness(int32_t attacking);

  // Targets. setLastTarget(target) is setLastTarget(target, 0).
  void setLastTarget(GameObject* target) override;
  void setLastTarget(GameObject* target, int32_t mayBeDisabled);
  // The scripts' name for setLastTarget(target, 0).
  void setCurrentTarget(GameObject* target);
  // The last target, dropped (with the attack order it serves) once it is destroyed, disabled
  // while it may not be, turned to the pilot's side, or gone from the battlefield.
  GameObject* getLastTarget() override;
  float getLastTargetTime() override;
  GameObject* getCurrentTarget() override;
  int32_t getAimedShotLocation() override;
  int32_t getAttackRangeCode() override;
  float getAttackDistance() override;

  // Attack orders. resetAttackOrders gives them their start values (time now, attack time 0);
  // clearAttackOrders ends an attack (attack time -1, the point stays).
  void resetAttackOrders();
  int32_t setAttackTarget(GameObject* target);
  void setAttackTargetPoint(vector_3d point);
  void clearAttackOrders() override;
  // The attack target, null once it has left the battlefield.
  GameObject* getAttackTarget();
  // 1 and the attack target's position; 0 (and the attack orders cleared) without one.
  int32_t getAttackTargetPosition(vector_3d& position);

  // The attacker table: who fired at the pilot's unit and when.
  void updateAttackerStatus(int32_t partId, float time) override;
  // The entry of the part id, or null.
  _PilotAttacker* getAttackerInfo(int32_t partId);
  // The part ids that attacked within the last seconds, in table order; answers their count.
  // ids holds maxPilotAttackers entries.
  int32_t getAttackers(int32_t* ids, float seconds);

  // The last target and the attack target are watched: an object that leaves the battlefield
  // (a camera drone landing, a destroyed object freed) reads as gone, never as freed memory.
  BaseObjectWatcher lastTargetWatch;
  BaseObjectWatcher attackTargetWatch;
  // (end of decisions)

  // ---- Move goals, path requests and movement decisions.
  // Drops the goal, the way points, both paths' steps, the long route and a queued request.
  void clearMoveOrders() override;
  // kind -1 no goal, 0 the location, above 0 the object (found by that part id when null).
  // A location below z -10 takes the terrain's height (the caller's vector too). Returns 0.
  int32_t setMoveGoal(int32_t kind, vector_3d* location, GameObject* object) override;
  void pausePath() override;
  void resumePath() override;
  // Gives up a local path or a long route's last leg (alarm 15, -9); re-plans an earlier leg.
  void rethinkPath(uint32_t unused) override;
  // Metres still to go: the current path, plus the later legs' cost on a long route.
  float getMoveDistanceLeft();
  // The path to walk now (switching to the next one when the current one is used up).
  MovePath* getMovePath() override;
  // Copies the order's way points (none: no way points); patrol 1 runs back and forth.
  void setMoveWayPath(_WayPath* wayPath, int32_t patrol);
  // Stores a long route: 0, or -1 (nothing stored) for more than maxGlobalPathSteps legs.
  int32_t setMoveGlobalPath(const _GlobalPathStep* steps, int32_t count);
  // Queues a path request with the path manager.
  void requestMovePath(int32_t pathNumber, uint32_t flags) override;
  // The path manager serves the request: a reason code (0 a path was stored or nothing was to
  // do; negative a failure, also raised as alarm 15).
  int32_t calcMovePath(int32_t pathNumber, uint32_t flags) override;
  int32_t getNextWayPoint(vector_3d& point, int32_t advance) override;
  int32_t getMoveGoal(vector_3d& goal) override;
  // The crash pause: until when the unit waits for a blocker; -1 none.
  float getYieldTime() override;
  int32_t getMoveRun() override;
  // Point 0 of the current order.
  vector_3d getCurOrderPoint() override;
  // The movement part of the frame's decision step (called by updateActions). Returns 1.
  int32_t movementDecisionTree();
  // A goal away from the other side, at most maxDistance metres off, on passable ground of the
  // map; written to goal and returned.
  vector_3d calcWithdrawGoal(vector_3d& goal, float maxDistance);
  // 1 when the unit is on, or about to cross, a blown bridge (or its route crosses one).
  int32_t movingOverBlownBridge();
  // (end of movement)

  // ---- Script routines' view (memory cells and the like).
  // The brain's memory: cells of one 4-byte word each that only the script routines read and
  // write, holding an integer or a real, whichever the script stored last. Cells outside
  // 0..numMemoryCells-1 are refused (false; nothing read or written).
  static constexpr int32_t numMemoryCells = 64;
  bool getMemoryCell(int32_t cell, uint32_t& word) const {
    if (cell < 0 || cell >= numMemoryCells)
      return false;
    word = memoryCells[cell];
    return true;
  }
  bool setMemoryCell(int32_t cell, uint32_t word) {
    if (cell < 0 || cell >= numMemoryCells)
      return false;
    memoryCells[cell] = word;
    return true;
  }
  // The cells; they start at 0 and last as long as the pilot.
  uint32_t memoryCells[numMemoryCells] = {};
  // (end of script view)

  // Class-wide.
  static int32_t numWarriors;
  static int32_t numWarriorsInCombat;
  static SortList* sortList;

  // The record.
  char* name = nullptr;
  char* callsign = nullptr;
  char* picture = nullptr;
  char* videoName = nullptr;
  char* audioName = nullptr;
  char* brainName = nullptr;
  int32_t index = 0;
  int32_t paintScheme = -1;
  int8_t rank = 0;
  int8_t skills[4] = {};
  int8_t professionalism = 40;
  int8_t decorum = 40;
  int8_t aggressiveness = 40;
  int8_t courage = 40;
  int8_t currentCourage = 40;
  float wounds = 0.0f;
  int32_t status = 0;
  int32_t willEject = 0;
  float lastRadio23Time = -1000.0f;
  int32_t radio34Given = 0;
  int32_t radio35Given = 0;
  float lastRadio20Time = -1000.0f;
  int32_t lastRadioType = -1;
  int32_t lastRadioHandle = -1;
  float lastRadioTime = 0.0f;
  int32_t notMineYet = 0;
  Team* team = nullptr;
  Mover* vehicle = nullptr;
  int8_t alignment = 0;
  int32_t skillTries[4][2] = {};
  int32_t skillSuccesses[4][2] = {};
  int32_t kills[numKillKinds][2] = {};
  float skillValues[4] = {};
  float skillPoints[4] = {};
  int8_t originalSkills[4] = {};
  int8_t latestSkills[4] = {};
  int32_t descIndex = -1;
  int32_t nameIndex = -1;
  float idleSince = -1.0f;
  _PilotAttacker attackers[maxPilotAttackers];
  int32_t numAttackers = 0;
  float attackRadius = 275.0f;
  QelModule* brain = nullptr;
  _SymTableNode* alarmHandlers[numPilotAlarms] = {};
  float nextBrainRun = 0.0f;
  float nextCombatUpdate = 0.0f;
  float nextMovementUpdate = 0.0f;
  int32_t weaponStatus[maxPilotWeapons] = {};
  int32_t weaponsStatusResult = -2;
  int32_t generalOrderPending = 0;
  int32_t playerOrderPending = 0;
  int32_t alarmOrderPending = 0;
  // The order slots; the current order is Pilot::curTacOrder.
  TacticalOrder generalTacOrder;
  TacticalOrder playerTacOrder;
  TacticalOrder alarmTacOrder;
  TacticalOrder lastTacOrder;
  _PilotAlarm alarms[numPilotAlarms];
  int32_t alarmOrderPriority = 0;
  // The movement plan and the attack orders are Pilot::moveOrders and Pilot::attackOrders.
  float fireRange = -1.0f;
  float fireOdds = -1.0f;
  GameObject* lastTarget = nullptr;
  float lastTargetTime = -1.0f;
  int32_t targetMayBeDisabled = 0;
  int32_t targetIsFriendly = 0;
  // Which slot the current order came from: 0 general, 1 player, 2 alarm.
  int8_t curOrderSource = 0;
  uint32_t debugFlags = 0;
  void* statusWindow = nullptr;
  Radio* radio = nullptr;
  uint8_t oldPilot = 0;
  // Collision counters (rammed while attacking, landed on by a jump).
  int32_t collisionCounts[2] = {0, 0};
};
