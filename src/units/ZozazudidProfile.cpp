#include <cstdio>
#include <cstring>

#include "core/Heaps.h"
#include "core/VarEzaFile.h"
#include "units/Zozazudid.h"
#include "world/MasterComponent.h"
#include "world/ObjectTypeManager.h"
#include "world/SensorSystem.h"
#include "world/WeaponFX.h"

// The unit profile (FileType "ZozazudidProfile"): the squad's name, tonnage, health, speed,
// jump range and what it carries. It has no body locations, armor or engine tonnage.

namespace {

// The effect object a weapon makes: loaded now, so the battle never waits for it.
void preloadType(int32_t typeId) {
  if (typeId > 0 && objectTypeManager != nullptr && objectTypeManager->find(typeId) == nullptr)
    objectTypeManager->load(typeId, 1);
}

bool isAntiMissileSystem(const MasterComponent& component) {
  return component.form == BallisticWeaponForm &&
         (component.masterID == MasterKeshAntiMissileSystemID ||
          component.masterID == MasterAurelPactAntiMissileSystemID);
}

} // namespace

int32_t Zozazudid::init(VarEzaFile* file) {
  char text[128];
  int32_t result = 0;
  if ((result = file->seekBlock("Header")) != 0 ||
      (result = file->readIdString("FileType", text, sizeof text)) != 0)
    return result;
  if (std::strcmp(text, "ZozazudidProfile") != 0)
    return -1;

  if ((result = file->seekBlock("General")) != 0)
    return result;
  // The name the interface shows; a profile without one leaves it empty.
  if (file->readIdString("Name", text, sizeof text) != 0)
    text[0] = '\0';
  if (ifaceName != nullptr)
    systemFree(ifaceName);
  if ((ifaceName = systemCopyText(text)) == nullptr)
    return -2;
  if ((result = file->readIdFloat("CurTonnage", tonnage)) != 0 ||
      (result = file->readIdLong("CurHealth", health)) != 0 ||
      (result = file->readIdString("icon", icon, sizeof icon)) != 0)
    return result;

  uint8_t speed = 0;
  if ((result = file->seekBlock("Engine")) != 0 ||
      (result = file->readIdUChar("MaxMoveSpeed", speed)) != 0 ||
      (result = file->readIdFloat("JumpRange", jumpRange)) != 0)
    return result;
  maxSpeed = speed;

  if ((result = readInventory(file)) != 0 || (result = calcAmmoTotals()) != 0)
    return result;
  assignAmmoTypeIndexes();
  calcLongestRangeWeapon();
  calcWeaponEffectiveness(1);
  calcWeaponEffectiveness(0);
  if (jumpCapable == 0) {
    maximumCombatValue = currentCombatValue = marineCombatValue;
  } else {
    maximumCombatValue = calcCV(1);
    currentCombatValue = calcCV(0);
  }
  return 0;
}

int32_t Zozazudid::readInventory(VarEzaFile* file) {
  int32_t result = 0;
  uint8_t counts[3] = {};
  if ((result = file->seekBlock("InventoryInfo")) != 0 ||
      (result = file->readIdUChar("NumOther", counts[0])) != 0 ||
      (result = file->readIdUChar("NumWeapons", counts[1])) != 0 ||
      (result = file->readIdUChar("NumAmmo", counts[2])) != 0)
    return result;
  if (!allocateInventory(counts[0], counts[1], counts[2]))
    return -2;
  numAntiMissileSystems = 0;

  const int32_t total = getNumInventory();
  for (int32_t index = 0; index < total; ++index) {
    char block[32];
    std::snprintf(block, sizeof block, "Item:%d", index);
    uint8_t masterId = 0;
    if ((result = file->seekBlock(block)) != 0 ||
        (result = file->readIdUChar("MasterID", masterId)) != 0)
      return result;
    if (index < numOther) {
      if ((result = setOtherItem(index, masterId)) != 0 || (result = placeOtherItem(index)) != 0)
        return result;
    } else if (index < numOther + numWeapons) {
      uint8_t forward = 0;
      if ((result = file->readIdUChar("FacesForward", forward)) != 0 ||
          (result = setWeaponItem(index, masterId, forward)) != 0)
        return result;
      const MasterComponent* component = masterComponent(masterId);
      if (component != nullptr) {
        preloadType(weaponEffectType(component->value34));
        if (isAntiMissileSystem(*component) && (result = addAntiMissileSystem(index)) != 0)
          return result;
      }
    } else {
      // Small amounts may be written as a byte; -1 is the component's full load.
      int32_t amount = 0;
      if (file->readIdLong("Amount", amount) != 0) {
        uint8_t small = 0;
        if ((result = file->readIdUChar("Amount", small)) != 0)
          return result;
        amount = small;
      }
      if ((result = setAmmoItem(index, masterId, amount)) != 0)
        return result;
    }
  }
  return 0;
}

int32_t Zozazudid::placeOtherItem(int32_t index) {
  const MasterComponent* component = masterComponent(inventory[index].masterID);
  if (component == nullptr)
    return moverBadInventoryItem;
  const auto item = static_cast<uint8_t>(index);
  switch (component->form) {
  case CockpitForm:
    specialItems[0] = item;
    break;
  case SensorsForm:
    specialItems[1] = item;
    if (sensor == nullptr && sensorSystemManager != nullptr &&
        (sensor = sensorSystemManager->newSensor()) != nullptr) {
      sensor->setOwner(this);
      sensor->setRange(component->special1);
    }
    break;
  case EngineForm:
    specialItems[2] = item;
    break;
  case LifeSupportForm:
    specialItems[3] = item;
    break;
  case ECMForm:
    specialItems[specialEcmItem] = item;
    break;
  case ProbeForm:
    specialItems[specialProbeItem] = item;
    break;
  default:
    if (isAntiMissileSystem(*component))
      return addAntiMissileSystem(index);
    break;
  }
  return 0;
}
