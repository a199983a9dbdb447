// The walking-machine profile reader. Every missing block or key refuses the profile with the
// text that names it; the record is read whole before it is linked, so a refused profile
// leaves the list as it was and frees all it allocated.

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/SystemConfig.h"
#include "campaign/LogListLinks.h"
#include "campaign/LogVorn.h"
#include "campaign/LogVornText.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/PlainName.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "world/MasterComponent.h"

namespace {

constexpr const char* bodyBlocks[vornBodyLocations] = {
    "Head", "CenterTorso", "LeftTorso", "RightTorso", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};
constexpr const char* armorKeys[vornArmorLocations] = {
    "Head",    "CenterTorso", "LeftTorso",       "RightTorso",    "LeftArm",       "RightArm",
    "LeftLeg", "RightLeg",    "RearCenterTorso", "RearLeftTorso", "RearRightTorso"};
// Stat ids are bytes: more pieces in one unit would share ids.
constexpr int32_t maxProfileItems = 255;

// The number tells which step refused the profile, so each check in the reader passes its own and
// new checks should not reuse one without reason.
int32_t fail(int32_t n, const char* extra = nullptr) {
  char text[64];
  std::snprintf(text, sizeof text, "(AddVorn) could not find key in profile %d", n);
  return logisticsFail(logisticsBadFile, text, extra);
}

int32_t failText(const char* text, const char* extra = nullptr) {
  return logisticsFail(logisticsBadFile, text, extra);
}

// Frees a record that was never linked.
struct UnitGuard {
  LogVorn* unit;
  ~UnitGuard() {
    if (unit != nullptr) {
      unit->release();
      delete unit;
    }
  }
  // Hands ownership to the caller. Clearing `unit` keeps the destructor from freeing a record that
  // is about to be linked.
  LogVorn* keep() {
    LogVorn* kept = unit;
    unit = nullptr;
    return kept;
  }
};

// Returns from the function it stands in, so it fits only functions that return the failure code.
// The do/while makes it a single statement, which lets it follow an `if` or `for` without braces.
#define REFUSE_ON(expr, n)                                                                         \
  do {                                                                                             \
    if ((expr) != 0)                                                                               \
      return fail(n);                                                                              \
  } while (0)

int32_t addTonnage(float& target, float amount) {
  target += amount;
  return 0;
}

// Costs are summed in 64 bits and cut once at the end: 2147483000 plus 1000 becomes 2147483647
// instead of wrapping to a negative value.
int64_t clampMoney(int64_t sum) {
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : sum;
}

// The values index blockN in readItem, so their order must match that table.
enum ItemGroup { otherItems, weaponItems, ammoItems };

// Reads one item block and files its stat.
int32_t readItem(VarEzaFile* profile, LogVorn* unit, ItemGroup group, int32_t itemNumber,
                 int64_t& value) {
  // The failure number for a missing item block, by group; the keys inside it count on from there.
  // A weapon reports 51 for the block, 52 for MasterID and 53 for FacesForward.
  constexpr int32_t blockN[3] = {49, 51, 54};
  char blockName[24];
  std::snprintf(blockName, sizeof blockName, "Item:%d", itemNumber);
  REFUSE_ON(profile->seekBlock(blockName), blockN[group]);
  uint8_t masterId = 0;
  REFUSE_ON(profile->readIdUChar("MasterID", masterId), blockN[group] + 1);
  const MasterComponent* row = masterComponent(masterId);
  if (row == nullptr)
    return fail(blockN[group] + 1, " (no such component)");
  uint8_t facing = 0;
  int16_t amount = 1;
  if (group == weaponItems)
    REFUSE_ON(profile->readIdUChar("FacesForward", facing), 53);
  if (group == ammoItems) {
    int32_t rounds = 0;
    uint8_t small = 0;
    // Amount may be stored as a long or as a byte, and the profile is refused only when neither
    // reads. The stat itself is created with -1 for both amounts.
    if (profile->readIdLong("Amount", rounds) != 0)
      REFUSE_ON(profile->readIdUChar("Amount", small), 56);
    amount = -1;
  }
  _LogInventoryStat* stat =
      unit->components->createStat(itemNumber, 0, 255, facing, amount, amount, statNotPlaced);
  if (stat == nullptr || unit->components->addItem(masterId, stat, -1) < 0)
    return logisticsFail(logisticsNoMemory, "Not enough memory for InventoryList");
  addTonnage(unit->usedTonnage, row->tonnage);
  // Weapons and ammunition count as weapon weight whatever their form. Among the other items only
  // sensors, ECM, probes and jammers do, while engines or actuators add to the used tonnage alone.
  const bool weaponWeight = group != otherItems || row->form == SensorsForm ||
                            row->form == ECMForm || row->form == ProbeForm ||
                            row->form == JammerForm;
  if (weaponWeight)
    addTonnage(unit->weaponTonnage, row->tonnage);
  value += row->cost;
  return 0;
}

// Decides which components take over the hit value of their slots. Other forms, such as jump jets
// and cockpits, are read from the slot but passed no hit.
bool damagesWithHit(int32_t form) {
  switch (form) {
  case SensorsForm:
  case EngineForm:
  case WeaponForm:
  case EnergyWeaponForm:
  case BallisticWeaponForm:
  case MissileWeaponForm:
  case ECMForm:
  case ProbeForm:
    return true;
  default:
    return false;
  }
}

// Runs after the items are read, because the slots refer to stats that must already be in the
// inventory.
int32_t readBodyLocations(VarEzaFile* profile, LogVorn* unit) {
  for (int32_t l = 0; l < vornBodyLocations; ++l) {
    REFUSE_ON(profile->seekBlock(bodyBlocks[l]), 57);
    uint8_t caseFlag = 0;
    REFUSE_ON(profile->readIdUChar("CASE", caseFlag), 58);
    unit->caseFlags[l] = caseFlag != 0 ? 1 : 0;
    // Column 1 holds the current structure. Column 0 holds the maximum, which readGeneral has
    // already taken from the chassis packet.
    REFUSE_ON(profile->readIdUChar("CurInternalStructure", unit->internal[l][1]), 59);
    REFUSE_ON(profile->readIdUChar("HotSpotNumber", unit->hotSpot[l]), 60);
    // Only the location's usable slots are read; a further key names no slot.
    for (int32_t s = 0; s < vornCriticalSpaces[l]; ++s) {
      char key[24];
      std::snprintf(key, sizeof key, "Component:%d", s);
      uint8_t slot[2] = {};
      REFUSE_ON(profile->readIdUCharArray(key, slot, 2), 61);
      // The first byte names a stat and the second its hit value. A slot naming a stat beyond the
      // inventory, or one with no hit, is passed over without refusing the profile.
      if (slot[0] >= unit->components->nextStatId || slot[1] == 0)
        continue;
      const _LogInventoryItem* item = unit->components->getItemStatIndex(slot[0]);
      const MasterComponent* row = item != nullptr ? masterComponent(item->masterId) : nullptr;
      if (row != nullptr && damagesWithHit(row->form))
        unit->components->hitItem(slot[0], slot[1]);
    }
  }
  return 0;
}

char* weightClassText(float tonnage) {
  // The upper limits are exclusive: 39.5 tons gives text 79, while exactly 40 gives text 80.
  return loadLogTableText(tonnage < 40.0f ? 79 : tonnage < 60.0f ? 80 : tonnage < 80.0f ? 81 : 82);
}

// Here the limits are inclusive, unlike in weightClassText, and must be passed in rising order.
// With the armor limits 2, 7, 12 and 17, a tonnage of 7 gives text 79 and 7.5 gives text 101.
char* bulkClassText(float amount, float veryLight, float light, float moderate, float heavy) {
  if (amount <= veryLight)
    return loadLogTableText(100);
  if (amount <= light)
    return loadLogTableText(79);
  if (amount <= moderate)
    return loadLogTableText(101);
  if (amount <= heavy)
    return loadLogTableText(81);
  return loadLogTableText(102);
}

char* jumpJetClassText(InventoryList* components) {
  // Starts at -1 so that a unit without a jump jet entry differs from one whose entry has a count
  // of 0. Should several entries have the form, the last one's count is used.
  int32_t jets = -1;
  for (const _LogInventoryItem* item = components->firstItem; item != nullptr; item = item->next) {
    const MasterComponent* row = masterComponent(item->masterId);
    if (row != nullptr && row->form == JumpJetForm)
      jets = item->count;
  }
  if (jets < 0)
    return loadLogTableText(108);
  // Two thirds of the jets, rounded down: 2 jets give 1 and text 86, 5 give 3 and text 85, 6 give
  // 4 and text 80. The product is taken in 64 bits so doubling cannot overflow.
  const int32_t range = static_cast<int32_t>((2 * static_cast<int64_t>(jets)) / 3);
  return loadLogTableText(range <= 1 ? 86 : range <= 3 ? 85 : 80);
}

// Needs the tonnages, the structure maxima and the full inventory, so it runs after readGeneral
// and readBody have both succeeded.
int32_t makeTexts(LogVorn* unit) {
  unit->weightClass = weightClassText(unit->curTonnage);
  unit->armorClass = bulkClassText(unit->armorTonnage, 2.0f, 7.0f, 12.0f, 17.0f);
  int32_t internalSum = 0;
  // Only the maxima are summed, so the class describes the undamaged unit and does not change with
  // its current structure.
  for (const auto& pair : unit->internal)
    internalSum += pair[0];
  unit->internalClass = bulkClassText(static_cast<float>(internalSum), 35, 55, 80, 120);
  unit->jumpJetClass = jumpJetClassText(unit->components);
  if (unit->weightClass == nullptr || unit->armorClass == nullptr ||
      unit->internalClass == nullptr || unit->jumpJetClass == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogVorn");
  return 0;
}

// Checks the file type before anything else, then fills the fields that readBody builds on:
// curTonnage, the base value and the structure maxima. Some keys are optional and fall back to a
// default; the rest refuse the profile.
int32_t readGeneral(VarEzaFile* profile, LogVorn* unit) {
  if (profile->seekBlock("Header") != 0)
    return failText("(AddVorn) could not find Header in profile. 0");
  char fileType[20];
  REFUSE_ON(readCutString(profile, "FileType", fileType, 19), 1);
  if (std::strcmp(fileType, "VornProfile") != 0)
    return fail(2);

  REFUSE_ON(profile->seekBlock("General"), 3);
  char text[128] = {};
  // A missing name is not a failure; the unit gets an empty text instead.
  if (readCutString(profile, "Name", text, 127) != 0)
    text[0] = '\0';
  unit->profileName = logCopyText(text, 127);
  REFUSE_ON(profile->readIdFloat("CurTonnage", unit->curTonnage), 4);
  REFUSE_ON(profile->readIdChar("Status", unit->status), 5);
  // Statuses 1 and 2 are not carried over from the profile; such a unit starts with 0.
  if (unit->status == 1 || unit->status == 2)
    unit->status = 0;
  if (profile->readIdLong("ResourcePoints", unit->baseCost) != 0)
    unit->baseCost = 100;
  // The value starts at the base cost, and readBody adds the cost of each component.
  unit->value = unit->baseCost;
  if (profile->readIdLong("NameIndex", unit->nameIndex) != 0)
    return failText("(AddVorn) could not find NameIndex");
  // The art and the sort table go by name index.
  if (unit->nameIndex < 0 || unit->nameIndex >= vornNameIndexCount)
    return failText("(AddVorn) could not find NameIndex", " (outside 0-17)");
  if (profile->readIdLong("NameVariant", unit->nameVariant) != 0)
    return failText("(AddVorn) could not fine NameVariant");
  if (unit->nameVariant < 0 || unit->nameVariant >= vornNameVariantCount)
    return failText("(AddVorn) could not fine NameVariant", " (outside 0-2)");
  if (profile->readIdLong("DescIndex", unit->descIndex) != 0)
    unit->descIndex = -1;
  int32_t result = unit->loadDescription(unit->descIndex);
  if (result != 0)
    return result;
  // The name is found by description index, without the language offset: a descIndex of 12 gives
  // text 312.
  unit->displayName = loadLogTableTextRaw(300 + unit->descIndex);
  REFUSE_ON(readCutString(profile, "icon", text, 127), 6);
  unit->iconName = logCopyText(text, 127);
  REFUSE_ON(profile->readIdULong("Chassis", unit->chassis), 7);
  if (profile->readIdLong("ChassisBR", unit->chassisBR) != 0)
    unit->chassisBR = 100;
  if (unit->profileName == nullptr || unit->displayName == nullptr || unit->iconName == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogVorn");

  // Without its type's packet the unit has no internal-structure maxima.
  result = readInternalMaxima(unit->chassis, unit->internal, vornBodyLocations);
  if (result == logisticsNoFile)
    return logisticsFail(logisticsNoFile, "(AddVorn) could not open file 8");
  if (result != 0)
    return logisticsFail(logisticsBadPackage, "(AddVorn) could not find key in profile 7",
                         " (no internal structure for the Chassis)");
  // The package read moved no block of the profile, but be explicit.
  REFUSE_ON(profile->seekBlock("General"), 3);
  // These four flags are optional. A missing key counts as 0 and any other nonzero value becomes
  // 1, so later code can rely on 0 or 1.
  for (auto [key, flag] :
       {std::pair{"Assigned", &unit->assigned}, std::pair{"Deployed", &unit->deployed},
        std::pair{"Required", &unit->required}, std::pair{"NotMineYet", &unit->notMineYet}}) {
    if (profile->readIdBoolean(key, *flag) != 0)
      *flag = 0;
    *flag = *flag != 0 ? 1 : 0;
  }
  if (profile->readIdLong("Pilot", unit->pilotIndex) != 0)
    unit->pilotIndex = -1;
  char vornType[40];
  // The key must be present for the profile to be accepted, but its text is not kept in the unit.
  REFUSE_ON(readCutString(profile, "VornType", vornType, 39), 9);
  // Multiplying by 3 leaves room for three variants of each name, ordered 0, 2, 1. For a table
  // value of 4, variant 0 gives 12, variant 2 gives 13 and variant 1 gives 14, so no variant
  // reaches the next name's 15.
  unit->sortKey = vornSort[unit->nameIndex] * 3 + (unit->nameVariant == 1   ? 2
                                                   : unit->nameVariant == 2 ? 1
                                                                            : 0);
  return 0;
}

// Reads engine, armor and item counts, then the items, then the body locations. The tonnage and
// value totals are started before the item loop because readItem adds to them.
int32_t readBody(VarEzaFile* profile, LogVorn* unit) {
  REFUSE_ON(profile->seekBlock("Engine"), 14);
  REFUSE_ON(profile->readIdFloat("Tonnage", unit->engineTonnage), 15);
  REFUSE_ON(profile->readIdULong("Rating", unit->engineRating), 16);
  REFUSE_ON(profile->readIdUChar("MaxRunSpeed", unit->maxRunSpeed), 17);
  REFUSE_ON(profile->seekBlock("Armor"), 18);
  REFUSE_ON(profile->readIdUChar("Type", unit->armorType), 19);
  REFUSE_ON(profile->readIdFloat("Tonnage", unit->armorTonnage), 20);
  REFUSE_ON(profile->seekBlock("MaxArmorPoints"), 21);
  // SellValue is looked up inside the MaxArmorPoints block, so it has to be read before the seek
  // to CurArmorPoints.
  if (profile->readIdLong("SellValue", unit->sellValue) != 0)
    unit->sellValue = 50;
  // Column 0 takes the maximum and column 1, below, the current points. The failure number moves
  // with the location: LeftArm, at index 4, reports 26 here and 38 in the second loop.
  for (int32_t i = 0; i < vornArmorLocations; ++i)
    REFUSE_ON(profile->readIdUChar(armorKeys[i], unit->armor[i][0]), 22 + i);
  REFUSE_ON(profile->seekBlock("CurArmorPoints"), 33);
  for (int32_t i = 0; i < vornArmorLocations; ++i)
    REFUSE_ON(profile->readIdUChar(armorKeys[i], unit->armor[i][1]), 34 + i);
  REFUSE_ON(profile->seekBlock("InventoryInfo"), 45);
  REFUSE_ON(profile->readIdUChar("NumOther", unit->numOther), 46);
  REFUSE_ON(profile->readIdUChar("NumWeapons", unit->numWeapons), 47);
  REFUSE_ON(profile->readIdUChar("NumAmmo", unit->numAmmo), 48);
  // The byte counts are added as ints, so the sum cannot wrap: 200, 40 and 20 make 260 and are
  // refused.
  if (unit->numOther + unit->numWeapons + unit->numAmmo > maxProfileItems)
    return fail(45, " (more than 255 items)");

  // A tenth of the unit's tonnage is charged on top of engine and armor. At 50 tons, with an
  // engine of 10 and armor of 8, the items start from 23.
  unit->usedTonnage = unit->engineTonnage + unit->armorTonnage + 0.1f * unit->curTonnage;
  unit->weaponTonnage = 0.0f;
  int64_t value = unit->value;
  // The numbering runs on across the groups. With 3 other items and 2 weapons, the weapons are
  // Item:3 and Item:4 and ammunition starts at Item:5.
  int32_t itemNumber = 0;
  for (auto [group, n] :
       {std::pair{otherItems, unit->numOther}, std::pair{weaponItems, unit->numWeapons},
        std::pair{ammoItems, unit->numAmmo}})
    for (int32_t i = 0; i < n; ++i, ++itemNumber) {
      const int32_t result = readItem(profile, unit, group, itemNumber, value);
      if (result != 0)
        return result;
    }
  unit->value = static_cast<int32_t>(clampMoney(value));
  // The room for weapons if those now mounted were taken out. A 50 ton unit using 40, of which 15
  // is weapon weight, gives 25.
  unit->freeWeaponTonnage = unit->curTonnage - unit->usedTonnage + unit->weaponTonnage;
  return readBodyLocations(profile, unit);
}

// Sorts by sortKey, so units read from a profile are ordered by name and variant, not by weight as
// in the overload that takes a finished record.
void linkUnit(LogVornList& list, LogVorn* unit, int32_t sorted) {
  if (sorted != 0)
    logInsertSorted(list, unit,
                    [](const LogVorn* at, const LogVorn* u) { return at->sortKey < u->sortKey; });
  else
    logPushFront(list, unit);
}

} // namespace

int32_t LogVornList::addVorn(VarEzaFile* profile, int32_t required, int32_t sorted,
                             int32_t makeBlocks, LogVorn** out) {
  if (out != nullptr)
    *out = nullptr;
  // Until keep is called, each return below frees the unit along with whatever the readers have
  // attached to it.
  UnitGuard guard{new LogVorn};
  if (guard.unit == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogVorn");
  LogVorn* unit = guard.unit;
  unit->kind = logPartVorn;
  unit->pilotFromRoster = 1;
  unit->components = new InventoryList;
  if (unit->components == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for InventoryList");
  unit->pilotIndex = -1;
  if (profile == nullptr)
    return failText("(AddVorn) could not find Header in profile. 0");

  int32_t result = readGeneral(profile, unit);
  if (result == 0)
    result = readBody(profile, unit);
  if (result == 0)
    result = makeTexts(unit);
  if (result != 0)
    return result;

  // Whatever the profile says, a newly read unit is not deployed. The `required` argument can set
  // the unit's own flag but never clears one the profile has set.
  unit->deployed = 0;
  if (unit->required == 0)
    unit->required = required != 0 ? 1 : 0;
  // From here the list owns the unit, so nothing after this line may refuse it. The local pointer
  // stays valid for the remaining steps.
  linkUnit(*this, guard.keep(), sorted);
  if (makeBlocks != 0 && logisticsScreenHooks.makeVornBlocks != nullptr)
    logisticsScreenHooks.makeVornBlocks(unit);
  unit->calcBR();
  unit->calcPilotModifier();
  if (out != nullptr)
    *out = unit;
  return 0;
}

int32_t LogVornList::addVorn(const char* profileName, int32_t required, int32_t sorted,
                             int32_t makeBlocks, LogVorn** out) {
  if (out != nullptr)
    *out = nullptr;
  // The name becomes a path and is kept in 9 characters: anything else would name another file.
  if (!isPlainBaseName(profileName, logProfileNameSize - 1))
    return logisticsFail(logisticsNoFile, "(addVorn) Could not open file", " (not a plain name)");
  VarEzaFile profile;
  if (profile.open((profilePath + profileName + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, "(addVorn) Could not open file ", profileName);
  // A local pointer is used because the file name must be stored in the unit even when the caller
  // passes no `out`.
  LogVorn* unit = nullptr;
  const int32_t result = addVorn(&profile, required, sorted, makeBlocks, &unit);
  if (result != 0)
    return result;
  std::strncpy(unit->profileFileName, profileName, logProfileNameSize - 1);
  unit->profileFileName[logProfileNameSize - 1] = '\0';
  if (out != nullptr)
    *out = unit;
  return 0;
}

// Units from a campaign file are always added sorted, with screen blocks and without forcing the
// required flag. They get no profileFileName here, since that is set only by the overload that
// takes a name.
int32_t LogVornList::addVorn(PacketFile* file, int32_t packet, LogVorn** out) {
  if (out != nullptr)
    *out = nullptr;
  if (file == nullptr || packet < 0 || packet >= file->getNumPackets() ||
      file->seekPacket(packet) != 0)
    return logisticsFail(logisticsBadFile, "Campaign file cannot find packet for vorn. #1");
  VarEzaFile profile;
  // The size is that of the packet just sought, so the seek above has to come first.
  const int32_t size = file->getPacketSize();
  if (size <= 0 || profile.open(file, size) != 0)
    return logisticsFail(logisticsBadFile, "Campaign file cannot find packet for vorn. #2");
  return addVorn(&profile, 0, 1, 1, out);
}

// Swaps the unit whose pilot matches the packet's for the one the packet holds. The packet is read
// twice: once for the pilot index alone, then in full by addVorn.
int32_t LogVornList::replaceVorn(PacketFile* file, int32_t packet) {
  if (file == nullptr || packet < 0 || packet >= file->getNumPackets() ||
      file->seekPacket(packet) != 0)
    return logisticsFail(logisticsBadFile, " Unable to find Vorn file ");
  int32_t pilotIndex = -1;
  {
    // The inner scope ends this reader before addVorn seeks the same packet and opens its own.
    VarEzaFile profile;
    const int32_t size = file->getPacketSize();
    if (size <= 0 || profile.open(file, size) != 0)
      return logisticsFail(logisticsBadFile, " Unable to open vorn file ");
    if (profile.seekBlock("General") != 0)
      return logisticsFail(logisticsBadFile, " Bad Saved Vorn file ");
    if (profile.readIdLong("Pilot", pilotIndex) != 0)
      return logisticsFail(logisticsBadFile, " No Pilot in Saved Vorn file ");
  }
  // The old unit is looked up before the new one is linked. Afterwards both carry the same pilot
  // index and the search could stop at the new one.
  LogVorn* old = head;
  while (old != nullptr && old->pilotIndex != pilotIndex)
    old = old->next;
  // No unit has this pilot: 5 sets the case apart from the coded failures, and the list is
  // unchanged.
  if (old == nullptr)
    return 5;
  // The new record is read before the old one goes, so a damaged packet keeps the unit.
  const int32_t result = addVorn(file, packet);
  if (result != 0)
    return result;
  // Removal goes by pointer because linking the new unit may have shifted the old one's index.
  removeVorn(old);
  return 0;
}
