#pragma once
// A camera drone: a small flying scout a camera strike launches. It flies a square spiral of
// tile legs around where it was launched (north 1, east 2, south 2, west 3, north 3, ...),
// shows its side the ground around it every frame, can be shot down (it then stays as a
// wreck) and goes away once its flight would leave the map. Drones are found by their part
// ids (firstCameraDronePart + n) and are potential contacts when their type has a battle
// rating.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectType.h"

class GVAppearance;

// CameraDrone::init: no appearance type, no memory for the appearance, an appearance type
// that is not a vehicle-style (class 5) type.
inline constexpr int32_t droneNoAppearanceType = static_cast<int32_t>(0xDEFD0003u);
inline constexpr int32_t droneNoAppearanceMemory = static_cast<int32_t>(0xDEFD0004u);
inline constexpr int32_t droneWrongAppearance = static_cast<int32_t>(0xDCDC0009u);
// CameraDroneType::init: a "maxVelocity" that is negative or no number (the drone would fly
// away from its legs or to nowhere).
inline constexpr int32_t droneTypeBadSpeed = static_cast<int32_t>(0xDEFD0007u);

// Leg directions: north (row - n), east (column + n), south (row + n), west (column - n); the
// direction before the first leg.
inline constexpr uint8_t droneNorth = 0;
inline constexpr uint8_t droneEast = 1;
inline constexpr uint8_t droneSouth = 2;
inline constexpr uint8_t droneWest = 3;
inline constexpr uint8_t droneNotStarted = 255;

// Seconds after its launch before a turret or unit fires at a drone.
inline constexpr float droneSafeSeconds = 2.0f;
// The depth the drone's sprite is drawn at (in front of the ground's objects).
inline constexpr int32_t droneDrawDepth = -150;

class CameraDroneType : public ObjectType {
public:
  ~CameraDroneType() override { destroy(); }
  // Reads "General" then "ObjectType": 0, the reader's code or droneTypeBadSpeed. The extent
  // radius is -1 whatever the block says: the drone meets every object in the collision pass.
  int32_t init(File* package, uint32_t size) override;
  void destroy() override {}
  BaseObject* createInstance() override;
  // A drone takes no part in what it meets.
  int32_t handleCollision(GameObject*, GameObject*) override { return 0; }
  // The drone is destroyed (its own hit handler throws the explosion). Returns 1.
  int32_t handleDestruction(GameObject* drone, GameObject* other) override;

  // The blocks of an opened settings reader.
  int32_t readBlocks(VarEzaFile* file);

  float maxVelocity = 0.0f; // metres per second
  int32_t maxDamage = 0;
  int32_t BRValue = 0;
};

class CameraDrone : public BigGameObject {
public:
  CameraDrone() { objectClass = CameraDroneClass; }
  ~CameraDrone() override;

  int32_t init(ObjectType* type) override;
  // The added fields to their creation values.
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override { return 0; }
  // One frame of flight; 0 once the drone leaves the map (the list then deletes it).
  int32_t update() override;
  void render() override;
  Appearance* getAppearance() override;
  int32_t handleEvent(ObjectEvent* event) override;
  int32_t onScreen() override;
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t send) override;
  frame_of_ref getFrame() override { return frame; }
  // The damage taken so far.
  float getDamage() override;
  // The sprite's bar: full while damage points are left.
  int32_t getTimeLeft() const override { return damagePoints; }

  // Turns a quarter, takes the next leg direction (odd legs grow by one tile) and aims at the
  // tile that far from the drone's own tile.
  void findNextTargetTile();
  // The drone's tile: its object-map record, else its position on the game map; false when
  // it has neither.
  bool currentTile(int32_t& row, int32_t& column) const;
  // Whether fire is still held at the drone: less than droneSafeSeconds since its launch.
  bool heldFromFire() const;

  uint8_t direction = droneNotStarted;
  uint8_t legLength = 1;
  int32_t targetRow = -1;
  int32_t targetColumn = -1;
  float speed = 0.0f; // metres per second
  int32_t damagePoints = 0;
  frame_of_ref frame;
  float launchTime = -1.0f;
  GVAppearance* appearance = nullptr;
};

// Whether an object is a camera drone still within its first droneSafeSeconds: nobody fires
// at it yet.
bool cameraDroneHeldFromFire(GameObject* object);
