#pragma once
// The infantry squad: a Mover made by its ZozazudidType and filled by a unit profile (FileType
// "ZozazudidProfile"). The game treats a squad as one unit with one pool of health points; it
// has no body locations, armor or critical spaces. A squad whose type cannot jump is a marine,
// the crew that leaves a destroyed vehicle or building.

#include <cstdint>

#include "world/Mover.h"

class VarEzaFile;
struct _WeaponShotInfo;
class ZozazudidControlData;
class ZozazudidType;

// Health of a squad before its type and profile say otherwise.
inline constexpr int32_t defaultZozazudidHealth = 11;
// Both combat values of a marine, whatever it carries.
inline constexpr int32_t marineCombatValue = 50000;

class Zozazudid : public Mover {
public:
  Zozazudid() { objectClass = ZozazudidClass; }
  ~Zozazudid() override;

  // Creation and tear-down.
  int32_t init() override;
  // From the type: side, health, dynamics and sprite. 0 or a code of ZozazudidType.h.
  int32_t init(ObjectType* type) override;
  // Reads a unit profile. 0, -1 for a wrong FileType, -2 when the inventory cannot be had, the
  // reader's code of the first missing required key, or a Mover inventory code.
  int32_t init(VarEzaFile* file) override;
  void destroy() override;
  // Control kind 1 player, 2 AI, 3 the present one (refused when there is none); data kind 3.
  int32_t setControl(uint32_t controlKind, uint32_t dataKind, int32_t) override;
  DynamicsType* getDynamicsType() override;
  ZozazudidType* zozazudidType() const;
  ZozazudidControlData* zozazudidControlData() const;

  // Small queries.
  int32_t getThrottle() const;
  int32_t canFireWeapons() override { return isJumping(nullptr) == 0 ? 1 : 0; }
  int32_t inTransport() override { return carrier.get() != nullptr ? 1 : 0; }
  int32_t canJump() override { return jumpRange > 0.0f ? 1 : 0; }
  int32_t isMarine() override { return canJump() == 0 ? 1 : 0; }
  int32_t isJumping(vector_3d* goal) override;
  // Infantry never locks path cells.
  void updatePathLock(int32_t) override {}
  const char* getIfaceName() override { return ifaceName != nullptr ? ifaceName : ""; }
  // Combat value with every item (1) or only those that still work (0).
  int32_t calcCV(int32_t max) override;

  // From the profile (metres of a jump) and the state of a jump.
  float jumpRange = 0.0f;
  int32_t jumping = 0;
  vector_3d jumpGoal;
  int32_t maxHealth = defaultZozazudidHealth;
  int32_t health = defaultZozazudidHealth;
  // The type's canJump; a squad whose type cannot jump is a marine.
  int32_t jumpCapable = 1;
  // Set once the squad has been taken off the battlefield.
  int32_t gone = 0;
  char icon[20] = {};
  // The vehicle carrying the squad; watched, so a carrier that leaves the battlefield reads as
  // none.
  BaseObjectWatcher carrier;

  // Movement and jumps (ZozazudidMovement.cpp). `status` is -1 unchanged, 0 stop, 1 follow
  // the path, 2 jump.
  void updateMovement() override;
  // 1 while a jump is under way (this frame's commands set).
  int32_t updateJump();
  // 1 while the squad turns on the spot.
  int32_t pivotTo();
  void updateMoveStateGoal();
  // 1 when the path's end counts as reached.
  int32_t updateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle, int32_t& status,
                         int32_t& newState, int32_t& minThrottle, int32_t& maxThrottle);
  void setNextMovePath(int32_t& throttle, int32_t& status);
  void setControlSettings(int32_t& turn, int32_t& throttle, float& turnAngle, int32_t& status,
                          int32_t& minThrottle, int32_t& maxThrottle);
  // Range in world units; cells and cost of the jump through the pointers when given.
  float getJumpRange(int32_t* cells, int32_t* cost) override;
  //
  //
  //
  // (end of movement)

  // Frame update and drawing (ZozazudidUpdate.cpp, ZozazudidRender.cpp).
  int32_t update() override;
  void render() override;
  int32_t onScreen() override;
  // Infantry has no hot spots.
  vector_3d getPositionFromHS(uint32_t) override { return position; }
  // Takes the squad off the battlefield once it leaves the screen (a marine, a withdrawing
  // squad): no explosion, no mission flag.
  void leaveBattlefield();
  int32_t blipFrame = 0;
  //
  //
  //
  // (end of frame update)

  // Damage and weapon fire (ZozazudidDamage.cpp, ZozazudidFire.cpp).
  int32_t calcHitLocation(GameObject*, int32_t, int32_t, int32_t) override { return 0; }
  int32_t hitInventoryItem(int32_t, int32_t) override { return 0; }
  int32_t getBodyState() override { return 0; }
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t sendToNetwork) override;
  float calcAttackChance(GameObject* target, int32_t aimLocation, float time, int32_t weapon,
                         float modifier, int32_t* output, vector_3d* point) override;
  int32_t fireWeapon(GameObject* target, float time, int32_t weapon, int32_t locationHint,
                     int32_t aimLocation, vector_3d* point) override;
  // The end of a squad whose health ran out: a jump squad through its type's destruction, a
  // marine taken off quietly.
  void die();
  //
  //
  //
  // (end of damage and fire)

private:
  // The profile's inventory: counts, then each "Item:%d" block.
  int32_t readInventory(VarEzaFile* file);
  // What an "other" item's component makes of the squad.
  int32_t placeOtherItem(int32_t index);
};
