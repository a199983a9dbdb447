// A unit's ammunition: the ammunition-type totals, spending rounds, the anti-missile
// systems, an exploding bin and the refit test.

#include <algorithm>
#include <cmath>

#include "core/Heaps.h"
#include "core/Random.h"
#include "world/Control.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/Pilot.h"
#include "world/WeaponChunks.h"

namespace {

inline constexpr int32_t noAmmunitionRounds = 9999;
// The most damage one shot carries (a byte in the hit records).
inline constexpr int32_t shotDamageLimit = 255;

} // namespace

// Rebuilds the ammunition table in two passes: the weapons decide which types exist, then the bins
// add their rounds. Returns 0 on success, also with no weapons, and an error code otherwise. The
// count is cleared first, so an early return leaves no entries in use although the old array is
// still held.
int32_t Mover::calcAmmoTotals() {
  numAmmoTypes = 0;
  if (numWeapons == 0)
    return 0;
  AmmoType found[maxAmmoTypes];
  int32_t count = 0;
  for (int32_t i = firstWeaponIndex(); i < firstWeaponIndex() + numWeapons; ++i) {
    const MasterComponent* component = masterComponent(inventory[i].masterID);
    if (component == nullptr)
      continue;
    const int32_t id = component->ammoMasterID;
    bool listed = false;
    for (int32_t k = 0; k < count && !listed; ++k)
      listed = found[k].masterID == id;
    if (listed)
      continue;
    if (count == maxAmmoTypes)
      return moverTooManyAmmoTypes;
    // Weapons sharing an ammunition id get one entry. With bins of 20 and 15 rounds it ends at 35
    // for both total and start; with ammoType 0 it begins at 9999.
    const int32_t rounds = component->ammoType == 0 ? noAmmunitionRounds : 0;
    found[count++] = AmmoType{id, rounds, rounds};
  }
  const int32_t firstBin = firstWeaponIndex() + numWeapons;
  for (int32_t i = firstBin; i < firstBin + numAmmo; ++i) {
    for (int32_t k = 0; k < count; ++k) {
      if (found[k].masterID == inventory[i].masterID) {
        found[k].total += inventory[i].ammoAmount;
        found[k].start += inventory[i].ammoAmount;
        break;
      }
    }
  }
  // The counts are finished in the local array before the old table goes. Clearing the pointer
  // keeps it from dangling if the allocation fails.
  objectHeapFree(ammoTypes);
  ammoTypes = nullptr;
  if (!allocateAmmoTypes(count))
    return moverNoRamForAmmoTypes;
  std::copy(found, found + count, ammoTypes);
  return 0;
}

// Stores positions in ammoTypes, so it must run after calcAmmoTotals and again whenever that table
// is rebuilt. An id missing from the table gives -1.
void Mover::assignAmmoTypeIndexes() {
  auto indexOf = [this](int32_t id) -> int16_t {
    for (int32_t k = 0; k < numAmmoTypes; ++k)
      if (ammoTypes[k].masterID == id)
        return static_cast<int16_t>(k);
    return -1;
  };
  for (int32_t i = 0; i < getNumInventory(); ++i) {
    InventoryItem& item = inventory[i];
    const MasterComponent* component = masterComponent(item.masterID);
    // From the first bin onward an item is looked up by its own id, a weapon by the id of the
    // ammunition it uses.
    if (i >= firstWeaponIndex() + numWeapons)
      item.ammoTypeIndex = indexOf(item.masterID);
    else if (i >= firstWeaponIndex() && component != nullptr)
      item.ammoTypeIndex = indexOf(component->ammoMasterID);
  }
  // Anti-missile systems are weapons or other items; an "other" one needs its index too.
  for (int32_t k = 0; k < numAntiMissileSystems; ++k) {
    const int32_t item = antiMissileSystems[k];
    const MasterComponent* component =
        item < getNumInventory() ? masterComponent(inventory[item].masterID) : nullptr;
    if (component != nullptr)
      inventory[item].ammoTypeIndex = indexOf(component->ammoMasterID);
  }
}

int32_t Mover::tallyAmmo(int32_t ammoMasterId) {
  int32_t sum = 0;
  const int32_t firstBin = firstWeaponIndex() + numWeapons;
  for (int32_t i = firstBin; i < firstBin + numAmmo; ++i)
    if (inventory[i].masterID == ammoMasterId)
      sum += inventory[i].ammoAmount;
  return sum;
}

// Empties matching bins in inventory order, then lowers the type's total. Spending 15 from bins of
// 10 and 20 leaves 0 and 15, and the total goes from 30 to 15. The return is the amount asked for,
// not a count of rounds found.
int32_t Mover::reduceAmmo(int32_t ammoMasterId, int32_t amount) {
  int32_t remaining = amount;
  const int32_t firstBin = firstWeaponIndex() + numWeapons;
  for (int32_t i = firstBin; i < firstBin + numAmmo; ++i) {
    InventoryItem& bin = inventory[i];
    if (bin.masterID != ammoMasterId)
      continue;
    if (remaining < bin.ammoAmount) {
      bin.ammoAmount = static_cast<int16_t>(bin.ammoAmount - remaining);
      break;
    }
    remaining -= bin.ammoAmount;
    bin.ammoAmount = 0;
  }
  AmmoType* type = nullptr;
  for (int32_t k = 0; k < numAmmoTypes && type == nullptr; ++k)
    if (ammoTypes[k].masterID == ammoMasterId)
      type = &ammoTypes[k];
  if (type == nullptr)
    return amount;
  type->total -= amount;
  // Once a type runs dry, the range and effectiveness figures are worked out again.
  if (type->total <= 0) {
    type->total = 0;
    calcLongestRangeWeapon();
    calcWeaponEffectiveness(0);
    calcOptimalRange(nullptr);
  }
  return amount;
}

