#pragma once
// A building: a static structure on one terrain vertex, drawn from a building sprite with
// sixteen damage stages. It can burn, carry a sensor for one side, be captured, hold up to
// four prisoners, show a sensor blip to a side that only senses it, and play a looping sound
// while on screen. When destroyed it throws an explosion and a fire and may let crews of the
// enemy pilots that lost their units out as marines. Buildings are updated once, at the
// scenario start, which places them; afterwards they are only drawn, so their frame-to-frame
// work happens in the render pass and in what other objects call on them.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectType.h"
#include "world/StructurePrison.h"
#include "world/StructureVertex.h"

class Camera;
class Pilot;
class SensorSystem;
class VFXBuildingAppearance;

// Building::init: no appearance type, no memory for the appearance, an appearance type that
// is not a building sprite.
inline constexpr int32_t buildingNoAppearanceType = static_cast<int32_t>(0xDCDC0007u);
inline constexpr int32_t buildingNoAppearanceMemory = static_cast<int32_t>(0xDCDC0008u);
inline constexpr int32_t buildingWrongAppearance = static_cast<int32_t>(0xDCDC0009u);

// The marines a destroyed building lets out: infantry of this type, with this profile, and
// the run-time id they carry when no live object has it.
inline constexpr int32_t buildingMarineTypeId = 653;
inline constexpr const char* buildingMarineProfile = "PEM00001";
inline constexpr uint32_t buildingMarineObjectId = 2500000;

// The damage a building takes when a unit, explosion or fire runs into it.
inline constexpr float buildingCollisionDamage = 10.0f;

class BuildingType : public ObjectType {
public:
  // Reads "BuildingData" then "ObjectType": 0 or the reader's code.
  int32_t init(File* package, uint32_t size) override;
  void destroy() override {}
  BaseObject* createInstance() override;
  // A unit, explosion or fire that touches the building hits it (where this machine decides
  // hits). Always 1.
  int32_t handleCollision(GameObject* building, GameObject* other) override;
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  // The blocks of an opened settings reader.
  int32_t readBlocks(VarEzaFile* file);

  uint32_t DmgLevel = 0;
  int32_t BlownEffectId = -1;
  int32_t NormalEffectId = -1;
  int32_t DamageEffectId = -1;
  int32_t BasePixelOffsetX = 0;
  int32_t BasePixelOffsetY = 0;
  int32_t CollisionOffsetX = 0;
  int32_t CollisionOffsetY = 0;
  float Tonnage = 20.0f;
  int32_t BattleRating = 20;
  int32_t NumMarines = 0;
  float ExplosionRadius = 0.0f;
  float ExplosionDamage = 0.0f;
  float TimeToBurnDamage = 5.0f;
  float BurnDamagePerTime = 1.0f;
  float DamageLvlForBurn = 0.0f;
  // 1: the type's buildings count as potential sensor contacts.
  int32_t PotentialContact = 0;
  int32_t TeamID = -1;
  float SensorRange = -1.0f;
  int32_t BuildingName = 163;
  // The extent radius was too large for the collision grid and has been reported.
  bool extentWarned = false;
};

class Building : public BigGameObject {
public:
  const char* getStructureName() override { return name; }
  Building() { objectClass = BuildingClass; }
  ~Building() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override { return 0; }
  int32_t update() override;
  void render() override;
  Appearance* getAppearance() override;
  int32_t handleEvent(ObjectEvent* event) override;
  void getBlockAndVertexNumber(int32_t& block, int32_t& vertex) override;
  void setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) override;
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t send) override;
  void killFireObject() override { fireObject = nullptr; }
  void lightOnFire(float seconds) override;
  void setDamage(float value) override;
  void setAlignment(int32_t value) override;
  void setCommanderId(int32_t value) override { commanderId = static_cast<int8_t>(value); }
  int32_t getCommanderId() override { return commanderId; }
  int32_t isCaptureable() override { return prison.isCaptureable(*this); }
  int32_t isPrison() override { return prison.isPrison(); }
  int32_t isRevealed() override { return vertexRevealed(blockNumber, vertexNumber); }

  // What the sprite reads: the sprite stands off the vertex by the record's pixel offsets.
  int32_t getScreenOffsetX() const override { return pixelOffsetX; }
  int32_t getScreenOffsetY() const override { return pixelOffsetY; }
  using BigGameObject::getDamage;
  float getDamage() const override { return damage; }
  int32_t getDamagePoints() const override;

  // Whether the building is on the camera's screen (projects its vertex into the screen
  // position). A building seen again after more than two frames forgets its sound channel.
  int32_t isVisible(Camera* camera);
  // Takes a sensor of `range` (none for -1 or less), owned by the building; with setTeam it
  // works for `team` at once.
  void setSensorData(Team* sensorTeam, float range, int32_t setTeam);
  // The crews of enemy pilots that lost their units leave as marines.
  void createBuildingMarines();
  // The scripts' calls: mark the building capturable, put a pilot into a free prisoner slot
  // (false when all four are taken).
  void setCaptureable(int32_t value) { prison.setCaptureable(value); }
  bool addPrisoner(Pilot* prisoner) { return prison.addPrisoner(prisoner); }
  void setTileIndex(int32_t value) override { tileIndex = static_cast<uint8_t>(value); }
  float getDamageLevel() override {
    return type != nullptr ? static_cast<float>(buildingType()->DmgLevel) : 0.0f;
  }

  // The damage stage (0 to 15) a damage shows: one stage per sixteenth of the damage points.
  uint32_t damageStage(float value) const;
  BuildingType* buildingType() const { return static_cast<BuildingType*>(type); }

  int32_t unplaced = 1;
  VFXBuildingAppearance* appearance = nullptr;
  int32_t pixelOffsetX = 0;
  int32_t pixelOffsetY = 0;
  int32_t vertexNumber = 0;
  int32_t blockNumber = 0;
  int32_t vertexColumn = 0;
  int32_t vertexRow = 0;
  int32_t burning = 0;
  GameObject* fireObject = nullptr; // the fire clears it through killFireObject
  float burnTimer = 0.0f;
  uint8_t tileIndex = 0;
  int32_t soundHandle = -1;
  SensorSystem* sensorSystem = nullptr;
  StructurePrison prison;
  int8_t commanderId = -1;
  char* name = nullptr;
  // The sensor-blip clock: the shape shown and the seconds since it last changed.
  int32_t blipFrame = 0;
  float blipTimer = 0.0f;
  // The vertex lay outside the game map when the building was placed (the loader refuses
  // such records, so this is our own fault; reported once).
  bool placedOffMap = false;

private:
  void place();
  void measureExtent();
};
