// The profile texts logistics writes for its units and pilots: into the campaign files' packets
// and, through the bridge, into a mission. Every key the profile readers of logistics and of
// mission play take is written, so a profile read back gives the same record.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "campaign/CampaignTextWriter.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogWarrior.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "world/MasterComponent.h"

namespace {

// Indexed by body location, the same index that critical, internal, caseFlags and hotSpot of a
// LogVorn use. Reordering the names would write one location's data under another's block.
constexpr const char* bodyBlocks[vornBodyLocations] = {
    "Head", "CenterTorso", "LeftTorso", "RightTorso", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};
// Indexed like the first dimension of LogVorn::armor. The first eight follow bodyBlocks; the three
// rear torso plates come after them and have no body block of their own.
constexpr const char* armorKeys[vornArmorLocations] = {
    "Head",    "CenterTorso", "LeftTorso",       "RightTorso",    "LeftArm",       "RightArm",
    "LeftLeg", "RightLeg",    "RearCenterTorso", "RearLeftTorso", "RearRightTorso"};
// The index is shared with curInternal, maxArmor and curArmor of a LogVehicle.
constexpr const char* vehicleBlocks[vehicleLocations] = {"Front", "Left", "Right", "Rear",
                                                         "Turret"};
// One order for all the skill arrays and for skillPoints of a pilot.
constexpr const char* skillKeys[4] = {"Piloting", "Jumping", "Sensors", "Gunnery"};
// Profiles hold at most this many items (their numbers are bytes in the critical spaces).
constexpr size_t maxItems = 255;

// The values index runs and counts in numberedItems, and their order is the order in which items
// are numbered. writeItems relies on it to tell a piece's run from its position alone.
enum ItemRun { otherRun, weaponRun, ammoRun };

// Sorts a master id into its run. An id without a master row is treated as SimpleForm instead of
// being refused, so the piece still gets a number.
ItemRun runOf(uint8_t masterId) {
  const MasterComponent* row = masterComponent(masterId);
  const int32_t form = row != nullptr ? row->form : SimpleForm;
  if (form == AmmoForm)
    return ammoRun;
  // A range test: it holds only while the weapon forms stay next to each other in the enumeration,
  // from WeaponForm to MissileWeaponForm.
  if (form >= WeaponForm && form <= MissileWeaponForm)
    return weaponRun;
  return otherRun;
}

// stat points into the unit's own inventory list and is not owned, so a list of these must not
// outlive that inventory or a change to it.
struct ProfileItem {
  uint8_t masterId;
  const _LogInventoryStat* stat;
};

// Every piece, numbered in one run: equipment, weapons, ammunition.
std::vector<ProfileItem> numberedItems(const InventoryList* components, uint8_t (&counts)[3]) {
  // Pieces are gathered per run first and joined afterwards, since the inventory list may mix the
  // kinds. A null inventory gives three zero counts and an empty result.
  std::vector<ProfileItem> runs[3];
  for (const _LogInventoryItem* item = components != nullptr ? components->firstItem : nullptr;
       item != nullptr; item = item->next) {
    // Pieces in the order they were numbered, so a profile read back and written again
    // numbers them the same.
    std::vector<ProfileItem> pieces;
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      pieces.push_back({item->masterId, stat});
    // The sort covers the pieces of one inventory item only; the items themselves keep their list
    // order within a run. Being stable, it leaves pieces with equal order numbers in list order.
    std::stable_sort(pieces.begin(), pieces.end(), [](const ProfileItem& a, const ProfileItem& b) {
      return a.stat->orderNumber < b.stat->orderNumber;
    });
    auto& run = runs[runOf(item->masterId)];
    run.insert(run.end(), pieces.begin(), pieces.end());
  }
  std::vector<ProfileItem> all;
  for (int32_t r = 0; r < 3; ++r) {
    // Limited before the cast, because a run of 256 would otherwise wrap to a count of 0. With
    // runs of 2, 3 and 1 pieces the joined list holds equipment at 0 and 1, weapons at 2 to 4 and
    // ammunition at 5.
    counts[r] = static_cast<uint8_t>(runs[r].size() > maxItems ? maxItems : runs[r].size());
    all.insert(all.end(), runs[r].begin(), runs[r].begin() + counts[r]);
  }
  if (all.size() > maxItems)
    all.resize(maxItems);
  return all;
}

void writeItems(CampaignTextWriter& out, const std::vector<ProfileItem>& items,
                const uint8_t (&counts)[3]) {
  for (size_t i = 0; i < items.size(); ++i) {
    out.block("Item:", static_cast<int32_t>(i));
    out.writeUChar("MasterID", items[i].masterId);
    // The run follows from the position. With counts 2, 3 and 1, items 0 and 1 are equipment,
    // items 2 to 4 are weapons because they lie below 2 + 3, and item 5 is ammunition. The items
    // must therefore come in the order numberedItems gave them, with the counts of that same call.
    const ItemRun run = i < counts[0] ? otherRun : i < counts[0] + counts[1] ? weaponRun : ammoRun;
    if (run == weaponRun)
      out.writeUChar("FacesForward", items[i].stat->facing);
    else if (run == ammoRun)
      out.writeLong("Amount", -1); // a full load: logistics does not count rounds
  }
}

void writeInventoryInfo(CampaignTextWriter& out, const uint8_t (&counts)[3]) {
  out.block("InventoryInfo");
  out.writeUChar("NumOther", counts[0]);
  out.writeUChar("NumWeapons", counts[1]);
  out.writeUChar("NumAmmo", counts[2]);
}

// Compares numbers only, so the answer is right only after the critical spaces were cleared and
// filled with the numbers of the current run. An old number left behind could match a different
// piece.
bool holdsItem(const LogVorn& unit, uint8_t itemNumber) {
  for (const auto& location : unit.critical)
    for (const CriticalEntry& entry : location)
      if (entry.itemNumber == itemNumber)
        return true;
  return false;
}

// The readers learn a piece's damage only from a critical space naming it. A damaged piece
// the placement rules give no space (pieces without a fixed place) would come back whole, so
// it takes a free space of its own location, else of any: the damage is kept.
void keepUnplacedHits(LogVorn& unit, const std::vector<ProfileItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const auto number = static_cast<uint8_t>(i);
    // An undamaged piece needs no space, since a piece that no space names is read back whole
    // anyway.
    if (items[i].stat->hitValue == 0 || holdsItem(unit, number))
      continue;
    const uint8_t own = items[i].stat->location;
    CriticalEntry* free = nullptr;
    for (int32_t l = 0; l < vornBodyLocations && free == nullptr; ++l) {
      // Starts at the piece's own location and wraps round, so each location is tried once. With
      // eight locations and own 6 the order is 6, 7, 0, 1 and so on up to 5. A location value out
      // of range starts the search at 0 instead of indexing past the arrays.
      const int32_t location = own < vornBodyLocations ? (own + l) % vornBodyLocations : l;
      for (int32_t s = 0; s < vornCriticalSpaces[location] && free == nullptr; ++s)
        if (unit.critical[location][s].itemNumber == freeCriticalEntry)
          free = &unit.critical[location][s];
    }
    if (free != nullptr) {
      // Writing the number also marks the space as taken, so the next damaged piece in the loop
      // looks further.
      free->itemNumber = number;
      free->hitValue = items[i].stat->hitValue;
    }
  }
}

