// The salvage list: what the player may recover after the mission. Entries are kept by part id
// so that an object that leaves the world simply drops out of the list.

#include <algorithm>
#include <cstdio>

#include "gui/aTextScroll.h"
#include "mission/MissionHooks.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapViewRules.h"
#include "world/BaseObject.h"
#include "world/BigGameObject.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"

// Keeps the player's recoverable objects as a list of part ids and shows it as text in
// salvageView. AddSalvage appends one entry with its lines, while RemoveSalvage and UpdateSalvage
// drop entries and can have RefreshSalvage rebuild the text. A rebuild looks each object up again
// by its part id, so the list holds no pointer that could outlive its object. Whoever changes the
// list must also bring salvageCount and realSalvageCount back to its size, since AddSalvage tests
// salvageCount against the limit.
int32_t realSalvageCount = 0;

namespace {

constexpr int32_t buildingAnnouncement = 2;
constexpr uint8_t noEquipmentItem = 255;

// Without a multiplayer hook the mission counts as single player.
bool singlePlayer() { return missionHooks.multiplayer == nullptr || !missionHooks.multiplayer(); }

const char* shortName(int32_t id) {
  if (MasterComponentList == nullptr || id < 0 || id >= NumMasterComponents)
    return "";
  return MasterComponentList[id].abbreviation;
}

int32_t fullHealth(int32_t id) {
  if (MasterComponentList == nullptr || id < 0 || id >= NumMasterComponents)
    return 0;
  return MasterComponentList[id].hitPoints;
}

GameObject* findPart(int32_t partId) {
  if (objectList == nullptr)
    return nullptr;
  // The cast gives null for a part that is no GameObject, so callers treat it like a part that is
  // gone.
  return dynamic_cast<GameObject*>(objectList->findObjectFromPart(partId));
}

} // namespace

GameObject* TacticalMap::salvageObject(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(salvage.size()))
    return nullptr;
  return findPart(salvage[static_cast<size_t>(index)]);
}

// Returns -1 when the object is on the list, whether added now or earlier, and 0 when it is
// refused. Buildings are accepted, and BattleVornClass objects unless their status is 2. A full
// list refuses before the duplicate test, so it answers 0 even for an object already listed.
int32_t TacticalMap::AddSalvage(GameObject* object) {
  if (object == nullptr || salvageCount >= maxSalvage)
    return 0;
  const bool walker = object->getObjectClass() == BattleVornClass;
  if (!walker && object->isBuilding() == 0)
    return 0;
  if (walker && object->status == 2)
    return 0;
  const int32_t partId = object->partId;
  // A repeated add stops here and brings no second announcement, entry or text.
  if (std::find(salvage.begin(), salvage.end(), partId) != salvage.end())
    return -1;
  if (!walker && singlePlayer() && missionHooks.playAnnouncer != nullptr)
    missionHooks.playAnnouncer(buildingAnnouncement);
  salvage.push_back(partId);
  salvageCount = static_cast<int32_t>(salvage.size());
  realSalvageCount = salvageCount;
  // The new lines go after the existing text, so adding needs no rebuild.
  AddSalvageString(object);
  if (salvageView != nullptr)
    salvageView->draw();
  return -1;
}

int32_t TacticalMap::RemoveSalvage(GameObject* object, int32_t refresh) {
  if (object == nullptr)
    return 0;
  auto found = std::find(salvage.begin(), salvage.end(), object->partId);
  if (found == salvage.end())
    return 0;
  salvage.erase(found);
  salvageCount = static_cast<int32_t>(salvage.size());
  realSalvageCount = salvageCount;
  // With refresh 0 the removed lines stay in the view until the next RefreshSalvage, so a caller
  // can remove several objects and rebuild once.
  if (refresh != 0)
    RefreshSalvage();
  return -1;
}

void TacticalMap::UpdateSalvage() {
  // Entries whose object left the world, and destroyed units, leave the list.
  auto gone = [](int32_t partId) {
    GameObject* object = findPart(partId);
    return object == nullptr || (isUnitClass(object->getObjectClass()) && object->isDestroyed());
  };
  salvage.erase(std::remove_if(salvage.begin(), salvage.end(), gone), salvage.end());
  salvageCount = static_cast<int32_t>(salvage.size());
  realSalvageCount = salvageCount;
  RefreshSalvage();
}

void TacticalMap::RefreshSalvage() {
  if (salvageView == nullptr)
    return;
  // The scroll position is read before Clear and put back after the lines are printed again, so a
  // rebuild does not move the player's place in the list.
  const int32_t scrolled = salvageView->firstVisiblePixel();
  salvageView->Clear();
  for (int32_t i = 0; i < static_cast<int32_t>(salvage.size()); ++i)
    if (GameObject* object = salvageObject(i))
      AddSalvageString(object);
  salvageView->setFirstVisiblePixel(scrolled);
  salvageView->ResetPortSize();
  salvageView->PositionScrollTab();
  salvageView->draw();
}

void TacticalMap::AddSalvageString(GameObject* object) {
  if (salvageView == nullptr || object == nullptr)
    return;
  char line[128];
  if (isUnitClass(object->getObjectClass())) {
    Mover& unit = *static_cast<Mover*>(object);
    std::snprintf(line, sizeof line, "%s", unit.getIfaceName());
    salvageView->Print(line, conditionIntact);
    const int32_t inventory = unit.getNumInventory();
    const int32_t first = unit.firstWeaponIndex();
    // Two bounds apply: with first 4, numWeapons 3 and an inventory of 6, slots 4 and 5 are
    // visited and slot 6 is not read.
    for (int32_t w = first; w < first + unit.numWeapons && w < inventory; ++w) {
      const int32_t id = unit.inventory[w].masterID;
      // A weapon is listed when its value equals the component's full hit points; a partly damaged
      // one is left out.
      if (unit.getInventoryDamage(w) != fullHealth(id))
        continue;
      std::snprintf(line, sizeof line, "    %s", shortName(id));
      salvageView->Print(line, lineReady);
    }
    const int32_t equipment = unit.specialItems[0];
    if (equipment != noEquipmentItem && equipment < inventory &&
        unit.getInventoryDamage(equipment) == fullHealth(unit.inventory[equipment].masterID)) {
      std::snprintf(line, sizeof line, "    %s", shortName(unit.inventory[equipment].masterID));
      salvageView->Print(line, lineHeading);
    }
  } else {
    const char* name = object->getStructureName();
    salvageView->Print(name != nullptr ? name : "", conditionIntact);
    // The guard ends the walk after 256 items, so even a chain linked into a circle finishes.
    int32_t guard = 0;
    for (const SalvageItem* item = object->getSalvage(); item != nullptr && guard < 256;
         item = item->next, ++guard) {
      std::snprintf(line, sizeof line, "    %i %s", static_cast<int>(item->count),
                    shortName(item->component));
      salvageView->Print(line, lineHeading);
    }
  }
  salvageView->Print(nullptr, lineHeading);
  salvageView->ResetPortSize();
}
