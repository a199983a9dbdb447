/*
 * Reads unit files block by block and hands a failing step's code back to the caller. The
 * inventory reader takes the counts first, has the unit allocate its slots from them, then fills
 * the slots by index, so allocation must come before any item is set. A failure part way leaves
 * the items set so far in place.
 */
#include "units/UnitFiles.h"

#include <cstdio>
#include <cstring>

#include "core/VarEzaFile.h"
#include "units/BattleVornType.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/ObjectTypeManager.h"
#include "world/WeaponFX.h"

int32_t readFileType(VarEzaFile* file, const char* expected) {
  char text[128];
  int32_t result = 0;
  if ((result = file->seekBlock("Header")) != 0 ||
      (result = file->readIdString("FileType", text, sizeof text)) != 0)
    return result;
  return std::strcmp(text, expected) == 0 ? 0 : -1;
}

void preloadUnitType(int32_t typeId) {
  // Ids of zero or below name nothing to load, and a type the manager already finds is not loaded
  // again.
  if (typeId > 0 && objectTypeManager != nullptr && objectTypeManager->find(typeId) == nullptr)
    objectTypeManager->load(typeId, 1);
}

int32_t readProfileInventory(Mover* unit, VarEzaFile* file, const ProfileItemPlaced& placed) {
  int32_t result = 0;
  uint8_t counts[3] = {};
  if ((result = file->seekBlock("InventoryInfo")) != 0 ||
      (result = file->readIdUChar("NumOther", counts[0])) != 0 ||
      (result = file->readIdUChar("NumWeapons", counts[1])) != 0 ||
      (result = file->readIdUChar("NumAmmo", counts[2])) != 0)
    return result;
  // Every kind's weapon-fire record names a weapon in five bits.
  if (counts[1] > maxVornWeapons)
    return vornTooManyWeapons;
  if (!unit->allocateInventory(counts[0], counts[1], counts[2]))
    return -2;

  const int32_t numOther = unit->numOther;
  const int32_t numWeapons = unit->numWeapons;
  const int32_t total = unit->getNumInventory();
  for (int32_t index = 0; index < total; ++index) {
    char block[32];
    std::snprintf(block, sizeof block, "Item:%d", index);
    uint8_t masterId = 0;
    if ((result = file->seekBlock(block)) != 0 ||
        (result = file->readIdUChar("MasterID", masterId)) != 0)
      return result;
    // Slots are ordered by kind: with 2 equipment items, 3 weapons and 4 ammunition bins, 0 and 1
    // are equipment, 2 to 4 weapons and 5 to 8 bins.
    if (index < numOther + numWeapons) {
      const bool weapon = index >= numOther;
      uint8_t forward = 0;
      if (weapon) {
        if ((result = file->readIdUChar("FacesForward", forward)) != 0 ||
            (result = unit->setWeaponItem(index, masterId, forward)) != 0)
          return result;
      } else if ((result = unit->setOtherItem(index, masterId)) != 0) {
        return result;
      }
      // Setting the item checked that the component exists.
      const MasterComponent& component = *masterComponent(masterId);
      if (weapon)
        preloadUnitType(weaponEffectType(component.value34));
      if ((result = placed(index, component, weapon)) != 0)
        return result;
      continue;
    }
    int32_t amount = 0;
    // The byte form is tried only after the long form fails. It is unsigned and gives 0 to 255, so
    // the -1 of a full load can come only from the long form.
    if (file->readIdLong("Amount", amount) != 0) {
      uint8_t small = 0;
      if ((result = file->readIdUChar("Amount", small)) != 0)
        return result;
      amount = small;
    }
    if ((result = unit->setAmmoItem(index, masterId, amount)) != 0)
      return result;
  }
  return 0;
}