// No separator is put in, so saveTempPath has to end with its own. The name must not be null here;
// the three writers test that before they call.
std::string tempPath(const char* name) { return saveTempPath + name + ".ovt"; }

// Keeps at most nine characters, or fewer when the field is smaller: a char[9] field keeps eight,
// a char[16] field keeps nine. strncpy adds no terminator when the name fills the limit, hence the
// explicit one.
template <size_t N> void keepName(char (&field)[N], const char* name) {
  const size_t limit = N - 1 < 9 ? N - 1 : 9;
  std::strncpy(field, name, limit);
  field[limit] = '\0';
}

// Between create and this call the writers check nothing, so this is where a failed profile is
// noticed. The text and name are used only for the failure report.
int32_t finish(CampaignTextWriter& out, const char* text, const char* name) {
  const int32_t result = out.finish();
  return result != 0 ? logisticsFail(result, text, name) : 0;
}

} // namespace

// Numbers the unit's pieces, rebuilds its critical spaces with those numbers and then writes both,
// so that each Component entry names the matching Item block. The unit is changed on the way: its
// critical spaces carry the new numbers afterwards, even when finishing the file fails. Callers
// must not hold on to item numbers from before the call.
int32_t MissionLogisticsBridge::logisticsVornProfileWriter(const char* name, LogVorn* unit,
                                                           bool withRequired) {
  if (name == nullptr || unit == nullptr)
    return logisticsFail(logisticsBadFile, " could not write vorn profile ");
  CampaignTextWriter out;
  // The file is created before the critical spaces are cleared, so a failure here leaves the unit
  // as it was.
  if (const int32_t result = out.create(tempPath(name)); result != 0)
    return logisticsFail(result, " could not create vorn profile ", name);

  uint8_t counts[3] = {};
  const std::vector<ProfileItem> items = numberedItems(unit->components, counts);
  // The critical spaces name items by their new numbers.
  for (auto& location : unit->critical)
    for (CriticalEntry& entry : location)
      entry = CriticalEntry{};
  // The number given to placeItem is the index that writeItems uses for the Item block. The cast
  // loses nothing, because numberedItems returns at most 255 pieces, numbered 0 to 254.
  for (size_t i = 0; i < items.size(); ++i)
    unit->placeItem(items[i].masterId, static_cast<uint8_t>(i), items[i].stat->hitValue);
  // Has to follow the whole placing loop. Run earlier, it could give a damaged piece a space that
  // a later piece is entitled to by the placement rules.
  keepUnplacedHits(*unit, items);

  out.block("Header");
  out.writeString("FileType", "VornProfile");
  out.block("General");
  out.writeString("VornType", unit->weightClass);
  out.writeString("Name", unit->profileName);
  out.writeFloat("CurTonnage", unit->curTonnage);
  out.writeString("icon", unit->iconName);
  out.writeChar("Status", unit->status);
  out.writeULong("Chassis", unit->chassis);
  out.writeLong("NameIndex", unit->nameIndex);
  out.writeLong("NameVariant", unit->nameVariant);
  out.writeBool("Assigned", unit->assigned != 0);
  out.writeBool("NotMineYet", unit->notMineYet != 0);
  // A pilot index of -8 is written as -1 unless notMineYet is set, in which case -8 stays. Any
  // other index goes out unchanged.
  out.writeLong("Pilot", unit->pilotIndex == -8 && unit->notMineYet == 0 ? -1 : unit->pilotIndex);
  // Without withRequired the key is left out altogether, not written as false; saveVornText asks
  // for that form.
  if (withRequired)
    out.writeBool("Required", unit->required != 0);
  out.writeLong("DescIndex", unit->descIndex);
  // The price and the chassis rating are the unit's own, not its model's defaults.
  out.writeLong("ResourcePoints", unit->baseCost);
  out.writeLong("ChassisBR", unit->chassisBR);

  out.block("Engine");
  out.writeFloat("Tonnage", unit->engineTonnage);
  out.writeULong("Rating", unit->engineRating);
  out.writeUChar("MaxRunSpeed", unit->maxRunSpeed);
  out.block("Armor");
  out.writeUChar("Type", unit->armorType);
  out.writeFloat("Tonnage", unit->armorTonnage);
  out.block("MaxArmorPoints");
  out.writeLong("SellValue", unit->sellValue);
  // In each armor pair element 0 is the maximum and element 1 the current value, which the
  // CurArmorPoints loop below writes under the same keys.
  for (int32_t i = 0; i < vornArmorLocations; ++i)
    out.writeUChar(armorKeys[i], unit->armor[i][0]);
  out.block("CurArmorPoints");
  for (int32_t i = 0; i < vornArmorLocations; ++i)
    out.writeUChar(armorKeys[i], unit->armor[i][1]);
  writeItems(out, items, counts);
  writeInventoryInfo(out, counts);
  for (int32_t l = 0; l < vornBodyLocations; ++l) {
    out.block(bodyBlocks[l]);
    out.writeUChar("CASE", unit->caseFlags[l] != 0 ? 1 : 0);
    out.writeUChar("CurInternalStructure", unit->internal[l][1]);
    out.writeUChar("HotSpotNumber", unit->hotSpot[l]);
    // Every space of the location gets an entry, free ones too, so the number of Component keys
    // depends on the location and not on what is mounted there.
    for (int32_t s = 0; s < vornCriticalSpaces[l]; ++s) {
      // Large enough for any int: ten characters of text, up to eleven for the number and the
      // terminator make 22.
      char key[24];
      std::snprintf(key, sizeof key, "Component:%d", s);
      // The order within the pair is fixed: item number first, then hit value.
      const uint8_t space[2] = {unit->critical[l][s].itemNumber, unit->critical[l][s].hitValue};
      out.writeUCharArray(key, space, 2);
    }
  }
  if (const int32_t result = finish(out, " could not write vorn profile ", name); result != 0)
    return result;
  // Reached only when the file was finished, so after a failed write the unit keeps the profile
  // name it had.
  keepName(unit->profileFileName, name);
  return 0;
}

