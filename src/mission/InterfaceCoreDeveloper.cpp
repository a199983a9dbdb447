// The developer's typed words acting on the player's force: every living unit of the bar made
// whole again, or its pilot made a perfect shot.

#include "ai/VornRider.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"
#include "units/BattleVorn.h"
#include "world/Mover.h"

namespace {

// Walks the player's unit bar and applies one action to each unit that is not destroyed. HealAll
// passes heal, which puts a unit's stored values back to their maximum or starting figures, and
// DeadEye passes a lambda that raises the pilot's gunnery skill. Both go through
// forEachLivingBarUnit, which filters out a missing bar, empty icons and destroyed units, so an
// action can rely on a live reference.
constexpr float perfectGunnery = 120.0f;

template <typename Action> void forEachLivingBarUnit(aVornBar* bar, Action action) {
  if (bar == nullptr)
    return;
  for (int32_t i = 0; i < bar->count; ++i) {
    FriendlyVornIcon* icon = bar->buttons[i];
    Mover* unit = icon != nullptr ? icon->unit() : nullptr;
    if (unit != nullptr && unit->getStatus() != moverDestroyed)
      action(*unit);
  }
}

void heal(Mover& unit) {
  for (int32_t i = 0; i < unit.numArmorLocations && unit.armorLocations != nullptr; ++i)
    unit.armorLocations[i].armor = unit.armorLocations[i].maxArmor;
  for (int32_t i = 0; i < unit.numBodyLocations && unit.bodyLocations != nullptr; ++i) {
    BodyLocation& location = unit.bodyLocations[i];
    location.curInternalStructure = location.maxInternalStructure;
    location.damageState = 0;
    for (int32_t s = 0; s < location.numCriticalSpaces && location.criticalSpaces != nullptr; ++s)
      location.criticalSpaces[s].state = 0;
  }
  const int32_t items = unit.getNumInventory();
  for (int32_t i = 0; i < items && unit.inventory != nullptr; ++i) {
    InventoryItem& item = unit.inventory[i];
    item.damage = 0;
    item.disabled = 0;
    // Only entries after the other items and weapons are refilled: with numOther 3 and numWeapons
    // 4, that is index 7 onward.
    if (i >= unit.numOther + unit.numWeapons)
      item.ammoAmount = item.startAmount;
  }
  for (int32_t i = 0; i < unit.numAmmoTypes && unit.ammoTypes != nullptr; ++i)
    unit.ammoTypes[i].total = unit.ammoTypes[i].start;
  // This comes last so that the leg and torso status are worked out from the restored locations.
  if (auto* machine = dynamic_cast<BattleVorn*>(&unit); machine != nullptr) {
    machine->calcLegStatus();
    machine->calcTorsoStatus();
  }
}

} // namespace

void InterfaceObject::HealAll() { forEachLivingBarUnit(unitBar, heal); }

void InterfaceObject::DeadEye() {
  forEachLivingBarUnit(unitBar, [](Mover& unit) {
    if (auto* pilot = dynamic_cast<VornRider*>(unit.getPilot()); pilot != nullptr)
      pilot->skillValues[gunnerySkill] = perfectGunnery;
  });
}
