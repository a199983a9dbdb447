#pragma once
// The infantry squad: a Mover made by its ZozazudidType and filled by a unit profile (FileType
// "ZozazudidProfile"). The game treats a squad as one unit with one pool of health points; it
// has no body locations, armor or critical spaces. A squad whose type cannot jump is a marine,
// the crew that leaves a destroyed vehicle or building.

#include <cstdint>

#include "world/Mover.h"

class VarEzaFile;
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

private:
  // The profile's inventory: counts, then each "Item:%d" block.
  int32_t readInventory(VarEzaFile* file);
  // What an "other" item's component makes of the squad.
  int32_t placeOtherItem(int32_t index);
};
