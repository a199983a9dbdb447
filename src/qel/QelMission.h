#pragma once
// The running mission as the game routines see it: the scenario's pilot table and the parts it
// holds back, its game-system values, and (as the mission layer grows) clocks, timers,
// objectives, the command interface and the tactical map. The base class is "no mission":
// no pilots, nothing held back.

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
