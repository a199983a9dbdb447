/*
 * Spends a budget of refit points on one unit in two passes, first armour and internal structure,
 * then ammunition bins. A count of the needs made up front sets the size of each share, and the
 * same count repeated at the end decides the result. Both passes buy through one capped purchase
 * helper and draw on one running remainder, so ammunition gets only what structure has left.
 * Values that depend on the repaired entries, such as damage states, leg and torso status,
 * ammunition totals and weapon ranges, are refreshed along the way.
 */
#include "ai/DoRefit.h"

#include <algorithm>
#include <cmath>

#include "units/BattleVorn.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/Pilot.h"

namespace {

constexpr int32_t refitArmor = 0;
constexpr int32_t refitInternal = 1;
constexpr int32_t refitAmmo = 2;
constexpr int32_t refitVehicle = 0;
constexpr int32_t radioRefitDone = 15;

// A lost arm (location 4 or 5 destroyed) is not refitted.
bool skipped(const Mover& unit, int32_t j) {
  // The count is tested first because the index comes from the armour locations, which may run
  // past the body locations.
  return j < unit.numBodyLocations && (j == 4 || j == 5) && unit.bodyLocations[j].damageState == 2;
}

// The inventory holds other items, then weapons, then ammunition, so the bins fill numAmmo slots
// from here.
int32_t firstBin(const Mover& unit) { return unit.numOther + unit.numWeapons; }

struct Needs {
  int32_t structure = 0;
  int32_t ammo = 0;
};

Needs countNeeds(const Mover& unit) {
  // A location short of both armour and internal structure counts twice, matching the two separate
  // purchases DoRefit makes for it.
  Needs needs;
  for (int32_t j = 0; j < unit.numArmorLocations; ++j) {
    if (skipped(unit, j))
      continue;
    if (unit.armorLocations[j].armor < static_cast<float>(unit.armorLocations[j].maxArmor))
      ++needs.structure;
    if (j < unit.numBodyLocations &&
        unit.bodyLocations[j].curInternalStructure <
            static_cast<float>(unit.bodyLocations[j].maxInternalStructure))
      ++needs.structure;
  }
  for (int32_t i = firstBin(unit); i < firstBin(unit) + unit.numAmmo; ++i)
    if (unit.inventory[i].ammoAmount < unit.inventory[i].startAmount)
      ++needs.ammo;
  return needs;
}

// Adds up to share points' worth (at cost per point) to current, never past maximum: the
// points spent.
float spend(float& current, float maximum, float share, float remaining, float cost) {
  // Turning away a cost of zero here also keeps the division by cost below from a zero divisor.
  if (cost <= 0.0f || !(current < maximum))
    return 0.0f;
  float p = std::min(share, remaining);
  float add = p * cost;
  // Only the part that fits is charged: at 8 of 10 with cost 2 and 3 points on offer, the 6 would
  // overshoot, so 2 are added and 1 point is spent.
  if (current + add > maximum) {
    add = maximum - current;
    p = add / cost;
  }
  current += add;
  return p;
}

// Exactly half already counts as damaged: of a maximum of 10, 6 gives 0, 5 gives 1 and 0 gives 2.
uint8_t structureState(float current, float maximum) {
  if (current > maximum / 2.0f)
    return 0;
  return current > 0.0f ? 1 : 2;
}

} // namespace

