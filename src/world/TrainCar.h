#pragma once
// A train car: one car of a train, a scenario part without a pilot. It carries the limits its
// train takes, takes damage, rams what stands on its track, sets off mines, falls from broken
// bridges and derails: a derailing car leaves its train (splitting it), turns aside, may drag a
// neighbour along, explodes, and may sink or strike a wall. Its sprite is a vehicle-style sprite.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectType.h"

class GVAppearance;
class Train;

// Set-up errors of a car: no appearance type, no memory, a sprite of another kind; and a type
// whose "Damage" is not above 0 (the derail chance divides by it).
inline constexpr int32_t trainCarNoAppearanceType = static_cast<int32_t>(0xDEFC0003u);
inline constexpr int32_t trainCarNoMemory = static_cast<int32_t>(0xDEFC0001u);
inline constexpr int32_t trainCarBadAppearanceClass = static_cast<int32_t>(0xFFFD000Au);
inline constexpr int32_t trainCarBadDamage = static_cast<int32_t>(0xDEFC0009u);

// Part ids of train cars: 512000 + train x 100 + car. Trains from 130 on would meet the camera
// drones' ids (525000 + n), cars from 100 on the next train's.
inline constexpr int32_t maxTrainNumber = 129;
inline constexpr int32_t maxCarNumber = 99;

class TrainCarType : public ObjectType {
public:
  // Reads "Train" (every key required; "Damage" above 0), then "ObjectType".
  int32_t init(File* package, uint32_t size) override;
  void destroy() override {}
  BaseObject* createInstance() override;
  // Ramming (nothing on a multiplayer client). Always 0.
  int32_t handleCollision(GameObject* car, GameObject* other) override;
  // The type's explosion at the car, damage and radius its "Explosion Damage". Always 0.
  int32_t handleDestruction(GameObject* car, GameObject* other) override;

  int32_t Name = 0;
  uint8_t ExplosionChance = 0;
  uint8_t ExplosionDamage = 0;
  uint8_t VelocityMultiplier = 0;
  float Acceleration = 0.0f;
  float Deceleration = 0.0f;
  float TopSpeed = 0.0f;
  int32_t Damage = 0;
  float TonnageClass = 0.0f;
};

class TrainCar : public BigGameObject {
public:
  TrainCar() { objectClass = TrainCarClass; }
  ~TrainCar() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override { return 0; }
  int32_t update() override;
  void render() override;
  Appearance* getAppearance() override;
  int32_t handleStaticCollision() override;
  int32_t onScreen() override;
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t send) override;
  vector_3d relativePosition(float angle, float distance, uint32_t flags) override;
  frame_of_ref getFrame() override { return frame; }
  void setFrame(const frame_of_ref& newFrame) override { frame = newFrame; }
  float relFacingTo(vector_3d point, int32_t unused) override;
  int32_t isRevealed() override;
  // The sprite's bar: the damage taken against the type's "Damage".
  using BigGameObject::getDamage;
  float getDamage() const override { return damageTaken; }
  int32_t getDamagePoints() const override;

  // The car's part id, 512000 + train x 100 + car: 0, or trainBadPartId (nothing changed) for
  // a train outside 0..129 or a car outside 0..99.
  virtual int32_t setPartId(int32_t trainNumber, int32_t carNumber);
  using BaseObject::setPartId;

  // Leaves the train turned aside (nothing when already derailing or without a train).
  void derail(float angle);
  // Sets off a mine of the side the car fears under it (single play or the server only).
  void mineCheck();
  float GetMaxAccel() const;
  float GetMaxDecel() const;
  float GetMaxSpeed() const;
  TrainCarType* carType() const { return static_cast<TrainCarType*>(type); }

  char* name = nullptr;
  GVAppearance* appearance = nullptr;
  frame_of_ref frame;
  float trackSpeed = 0.0f;
  int32_t derailing = 0;
  int32_t lost = 0;
  int32_t onTrack = 1;
  int32_t fresh = 1;
  float damageTaken = 0.0f;
  float lastHitAngle = 0.0f;
  Train* train = nullptr;
  // The sensor blip's shape, stepped once a frame.
  int32_t blipFrame = 0;
  float blipTimer = 0.0f;

private:
  // Falls from a broken bridge: once.
  void fall();
  // Leaves the train at a split: its own train, track speed 0, the limits recomputed.
  void splitFromTrain();
  // Whether the car stands on the map, and its tile and cell.
  bool mapCell(int32_t& tileRow, int32_t& tileCol, int32_t& cellRow, int32_t& cellCol) const;
};
