/*
 * Loads one machine from its profile in a fixed sequence: general data, engine and armor,
 * inventory, then each body location with its critical spaces. The reading methods return zero on
 * success, and the first other result ends the load and goes back to the caller, with whatever was
 * already stored left in place. Critical spaces refer to inventory items by index, and
 * placeComponent turns those references into the machine's special items, actuators, gyroscope,
 * sensor and weapon locations. Totals, leg and torso status and combat values are worked out last,
 * from the finished state.
 */
#include <cstdio>

#include "app/Strings.h"
#include "core/Heaps.h"
#include "core/VarEzaFile.h"
#include "units/BattleVorn.h"
#include "units/BattleVornType.h"
#include "units/UnitFiles.h"
#include "world/Control.h"
#include "world/MasterComponent.h"
#include "world/SensorSystem.h"

// The unit profile (FileType "VornProfile"): what one machine carries, where its armor and
// structure stand, and which component sits in each critical space.

int32_t BattleVorn::init(VarEzaFile* file) {
  int32_t result = 0;
  if ((result = readFileType(file, "VornProfile")) != 0)
    return result;
  // The inventory has to be read before the body locations: their critical spaces hold inventory
  // indexes, which are checked against the item count and then looked up.
  if ((result = readGeneral(file)) != 0 || (result = readEngineAndArmor(file)) != 0 ||
      (result = readInventory(file)) != 0)
    return result;
  for (int32_t location = 0; location < vornBodyLocations; ++location)
    if ((result = readBodyLocation(file, location)) != 0)
      return result;

  // Everything from here on is derived, and is reached only when every block was read; an early
  // return above leaves these values uncomputed.
  calcAmmoTotals();
  assignAmmoTypeIndexes();
  calcLongestRangeWeapon();
  legStatus = static_cast<uint8_t>(calcLegStatus());
  torsoStatus = static_cast<uint8_t>(calcTorsoStatus());
  maximumCombatValue = calcCV(1);
  currentCombatValue = calcCV(0);
  calcMaxTargetDamage();
  // An ExplosionObject of -1 means there is no explosion unit to preload.
  if (type != nullptr && type->ExplosionObject != -1)
    preloadUnitType(type->ExplosionObject);
  weightClass = getVornClass();
  return 0;
}

int32_t BattleVorn::readGeneral(VarEzaFile* file) {
  char text[128];
  int32_t result = 0;
  if ((result = file->seekBlock("General")) != 0 ||
      (result = file->readIdString("Name", text, sizeof text)) != 0)
    return result;
  // The new name is already in the local buffer, so a failed read above keeps the old name. The
  // old copy is freed before the pointer is replaced, and a failed copy leaves name null.
  if (name != nullptr)
    systemFree(name);
  if ((name = systemCopyText(text)) == nullptr)
    return -2;
  // Optional entries get their default first and are then read over it, so a profile without
  // ChassisBR keeps 100. DescIndex and Pilot below do the same with -1.
  chassisBR = 100;
  readOptional(file, "ChassisBR", chassisBR);
  if ((result = file->readIdFloat("CurTonnage", tonnage)) != 0)
    return result;
  descIndex = -1;
  readOptional(file, "DescIndex", descIndex);
  if ((result = file->readIdLong("NameIndex", nameIndex)) != 0 ||
      (result = file->readIdLong("NameVariant", nameVariant)) != 0)
    return result;
  pilotNumber = -1;
  readOptional(file, "Pilot", pilotNumber);
  if ((result = file->readIdString("icon", icon, sizeof icon)) != 0)
    return result;
  int32_t flag = 0;
  // The flag is used only when the read succeeds; a profile without a readable entry gets 1.
  notMineYet = file->readIdBoolean("NotMineYet", flag) == 0 ? flag : 1;
  status = moverNormal;

  // The text the interface shows for the unit.
  if (ifaceName != nullptr) {
    systemFree(ifaceName);
    ifaceName = nullptr;
  }
  // The buffer is zeroed and one byte is held back from the load, so the text stays terminated.
  // When no text is found, ifaceName stays null, the old one having been freed above.
  char description[256] = {};
  if (cLoadString(descIndex + 300, description, sizeof description - 1) > 0)
    ifaceName = systemCopyText(description);
  return 0;
}