int32_t DoRefit(Mover* unit, float points, float& used) {
  // Cleared before the early exit, so the caller reads 0 when nothing could be spent.
  used = 0.0f;
  // The announcer's bites (nothing left to refit with, refit complete) come with the sound of
  // mission play; the pilot's radio already tells the player.
  if (unit == nullptr || !(points > 0.0f))
    return 1;
  // Each pass divides this third by its own number of needs. Were RefitAmount 30, five structure
  // needs would get 2 points each and two short bins 5 each.
  const float share = RefitAmount / 3.0f;
  const Needs needs = countNeeds(*unit);
  float remaining = points;
  auto* machine = unit->objectClass == BattleVornClass ? dynamic_cast<BattleVorn*>(unit) : nullptr;

  if (needs.structure > 0) {
    const float each = share / static_cast<float>(needs.structure);
    for (int32_t j = 0; j < unit->numArmorLocations && remaining > 0.0f; ++j) {
      if (skipped(*unit, j))
        continue;
      ArmorLocation& armor = unit->armorLocations[j];
      remaining -= spend(armor.armor, armor.maxArmor, each, remaining,
                         RefitCostArray[refitArmor][refitVehicle]);
      if (j >= unit->numBodyLocations || remaining <= 0.0f)
        continue;
      BodyLocation& body = unit->bodyLocations[j];
      // Intact structure is passed over, so its damage state is left as it stands.
      if (!(body.curInternalStructure < static_cast<float>(body.maxInternalStructure)))
        continue;
      remaining -= spend(body.curInternalStructure, body.maxInternalStructure, each, remaining,
                         RefitCostArray[refitInternal][refitVehicle]);
      const uint8_t state = structureState(body.curInternalStructure, body.maxInternalStructure);
      // Leg status (locations 6 and 7) and torso status (location 1) are worked out again only
      // when the state changes, for example when 4 of 10 rises to 6 and state 1 becomes 0.
      if (state != body.damageState) {
        body.damageState = state;
        if (machine != nullptr && (j == 6 || j == 7))
          machine->calcLegStatus();
        else if (machine != nullptr && j == 1)
          machine->calcTorsoStatus();
      }
    }
  }

  if (needs.ammo > 0) {
    const float each = share / static_cast<float>(needs.ammo);
    bool refilledEmpty = false;
    for (int32_t i = firstBin(*unit); i < firstBin(*unit) + unit->numAmmo && remaining > 0.0f;
         ++i) {
      InventoryItem& bin = unit->inventory[i];
      if (bin.ammoAmount >= bin.startAmount)
        continue;
      // A point buys rounds in proportion to the component's specialWhole. Without a component row
      // the cost is 0 and spend buys nothing, yet the bin still counts as a need, so the result
      // stays 0.
      const MasterComponent* row = masterComponent(bin.masterID);
      const float perPoint = RefitCostArray[refitAmmo][refitVehicle] *
                             static_cast<float>(row != nullptr ? row->specialWhole : 0);
      float rounds = static_cast<float>(bin.ammoAmount);
      remaining -= spend(rounds, static_cast<float>(bin.startAmount), each, remaining, perPoint);
      // Purchases may come to part of a round, but bins hold whole ones: 10 rounds plus 2.5 are
      // stored as 12.
      const auto count = static_cast<int16_t>(std::floor(rounds));
      if (bin.ammoAmount == 0 && count > 0)
        refilledEmpty = true;
      // The total moves by the difference, so this must come before the bin's old amount is
      // overwritten: 4 rounds rising to 10 add 6.
      if (bin.ammoTypeIndex >= 0 && bin.ammoTypeIndex < unit->numAmmoTypes)
        unit->ammoTypes[bin.ammoTypeIndex].total += count - bin.ammoAmount;
      bin.ammoAmount = count;
    }
    // Done once after the loop, and only if an empty bin gained rounds; topping up a bin that
    // still had some leaves the weapon figures alone.
    if (refilledEmpty) {
      unit->calcLongestRangeWeapon();
      unit->calcWeaponEffectiveness(0);
      unit->calcOptimalRange(nullptr);
    }
  }

  // Each purchase is capped at what remains, so only float rounding could take this below zero.
  remaining = std::max(remaining, 0.0f);
  // The eighth added before the floor gives the nearest quarter: 2.30 spent is reported as 2.25,
  // and 2.40 as 2.5.
  used = std::floor((points - remaining + 0.125f) * 4.0f) / 4.0f;
  const Needs left = countNeeds(*unit);
  if (left.structure != 0 || left.ammo != 0)
    return 0;
  // Also reached when the unit needed nothing to begin with, so the message can come without a
  // point spent.
  if (unit->localMoverIndex != -1 && unit->pilot != nullptr)
    unit->pilot->radioMessage(radioRefitDone, 1);
  return 1;
}
