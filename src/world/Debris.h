#pragma once
// A piece of debris: a part that falls off a walking machine (a lost arm). The unit gives it
// its orientation, its direction of flight (as the velocity), its position and paint scheme
// and lists it; the piece slides over the ground while its fall animation plays, then lies
// still, still drawn, until the mission's objects are freed. Its height never changes.

#include <cstdint>

#include "core/Vector3d.h"
#include "world/BigGameObject.h"
#include "world/InertEffectType.h"
#include "world/ObjectType.h"

class ArmAppearance;

// Set-up errors of a piece of debris.
inline constexpr int32_t debrisNoAppearanceType = static_cast<int32_t>(0xDEBB0002);
inline constexpr int32_t debrisNoAppearanceMemory = static_cast<int32_t>(0xDEBB0003);
inline constexpr int32_t debrisBadAppearanceClass = static_cast<int32_t>(0xDEBB0004);

class DebrisType : public InertEffectType {
public:
  // Reads "ArmFall" (every key required) then "ObjectType": 0 or the reader's code.
  int32_t init(File* package, uint32_t size) override;
  int32_t readBlocks(VarEzaFile* file);
  BaseObject* createInstance() override;

  float ArmFallYaw = 0.0f;       // degrees randomAngle adds
  float ArmFallYawRange = 0.0f;  // spread of its random part (whole degrees)
  float ArmFallVelMag = 0.0f;    // base factor of the flight at the first update
  float ArmFallVelRange = 0.0f;  // spread of the factor's random whole part
  float ArmFallDecelRate = 0.0f; // read, not used
};

class Debris : public BigGameObject {
public:
  Debris() { objectClass = DebrisClass; }
  ~Debris() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override { return 0; }
  void destroy() override;
  uint32_t kill() override { return 0; }
  // Always 1: a piece stays in its list for the rest of the mission.
  int32_t update() override;
  void render() override;
  Appearance* getAppearance() override;
  int32_t onScreen() override;
  vector_3d getVelocity() override { return velocity; }
  void setVelocity(const vector_3d& v) override { velocity = v; }
  frame_of_ref getFrame() override { return orientation; }
  void setFrame(const frame_of_ref& f) override { orientation = f; }

  // Turns `yaw` (degrees) by the type's yaw and a random whole number of degrees either way.
  void randomAngle(float& yaw);
  void setPaintScheme(int32_t scheme);

  int32_t firstUpdate = 1;
  ArmAppearance* appearance = nullptr;
  int32_t onScreenNow = 1;
  int32_t animationOver = 0;
  int32_t stopped = 0;
  vector_3d velocity;
  frame_of_ref orientation;
};
