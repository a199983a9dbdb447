#pragma once
// The battlefield family the game routines use for the pilots' brains: the pilot and its memory,
// alarms and attackers, contacts and the unit's weapons and ranges. The base class is the empty
// battlefield: every answer is the one for an object that does not exist.
//
// Pilots cross as `VornRider*`, units and other objects as `GameObject*`, lances as
// `MoverGroup*`. Sides are numbered 0 (Aurel Pact), 1 (Kesh) and 2 (allied); -1 is none.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"
#include "qel/QelObjects.h"

// Cells of a pilot's memory, each one 4-byte word that holds an integer or a real.
inline constexpr int32_t qelPilotMemoryCells = 64;
// Integers of an order's data a script receives at most.
inline constexpr int32_t qelOrderDataWords = 14;
// Entries the weapon sort's rating list holds.
inline constexpr int32_t qelWeaponSortEntries = 50;

class QelPilots {
public:
  virtual ~QelPilots() = default;

  // The clock the pilots' records use (scenario seconds).
  virtual float scenarioTime() { return 0.0f; }

  // The pilot's memory; `cell` is within 0 to qelPilotMemoryCells - 1.
  virtual uint32_t memoryCell(VornRider*, int32_t /*cell*/) { return 0; }
  virtual void setMemoryCell(VornRider*, int32_t /*cell*/, uint32_t /*word*/) {}

  // The part ids that triggered alarm `alarm`, in order.
  virtual void alarmTriggers(VornRider*, int32_t /*alarm*/, std::vector<int32_t>& /*parts*/) {}
  // The part ids of the units that attacked the pilot within the last `seconds`, in order.
  virtual void attackers(VornRider*, float /*seconds*/, std::vector<int32_t>& /*parts*/) {}
  // When the attacker `part` last attacked the pilot; false for an unknown attacker.
  virtual bool lastAttackTime(VornRider*, int32_t /*part*/, float& /*time*/) { return false; }
  virtual float attackRadius(VornRider*) { return 0.0f; }
  virtual void setAttackRadius(VornRider*, float) {}

  // The pilot's current order (`last` false) or the one before it: its code (0 none), the time
  // it was made and (unless `data` is null) qelOrderDataWords integers of its data.
  virtual int32_t tacOrder(VornRider*, bool /*last*/, float& /*time*/, int32_t* /*data*/) {
    return 0;
  }

  // Moving: whether a script set the move goal, the goal's kind (-1 none), whether the pilot
  // follows a move path; setting a goal (the pilot adjusts `location`) marks it as the script's.
  virtual bool scriptMoveGoal(VornRider*) { return false; }
  virtual int32_t moveGoalKind(VornRider*) { return -1; }
  virtual bool hasMovePath(VornRider*) { return false; }
  virtual void setMoveGoal(VornRider*, int32_t /*kind*/, vector_3d& /*location*/) {}

  // The radio; a pilot without one (no voices could be opened) has no radio.
  virtual bool hasRadio(VornRider*) { return false; }
  virtual void setRadioOn(VornRider*, bool /*on*/) {}
  virtual void radioMessage(VornRider*, int32_t /*message*/) {}

  // Targets. A unit's pilot here is any pilot the unit carries, as the unit knows it.
  virtual GameObject* lastTarget(VornRider*) { return nullptr; }
  virtual bool unitHasPilot(GameObject*) { return false; }
  virtual GameObject* unitLastTarget(GameObject*) { return nullptr; }
  // The last target of the lance's point pilot; null without one.
  virtual GameObject* pointLastTarget(MoverGroup*) { return nullptr; }
  virtual void setUnitTarget(GameObject* /*unit*/, GameObject* /*target*/) {}

  // What a unit challenges, and how far it sees.
  virtual GameObject* challenger(GameObject*) { return nullptr; }
  virtual void setChallenger(GameObject*, GameObject*) {}
  virtual float visualRange(GameObject*) { return -1.0f; }

  // Contacts: what a side sees.
  virtual int32_t sideOf(GameObject*) { return -1; }
  // The side's count of enemy contacts; -1 when the mission lacks the side.
  virtual int32_t enemyContactCount(int32_t /*side*/) { return -1; }
  // The side's contacts as `looker` lists them, at most `room` part ids; their count.
  virtual int32_t contacts(int32_t /*side*/, GameObject* /*looker*/, int32_t /*room*/,
                           int32_t /*a*/, int32_t /*b*/, std::vector<int32_t>& /*parts*/) {
    return 0;
  }
  virtual int32_t contactType(int32_t /*side*/, GameObject*) { return 0; }
  virtual bool isContact(int32_t /*side*/, GameObject*, int32_t /*flags*/) { return false; }
  // The object's contact type for the side and the kind it reports.
  virtual int32_t contactStatus(GameObject*, int32_t /*side*/, int32_t& /*kind*/) { return 0; }
  // Distance in metres from a unit to a point, and the point's facing relative to the unit.
  virtual float distanceTo(GameObject*, const vector_3d&) { return 0.0f; }
  virtual float relativeFacing(GameObject*, const vector_3d&) { return 0.0f; }

  // Weapons: indexes are the unit's own (weaponIndexes gives them in order).
  virtual void weaponIndexes(GameObject*, std::vector<int32_t>& /*indexes*/) {}
  // The filters keep entries of `list`: its first n in place, or (n -1) every weapon, written
  // from the start; `list` holds at least n entries and at least one per weapon. The number
  // kept, or negative when the unit cannot tell (no target).
  virtual int32_t weaponsReady(GameObject*, int32_t* /*list*/, int32_t /*n*/) { return -1; }
  virtual int32_t weaponsLocked(GameObject*, int32_t* /*list*/, int32_t /*n*/) { return -1; }
  virtual int32_t weaponsInRange(GameObject*, int32_t* /*list*/, int32_t /*n*/,
                                 float /*distance*/) {
    return -1;
  }
  virtual int32_t weaponShots(GameObject*, int32_t /*weapon*/) { return -1; }
  // Sorts the first n weapons of `list` (n -1: every weapon) by `key`; `chances` holds
  // qelWeaponSortEntries entries. Negative when the unit cannot sort.
  virtual int32_t sortWeapons(GameObject*, int32_t* /*list*/, int32_t* /*chances*/, int32_t /*n*/,
                              int32_t /*key*/) {
    return -1;
  }
  // The range of the weapon the unit records as its longest-range one; -1 when none.
  virtual float longestWeaponRange(GameObject*) { return -1.0f; }
  // Fire range -1 (optimal) or -2, and the computation of the optimal one.
  virtual float fireRange(GameObject*, int32_t /*code*/) { return 0.0f; }
  virtual void calcOptimalRange(GameObject*) {}
  // The game system's short, medium and long weapon range bands.
  virtual float weaponRangeBand(int32_t /*band*/) { return 0.0f; }

  // The developer's view of a pilot: its orders printed line by line, and its debug flags word.
  virtual void debugOrders(VornRider*, void (* /*print*/)(const char* line)) {}
  virtual void setDebugFlags(VornRider*, int32_t /*flags*/) {}
};
