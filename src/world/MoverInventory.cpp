// Filling a unit's inventory from a profile: the records of "other" items, weapons and
// ammunition bins, the anti-missile list, and the health of a component.

#include <cmath>

#include "core/Heaps.h"
#include "world/Control.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/Pilot.h"

// Turns component ids into inventory records and wears those records down. Each setter checks the
// index against its own section of the inventory, resets the record and fills in what its kind
// needs, returning 0 or an error code. The inventory and the counts of other items, weapons and
// bins must therefore be in place first. Values bound for 16-bit fields are clamped here, with NaN
// becoming 0.
int16_t clampToShort(float value) {
  if (std::isnan(value))
    return 0;
  if (value >= 32767.0f)
    return 32767;
  if (value <= -32768.0f)
    return -32768;
  return static_cast<int16_t>(value);
}

float moverGunnery(Mover* unit) {
  return unit->pilot != nullptr ? unit->pilot->getGunnerySkill() : noPilotGunnery;
}

namespace {

// A fresh record of a component: full health, working, one of it, nowhere.
void resetItem(InventoryItem& item, int32_t masterId) {
  // The ratings block is freed before the record is overwritten, as its pointer would otherwise be
  // lost. The record must therefore hold null or a live block when it gets here.
  objectHeapFree(item.rangeRatings);
  item = InventoryItem{};
  item.masterID = static_cast<uint8_t>(masterId);
}

} // namespace

int32_t Mover::setOtherItem(int32_t index, int32_t masterId) {
  if (inventory == nullptr || index < 0 || index >= numOther ||
      masterComponent(masterId) == nullptr)
    return moverBadInventoryItem;
  resetItem(inventory[index], masterId);
  return 0;
}

int32_t Mover::setWeaponItem(int32_t index, int32_t masterId, int32_t facesForward) {
  const MasterComponent* component = masterComponent(masterId);
  if (inventory == nullptr || isWeaponIndex(index) == 0 || component == nullptr ||
      !isWeaponForm(component->form))
    return moverBadInventoryItem;
  // The rating and every damage rate divide by the recycle time.
  if (!(component->special3 > 0.0f))
    return moverBadRecycleTime;
  if (NumRangeRatings < 0 || NumRangeRatings > maxRangeRatings)
    return moverTooManyRangeRatings;
  // The checks above come before the reset, so an item they refuse leaves the old record
  // untouched.
  InventoryItem& item = inventory[index];
  resetItem(item, masterId);
  item.facesForward = static_cast<uint8_t>(facesForward);
  // With special2 6 and special3 4 the rating is 60 / 4 = 15; a range[2] of 12 then gives 15 * 12
  // / 24 = 7.5, stored as 7.
  const int16_t rating = clampToShort(component->special2 * 10.0f / component->special3);
  item.effectiveness =
      clampToShort(static_cast<float>(rating) * component->range[2] * (1.0f / 24.0f));
  if (NumRangeRatings > 0) {
    void* block = objectHeapMalloc(sizeof(RangeRating) * static_cast<size_t>(NumRangeRatings));
    if (block == nullptr)
      return moverNoRamForRatings;
    item.rangeRatings = static_cast<RangeRating*>(block);
    for (int32_t b = 0; b < NumRangeRatings; ++b)
      new (&item.rangeRatings[b]) RangeRating();
    item.numRangeRatings = NumRangeRatings;
  }
  return 0;
}

int32_t Mover::setAmmoItem(int32_t index, int32_t masterId, int32_t amount) {
  const MasterComponent* component = masterComponent(masterId);
  // Bins come after the weapons, so the first one moves when the number of weapons changes.
  const int32_t firstBin = firstWeaponIndex() + numWeapons;
  if (inventory == nullptr || index < firstBin || index >= firstBin + numAmmo ||
      component == nullptr || component->form != AmmoForm)
    return moverBadInventoryItem;
  InventoryItem& item = inventory[index];
  resetItem(item, masterId);
  // An amount of -1 asks for the component's own load. Other negative amounts end as 0, and 40000
  // is cut to 32767.
  const int32_t rounds = amount == -1 ? component->specialWhole : amount;
  // A bin never holds a negative count.
  const int16_t clamped = rounds < 0 ? 0 : clampToShort(static_cast<float>(rounds));
  item.ammoAmount = clamped;
  item.startAmount = clamped;
  return 0;
}

int32_t Mover::addAntiMissileSystem(int32_t item) {
  if (inventory == nullptr || item < 0 || item >= getNumInventory())
    return moverBadInventoryItem;
  if (numAntiMissileSystems >= maxAntiMissileSystems)
    return moverTooManyAntiMissileSystems;
  antiMissileSystems[numAntiMissileSystems++] = static_cast<uint8_t>(item);
  return 0;
}

int32_t Mover::damageItem(int32_t item) {
  // Health 0 also stands for a bad index or no inventory, so this one test guards the write below.
  // From health 7 the call adds one damage and returns 6.
  const int32_t health = getInventoryDamage(item);
  if (health <= 0)
    return -1;
  ++inventory[item].damage;
  return health - 1;
}
