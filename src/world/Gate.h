#pragma once
// A gate in a wall, standing on one map tile. It opens by itself for units of its own side that
// come within its open radius (for everybody when it belongs to no side), can be locked open or
// closed by the mission's scripts, and writes its state into the game map tile under it: an
// overlay type that says open or closed and for which side, and the passable and clear bits of
// the tile's nine cells. A unit left standing in it when it shuts is crushed, and the gate
// breaks doing so; enough damage wrecks it, left open for good. Its sprite is a pop-up sprite
// whose "up" state is the open gate; the sprite's clock runs in the render pass, once a frame,
// and the gate follows the state the sprite reports.

#include <cstdint>

#include "world/ObjectType.h"
#include "world/ObjectWatchers.h"
#include "world/StructureTypeKeys.h"
#include "world/VertexStructure.h"

class Camera;
class PUAppearance;
struct _MapTile;

// Set-up errors of a gate.
inline constexpr int32_t gateNoAppearanceType = static_cast<int32_t>(0xDCDC0007);
inline constexpr int32_t gateNoMemory = static_cast<int32_t>(0xFFFD0001);
inline constexpr int32_t gateBadAppearanceClass = static_cast<int32_t>(0xFFFD000A);

// Squared ground distance (world units) within which a standing unit can be caught in the gate.
inline constexpr float gateOffenderReach2 = 120000000.0f;
// A crushed unit takes this many hits of this size; the gate takes its damage level plus the
// margin, which wrecks it.
inline constexpr int32_t gateCrushHits = 10;
inline constexpr float gateCrushDamage = 250.0f;
inline constexpr float gateSelfDamageMargin = 5.0f;
// Weapon number of a gate's crushing hits.
inline constexpr int32_t gateCrushWeapon = -3;
// Sound bites of a gate starting to open and starting to close.
inline constexpr int32_t gateOpeningSound = 42;
inline constexpr int32_t gateClosingSound = 45;

// The overlay numbers a gate writes depend on its orientation, which its type id gives:
// 1 the first group, 2 the second, 0 a gate that leaves its tile alone.
int32_t gateOrientationGroup(int32_t typeId);
// The tile a gate of a group writes: the overlay type (bits 0-6 of the second word, the other
// bits kept) and each of the nine cells' passable and clear bits. Not open: 74 (first group) or
// 72 (second) for alignment 1, 70 or 68 otherwise; clear unless `blocksLineOfFire`, passable
// unless `lockedClosed`. Open: 73 or 71 for alignment 1 and 0, 69 or 67 for -1, every cell
// passable and clear. Group 0 changes nothing.
void writeGateTile(_MapTile& tile, int32_t group, int32_t alignment, bool open, bool lockedClosed,
                   bool blocksLineOfFire);

class GateType : public ObjectType, public StructureTypeKeys {
public:
  int32_t init(File* package, uint32_t size) override;
  void destroy() override {}
  BaseObject* createInstance() override;
  // A unit meets the gate within its extent (the open radius): a live unit of the gate's side,
  // or any live unit when the gate belongs to no side, asks it to open when nearer than the open
  // radius; a live unit that is not jumping and near enough becomes the gate's offender (the
  // last of the pass wins). Always 1.
  int32_t handleCollision(GameObject* gate, GameObject* other) override;
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  uint32_t DmgLevel = 0;
  float OpenRadius = 0.0f;
  int32_t BuildingName = 165;
  int32_t BlocksLineOfFire = 0;
};

class Gate : public VertexStructure {
public:
  Gate() { objectClass = GateClass; }
  ~Gate() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override { return 0; }
  void destroy() override;
  int32_t update() override;
  void render() override;
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t send) override;
  void setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) override;
  // The side only: a gate has no contact record to move.
  void setAlignment(int32_t value) override { alignment = value; }
  // The sprite reads whether the gate stands open.
  int32_t isPoppedUp() const override { return isOpen; }
  float getDamageLevel() override {
    return type != nullptr ? static_cast<float>(gateType()->DmgLevel) : 0.0f;
  }

  // Commands the sprite by the locks, the side and the open request, takes the state it reports,
  // crushes an offender when it has shut, rewrites the map tile and consumes the request.
  // Nothing when wrecked.
  void openGate();
  // The offender, when it still stands within its extent plus the gate's little extent, takes
  // ten crushing hits, and the gate then breaks. Nothing on a multiplayer client or without one.
  void blowAnyOffendingObject();

  GateType* gateType() const { return static_cast<GateType*>(type); }
  GameObject* offender() const;
  void setOffender(GameObject* unit);

  PUAppearance* popUpSprite = nullptr; // the appearance, always a pop-up sprite
  int32_t lockedOpen = 0;
  int32_t lockedClosed = 0;
  int32_t openRequest = 1;
  int32_t isOpen = 0;
  int32_t isOpening = 0;
  int32_t isClosed = 1;
  int32_t isClosing = 0;
  // A unit standing in the gate, found by the collision pass; watched, since it may be deleted
  // before the gate's update.
  BaseObjectWatcher offenderWatch;

private:
  void place();
  void rewriteTile();
  void wreck();
};

// The mission scripts' calls on a gate ("lockgateopen", "lockgateclosed", "releasegatelock",
// "isgateopen"). Each does nothing (answers 0) for an object that is not a gate.
void lockGateOpen(GameObject* gate);
void lockGateClosed(GameObject* gate);
void releaseGateLock(GameObject* gate);
int32_t isGateOpen(GameObject* gate);
