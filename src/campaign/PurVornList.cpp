// The walking-machine models on offer, each in three variants read from unit profiles.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/PurchaseOfferFiles.h"
#include "campaign/PurchaseOffers.h"
#include "core/VarEzaFile.h"
#include "world/MasterComponent.h"

namespace {

// Builds the walking-machine models for sale and keeps them in a linked list, newest first. The
// addVorn that takes file names makes a model and calls the other addVorn for each named file;
// that one runs readGeneral, readArmor, readOfferItems and readLocations in this order, passing
// one running cost through them, and then rates the variant with calcBR. The slots run A, W, J,
// while the parameters mostly run A, J, W, so both public entry points reorder them. A failure in
// any variant deletes the whole model before it is linked.
constexpr const char* locationNames[vornArmorLocations] = {
    "Head",    "CenterTorso", "LeftTorso",       "RightTorso",    "LeftArm",       "RightArm",
    "LeftLeg", "RightLeg",    "RearCenterTorso", "RearLeftTorso", "RearRightTorso"};
constexpr int64_t armorPointCost = 40;
constexpr int64_t internalPointCost = 50;

int32_t bad(const std::string& text, const char* name) {
  return logisticsFail(logisticsBadFile, (text + " in vorn file ").c_str(), name);
}

// Accepts null, since a model may have empty slots and a variant being stored may replace nothing.
void deleteVariant(PurVornData* data) {
  if (data == nullptr)
    return;
  data->release();
  delete data;
}

void deleteModel(PurVorn* model) {
  for (PurVornData*& variant : model->variants) {
    deleteVariant(variant);
    variant = nullptr;
  }
  if (model->row != nullptr) {
    model->row->destroy();
    delete model->row;
  }
  delete model;
}

// Sets the cost instead of adding to it, so it has to run before the other readers, which add
// their shares.
int32_t readGeneral(VarEzaFile& file, PurVornData& data, const char* name, int64_t& cost) {
  if (file.seekBlock("Header") != 0)
    return bad("Could not find Header block", name);
  char fileType[20] = {};
  if (file.readIdString("FileType", fileType, sizeof fileType) != 0 ||
      std::strcmp(fileType, "VornProfile") != 0)
    return logisticsFail(logisticsBadFile, "File is not a vorn file ", name);
  if (file.seekBlock("General") != 0)
    return bad("Could not find General block", name);
  if (file.readIdFloat("CurTonnage", data.curTonnage) != 0)
    return bad("Could not read CurTonnage", name);
  if (file.readIdString("VornType", data.displayName, sizeof data.displayName - 1) != 0)
    return bad("Could not read VornType", name);
  if (file.readIdLong("NameIndex", data.nameIndex) != 0)
    return logisticsFail(logisticsBadFile, "(AddPurVorn) could not find NameIndex ", name);
  // The model's pictures and sort place go by name index.
  if (data.nameIndex < 0 || data.nameIndex >= vornNameIndexCount)
    return logisticsFail(logisticsBadFile, "(AddPurVorn) bad NameIndex ", name);
  int32_t value = 0;
  // A profile without ResourcePoints starts at a cost of 100.
  cost = file.readIdLong("ResourcePoints", value) == 0 ? value : 100;
  if (file.readIdLong("ChassisBR", value) == 0)
    data.chassisRating = value;
  if (file.readIdLong("DescIndex", value) == 0)
    data.descIndex = value;
  const int32_t result = data.loadDescription(data.descIndex);
  if (result != 0)
    return result;
  // The string table's name replaces the profile's own when the table has one.
  char display[purDisplayNameSize] = {};
  loadDescriptionName(data.descIndex, display, sizeof display);
  // Copies the full buffer, so displayName must hold at least purDisplayNameSize bytes. The zeros
  // after the new name also wipe the tail of a longer profile name.
  if (display[0] != '\0')
    std::memcpy(data.displayName, display, sizeof display);
  return 0;
}

int32_t readArmor(VarEzaFile& file, PurVornData& data, const char* name, int64_t& cost) {
  if (file.seekBlock("Engine") != 0)
    return bad("Could not find Engine block", name);
  if (file.readIdUChar("MaxRunSpeed", data.maxRunSpeed) != 0)
    return bad("Could not read MaxRunSpeed", name);
  if (file.seekBlock("Armor") != 0)
    return bad("Could not find Armor block", name);
  if (file.readIdFloat("Tonnage", data.armorTonnage) != 0)
    return bad("Could not read Tonnage in Armor block", name);
  const char* blocks[2] = {"MaxArmorPoints", "CurArmorPoints"};
  const char* labels[2] = {"maxArmor", "curArmor"};
  // The loop number is also the second index of data.armor: 0 holds the maximum points, 1 the
  // current ones. Both blocks must name every location.
  for (int32_t which = 0; which < 2; ++which) {
    if (file.seekBlock(blocks[which]) != 0)
      return bad(std::string("Could not find ") + blocks[which] + " block", name);
    for (int32_t l = 0; l < vornArmorLocations; ++l) {
      if (file.readIdUChar(locationNames[l], data.armor[l][which]) != 0)
        return bad(std::string("Could not read ") + locationNames[l] + " in " + labels[which] +
                       " block",
                   name);
    }
  }
  // Charges for current points, not the maximum: a location with 20 of 30 points adds 40 * 20 =
  // 800.
  for (const auto& location : data.armor)
    cost += armorPointCost * location[1];
  return 0;
}

// Needs the component list already filled by readOfferItems, because the critical entries refer to
// items in it by number.
int32_t readLocations(VarEzaFile& file, PurVornData& data, const char* name, int64_t& cost) {
  // Entries past a location's vornCriticalSpaces are not read from the file, so this fill is what
  // marks them as free.
  std::memset(data.critical, freeCriticalEntry, sizeof data.critical);
  // The first vornBodyLocations names of locationNames serve as block names here and as armor keys
  // in readArmor, so the order of that table matters to both.
  for (int32_t l = 0; l < vornBodyLocations; ++l) {
    if (file.seekBlock(locationNames[l]) != 0)
      return bad(std::string("Could not find ") + locationNames[l] + " block", name);
    if (file.readIdUChar("CurInternalStructure", data.curInternal[l]) != 0)
      return bad(std::string("Could not read CurInternalStructure in ") + locationNames[l], name);
    for (int32_t k = 0; k < vornCriticalSpaces[l]; ++k) {
      char key[24];
      std::snprintf(key, sizeof key, "Component:%d", k);
      if (file.readIdUCharArray(key, data.critical[l][k], 2) != 0)
        return bad(std::string("Could not read ") + key + " in " + locationNames[l], name);
      const uint8_t item = data.critical[l][k][0];
      const uint8_t hit = data.critical[l][k][1];
      // Byte 0 of a pair is the item number and byte 1 its hit value. An item that fills several
      // spaces is reported once for each space that was hit.
      if (item != freeCriticalEntry && hit != 0)
        data.components->hitItem(item, hit);
    }
    // A location with 12 internal points adds 50 * 12 = 600.
    cost += internalPointCost * data.curInternal[l];
  }
  return 0;
}

} // namespace

