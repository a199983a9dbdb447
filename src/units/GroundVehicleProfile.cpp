/*
 * Turns an open profile into a vehicle's starting state. init checks the file type, then runs the
 * readers one after another and stops at the first non-zero code, leaving whatever was already
 * stored in place. The readers write straight into the vehicle's own fields. Only when all of them
 * succeed are the ammo, weapon and combat figures worked out, and a refit vehicle's Turret armour
 * is replaced last.
 */
#include <algorithm>

#include "app/Strings.h"
#include "core/Heaps.h"
#include "core/VarEzaFile.h"
#include "units/GroundVehicle.h"
#include "units/UnitFiles.h"
#include "units/VornRules.h"
#include "world/MasterComponent.h"
#include "world/SensorSystem.h"

// The unit profile (FileType "GroundVehicleProfile"): the crew, what the vehicle carries and
// where its armour and structure stand.

int32_t GroundVehicle::init(VarEzaFile* file) {
  int32_t result = 0;
  if ((result = readFileType(file, "GroundVehicleProfile")) != 0)
    return result;

  if ((result = readGeneral(file)) != 0 || (result = readEngineAndArmor(file)) != 0 ||
      (result = readInventory(file)) != 0)
    return result;
  for (int32_t location = 0; location < groundVehicleLocations; ++location)
    if ((result = readLocation(file, location)) != 0)
      return result;

  // These totals are derived from what the readers stored, so they wait until the last location
  // has been read.
  calcAmmoTotals();
  assignAmmoTypeIndexes();
  calcLongestRangeWeapon();
  calcWeaponEffectiveness(1);
  // One calculation fills both values: argument 1 gives the maximum, argument 0 the current one.
  maximumCombatValue = calcCV(1);
  currentCombatValue = calcCV(0);

  // A refit vehicle carries its refit points in the Turret armour record (a byte).
  if (refitVehicle != 0) {
    const GroundVehicleType* vehicle = vehicleType();
    // Both armour fields get the same number and maxArmor is a byte, so the points are clamped
    // first: 300 becomes 255, where a bare cast would wrap it to 44. Without a vehicle type the
    // points are 0.
    const int32_t points = vehicle != nullptr ? std::clamp(vehicle->refitPoints, 0, 255) : 0;
    // This has to follow the location loop, because readLocation writes the Turret record from the
    // file and would overwrite the points.
    armorLocations[vehicleTurret].maxArmor = static_cast<uint8_t>(points);
    armorLocations[vehicleTurret].armor = static_cast<float>(points);
  }
  return 0;
}

int32_t GroundVehicle::readGeneral(VarEzaFile* file) {
  char text[128];
  int32_t result = 0;
  if ((result = file->seekBlock("General")) != 0)
    return result;
  // A profile without a crew name names no crew.
  if (file->readIdString("Crew", text, sizeof text) != 0)
    text[0] = '\0';
  // The vehicle owns this copy. Freeing the old one first lets a profile be read again without a
  // leak, and a failed copy leaves the pointer null.
  if (crewName != nullptr)
    systemFree(crewName);
  if ((crewName = systemCopyText(text)) == nullptr)
    return -2;
  int32_t flag = 0;
  // A missing key counts as 1, not 0.
  notMineYet = file->readIdBoolean("NotMineYet", flag) == 0 ? flag : 1;
  descIndex = -1;
  readOptional(file, "DescIndex", descIndex);

  // The text the interface shows for the unit (empty when the string table has none).
  if (ifaceName != nullptr) {
    systemFree(ifaceName);
    ifaceName = nullptr;
  }
  // Descriptions start at string 300, so a DescIndex of 5 asks for string 305 and the default of
  // -1 for string 299. The limit of 255 leaves the last byte of the zeroed buffer as terminator.
  char description[256] = {};
  if (cLoadString(descIndex + 300, description, 255) <= 0)
    description[0] = '\0';
  if ((ifaceName = systemCopyText(description)) == nullptr)
    return -2;

  int8_t unitStatus = 0;
  if ((result = file->readIdLong("NameIndex", nameIndex)) != 0 ||
      (result = file->readIdFloat("CurTonnage", tonnage)) != 0 ||
      (result = file->readIdChar("Status", unitStatus)) != 0 ||
      (result = file->readIdString("icon", icon, sizeof icon)) != 0)
    return result;
  if (unitStatus < moverNormal || unitStatus > moverPoweredDown)
    return groundVehicleBadStatus;
  // Stored only after the range check, so a bad Status leaves the vehicle's earlier status
  // untouched.
  status = unitStatus;
  battleRating = -1;
  readOptional(file, "BattleRating", battleRating);
  return 0;
}