int32_t BattleVorn::readEngineAndArmor(VarEzaFile* file) {
  int32_t result = 0;
  uint8_t runSpeed = 0;
  if ((result = file->seekBlock("Engine")) != 0 ||
      (result = file->readIdFloat("Tonnage", engineTonnage)) != 0 ||
      (result = file->readIdULong("Rating", engineRating)) != 0 ||
      (result = file->readIdUChar("MaxRunSpeed", runSpeed)) != 0)
    return result;
  // The profile stores the speed in one byte, so it is a whole number from 0 to 255.
  maxRunSpeed = runSpeed;
  // The path searches price a cell by the time it takes at full run.
  maxSpeed = maxRunSpeed;

  // This block is optional: without it the crash settings keep the values they had before the
  // load. The engine and armor blocks around it are required.
  if (file->seekBlock("MovementSystem") == 0) {
    readOptional(file, "CrashAvoidSelf", crashAvoidSelf);
    readOptional(file, "CrashAvoidPath", crashAvoidPath);
    readOptional(file, "CrashBlockSelf", crashBlockSelf);
    readOptional(file, "CrashBlockPath", crashBlockPath);
    readOptional(file, "CrashYieldTime", crashYieldTime);
  }

  if ((result = file->seekBlock("Armor")) != 0 ||
      (result = file->readIdUChar("Type", armorType)) != 0 ||
      (result = file->readIdFloat("Tonnage", armorTonnage)) != 0)
    return result;
  if ((result = file->seekBlock("MaxArmorPoints")) != 0)
    return result;
  // Armor entries are found by location name, so vornLocationNames must keep the same order as
  // armorLocations. Body locations use the same table for their block names.
  for (int32_t i = 0; i < vornArmorLocations; ++i)
    if ((result = file->readIdUChar(vornLocationNames[i], armorLocations[i].maxArmor)) != 0)
      return result;
  if ((result = file->seekBlock("CurArmorPoints")) != 0)
    return result;
  for (int32_t i = 0; i < vornArmorLocations; ++i) {
    uint8_t points = 0;
    if ((result = file->readIdUChar(vornLocationNames[i], points)) != 0)
      return result;
    armorLocations[i].armor = points;
  }
  return 0;
}

int32_t BattleVorn::readInventory(VarEzaFile* file) {
  // Both counts restart here because the callback only adds to numJumpJets; without the reset, a
  // second load would count on top of the first.
  numAntiMissileSystems = 0;
  numJumpJets = 0;
  return readProfileInventory(this, file,
                              [this](int32_t, const MasterComponent& component, bool weapon) {
                                if (!weapon && component.form == JumpJetForm)
                                  ++numJumpJets;
                                return 0;
                              });
}

int32_t BattleVorn::readBodyLocation(VarEzaFile* file, int32_t location) {
  BodyLocation& body = bodyLocations[location];
  int32_t result = 0;
  uint8_t structure = 0;
  if ((result = file->seekBlock(vornLocationNames[location])) != 0 ||
      (result = file->readIdUChar("CASE", body.CASE)) != 0 ||
      (result = file->readIdUChar("CurInternalStructure", structure)) != 0 ||
      (result = file->readIdUChar("HotSpotNumber", body.hotSpotNumber)) != 0)
    return result;
  // A hot spot the type's sprite files do not have.
  const BattleVornType* vorn = vornType();
  // Weapon and other hot spots share one numbering from zero. With 6 weapons and 3 others, 8 is
  // the last valid number and 9 is refused. A type with no gestures loaded has nothing to check
  // against, so the test is skipped.
  if (vorn != nullptr && !vorn->gestures.empty() &&
      body.hotSpotNumber >= vorn->numWeapons + vorn->numOthers)
    return vornBadHotSpotIndex;
  body.curInternalStructure = structure;
  // State 2 is no structure left, 1 is half or less, 0 is anything better: 10 points of 20 is
  // exactly half and gives 1. The test for a zero maximum guards the division.
  if (structure == 0)
    body.damageState = 2;
  else if (body.maxInternalStructure != 0 &&
           body.curInternalStructure / body.maxInternalStructure <= 0.5f)
    body.damageState = 1;
  else
    body.damageState = 0;

  const int32_t spaces = NumLocationCriticalSpaces[location];
  // The array is allocated once and reused by later loads. It comes as raw memory, so every space
  // is reset below before entries are read.
  if (body.criticalSpaces == nullptr) {
    body.criticalSpaces =
        static_cast<CriticalSpace*>(objectHeapMalloc(spaces * sizeof(CriticalSpace)));
    if (body.criticalSpaces == nullptr)
      return -3;
  }
  body.numCriticalSpaces = spaces;
  body.totalSpacesUsed = 0;
  for (int32_t i = 0; i < spaces; ++i)
    body.criticalSpaces[i] = CriticalSpace{};

  char key[32];
  for (int32_t space = 0; space < spaces; ++space) {
    std::snprintf(key, sizeof key, "Component:%d", space);
    uint8_t entry[2] = {};
    // A space without an entry is not an error; it keeps the blank value set above.
    if (file->readIdUCharArray(key, entry, 2) != 0)
      continue;
    body.criticalSpaces[space].inventoryIndex = entry[0];
    body.criticalSpaces[space].state = entry[1];
    // The empty marker is tested before the range check, so an empty space is never mistaken for a
    // bad index.
    if (entry[0] == noItem)
      continue;
    if (entry[0] >= getNumInventory())
      return vornBadProfileIndex;
    if ((result = placeComponent(location, entry[0])) != 0)
      return result;
  }
  // A location has only so many spaces: a component listed past them has no place.
  std::snprintf(key, sizeof key, "Component:%d", spaces);
  // With 12 spaces the loop reads Component:0 to Component:11, so finding a Component:12 refuses
  // the profile.
  uint8_t extra[2] = {};
  if (file->readIdUCharArray(key, extra, 2) == 0)
    return vornBadProfileIndex;
  return 0;
}