// Adds count times combat value for each item to the chassis rating, dropping the fraction after
// every item. With a chassis rating of 100, three items at 2.5 give 107.5, kept as 107; one more
// at 2.5 gives 109.5, kept as 109, where a single sum would give 110. Moving the conversion out of
// the loop would therefore change ratings.
int32_t PurVornData::calcBR() {
  int64_t rating = chassisRating;
  if (components != nullptr) {
    for (const _LogInventoryItem* item = components->firstItem; item != nullptr;
         item = item->next) {
      const MasterComponent* master = masterComponent(item->masterId);
      if (master != nullptr)
        rating = static_cast<int64_t>(static_cast<double>(rating) +
                                      static_cast<double>(item->count) * master->combatValue);
      rating = clampMoney(rating);
    }
  }
  battleRating = clampMoney(rating);
  return battleRating;
}

int32_t PurVornData::loadDescription(int32_t index) {
  return loadDescriptionText(index, description);
}

void PurVornData::release() {
  logFree(description);
  description = nullptr;
  delete components;
  components = nullptr;
}

// Fills one slot from one profile and leaves the stock count for the caller to set.
int32_t PurVornList::addVorn(PurVorn* model, const char* name, int32_t slot) {
  if (model == nullptr || slot < purSlotA || slot > purSlotJ)
    return -1;
  // A longer name would be cut to another file's name.
  if (!isPlainBaseName(name) || std::strlen(name) >= sizeof PurVornData::profileName)
    return logisticsFail(logisticsBadFile, " could not open vorn file ", name);
  VarEzaFile file;
  if (openProfileInOrder(file, name, profilePath, nullptr) != 0)
    return logisticsFail(logisticsNoFile, " could not open vorn file ", name);

  auto* data = new PurVornData;
  if (data == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogVorn");
  data->components = new InventoryList;
  if (data->components == nullptr) {
    deleteVariant(data);
    return logisticsFail(logisticsNoMemory, "Not enough memory for InventoryList");
  }
  std::strncpy(data->profileName, name, sizeof data->profileName - 1);
  int64_t cost = 0;
  OfferItemCounts counts;
  // Each reader runs only if the ones before it succeeded, so the first failure code is the one
  // returned.
  int32_t result = readGeneral(file, *data, name, cost);
  if (result == 0)
    result = readArmor(file, *data, name, cost);
  if (result == 0)
    result = readOfferItems(file, data->components, counts, cost, "vorn");
  if (result == 0)
    result = readLocations(file, *data, name, cost);
  if (result != 0) {
    deleteVariant(data);
    return result;
  }
  data->numOther = counts.numOther;
  data->numWeapons = counts.numWeapons;
  data->numAmmo = counts.numAmmo;
  data->cost = clampMoney(cost);
  data->calcBR();
  // The old variant is deleted only now, so a failed read leaves the slot as it was.
  deleteVariant(model->variants[slot]);
  model->variants[slot] = data;
  return 0;
}

int32_t PurVornList::addVorn(const char* fileA, int32_t countA, const char* fileJ, int32_t countJ,
                             const char* fileW, int32_t countW) {
  auto* model = new PurVorn;
  if (model == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory to allocate PurVorn");
  // A variant the offer names no file for is not offered: its slot stays empty, count 0.
  const char* files[3] = {fileA, fileW, fileJ};
  // Both arrays are in slot order, A, W, J, unlike the parameters. Swapping one without the other
  // would give a variant another's stock.
  const int32_t counts[3] = {countA, countW, countJ};
  for (int32_t slot = 0; slot < 3; ++slot) {
    if (files[slot] == nullptr)
      continue;
    const int32_t result = addVorn(model, files[slot], slot);
    if (result != 0) {
      deleteModel(model);
      return result;
    }
    // The slot is filled for certain here, because addVorn returned 0.
    model->variants[slot]->available = counts[slot];
  }
  // Picks the first variant in slot order with stock, and a negative, unlimited count qualifies.
  // Counts of 0, 0 and 2 select slot 2; when nothing is in stock the selection stays 0, even if
  // that slot is empty.
  model->selectedSlot = 0;
  for (int32_t slot = 0; slot < 3; ++slot) {
    if (model->variants[slot] != nullptr && model->variants[slot]->available != 0) {
      model->selectedSlot = slot;
      break;
    }
  }
  // Adding at the head reverses the order of the calls, so a caller that wants file order adds the
  // last block first.
  model->next = head;
  head = model;
  ++count;
  if (logisticsScreenHooks.makeVornOfferRow != nullptr)
    logisticsScreenHooks.makeVornOfferRow(model);
  return 0;
}

// A model is found by the file of its A variant alone, so one without that variant cannot be
// changed here. The other two deltas go to the same model's slots.
int32_t PurVornList::modVorn(const char* fileA, int32_t deltaA, int32_t deltaJ, int32_t deltaW) {
  if (fileA == nullptr)
    return -1;
  for (PurVorn* model = head; model != nullptr; model = model->next) {
    if (model->variants[purSlotA] == nullptr ||
        std::strcmp(model->variants[purSlotA]->profileName, fileA) != 0)
      continue;
    const int32_t deltas[3] = {deltaA, deltaW, deltaJ};
    for (int32_t slot = 0; slot < 3; ++slot) {
      PurVornData* variant = model->variants[slot];
      // An unlimited offer stays unlimited; an empty slot has nothing to count.
      if (variant == nullptr || variant->available < 0)
        continue;
      // Summed in 64 bits, so a large change cannot wrap. Stock 2 with a change of -3 is stored as
      // 0 and so cannot become a negative, unlimited count.
      const int64_t sum = static_cast<int64_t>(variant->available) + deltas[slot];
      variant->available = sum < 0 ? 0 : clampMoney(sum);
    }
    return 0;
  }
  return -1;
}

int32_t PurVornList::getVornInfo(int32_t index, PurVorn** out) const {
  *out = nullptr;
  if (index < 0 || index >= count)
    return -1;
  PurVorn* model = head;
  for (int32_t i = 0; i < index && model != nullptr; ++i)
    model = model->next;
  *out = model;
  return model != nullptr ? 0 : -1;
}

void PurVornList::destroy() {
  while (head != nullptr) {
    PurVorn* model = head;
    head = model->next;
    deleteModel(model);
  }
  count = 0;
}