// Follows the vorn writer but has no critical spaces to rebuild, so the numbers from numberedItems
// serve the Item blocks alone. The one field of the vehicle it changes is profileFileName, and
// only on success.
int32_t MissionLogisticsBridge::logisticsVehicleProfileWriter(const char* name, LogVehicle* vehicle,
                                                              bool withRequired) {
  if (name == nullptr || vehicle == nullptr)
    return logisticsFail(logisticsBadFile, " could not write vehicle profile ");
  CampaignTextWriter out;
  if (const int32_t result = out.create(tempPath(name)); result != 0)
    return logisticsFail(result, " could not create vehicle profile ", name);
  uint8_t counts[3] = {};
  const std::vector<ProfileItem> items = numberedItems(vehicle->components, counts);

  out.block("Header");
  out.writeString("FileType", "GroundVehicleProfile");
  out.block("General");
  out.writeString("Name", vehicle->displayName);
  out.writeFloat("CurTonnage", vehicle->curTonnage);
  out.writeLong("NameIndex", vehicle->nameIndex);
  out.writeString("icon", vehicle->iconName);
  out.writeChar("Status", vehicle->status);
  out.writeString("Crew", vehicle->crewName);
  out.writeULong("Chassis", vehicle->chassis);
  out.writeBool("Assigned", vehicle->assigned != 0);
  // A constant, whereas vorn and pilot profiles write their record's own flag.
  out.writeBool("NotMineYet", false);
  out.writeBool("Deployed", vehicle->deployed != 0);
  if (withRequired)
    out.writeBool("Required", vehicle->required != 0);
  out.writeLong("DescIndex", vehicle->descIndex);
  out.writeLong("ResourcePoints", vehicle->baseCost);

  out.block("Engine");
  out.writeFloat("Tonnage", vehicle->engineTonnage);
  out.writeULong("Rating", vehicle->engineRating);
  out.writeUChar("MaxMoveSpeed", vehicle->maxMoveSpeed);
  out.block("Armor");
  out.writeUChar("Type", vehicle->armorType);
  out.writeFloat("Tonnage", vehicle->armorTonnage);
  // Structure, maximum and current armor share one block per location here, while a vorn keeps its
  // armor in two separate blocks keyed by location.
  for (int32_t l = 0; l < vehicleLocations; ++l) {
    out.block(vehicleBlocks[l]);
    out.writeUChar("CurInternalStructure", vehicle->curInternal[l]);
    out.writeUChar("MaxArmorPoints", vehicle->maxArmor[l]);
    out.writeUChar("CurArmorPoints", vehicle->curArmor[l]);
  }
  writeInventoryInfo(out, counts);
  writeItems(out, items, counts);
  if (const int32_t result = finish(out, " could not write vehicle profile ", name); result != 0)
    return result;
  keepName(vehicle->profileFileName, name);
  return 0;
}

