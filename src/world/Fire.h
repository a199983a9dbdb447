#pragma once
// A fire: several flame sprites around a point, usually burning on a structure (its owner).
// Each flame waits its delay, loops while it has burn time and then plays its end; when the
// burn time runs out the fire flares for one frame (largest extent, collision flag set) and
// may set what it touches alight. At most maxFiresBurning fires exist at once: a new one makes
// the fire in its table slot finish at once.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectType.h"

class VFXAppearance;

// Type number of the fire class in the object package.
inline constexpr int32_t fireTypeNum = 5;

// Set-up errors of a fire.
inline constexpr int32_t fireNoAppearanceType = static_cast<int32_t>(0xDCDC0003);
inline constexpr int32_t fireNoAppearanceMemory = static_cast<int32_t>(0xDCDC0004);
inline constexpr int32_t fireBadAppearanceClass = static_cast<int32_t>(0xDCDC0005);
// Type loading: a "TotalFireShapes" outside 1..maxFireShapes.
inline constexpr int32_t fireBadShapeCount = static_cast<int32_t>(0xDCDC0020);
// The game-system "Fire" block: a "MaxFiresBurning" above maxFireTableSlots.
inline constexpr int32_t fireBadTableSize = static_cast<int32_t>(0xDCDC0021);

// The most flames one fire type may have, and the largest fire table a game system may ask for.
inline constexpr int32_t maxFireShapes = 64;
inline constexpr int32_t maxFireTableSlots = 4096;

class FireType : public ObjectType {
public:
  ~FireType() override { FireType::destroy(); }
  // Reads "FireData" then "ObjectType": 0 or the reader's code (fireBadShapeCount for a flame
  // count out of range).
  int32_t init(File* package, uint32_t size) override;
  // The blocks of an opened settings reader.
  int32_t readBlocks(VarEzaFile* file);
  void destroy() override;
  BaseObject* createInstance() override;
  int32_t handleCollision(GameObject* fire, GameObject* other) override;
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  uint32_t DmgLevel = 0;
  uint32_t SoundEffectId = 0;
  int32_t LightObjectId = -1;
  uint32_t startLoopFrame = 0;
  uint32_t endLoopFrame = 0;
  uint32_t numLoops = 0;
  float maxExtentRadius = 0.0f;
  float TimeToMaxExtent = 0.0f;
  int32_t TotalFireShapes = 1;
  float* FireOffsetX = nullptr;
  float* FireOffsetY = nullptr;
  float* FireDelay = nullptr;
  int32_t* FireRandomOffsetX = nullptr;
  int32_t* FireRandomOffsetY = nullptr;
  int32_t* FireRandomDelay = nullptr;
};

class Fire : public BigGameObject {
public:
  Fire() { objectClass = FireClass; }
  ~Fire() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override { return 0; }
  int32_t update() override;
  void render() override;
  int32_t handleStaticCollision() override;
  float getExtentRadius() override { return extentRadius; }
  void setExtentRadius(float radius) override { extentRadius = radius; }
  int32_t isRevealed() override;
  Appearance* getAppearance() override;

  // Adds burn time to each flame whose sum stays below maxFireBurnTime.
  void addTimeLeftToBurn(float seconds);
  // Every flame to its end animation at once.
  void finishFireNow();
  // Whether a flame is on the active camera's screen (records the frame when it is).
  int32_t isVisible(int32_t flame);

  // Flames the arrays below hold (the type's TotalFireShapes when made).
  int32_t flameCount = 0;
  VFXAppearance** flames = nullptr;
  int32_t appearanceClass = 0;
  int32_t firstUpdate = 1;
  int32_t* loopCounters = nullptr;
  float* burnTimeLeft = nullptr;
  float extentRadius = 0.0f;
  int32_t finishing = 0;
  GameObject* owner = nullptr;
  vector_3d* flameOffsets = nullptr;
  float* flameDelays = nullptr;
  GameObject* light = nullptr; // the accompanying light, owned; none until lights exist
  int32_t flamesVisibleFrame = -1;
  // The sensor-blip clock: the shape shown and the seconds since it last changed.
  int32_t blipFrame = 0;
  float blipTimer = 0.0f;

  // The fire table of the running mission (made by its first fire, freed by endFires) and its
  // slot count; a new fire takes the slot after the last one used.
  static Fire** maxFiresList;
  static int32_t maxFiresListSize;

private:
  // Takes the next slot of the fire table (the fire there finishes at once).
  void takeTableSlot();
  // Empties every slot of the table that holds this fire.
  void leaveTable();
};

// The game-system "Fire" values: slots of the fire table and the burn time of a new flame
// (also the ceiling of added burn time).
extern int32_t maxFiresBurning;
extern float maxFireBurnTime;
// Set while a flame is drawn on screen; the sound system reads it, the scenario clears it.
extern int32_t somethingOnFire;
// The table slot the last fire took. It starts at 0 with the program and outlives missions;
// it wraps to 0 when it reaches the table's size.
extern int32_t currentFireIndex;

// Reads the game-system block "Fire": the block and "MaxFiresBurning" are required (the
// reader's code when missing; fireBadTableSize above maxFireTableSlots; below 1 counts as 1),
// "MaxFireBurnTime" keeps 5.0 when missing. 0 or a coded error.
int32_t loadFireGameSystem(VarEzaFile* gameSystem);
// Frees the fire table at the scenario's end (the next mission's first fire makes a new one).
void endFires();

// Makes an object of `typeId` at the owner's position. A fire is attached to the owner
// (potential contact 3, owner set, tonnage 40) and updated once, so it joins the effects'
// list; any other object is handed back unlisted for the caller to place. Null when the type
// makes nothing.
GameObject* createFireOn(GameObject* owner, int32_t typeId);
// The fire object as a fire, or null for anything else.
Fire* asFire(GameObject* object);

ObjectType* makeFireType();