// The item must already be a valid inventory index; readBodyLocation checks that before calling. A
// nonzero result stops the whole load.
int32_t BattleVorn::placeComponent(int32_t location, uint8_t item) {
  const MasterComponent* component = masterComponent(inventory[item].masterID);
  if (component == nullptr)
    return vornBadProfileIndex;
  bodyLocations[location].totalSpacesUsed += component->criticalSpaces;
  switch (component->form) {
  case CockpitForm:
    // Each special slot holds one item index, so if a profile lists two components of the same
    // form, the one placed last is kept.
    specialItems[specialCockpitItem] = item;
    break;
  case EngineForm:
    specialItems[specialEngineItem] = item;
    break;
  case LifeSupportForm:
    specialItems[specialLifeSupportItem] = item;
    break;
  case ECMForm:
    specialItems[specialEcmItem] = item;
    break;
  case ProbeForm:
    specialItems[specialProbeItem] = item;
    break;
  case JammerForm:
    specialItems[specialJammerItem] = item;
    break;
  case SensorsForm:
    specialItems[specialSensorsItem] = item;
    // The sensor is made once: the null test stops another sensor component, or the same one in a
    // further space, from creating a second. Without a sensor manager the item is still recorded,
    // but no sensor exists.
    if (sensor == nullptr && sensorSystemManager != nullptr) {
      if ((sensor = sensorSystemManager->newSensor()) != nullptr) {
        sensor->setOwner(this);
        sensor->setRange(component->special1);
      }
    }
    break;
  case ActuatorForm:
    // An actuator is recorded only where its kind matches the limb. An arm actuator listed in a
    // leg matches no branch and is passed over without an error.
    if (component->masterID == MasterArmActuatorID && location == vornLeftArm)
      leftArmActuator = item;
    else if (component->masterID == MasterArmActuatorID && location == vornRightArm)
      rightArmActuator = item;
    else if (component->masterID == MasterLegActuatorID && location == vornLeftLeg)
      leftLegActuator = item;
    else if (component->masterID == MasterLegActuatorID && location == vornRightLeg)
      rightLegActuator = item;
    break;
  case GyroscopeForm:
    gyroscope = item;
    break;
  case BallisticWeaponForm:
    inventory[item].bodyLocation = static_cast<uint8_t>(location);
    // Anti-missile systems are ballistic weapons that also need registering, and a failure there
    // fails the load.
    if (component->masterID == MasterKeshAntiMissileSystemID ||
        component->masterID == MasterAurelPactAntiMissileSystemID)
      return addAntiMissileSystem(item);
    break;
  case HeatSinkForm:
  case AmmoForm:
    inventory[item].bodyLocation = static_cast<uint8_t>(location);
    break;
  default:
    // Other weapon forms record their location here, which is why new weapon forms need no case of
    // their own. Forms that are not weapons pass through without one.
    if (isWeaponForm(component->form))
      inventory[item].bodyLocation = static_cast<uint8_t>(location);
    break;
  }
  return 0;
}
