#pragma once
// The running mission as the game routines see it: the scenario's pilot table and the parts it
// holds back, its game-system values, its clocks and time limit, the script timers, the
// objectives, the local side, the command interface and the tactical map. The base class is
// "no mission": no pilots, nothing held back, no clock, no timers, no objectives.

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;
class VornRider;

class QelMission {
public:
  virtual ~QelMission() = default;

  // The pilot table: pilots numbered 1 to pilotCount() in the order of the scenario's pilot
  // blocks.
  virtual int32_t pilotCount() { return 0; }
  // Pilot `index` (1 to pilotCount()); null for any other index.
  virtual VornRider* pilot(int32_t /*index*/) { return nullptr; }

  // The first entry of the scenario's creator roster with this part id: 0 while the part is
  // held back, 1 once created, -1 when no entry has it.
  virtual int32_t createdFlag(int32_t /*partId*/) { return -1; }
  // Brings a held part into the world.
  virtual void createPart(int32_t /*partId*/) {}

  // The game-system file's "MaxWeaponRange" in metres.
  virtual float maxWeaponRange() { return 0.0f; }

  // The clock of time limits in seconds (the running time in a multiplayer game, else the
  // scenario time).
  virtual float actualTime() { return 0.0f; }
  // The time limit in seconds of that clock; negative while the mission has none.
  virtual int32_t timeLimit() { return -1; }
  // The side of the local player: 0 Aurel Pact, 1 Kesh, 2 allied.
  virtual int32_t homeTeam() { return 0; }

  // The script timers: real-time timers of the application by id, each lasting `milliseconds`
  // from when it was added. False when none could be added.
  virtual bool addTimer(int32_t /*id*/, int32_t /*milliseconds*/) { return false; }
  // The first timer with that id: its start (on the tick count) and length. False when there
  // is none.
  virtual bool findTimer(int32_t /*id*/, int64_t& /*start*/, int64_t& /*length*/) { return false; }
  // Removes the first timer with that id; nothing when there is none.
  virtual void removeTimer(int32_t /*id*/) {}
  // The real-time tick count in milliseconds the timers run on.
  virtual int64_t tickCount() { return 0; }

  // The objectives by the scenario's index. The setters return 0 or the bad-index value
  // 0xFAAF000C; the getters answer 9999 (status, type) or 0 (seconds left) for a bad index.
  virtual int32_t setObjectiveTimer(int32_t /*index*/, int32_t /*milliseconds*/) {
    return static_cast<int32_t>(0xFAAF000Cu);
  }
  virtual float checkObjectiveTimer(int32_t /*index*/) { return 0.0f; }
  // Status: 0 open, 1 done, 2 failed.
  virtual int32_t setObjectiveStatus(int32_t /*index*/, int32_t /*status*/) {
    return static_cast<int32_t>(0xFAAF000Cu);
  }
  virtual int32_t checkObjectiveStatus(int32_t /*index*/) { return 9999; }
  // Type: 0 primary, 1 secondary, 3 bonus; the values pass unchanged.
  virtual int32_t setObjectiveType(int32_t /*index*/, int32_t /*type*/) {
    return static_cast<int32_t>(0xFAAF000Cu);
  }
  virtual int32_t checkObjectiveType(int32_t /*index*/) { return 9999; }
  // Ignored for a bad index.
  virtual void setObjectivePos(int32_t /*index*/, const vector_3d& /*position*/) {}

  // The command interface: a unit's icon follows its awake state.
  virtual void activateVorn(int32_t /*partId*/) {}
  // The command interface calls a support strike of `type` at `point` (null when it has a
  // target object) or on `target`, after `delay` seconds (-1 the strike's own countdown).
  virtual void callStrike(int32_t /*type*/, const vector_3d* /*point*/, GameObject* /*target*/,
                          bool /*flag*/, float /*delay*/) {}
  // The tactical map's salvage markers; false when there is no map.
  virtual bool addSalvage(GameObject*) { return false; }
  virtual bool removeSalvage(GameObject*) { return false; }
};