int32_t Mover::deductWeaponShot(int32_t weapon, int32_t shots) {
  if (shots <= 0 || isWeaponIndex(weapon) == 0)
    return 0;
  const MasterComponent* component = masterComponent(inventory[weapon].masterID);
  if (component == nullptr)
    return 0;
  return reduceAmmo(component->ammoMasterID, shots);
}

int32_t Mover::reduceAntiMissileAmmo(int32_t amount) {
  if (amount <= 0 || numAntiMissileSystems <= 0)
    return 0;
  const MasterComponent* component = masterComponent(inventory[antiMissileSystems[0]].masterID);
  if (component == nullptr)
    return 0;
  return reduceAmmo(component->ammoMasterID, amount);
}

// Returns the missiles that get through. It spends nothing itself: ammoUsed is only reported, and
// reduceAntiMissileAmmo does the deducting.
int32_t Mover::fireAntiMissileSystem(int32_t missiles, int32_t& ammoUsed) {
  ammoUsed = 0;
  for (int32_t k = 0; k < numAntiMissileSystems && missiles > 0; ++k) {
    const InventoryItem& system = inventory[antiMissileSystems[k]];
    // Relies on assignAmmoTypeIndexes having run; a system with no entry or no rounds left is
    // passed over.
    const int32_t type = system.ammoTypeIndex;
    if (type < 0 || type >= numAmmoTypes || ammoTypes[type].total <= 0)
      continue;
    const int32_t row = system.masterID == MasterKeshAntiMissileSystemID ? 1 : 0;
    for (int32_t die = 0; die < AntiMissileSystemStats[row][0]; ++die)
      missiles -= 1 + RandomNumber(6);
    ammoUsed = (1 + RandomNumber(6)) * AntiMissileSystemStats[row][1];
  }
  return std::max(missiles, 0);
}

// Turns the rounds left in a bin into hits on this unit. Returns the last hit's result, or -1 for
// an index outside the bins.
int32_t Mover::ammoExplosion(int32_t bin) {
  if (pilot != nullptr)
    pilot->injure(2.0f, 1);
  const int32_t firstBin = firstWeaponIndex() + numWeapons;
  if (bin < firstBin || bin >= firstBin + numAmmo || inventory == nullptr)
    return -1;
  InventoryItem& item = inventory[bin];
  const MasterComponent* component = masterComponent(item.masterID);
  const int32_t rounds = item.ammoAmount;
  const int32_t perRound =
      component != nullptr ? static_cast<int32_t>(std::trunc(component->special2)) : 0;
  // The damage per round is already cut to a whole number: 2.7 with 150 rounds counts as 2 each,
  // 300 in all.
  int32_t damage = std::max(perRound, 0) * std::max(rounds, 0);
  // Emptied before the hits are dealt, so if one of them reaches this bin again there are no
  // rounds left to go off.
  item.ammoAmount = 0;
  // A bin that lost its ammunition type still explodes; only the total is left alone.
  const int32_t type = item.ammoTypeIndex;
  if (type >= 0 && type < numAmmoTypes)
    ammoTypes[type].total = std::max(ammoTypes[type].total - rounds, 0);

  // One shot carries at most 255: a larger blast arrives as several hits.
  int32_t result = 0;
  // 300 points go in as 255 and then 45. Testing at the end lets an empty bin still deliver one
  // hit of zero damage.
  do {
    const int32_t part = std::min(damage, shotDamageLimit);
    _WeaponShotInfo shot;
    shot.init(nullptr, item.masterID, static_cast<float>(part),
              item.bodyLocation == noItem ? -1 : item.bodyLocation, 0.0f);
    result = handleWeaponHit(&shot, 0);
    damage -= part;
  } while (damage > 0);
  return result;
}

int32_t Mover::needsRefit() {
  if (refit != 0 || objectClass != BattleVornClass)
    return 0;
  for (int32_t j = 0; j < numArmorLocations; ++j) {
    if (j < numBodyLocations) {
      const BodyLocation& body = bodyLocations[j];
      // A lost arm is not refitted.
      if ((j == 4 || j == 5) && body.damageState == 2)
        continue;
      if (static_cast<float>(body.maxInternalStructure) > body.curInternalStructure)
        return 1;
    }
    // The continue above leaves the whole pass, so a lost arm's armor is not tested either.
    if (static_cast<float>(armorLocations[j].maxArmor) > armorLocations[j].armor)
      return 1;
  }
  // The start value is what calcAmmoTotals counted, so one spent round is enough.
  for (int32_t k = 0; k < numAmmoTypes; ++k)
    if (ammoTypes[k].total < ammoTypes[k].start)
      return 1;
  return 0;
}
