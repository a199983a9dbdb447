// The vehicle profile reader: a missing block or key refuses the profile with the text that
// names it; the record is linked only when read whole, and a refused one is freed.

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/SystemConfig.h"
#include "campaign/LogListLinks.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVornText.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/PlainName.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "world/MasterComponent.h"

namespace {

constexpr const char* locationBlocks[vehicleLocations] = {"Front", "Left", "Right", "Rear",
                                                          "Turret"};
constexpr int32_t maxProfileItems = 255;

// The tag tells which read failed: a missing MaxMoveSpeed gives "Failed addVehicle - 12". Text
// beyond 63 characters is cut.
int32_t fail(const char* n, const char* extra = nullptr) {
  char text[64];
  std::snprintf(text, sizeof text, "Failed addVehicle - %s", n);
  return logisticsFail(logisticsBadFile, text, extra);
}

// Returns from the enclosing function, so it fits only functions that return a result code. The
// do/while makes it one statement, which lets it stand as the body of an `if` without braces.
#define REFUSE_ON(expr, n)                                                                         \
  do {                                                                                             \
    if ((expr) != 0)                                                                               \
      return fail(n);                                                                              \
  } while (0)

// Owns the record while it is being read, so each early return frees it. release comes before
// delete because the record's texts and components are separate allocations. Setting `vehicle` to
// null hands the record over.
struct VehicleGuard {
  LogVehicle* vehicle;
  ~VehicleGuard() {
    if (vehicle != nullptr) {
      vehicle->release();
      delete vehicle;
    }
  }
};

// Reads the Header and General blocks into the record. Each seekBlock must come before the reads
// of that block's keys. On failure the record stays partly filled and is left to the caller's
// guard.
int32_t readGeneral(VarEzaFile* profile, LogVehicle* vehicle) {
  REFUSE_ON(profile->seekBlock("Header"), "1");
  char text[128];
  REFUSE_ON(readCutString(profile, "FileType", text, 127), "2");
  if (std::strcmp(text, "GroundVehicleProfile") != 0)
    return fail("2");
  REFUSE_ON(profile->seekBlock("General"), "3");
  if (profile->readIdLong("NameIndex", vehicle->nameIndex) != 0)
    return logisticsFail(logisticsBadFile, "Could not read NameIndex in vehicle profile");
  // 28 is the last index accepted; 29 is refused with the same text as a missing key, plus the
  // range.
  if (vehicle->nameIndex < 0 || vehicle->nameIndex >= vehicleNameIndexCount)
    return logisticsFail(logisticsBadFile, "Could not read NameIndex in vehicle profile",
                         " (outside 0-28)");
  REFUSE_ON(profile->readIdFloat("CurTonnage", vehicle->curTonnage), "4");
  REFUSE_ON(profile->readIdChar("Status", vehicle->status), "5");
  REFUSE_ON(profile->readIdULong("Chassis", vehicle->chassis), "6");
  if (checkObjectPackage() != 0)
    return logisticsFail(logisticsNoFile, "Failed addVehicle - 7");
  // The crew name names the crew's pilot file: a longer one cut would name another file.
  char crew[ovtLineLimit + 2];
  // The buffer is sized by the line limit rather than by crewName, so the length test below can
  // see a name too long for the field.
  if (profile->readIdString("Crew", crew, sizeof crew) != 0)
    return logisticsFail(logisticsBadFile, " Could not read crew in vehicle profile");
  // An empty name is accepted as it is. Eight characters pass, nine are refused.
  if (std::strlen(crew) > crewNameSize - 1 ||
      (crew[0] != '\0' && !isPlainBaseName(crew, crewNameSize - 1)))
    return logisticsFail(logisticsBadFile, " Could not read crew in vehicle profile",
                         " (not a plain name of at most 8 characters)");
  // The length test above leaves room for the terminator.
  std::strcpy(vehicle->crewName, crew);
  // This key is optional: without it the base cost is 100.
  if (profile->readIdLong("ResourcePoints", vehicle->baseCost) != 0)
    vehicle->baseCost = 100;
  // A first value only; calcVehicleCost replaces it once the components are read.
  vehicle->value = vehicle->baseCost;
  REFUSE_ON(readCutString(profile, "icon", text, 127), "7");
  // A failed copy is caught further down, together with the display name.
  vehicle->iconName = logCopyText(text, 127);
  // These keys are optional. A missing one counts as 0 and a nonzero one is stored as 1, so the
  // flags hold just 0 or 1.
  for (auto [key, flag] :
       {std::pair{"Assigned", &vehicle->assigned}, std::pair{"Deployed", &vehicle->deployed},
        std::pair{"Required", &vehicle->required}}) {
    if (profile->readIdBoolean(key, *flag) != 0)
      *flag = 0;
    *flag = *flag != 0 ? 1 : 0;
  }
  // Without the key the index is -1, for which loadDescription succeeds and leaves the description
  // null.
  if (profile->readIdLong("DescIndex", vehicle->descIndex) != 0)
    vehicle->descIndex = -1;
  const int32_t result = vehicle->loadDescription(vehicle->descIndex);
  if (result != 0)
    return result;
  vehicle->displayName = loadLogTableTextRaw(300 + vehicle->descIndex);
  if (vehicle->iconName == nullptr || vehicle->displayName == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogVehicle");
  return 0;
}

// Reads engine, armour, the item blocks and the five locations, in that order. The three counts
// from InventoryInfo decide how many item blocks are expected and how each is read.
int32_t readItems(VarEzaFile* profile, LogVehicle* vehicle) {
  REFUSE_ON(profile->seekBlock("Engine"), "9");
  REFUSE_ON(profile->readIdFloat("Tonnage", vehicle->engineTonnage), "10");
  REFUSE_ON(profile->readIdULong("Rating", vehicle->engineRating), "11");
  REFUSE_ON(profile->readIdUChar("MaxMoveSpeed", vehicle->maxMoveSpeed), "12");
  REFUSE_ON(profile->seekBlock("Armor"), "13");
  REFUSE_ON(profile->readIdUChar("Type", vehicle->armorType), "14");
  REFUSE_ON(profile->readIdFloat("Tonnage", vehicle->armorTonnage), "15");
  REFUSE_ON(profile->seekBlock("InventoryInfo"), "16");
  REFUSE_ON(profile->readIdUChar("NumOther", vehicle->numOther), "17");
  REFUSE_ON(profile->readIdUChar("NumWeapons", vehicle->numWeapons), "18");
  REFUSE_ON(profile->readIdUChar("NumAmmo", vehicle->numAmmo), "19");
  // Stat ids are bytes: more pieces in one vehicle would share ids.
  if (vehicle->numOther + vehicle->numWeapons + vehicle->numAmmo > maxProfileItems)
    return fail("16", " (more than 255 items)");
  // The record owns the list from here on, so its release frees the components if a later item
  // fails.
  vehicle->components = new InventoryList;
  if (vehicle->components == nullptr)
    return logisticsFail(logisticsNoMemory, "Failed addVehicle - 19");

  struct Group {
    int32_t count;
    const char* block;
    const char* key;
  };
  // Items come in this order: other, weapons, ammunition. The two tags tell apart a missing block
  // and a bad MasterID in each group.
  const Group groups[3] = {{vehicle->numOther, "19a", "19b"},
                           {vehicle->numWeapons, "20", "21"},
                           {vehicle->numAmmo, "23", "24"}};
  // Runs on across the groups instead of restarting: with 2 other pieces, 3 weapons and 1
  // ammunition, the weapons are Item:2 to Item:4 and the ammunition is Item:5.
  int32_t itemNumber = 0;
  for (int32_t g = 0; g < 3; ++g)
    for (int32_t i = 0; i < groups[g].count; ++i, ++itemNumber) {
      char blockName[24];
      std::snprintf(blockName, sizeof blockName, "Item:%d", itemNumber);
      REFUSE_ON(profile->seekBlock(blockName), groups[g].block);
      uint8_t masterId = 0;
      REFUSE_ON(profile->readIdUChar("MasterID", masterId), groups[g].key);
      // An id without a component row refuses the whole profile; the item is not skipped.
      if (masterComponent(masterId) == nullptr)
        return fail(groups[g].key, " (no such component)");
      uint8_t facing = 0;
      int16_t secondAmount = 1;
      // Only weapons must have this key; other pieces keep facing 0.
      if (g == 1)
        REFUSE_ON(profile->readIdUChar("FacesForward", facing), "22");
      if (g == 2) {
        int32_t rounds = 0;
        uint8_t small = 0;
        // The amount may be stored as a long or as an unsigned char, so the second form is tried
        // before the profile is refused.
        if (profile->readIdLong("Amount", rounds) != 0) {
          REFUSE_ON(profile->readIdUChar("Amount", small), "25");
          rounds = small;
        }
        // Held within 16 bits, so 40000 rounds become 32767 instead of wrapping to a negative
        // number.
        secondAmount = static_cast<int16_t>(rounds < -32768  ? -32768
                                            : rounds > 32767 ? 32767
                                                             : rounds);
      }
      // Ammunition passes -1 and its rounds; the other groups pass 1 and 1.
      _LogInventoryStat* stat = vehicle->components->createStat(
          itemNumber, 0, 255, facing, g == 2 ? -1 : 1, secondAmount, statNotPlaced);
      if (stat == nullptr || vehicle->components->addItem(masterId, stat, -1) < 0)
        return logisticsFail(logisticsNoMemory, "Failed addVehicle - 19");
    }

  // locationBlocks and the three arrays share one index, from 0 for front to 4 for turret.
  // Reordering one alone would put armour on the wrong side.
  for (int32_t l = 0; l < vehicleLocations; ++l) {
    REFUSE_ON(profile->seekBlock(locationBlocks[l]), "26");
    REFUSE_ON(profile->readIdUChar("CurInternalStructure", vehicle->curInternal[l]), "27");
    REFUSE_ON(profile->readIdUChar("MaxArmorPoints", vehicle->maxArmor[l]), "28");
    REFUSE_ON(profile->readIdUChar("CurArmorPoints", vehicle->curArmor[l]), "29");
  }
  return 0;
}

// Moves the file to the packet and opens its contents as a profile.
int32_t openPacket(PacketFile* file, int32_t packet, VarEzaFile& profile) {
  if (file == nullptr || packet < 0 || packet >= file->getNumPackets() ||
      file->seekPacket(packet) != 0)
    return logisticsFail(logisticsBadFile, " Vehicle Packet Not Found ");
  // Asked only after the seek, since getPacketSize takes no packet number. An empty packet is
  // refused.
  const int32_t size = file->getPacketSize();
  if (size <= 0 || profile.open(file, size) != 0)
    return logisticsFail(logisticsBadFile, " Vehicle file could not open ");
  return 0;
}

// Sorted: before the first vehicle whose tonnage is not smaller; else at the front.
void linkVehicle(LogVehicleList& list, LogVehicle* vehicle, int32_t sorted) {
  // Sorting is lightest first, and a tie goes ahead of its equals: a new 30-ton vehicle in a list
  // of 20, 30 and 50 lands between 20 and the old 30.
  if (sorted != 0)
    logInsertSorted(list, vehicle, [](const LogVehicle* at, const LogVehicle* v) {
      return at->curTonnage < v->curTonnage;
    });
  else
    logPushFront(list, vehicle);
}

} // namespace

// The overload the other two end in. It reads into a guarded record, prices it, then gives it to
// the list, so a failure leaves the list unchanged and `out` null.
int32_t LogVehicleList::addVehicle(VarEzaFile* profile, int32_t required, int32_t sorted,
                                   int32_t makeBlocks, LogVehicle** out) {
  if (out != nullptr)
    *out = nullptr;
  VehicleGuard guard{new LogVehicle};
  LogVehicle* vehicle = guard.vehicle;
  if (vehicle == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogVehicle");
  if (profile == nullptr)
    return fail("1");
  int32_t result = readGeneral(profile, vehicle);
  if (result == 0)
    result = readItems(profile, vehicle);
  if (result != 0)
    return result;
  // The argument can only add the requirement; a profile that already sets Required keeps it.
  if (vehicle->required == 0)
    vehicle->required = required != 0 ? 1 : 0;
  // Needs the components, so it must follow readItems.
  vehicle->calcVehicleCost();
  // No failure return follows, so the guard lets go here; otherwise it would free a record the
  // list still links.
  guard.vehicle = nullptr;
  // The hook is optional and runs before the vehicle is linked.
  if (makeBlocks != 0 && logisticsScreenHooks.makeVehicleBlocks != nullptr)
    logisticsScreenHooks.makeVehicleBlocks(vehicle);
  linkVehicle(*this, vehicle, sorted);
  if (out != nullptr)
    *out = vehicle;
  return 0;
}

int32_t LogVehicleList::addVehicle(const char* profileName, int32_t required, int32_t sorted,
                                   LogVehicle** out) {
  if (out != nullptr)
    *out = nullptr;
  // Checked before the name becomes part of a path, and limited to the 9 characters
  // profileFileName can hold.
  if (!isPlainBaseName(profileName, logProfileNameSize - 1))
    return logisticsFail(logisticsNoFile, " could not open vehicle Profile file ",
                         " (not a plain name)");
  VarEzaFile profile;
  if (profile.open((profilePath + profileName + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open vehicle Profile file ", profileName);
  LogVehicle* vehicle = nullptr;
  // Uses a local pointer because the profile name must be stored even when the caller passes no
  // `out`.
  const int32_t result = addVehicle(&profile, required, sorted, 1, &vehicle);
  if (result != 0)
    return result;
  // The array starts zeroed and its last byte is not written, so the name stays terminated.
  std::strncpy(vehicle->profileFileName, profileName, logProfileNameSize - 1);
  if (out != nullptr)
    *out = vehicle;
  return 0;
}

// Adds the packet's vehicle at the front, not required, with blocks made. No profile name is
// stored, so profileFileName stays empty.
int32_t LogVehicleList::addVehicle(PacketFile* file, int32_t packet, LogVehicle** out) {
  if (out != nullptr)
    *out = nullptr;
  VarEzaFile profile;
  const int32_t result = openPacket(file, packet, profile);
  if (result != 0)
    return result;
  return addVehicle(&profile, 0, 0, 1, out);
}
