// A unit's firepower summaries: weapon effectiveness, the per-range ratings of each weapon,
// the longest- and shortest-range weapons, the optimal fighting range, and the weapon sort by
// attack chance. The ratings and the sort share the units' one sort list.

#include <algorithm>
#include <cmath>

#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/Pilot.h"
#include "world/SortList.h"
#include "world/WorldState.h"

namespace {

inline constexpr int32_t radioNoWeapons = 35;
inline constexpr int32_t radioWeaponsLow = 34;

// Weapons that need no ammunition pass, since getWeaponShots gives them a large fixed count; an
// item that is not a weapon gives -1 and fails.
bool usable(Mover* unit, int32_t weapon) {
  return unit->inventory[weapon].disabled == 0 && unit->getWeaponShots(weapon) > 0;
}

// The band with the best sum: the sort list's first id, unless the first two tie.
bool leader(SortList* list, int32_t bands, int32_t& best) {
  // A single band leads without a comparison. On a tie best is left untouched, so the caller must
  // settle it.
  if (bands < 2 || list->pairs[0].value != list->pairs[1].value) {
    best = list->pairs[0].id;
    return true;
  }
  return false;
}

} // namespace

// Sums each weapon's effectiveness scaled by gunnery: skill 50 gives a factor of 1, skill 75 gives
// 1.5. A nonzero initial counts disabled and empty weapons too and sets the strength that later
// recounts are measured against.
void Mover::calcWeaponEffectiveness(int32_t initial) {
  lastEffectivenessTime = scenarioTime;
  const float factor = moverGunnery(this) * 0.02f;
  int32_t sum = 0;
  for (int32_t i = firstWeaponIndex(); i < firstWeaponIndex() + numWeapons; ++i) {
    // The running sum is cut to a whole number after each weapon: two weapons of 7 at factor 0.5
    // give 3, then 6, not 7.
    if (initial != 0 || (inventory[i].disabled == 0 && getWeaponShots(i) > 0))
      sum = static_cast<int32_t>(static_cast<float>(inventory[i].effectiveness) * factor +
                                 static_cast<float>(sum));
  }
  if (initial != 0) {
    // A unit starts at its full strength: the current value is the starting one until the
    // first recount.
    startWeaponEffectiveness = static_cast<float>(sum);
    curWeaponEffectiveness = static_cast<float>(sum);
    return;
  }
  curWeaponEffectiveness = static_cast<float>(sum);
  // No strength left and less than half left are separate messages. From a start of 40, a sum of
  // 19 reports low and 20 stays silent.
  if (sum == 0)
    playMessage(radioNoWeapons, 0);
  else if (static_cast<float>(sum) < startWeaponEffectiveness * 0.5f)
    playMessage(radioWeaponsLow, 0);
}

// Fills each weapon's band records from the pilot's present gunnery, so they go stale when that
// skill changes. calcOptimalRange adds these records up.
int32_t Mover::calcWeaponRangeRatings() {
  if (NumRangeRatings > maxRangeRatings)
    return moverTooManyRangeRatings;
  const float skill = moverGunnery(this);
  for (int32_t i = firstWeaponIndex(); i < firstWeaponIndex() + numWeapons; ++i) {
    InventoryItem& item = inventory[i];
    const MasterComponent* component = masterComponent(item.masterID);
    if (component == nullptr || item.rangeRatings == nullptr)
      continue;
    // The recycle time divides the damage rate: a rating of 50 with special2 4 and recycle 5 gives
    // 50 * 4 * 10 / 5 = 400.
    const float recycle = component->special3;
    // The smaller count wins, so no record past the item's own array is written.
    const int32_t bands = std::min(NumRangeRatings, item.numRangeRatings);
    for (int32_t b = 0; b < bands; ++b) {
      const float r = static_cast<float>(b) * RangeRatingIncrement;
      // The minimum range is exclusive and the others inclusive, so a band lying exactly on the
      // minimum is out.
      const bool inBand =
          r > component->range[0] &&
          (r <= component->range[1] || r <= component->range[2] || r <= component->range[3]);
      // The 1000 penalty makes reach outweigh skill once the weapons are summed: at skill 50, two
      // weapons in reach give 100, one in and one out give 50 - 950 = -900.
      const float rating = inBand ? skill : skill - 1000.0f;
      item.rangeRatings[b].rating = rating;
      // A weapon that never recycles deals nothing per second (the profile refuses it).
      item.rangeRatings[b].damageRate =
          recycle > 0.0f ? rating * component->special2 * 10.0f / recycle : 0.0f;
    }
  }
  return 0;
}

// Refreshes the weapon choices that getFireRange(-2) and calcOptimalRange read, so it must run
// again after weapons or ammunition are lost. With no usable weapon both stay noItem.
int32_t Mover::calcLongestRangeWeapon() {
  longestRangeWeapon = noItem;
  shortestRangeWeapon = noItem;
  largestMinRange = 0.0f;
  float longest = 0.0f;
  float shortest = 1000000.0f;
  for (int32_t i = firstWeaponIndex(); i < firstWeaponIndex() + numWeapons; ++i) {
    const MasterComponent* component = masterComponent(inventory[i].masterID);
    if (component == nullptr || !usable(this, i))
      continue;
    // The longest weapon is judged by its outermost range, the shortest by its innermost limit.
    // Both tests are strict, so on a tie the earlier inventory item stays.
    if (component->range[3] > longest) {
      longest = component->range[3];
      longestRangeWeapon = static_cast<uint8_t>(i);
    }
    if (component->range[1] < shortest) {
      shortest = component->range[1];
      shortestRangeWeapon = static_cast<uint8_t>(i);
    }
    largestMinRange = std::max(largestMinRange, component->range[0]);
  }
  return longestRangeWeapon;
}

