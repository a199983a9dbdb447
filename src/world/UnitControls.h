#pragma once
// The six controls of the units. The AI controls of the three kinds let the pilot decide and
// then move the unit; the network controls of walking machines and ground vehicles replay
// what another player's machine reported; the player control drives a unit directly from
// single keys (a developer's test drive).

#include <cstdint>

#include "world/Control.h"

class DynamicsType;
class Mover;
class Pilot;

// Request flags of the control data's flag word, set from the unit's one-shot requests.
inline constexpr uint32_t firstRequestFlag = 0x01;
inline constexpr uint32_t secondRequestFlag = 0x02;

// What the AI and network controls share: the pilot and the dynamics type, taken at init.
class UnitControl : public Control {
public:
  int32_t init(GameObject* unit, int32_t) override { return init(unit); }
  virtual int32_t init(GameObject* unit);

  Pilot* pilot = nullptr;
  DynamicsType* dynamicsType = nullptr;

protected:
  Mover* unit() const;
  // The pilot decides only while the unit works and the pilot is fit (and, for a walking
  // machine, still in the seat).
  bool pilotDecides(bool checkSeat) const;
  bool restPending() const;
  // Takes the unit's one-shot requests: a walking machine's two set the data's request flags,
  // a ground vehicle's one is only cleared.
  void takeRequests(bool setFlags);
  // The pilot taken at init; a control made before its unit had a pilot follows the pilot the
  // unit got since.
  Pilot* rider() const;
  int32_t aiUpdate(bool walking, bool takesRequests);
  int32_t netUpdate(bool walking);
};

class VornAIControl : public UnitControl {
public:
  int32_t update() override;
  int32_t getControlClass() override { return aiControlClass; }
};

class GroundVehicleAIControl : public UnitControl {
public:
  int32_t update() override;
  int32_t getControlClass() override { return aiControlClass; }
};

class ZozazudidAIControl : public UnitControl {
public:
  int32_t update() override;
  int32_t getControlClass() override { return aiControlClass; }
};

class VornNetControl : public UnitControl {
public:
  int32_t update() override;
  int32_t getControlClass() override { return netControlClass; }
};

class GroundVehicleNetControl : public UnitControl {
public:
  int32_t update() override;
  int32_t getControlClass() override { return netControlClass; }
};

class PlayerControl : public Control {
public:
  int32_t init(GameObject* unit, int32_t value) override { return Control::init(unit, value); }
  void destroy() override {}
  int32_t update() override;
  int32_t getControlClass() override { return playerControlClass; }
};
