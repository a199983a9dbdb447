#pragma once
// A tree building: a building drawn with a multi-state animated sprite and shadow shapes of
// its own (repair bays, walking-machine bays and other structures that play a destruction
// animation). Besides what a building does (fire, sensor, capture, prisoners, marines, sensor
// blip, looping sound) it can be a refit point: what is left of its damage capacity is the
// pool of refit points the refit orders draw from. Like the buildings it is updated once, at
// the scenario start, which places it; afterwards its frame-to-frame work is in its render
// pass, done once a frame however many views draw it.
//
// Sprite states: 0 intact, 1 blowing up, 2 destroyed; 3 to 5 the same for the sprite's second
// look (a bay's occupied look).

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectType.h"
#include "world/ObjectWatchers.h"
#include "world/StructurePrison.h"
#include "world/StructureVertex.h"

class Camera;
class Pilot;
class SensorSystem;
class VFXAppearance;

// TreeBuilding::init: no appearance type, no memory for the appearance, an appearance type
// that is not an animated sprite (kind 2).
inline constexpr int32_t treeBuildingNoAppearanceType = static_cast<int32_t>(0xDCDC0007u);
inline constexpr int32_t treeBuildingNoAppearanceMemory = static_cast<int32_t>(0xDCDC0008u);
inline constexpr int32_t treeBuildingWrongAppearance = static_cast<int32_t>(0xDCDC0009u);
// TreeBuildingType::init: the type heap cannot hold a shadow; a shadow file holds no shape.
inline constexpr int32_t treeBuildingNoShadowMemory = static_cast<int32_t>(0xDCDC1B01u);
inline constexpr int32_t treeBuildingBadShadow = static_cast<int32_t>(0xDCDC1B02u);

// The longest shadow name kept (the name field holds it with its terminator).
inline constexpr int32_t treeBuildingShadowNameSize = 80;

// The sprite's states.
inline constexpr int32_t treeBuildingIntact = 0;
inline constexpr int32_t treeBuildingBlowingUp = 1;
inline constexpr int32_t treeBuildingDestroyed = 2;
inline constexpr int32_t treeBuildingSecondBlowingUp = 4;
inline constexpr int32_t treeBuildingSecondDestroyed = 5;

// What a repair bay shows while it serves a unit: the unit is on its way in or leaving (2),
// the bay works on it (1), empty again (0).
inline constexpr int32_t repairBayEmpty = 0;
inline constexpr int32_t repairBayWorking = 1;
inline constexpr int32_t repairBayOccupied = 2;

// The kinds of repair bay: one for ground vehicles, one for walking machines.
inline constexpr int32_t vehicleBayKind = 0;
inline constexpr int32_t walkingMachineBayKind = 1;

// A shadow shape table, whole, in the type heap.
struct TreeBuildingShadow {
  uint8_t* table = nullptr;
  uint32_t length = 0;
};

class TreeBuildingType : public ObjectType {
public:
  ~TreeBuildingType() override { destroy(); }

  // Reads "TreeData", the shadow files it names and then "ObjectType": 0, the reader's code
  // for a missing "DmgLevel", a shadow's open error, treeBuildingBadShadow or
  // treeBuildingNoShadowMemory.
  int32_t init(File* package, uint32_t size) override;
  // Frees both shadows. Safe to call twice.
  void destroy() override;
  BaseObject* createInstance() override;
  int32_t handleCollision(GameObject*, GameObject*) override { return 1; }
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  // The blocks of an opened settings reader (the shadow files from spriteFolder).
  int32_t readBlocks(VarEzaFile* file);

  uint32_t DmgLevel = 0;
  int32_t NormalEffectId = -1;
  int32_t BlownEffectId = -1;
  int32_t DamageEffectId = -1;
  int32_t CanRefit = 0;
  int32_t VornBay = 0;
  char NormalShadow[treeBuildingShadowNameSize] = {};
  char DestroyedShadow[treeBuildingShadowNameSize] = {};
  float ExplosionRadius = 0.0f;
  float ExplosionDamage = 0.0f;
  float TimeToBurnDamage = 5.0f;
  float BurnDamagePerTime = 1.0f;
  float DamageLvlForBurn = 0.0f;
  float SensorRange = -1.0f;
  int32_t TeamID = -1;
  float Tonnage = 20.0f;
  int32_t BattleRating = 20;
  int32_t NumMarines = 0;
  int32_t BuildingName = 163;
  TreeBuildingShadow normalShadow;
  TreeBuildingShadow destroyedShadow;

private:
  int32_t readShadow(const char* name, TreeBuildingShadow& shadow);
};

