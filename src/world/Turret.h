#pragma once
// A gun emplacement on a terrain vertex. Enemy units and camera drones that come within its
// attack radius (its extent) become its target, the nearest first; it turns toward the target
// at its yaw rate, shows or raises its gun and fires its one weapon whenever the weapon has
// recycled. Destroyed, it stays as a wreck. In a multiplayer game the server fires and keeps a
// record of each shot for the clients, which replay those records.

#include <cstdint>

#include "world/ObjectType.h"
#include "world/ObjectWatchers.h"
#include "world/StructureTypeKeys.h"
#include "world/VertexStructure.h"

class Camera;
class GVAppearance;
class PUAppearance;
class MasterComponent;
class WeaponFireChunk;

// Type number of the turret class in the object package.
inline constexpr int32_t turretTypeNumber = 21;

// Set-up errors of a turret.
inline constexpr int32_t turretNoAppearanceType = static_cast<int32_t>(0xDCDC0007);
inline constexpr int32_t turretNoMemory = static_cast<int32_t>(0xFFFD0001);
inline constexpr int32_t turretBadAppearanceClass = static_cast<int32_t>(0xFFFD000A);

// Records each of a turret's two lists holds: list 0 the records made here for the network,
// list 1 the records received from it.
inline constexpr int32_t turretFireListLength = 8;
// Records one network message carries of a turret (its count travels in two bits).
inline constexpr int32_t turretRecordsPerMessage = 3;

class TurretType : public ObjectType, public StructureTypeKeys {
public:
  int32_t init(File* package, uint32_t size) override;
  void destroy() override {}
  BaseObject* createInstance() override;
  // A turret meets an object in its attack radius: an enemy unit that is neither disabled
  // nor destroyed, or an enemy camera drone that is not destroyed, becomes its target when it
  // is nearer than the present one. Nothing on a multiplayer client. Always 1.
  int32_t handleCollision(GameObject* turret, GameObject* other) override;
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  // The weapon's master-list row, or null when the list has none.
  const MasterComponent* weapon() const;

  uint32_t DmgLevel = 0;
  uint32_t DmgLevelClosed = 0;
  float Tonnage = 20.0f;
  float AttackRadius = 0.0f;
  float MaxTurretYawRate = 0.0f;
  int32_t WeaponType = -1;
  int32_t PilotSkill = 0;
  int32_t BuildingName = 164;
  // The object type of the weapon's effect, -1 when the effect table has none (checked when
  // the type loads: such a turret's shots land without an effect).
  int32_t weaponEffectTypeId = -1;
};

class Turret : public VertexStructure {
public:
  Turret() { objectClass = TurretClass; }
  ~Turret() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override { return 0; }
  void destroy() override;
  int32_t update() override;
  void render() override;
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t send) override;
  void setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) override;
  void setAlignment(int32_t value) override;
  int32_t lineOfFire(GameObject* target) override;
  // The sprite reads the turret's aim and whether it is up.
  float getAimAngle() const override { return yaw; }
  int32_t isPoppedUp() const override { return raised; }
  int32_t getDamagePoints() const override;

  // Replays and empties a record list. Always 0.
  virtual int32_t updateWeaponFireChunks(int32_t list);

  int32_t isWeaponReady();
  int32_t isWeaponMissile();
  int32_t isWeaponStreak();
  // The hit chance in percent (-1 beyond the weapon's long range); the range band when asked.
  float calcAttackChance(GameObject* target, int32_t* rangeBand);
  // Fires once at the target, or decides not to (single play or the server only); a camera
  // drone in its first seconds after launch is not fired at.
  void fireWeapon(GameObject* target);
  // Replays one received record (target or point). Always 0.
  int32_t handleWeaponFire(int32_t weaponIndex, GameObject* target, vector_3d* point, int32_t hit,
                           float entryAngle, int32_t firstCount, int32_t secondCount,
                           int32_t antiMissileShots, int32_t hitLocation);
  void recordWeaponFireTime();
  void startWeaponRecycle();
  // The record lists. A full list, and a word that does not unpack for this turret, are
  // refused and logged; add... answer the list's count.
  int32_t clearWeaponFireChunks(int32_t list);
  int32_t addWeaponFireChunk(int32_t list, WeaponFireChunk* chunk);
  int32_t addWeaponFireChunks(int32_t list, const uint32_t* words, int32_t count);
  // Moves up to `max` words out (the rest stays queued, in order); answers how many.
  int32_t grabWeaponFireChunks(int32_t list, uint32_t* out, int32_t max);

  // The current target (null when none or when it has been deleted).
  GameObject* target() const;
  void setTarget(GameObject* object);
  TurretType* turretType() const { return static_cast<TurretType*>(type); }
  float getDamageLevel() override {
    return type != nullptr ? static_cast<float>(turretType()->DmgLevel) : 0.0f;
  }

  GVAppearance* gunSprite = nullptr;   // the appearance, when it is a vehicle-style sprite
  PUAppearance* popUpSprite = nullptr; // the appearance, when it is a pop-up sprite
  float yaw = 0.0f;
  int32_t active = 1;
  int32_t raised = 1;
  int32_t fixedSprite = 0;
  int32_t weaponEnabled = 0;
  // Set by a script for a turret the player may capture.
  int32_t captureable = 0;
  int32_t seenMarked[2] = {0, 0}; // side 1, side -1
  // The target is watched: a camera drone that leaves the map is deleted under it.
  BaseObjectWatcher targetWatch;
  float weaponReadyTime = 0.0f;
  float lastFireTime = 0.0f;
  int32_t numWeaponFireChunks[2] = {0, 0};
  uint32_t weaponFireChunks[2][turretFireListLength] = {};
  // The sensor-blip clock.
  int32_t blipFrame = 0;
  float blipTimer = 0.0f;

private:
  void place();
  void turnToward(GameObject* aim);
  void wreck();
  void revealSurroundings();
  // The server's record of a shot at the target (point null) or at a point, queued in list 0.
  void recordShot(GameObject* aim, const vector_3d* point, bool hit, float entryAngle,
                  int32_t fired, int32_t through, int32_t antiMissileShots, int32_t hitLocation);
  bool replayWeaponFireChunk(uint32_t word);
};

// Whether a record word of this attacker carries missile counts: true for a turret whose
// weapon fires missiles, false for anything else.
bool turretFiresMissiles(BigGameObject* attacker);