// Answers 1 when the stored range changed, 0 when it did not, or an error code when there are too
// many bands. Without a given target the pilot's current one is used.
int32_t Mover::calcOptimalRange(GameObject* target) {
  lastOptimalRangeTime = scenarioTime;
  if (target == nullptr && pilot != nullptr)
    target = pilot->getCurrentTarget();
  const float previous = optimalRange;
  const float own = getFireRange(-2);
  if (target != nullptr && isUnitClass(target->objectClass)) {
    Mover* enemy = static_cast<Mover*>(target);
    // A unit that outreaches an armed enemy stays just inside its own limit: with 300 against 250
    // it picks 290. Otherwise the bands decide.
    if (enemy->longestRangeWeapon != noItem && own > enemy->getFireRange(-2)) {
      optimalRange = own - 10.0f;
      return optimalRange != previous ? 1 : 0;
    }
  }
  const int32_t bands = NumRangeRatings;
  if (bands > maxRangeRatings)
    return moverTooManySortEntries;
  if (sortList == nullptr || bands <= 0) {
    optimalRange = 0.0f;
    return optimalRange != previous ? 1 : 0;
  }

  // Sums one float of every usable weapon's band records into the list; false when no weapon
  // is usable.
  auto fill = [&](bool damageRates) {
    // Only the values are written here; the ids read back as band numbers after the sort are the
    // list's own.
    sortList->clear(1);
    for (int32_t b = 0; b < bands; ++b)
      sortList->pairs[b].value = 0.0f;
    bool any = false;
    for (int32_t i = firstWeaponIndex(); i < firstWeaponIndex() + numWeapons; ++i) {
      if (!usable(this, i))
        continue;
      any = true;
      const InventoryItem& item = inventory[i];
      const int32_t rated = std::min(bands, item.numRangeRatings);
      for (int32_t b = 0; item.rangeRatings != nullptr && b < rated; ++b)
        sortList->pairs[b].value +=
            damageRates ? item.rangeRatings[b].damageRate : item.rangeRatings[b].rating;
    }
    sortList->sort(1);
    return any;
  };

  int32_t best = 0;
  if (!fill(false)) {
    optimalRange = 0.0f;
    return optimalRange != previous ? 1 : 0;
  }
  if (!leader(sortList, bands, best)) {
    // The second pass ranks all the bands afresh by damage per second, not just the tied ones.
    fill(true);
    if (!leader(sortList, bands, best)) {
      // A tie on damage too: the farthest of the leading bands.
      const float top = sortList->pairs[0].value;
      best = sortList->pairs[0].id;
      for (int32_t k = 1; k < bands && sortList->pairs[k].value == top; ++k)
        best = std::max(best, sortList->pairs[k].id);
    }
  }
  // The band number turns back into a distance: band 4 with an increment of 25 gives 100.
  optimalRange = static_cast<float>(best) * RangeRatingIncrement;
  return optimalRange != previous ? 1 : 0;
}

// A negative count takes all the unit's weapons and needs room for numWeapons entries in both
// arrays; otherwise weapons is read as input and overwritten in sorted order.
int32_t Mover::sortWeapons(int32_t* weapons, int32_t* chances, int32_t count, int32_t mode,
                           int32_t) {
  GameObject* target = pilot != nullptr ? pilot->getCurrentTarget() : nullptr;
  if (target == nullptr)
    return moverNoTarget;
  const int32_t aimed = pilot->getAimedShotLocation();
  const int32_t entries = count < 0 ? numWeapons : count;
  // The limit is the one used for range bands, because both jobs use the same list.
  if (entries > maxRangeRatings || sortList == nullptr)
    return moverTooManySortEntries;
  if (entries > 0 && mode != 0)
    return moverBadSortMode;
  if (entries > 0 && (weapons == nullptr || chances == nullptr))
    return 0;
  sortList->clear(1);
  for (int32_t k = 0; k < entries; ++k) {
    const int32_t weapon = count < 0 ? firstWeaponIndex() + k : weapons[k];
    sortList->pairs[k].id = weapon;
    // An entry of -1 still takes a place in the result, with -999 in place of a chance.
    sortList->pairs[k].value = weapon == -1 ? -999.0f
                                            : calcAttackChance(target, aimed, scenarioTime, weapon,
                                                               0.0f, nullptr, nullptr);
  }
  sortList->sort(1);
  for (int32_t k = 0; k < entries; ++k) {
    weapons[k] = sortList->pairs[k].id;
    // The fraction is dropped after sorting, so 67.8 and 67.2 keep their order although both are
    // reported as 67.
    chances[k] = static_cast<int32_t>(sortList->pairs[k].value);
  }
  return 0;
}