// Engine and Armor are required blocks with required keys. MovementSystem may be missing, and the
// vehicle then keeps the crash settings it already had.
int32_t GroundVehicle::readEngineAndArmor(VarEzaFile* file) {
  int32_t result = 0;
  uint8_t moveSpeed = 0;
  if ((result = file->seekBlock("Engine")) != 0 ||
      (result = file->readIdFloat("Tonnage", engineTonnage)) != 0 ||
      (result = file->readIdULong("Rating", engineRating)) != 0 ||
      (result = file->readIdUChar("MaxMoveSpeed", moveSpeed)) != 0)
    return result;
  maxSpeed = moveSpeed;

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
  return 0;
}

int32_t GroundVehicle::readInventory(VarEzaFile* file) {
  // Weapons are passed over here; the other items go to placeOtherItem, which looks the entry up
  // by index. The callback returns 0 even for an item that gets no slot.
  return readProfileInventory(this, file,
                              [this](int32_t index, const MasterComponent&, bool weapon) {
                                if (!weapon)
                                  placeOtherItem(index);
                                return 0;
                              });
}

// Records which inventory entry fills each special slot. A slot holds one index, so a second item
// of the same form replaces the first.
void GroundVehicle::placeOtherItem(int32_t index) {
  const MasterComponent* component = masterComponent(inventory[index].masterID);
  if (component == nullptr)
    return;
  const auto item = static_cast<uint8_t>(index);
  switch (component->form) {
  case CockpitForm:
    specialItems[vehicleCockpitItem] = item;
    break;
  case SensorsForm:
    specialItems[vehicleSensorsItem] = item;
    // The sensor is created once. A further sensor item changes the slot but neither makes another
    // sensor nor alters the range set from the first.
    if (sensor == nullptr && sensorSystemManager != nullptr &&
        (sensor = sensorSystemManager->newSensor()) != nullptr) {
      sensor->setOwner(this);
      sensor->setRange(component->special1);
    }
    break;
  case EngineForm:
    specialItems[vehicleEngineItem] = item;
    break;
  case LifeSupportForm:
    specialItems[vehicleLifeSupportItem] = item;
    break;
  case ECMForm:
    specialItems[specialEcmItem] = item;
    break;
  case ProbeForm:
    specialItems[specialProbeItem] = item;
    break;
  // Other forms stay in the inventory without a slot.
  default:
    break;
  }
}

int32_t GroundVehicle::readLocation(VarEzaFile* file, int32_t location) {
  BodyLocation& body = bodyLocations[location];
  int32_t result = 0;
  uint8_t structure = 0;
  uint8_t maxArmor = 0;
  uint8_t armor = 0;
  if ((result = file->seekBlock(groundVehicleLocationNames[location])) != 0 ||
      (result = file->readIdUChar("CurInternalStructure", structure)) != 0 ||
      (result = file->readIdUChar("MaxArmorPoints", maxArmor)) != 0 ||
      (result = file->readIdUChar("CurArmorPoints", armor)) != 0)
    return result;
  // maxInternalStructure must be set before this point, since the damage state compares against
  // it. With a maximum of 20, 10 points left is exactly half and gives state 1, while 11 gives
  // state 0. Testing for zero first also keeps the division from a zero maximum.
  body.curInternalStructure = structure;
  // A location without structure (none left, or none to begin with) counts as destroyed.
  if (structure == 0 || body.maxInternalStructure == 0)
    body.damageState = 2;
  else if (static_cast<float>(structure) / static_cast<float>(body.maxInternalStructure) <= 0.5f)
    body.damageState = 1;
  else
    body.damageState = 0;
  armorLocations[location].maxArmor = maxArmor;
  armorLocations[location].armor = armor;
  return 0;
}
