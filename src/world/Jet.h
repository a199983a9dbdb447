#pragma once
// A jump-jet flame: the flame under a walking machine in a jump. The machine makes two when a
// jump starts, sets itself as their owner and deletes them when the jump ends. A flame stands
// at its owner's jump position, plays a sound when it starts, trails smoke, and goes out in
// the first airborne frame in which the owner is lower than before; the smoke then stops
// emitting while its puffs drift on. A flame without an owner does nothing.

#include <cstdint>

#include "core/Vector3d.h"
#include "world/BigGameObject.h"
#include "world/InertEffectType.h"
#include "world/ObjectType.h"

class ArmAppearance;
class Smoke;

// Set-up errors of a flame.
inline constexpr int32_t jetNoAppearanceType = static_cast<int32_t>(0xDCDC005E);
inline constexpr int32_t jetNoAppearanceMemory = static_cast<int32_t>(0xDCDC005F);
inline constexpr int32_t jetBadAppearanceClass = static_cast<int32_t>(0xDCDC0050);

// The two draw depths of a flame: behind the unit when it faces away from +x, else in front.
inline constexpr int32_t jetDepthBehind = -150;
inline constexpr int32_t jetDepthFront = 150;

// What a flame asks of the unit that owns it (besides its velocity and frame).
class JetOwner {
public:
  // Where flame `jet` (0 or 1) burns this frame.
  virtual vector_3d getJumpPosition(int32_t jet) = 0;
  // Whether the unit is in the air: between the take-off and landing frames of its jump.
  virtual int32_t jumpAirborne() = 0;

protected:
  ~JetOwner() = default;
};

class JetType : public InertEffectType {
public:
  // Reads the optional "JetData" (with both keys required when present) then "ObjectType": 0
  // or the reader's code.
  int32_t init(File* package, uint32_t size) override;
  int32_t readBlocks(VarEzaFile* file);
  BaseObject* createInstance() override;

  int32_t SoundEffectId = -1;
  int32_t SmokeObjectId = -1;
  // No key names it: flames carry no light unless a type is built with one.
  int32_t LightObjectId = -1;
};

class Jet : public BigGameObject {
public:
  Jet() { objectClass = JetClass; }
  ~Jet() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override { return 0; }
  void destroy() override;
  uint32_t kill() override { return 0; }
  // Always 1: the owner deletes its flames.
  int32_t update() override;
  void render() override;
  Appearance* getAppearancePtr() { return nullptr; }

  // The unit whose flame this is: set right after making it, before its first update. An
  // object that is no jet owner leaves the flame without one.
  void setOwner(BaseObject* newOwner);
  void setJetNumber(int32_t number) { jetNumber = number; }
  // Whether the flame is in camera 1's window (records the frame when it is).
  int32_t isVisible();

  int32_t firstUpdate = 1;
  GameObject* owner = nullptr;
  JetOwner* jumper = nullptr;
  int32_t jetNumber = 0;
  ArmAppearance* appearance = nullptr;
  Smoke* smoke = nullptr;
  float lastHeight = 0.0f;
  int32_t goingOut = 0;
  GameObject* light = nullptr;
  int32_t drawDepth = jetDepthFront;
};

// The draw depth of a flame under a unit whose first axis is `facing`.
int32_t jetDrawDepth(const vector_3d& facing);