// Writes the pilot's fields straight out, with no item numbering and no Header block. There is no
// withRequired argument either, so a pilot's profile never carries that key. Only profileFileName
// changes in the pilot, after a successful finish.
int32_t MissionLogisticsBridge::logisticsWarriorProfileWriter(const char* name, LogWarrior* pilot) {
  if (name == nullptr || pilot == nullptr)
    return logisticsFail(logisticsBadFile, " could not write warrior profile ");
  CampaignTextWriter out;
  if (const int32_t result = out.create(tempPath(name)); result != 0)
    return logisticsFail(result, " could not create warrior profile ", name);

  out.block("General");
  out.writeString("Name", pilot->name);
  out.writeString("Callsign", pilot->callsign);
  out.writeLong("paintScheme", pilot->paintScheme);
  out.writeString("pilotAudio", pilot->audioFile);
  out.writeString("pilotVideo", pilot->videoFile);
  out.writeString("Picture", pilot->pictureFile);
  out.writeString("Brain", pilot->brainFile);
  out.writeBool("Assigned", pilot->assigned != 0);
  out.writeBool("NotMineYet", pilot->notMineYet != 0);
  out.writeLong("NameIndex", pilot->nameIndex);
  out.writeLong("DescIndex", pilot->descIndex);
  // Written only for a sold pilot; for the others the missing key stands for false.
  if (pilot->sold != 0)
    out.writeBool("Sold", true);

  out.block("PersonalityTraits");
  out.writeChar("Professionalism", pilot->professionalism);
  out.writeChar("Decorum", pilot->decorum);
  out.writeChar("Aggressiveness", pilot->aggressiveness);
  out.writeChar("Courage", pilot->courage);
  // The table borrows the pilot's arrays for the loop below, which reads four entries from each in
  // the order of skillKeys. An array added here must hold at least four.
  const struct {
    const char* block;
    const int8_t* skills;
  } skillBlocks[] = {{"Skills", pilot->skills},
                     {"OriginalSkills", pilot->originalSkills},
                     // Mission play reads the latest skills, logistics its starting ones.
                     {"LatestSkills", pilot->startingSkills},
                     {"StartingSkills", pilot->startingSkills}};
  for (const auto& b : skillBlocks) {
    out.block(b.block);
    for (int32_t i = 0; i < 4; ++i)
      out.writeChar(skillKeys[i], b.skills[i]);
  }
  out.block("SkillPoints");
  // Points are written as floats under the same four keys as the skills; the block name alone
  // keeps them apart.
  for (int32_t i = 0; i < 4; ++i)
    out.writeFloat(skillKeys[i], pilot->skillPoints[i]);
  out.block("Affinities");
  out.writeChar("VornClass", pilot->vornClassAffinity);
  out.writeChar("VornType", pilot->vornTypeAffinity);
  out.writeChar("WeaponClass", pilot->weaponClassAffinity);
  out.writeUCharArray("WeaponTypes", pilot->weaponTypes, 2);
  out.block("Status");
  out.writeChar("Wounds", cutToChar(pilot->wounds));
  if (const int32_t result = finish(out, " could not write warrior profile ", name); result != 0)
    return result;
  keepName(pilot->profileFileName, name);
  return 0;
}
