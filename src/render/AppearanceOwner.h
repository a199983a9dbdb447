#pragma once
// What an appearance reads of, and asks of, the battlefield object that owns it. The objects
// layer implements it; the render layer never sees an object's own class. Every operation has
// a plain answer here (an object that is not a walking machine has no twist, no hot spot track,
// no falls), so each owner implements only what its kind shows.

#include <cstdint>

#include "core/Vector3d.h"

// Object classes the scenery appearances tell apart (getObjectClass).
inline constexpr int32_t objectClassBuilding = 16;
inline constexpr int32_t objectClassTree = 21;
inline constexpr int32_t objectClassTerrainObject = 22;
inline constexpr int32_t objectClassTerrainPiece = 23;
inline constexpr int32_t objectClassTreeBuilding = 27;

// The unit's move path as the walking-machine actor looks at it: only whether steps are left.
struct MovePathSteps {
  int32_t count = 0;   // steps in the path
  int32_t current = 0; // the step being walked
};

// Object classes the vehicle, pop-up and infantry appearances tell apart.
enum UnitAppearanceClass : int32_t {
  unitClassWalkingMachine = 2,
  unitClassGroundVehicle = 3,
  unitClassInfantry = 4,
  unitClassMover = 8,
  unitClassCameraDrone = 28,
  unitClassTrainCar = 29,
  unitClassTurret = 30,
  unitClassGate = 31
};

class AppearanceOwner {
public:
  // Where the object stands and how it is turned (rows: x axis, y axis, up axis).
  virtual vector_3d getPosition() const = 0;
  virtual frame_of_ref getFrame() const = 0;
  // Where the object was last placed on the screen of the current camera.
  virtual vector_2d getScreenPosition() const = 0;

  // The object's class id (2 a walking machine).
  virtual int32_t getObjectClass() const { return 0; }
  // 0 idle, 4 kept by the unit's own orders, 5 powered down.
  virtual int32_t getStatus() const { return 0; }
  virtual void setStatus(int32_t status) { (void)status; }
  // -1 or 1 show bars, 2 selected, 3 targeted, 0 nothing.
  virtual int32_t getSelected() const { return 0; }
  // -1, 0 or 1 (the side the object fights for).
  virtual int32_t getAlignment() const { return 0; }
  virtual bool isCaptured() const { return false; }
  virtual bool isDisabled() const { return false; }
  virtual bool isDestroyed() const { return false; }
  virtual int32_t getNumAttackers() const { return 0; }
  virtual float getCurrentHealth() const { return 1.0f; }
  virtual float getMaxHealth() const { return 1.0f; }
  // 0 to 1: how much of its fighting strength is left.
  virtual float getTotalEffectiveness() const { return 1.0f; }

  // A walking machine's torso twist and arm offsets, in degrees.
  virtual float getTorsoTwist() const { return 0.0f; }
  virtual float getLeftArmOffset() const { return 0.0f; }
  virtual float getRightArmOffset() const { return 0.0f; }
  virtual void setTorsoTwist(float degrees) { (void)degrees; }
  virtual void setArmOffsets(float left, float right) {
    (void)left;
    (void)right;
  }
  // Turns the object by 180 degrees about the vertical axis.
  virtual void turnAround() {}

  // Hot spot track `index` of the object's type: one value per frame of its gesture; null
  // when the type has none. `length` receives the number of values.
  virtual const float* getHotSpotTrack(int32_t index, int32_t* length) const {
    (void)index;
    if (length != nullptr)
      *length = 0;
    return nullptr;
  }

  // A walking machine has come to rest after a fall (forward: it lies on its front).
  virtual void handleFall(int32_t forward) { (void)forward; }
  // A walking machine has just taken off.
  virtual void createJumpFX() {}

  // Scenery and buildings (animated, building and rotating appearances).
  // Trees, terrain objects, class 23, tree buildings, buildings, turrets and gates are drawn
  // this far (full-size pixels, scaled by the zoom) from their screen position.
  virtual int32_t getScreenOffsetX() const { return 0; }
  virtual int32_t getScreenOffsetY() const { return 0; }
  // The damage taken, and the damage points of the object's type (bars need points above 0).
  virtual float getDamage() const { return 0.0f; }
  virtual int32_t getDamagePoints() const { return 0; }

  // Vehicles, pop-ups and infantry (object classes below).
  // A ground vehicle's turret turn relative to its body, degrees.
  virtual float getTurretAngle() const { return 0.0f; }
  // A ground vehicle's refit points and its type's full refit points (0: it carries none).
  virtual float getRefitPoints() const { return 0.0f; }
  virtual float getFullRefitPoints() const { return 0.0f; }
  // A turret's own aim, degrees, and whether it counts itself popped up (its bar shows only
  // then).
  virtual float getAimAngle() const { return 0.0f; }
  virtual int32_t isPoppedUp() const { return 0; }
  // (A train car answers getDamagePoints with its train car type's points.)
  // A camera drone's time left; below 1 its bar is empty.
  virtual int32_t getTimeLeft() const { return 0; }

protected:
  ~AppearanceOwner() = default;
};