class TreeBuilding : public BigGameObject {
public:
  const char* getStructureName() override { return name; }
  TreeBuilding() { objectClass = TreeBuildingClass; }
  ~TreeBuilding() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override { return 0; }
  // Places the building on its first call. Always 1.
  int32_t update() override;
  void render() override;
  Appearance* getAppearance() override;
  int32_t handleEvent(ObjectEvent* event) override;
  void getBlockAndVertexNumber(int32_t& block, int32_t& vertex) override;
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t send) override;
  void killFireObject() override { fireObject = nullptr; }
  void lightOnFire(float seconds) override;
  void setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) override;
  using BigGameObject::getFrame;
  frame_of_ref getFrame() override { return frame; }
  void setFrame(const frame_of_ref& value) override { frame = value; }
  void setAlignment(int32_t value) override;
  void setCommanderId(int32_t value) override { commanderId = static_cast<int8_t>(value); }
  int32_t getCommanderId() override { return commanderId; }
  int32_t isCaptureable() override { return prison.isCaptureable(*this); }
  int32_t isPrison() override { return prison.isPrison(); }
  int32_t isRevealed() override { return vertexRevealed(blockNumber, vertexNumber); }
  float getDamageLevel() override;
  float getRefitPoints() override;
  void burnRefitPoints(float amount) override { burnRefitPointsIfRefit(amount); }

  // What the sprite reads: it stands off the vertex by the record's pixel offsets.
  int32_t getScreenOffsetX() const override { return pixelOffsetX; }
  int32_t getScreenOffsetY() const override { return pixelOffsetY; }
  using BigGameObject::getDamage;
  float getDamage() const override { return damage; }
  int32_t getDamagePoints() const override;

  // Spends min(amount, the refit points left) of a refit point's pool (its damage grows, but
  // it is never destroyed by it): 1, or 0 for a building that is no refit point.
  int32_t burnRefitPointsIfRefit(float amount);
  // A repair bay's kind (walkingMachineBayKind or vehicleBayKind); -1 for a building that is
  // no refit point.
  int32_t bayKind() const;
  // The unit the bay serves now (null: none, also once that unit is gone).
  GameObject* getOccupant() const { return static_cast<GameObject*>(occupant.get()); }
  void setOccupant(GameObject* unit) {
    unit != nullptr ? occupant.setWatcher(unit) : occupant.free();
  }
  // Puts the sprite into one of the repairBay states; the state is kept for those who ask.
  void setBayState(int32_t state);
  // Takes a sensor of `range` (none for -1 or less), owned by the building; with setTeam it
  // works for `team` at once.
  void setSensorData(Team* sensorTeam, float range, int32_t setTeam);
  // Whether the building, or its normal shadow, is on the camera's screen.
  int32_t isVisible(Camera* camera);
  // The crews of enemy pilots that lost their units leave as marines, on a circle round it.
  void createBuildingMarines();
  // The scripts' calls: mark the building capturable, put a pilot into a free prisoner slot
  // (false when all four are taken).
  void setCaptureable(int32_t value) { prison.setCaptureable(value); }
  bool addPrisoner(Pilot* prisoner) { return prison.addPrisoner(prisoner); }

  TreeBuildingType* treeBuildingType() const { return static_cast<TreeBuildingType*>(type); }

  int32_t unplaced = 1;
  VFXAppearance* appearance = nullptr;
  int32_t pixelOffsetX = 0;
  int32_t pixelOffsetY = 0;
  int32_t vertexNumber = 0;
  int32_t blockNumber = 0;
  int32_t vertexColumn = 0;
  int32_t vertexRow = 0;
  int32_t burning = 0;
  GameObject* fireObject = nullptr; // the fire clears it through killFireObject
  float burnTimer = 0.0f;
  // The destruction animation plays; it has ended; the building has taken a hit.
  int32_t blowingUp = 0;
  int32_t settled = 0;
  int32_t damaged = 0;
  frame_of_ref frame;
  int32_t soundHandle = -1;
  SensorSystem* sensorSystem = nullptr;
  StructurePrison prison;
  int8_t commanderId = -1;
  char* name = nullptr;
  int32_t canRefit = 0;
  int32_t vornBay = 0;
  // The unit in the bay's care, watched so that a unit that leaves the battlefield reads as
  // none; and the state the bay last showed.
  BaseObjectWatcher occupant;
  int32_t bayState = repairBayEmpty;
  // The sensor-blip clock: the shape shown and the seconds since it last changed.
  int32_t blipFrame = 0;
  float blipTimer = 0.0f;

private:
  void place();
  // The sprite's clock for this frame; a finished destruction animation settles.
  void advanceSprite();
  void drawShadow(const vector_2d& at, const uint8_t* haze);
  // The fire of "BlownEffectId" at the building: attached when it is a fire, else listed as
  // an effect (`listOther`) or destroyed again.
  void startFire(bool listOther);
};
