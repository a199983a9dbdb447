
/*
 * Fills a squad from its profile in one pass: identity and condition, then the engine figures,
 * then the inventory, and last the combat values worked out from them. A reading step that fails
 * ends the pass with its code, and the fields set before it keep their new values. Inventory items
 * come back through a callback, which registers anti-missile systems and notes where special
 * equipment sits.
 */
#include "core/Heaps.h"
#include "core/VarEzaFile.h"
#include "units/UnitFiles.h"
#include "units/Zozazudid.h"
#include "world/MasterComponent.h"
#include "world/SensorSystem.h"

// The unit profile (FileType "ZozazudidProfile"): the squad's name, tonnage, health, speed,
// jump range and what it carries. It has no body locations, armor or engine tonnage.

namespace {

bool isAntiMissileSystem(const MasterComponent& component) {
  return component.form == BallisticWeaponForm &&
         (component.masterID == MasterKeshAntiMissileSystemID ||
          component.masterID == MasterAurelPactAntiMissileSystemID);
}

} // namespace

int32_t Zozazudid::init(VarEzaFile* file) {
  char text[128];
  int32_t result = 0;
  if ((result = readFileType(file, "ZozazudidProfile")) != 0)
    return result;

  if ((result = file->seekBlock("General")) != 0)
    return result;
  // The name the interface shows; a profile without one leaves it empty.
  if (file->readIdString("Name", text, sizeof text) != 0)
    text[0] = '\0';
  // A repeated init frees the earlier name first. The new one is a heap copy because text ends
  // with this call.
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
  // A squad that cannot jump takes the marine value for both figures, whatever it carries.
  if (jumpCapable == 0) {
    maximumCombatValue = currentCombatValue = marineCombatValue;
  } else {
    maximumCombatValue = calcCV(1);
    currentCombatValue = calcCV(0);
  }
  return 0;
}

int32_t Zozazudid::readInventory(VarEzaFile* file) {
  numAntiMissileSystems = 0;
  return readProfileInventory(
      this, file, [this](int32_t index, const MasterComponent& component, bool weapon) {
        // An anti-missile system is registered by either route: here when flagged as a weapon, or
        // through the default case of placeOtherItem. Other weapons just return 0.
        if (!weapon)
          return placeOtherItem(index);
        return isAntiMissileSystem(component) ? addAntiMissileSystem(index) : 0;
      });
}

int32_t Zozazudid::placeOtherItem(int32_t index) {
  const MasterComponent* component = masterComponent(inventory[index].masterID);
  if (component == nullptr)
    return moverBadInventoryItem;
  // The slots hold inventory indexes, not master IDs; of two items with the same form, the later
  // one keeps the slot.
  const auto item = static_cast<uint8_t>(index);
  switch (component->form) {
  case CockpitForm:
    specialItems[0] = item;
    break;
  case SensorsForm:
    specialItems[1] = item;
    // The range is set only on a sensor created here. Without a manager or a new sensor, the item
    // keeps its slot and the read still succeeds.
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
