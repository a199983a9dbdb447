#pragma once
// The sample turrets on the effects' battlefield: the component list loaded, the range-band
// modifiers at their start values, and targets whose side, state, speed and pilot are set
// directly.

#include <vector>

#include "EffectsFixture.h"
#include "FakePilot.h"
#include "world/Turret.h"

namespace worldtest {

// The sample turrets: a gun of side 1 (slug thrower) and a rocket pop-up of side -1.
inline constexpr int32_t sampleGunTurret = 81;
inline constexpr int32_t samplePopUpTurret = 82;

// A target of any class with a velocity and, for units, a pilot.
class TurretTarget : public HitRecorder {
public:
  TurretTarget(int32_t kind, int32_t side) : HitRecorder(kind) { alignment = side; }
  vector_3d getVelocity() override { return velocity; }
  Pilot* getPilot() override { return hasPilot ? &pilot : nullptr; }
  vector_3d velocity;
  bool hasPilot = false;
  FakePilot pilot;
};

class TurretTest : public EffectsTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // A placed turret of a sample type at the origin, owned by the fixture.
  Turret* makeTurret(int32_t typeId);
  // A target owned by the fixture, `meters` east of the origin.
  TurretTarget* makeTarget(int32_t kind, int32_t side, float meters);
  // The shot-carrying effects made so far.
  int32_t effectCount() const;

  std::vector<Turret*> turrets;
  std::vector<TurretTarget*> targets;
};

} // namespace worldtest
