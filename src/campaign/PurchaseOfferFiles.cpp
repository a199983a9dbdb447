/*
 * Helpers that turn profile text into offer data. A profile is opened along a search path, and its
 * item blocks are then turned into inventory stats while their master costs are added to a 64-bit
 * sum, which can be narrowed to 32 bits by clamping. Description text and display names are looked
 * up separately by index. Failures come back as codes, and results already written to the caller's
 * arguments are not rolled back.
 */
#include "campaign/PurchaseOfferFiles.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/InventoryList.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/VarEzaFile.h"
#include "world/MasterComponent.h"

namespace {

constexpr const char* descriptionPrefix = "%fc4";
// Longest description kept; a longer string is cut.
constexpr int32_t descriptionLimit = 1023;

} // namespace

// The order of the tries is the priority: the first path that opens wins and leaves `file` open on
// it, so a copy in the temporary folder is reached only when both earlier places fail.
int32_t openProfileInOrder(VarEzaFile& file, const char* name, const std::string& firstFolder,
                           const std::string* secondFolder) {
  const std::string base = name;
  const std::string tries[4] = {
      firstFolder + base + ".ovt",
      secondFolder != nullptr ? *secondFolder + base + ".ovt" : base,
      saveTempPath + base + ".ovt",
      saveTempPath + base,
  };
  int32_t result = logisticsNoFile;
  for (const std::string& path : tries) {
    result = file.open(path.c_str());
    if (result == 0)
      return 0;
  }
  return result;
}

int32_t loadDescriptionText(int32_t index, char*& description) {
  // An already set pointer is kept, since overwriting it would lose the earlier heap block.
  if (index < 0 || description != nullptr)
    return 0;
  VarEzaFile file;
  if (file.open((objectPath + "desc.ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, "Could not open description file");
  char block[32];
  std::snprintf(block, sizeof block, "Desc%d", index);
  // A missing block counts as success with no description, while a missing file above is a
  // failure.
  if (file.seekBlock(block) != 0)
    return 0;
  // The reader's lines are shorter than the limit, so a value never needs cutting here; the
  // buffer still holds the limit so a longer reader would cut rather than refuse.
  char text[descriptionLimit + 1] = {};
  if (file.readIdString("DescString", text, sizeof text) != 0)
    return logisticsFail(logisticsBadFile, "Could not read description string");
  const size_t length = std::strlen(descriptionPrefix) + std::strlen(text);
  auto* copy = static_cast<char*>(logMalloc(length + 1));
  if (copy == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for description");
  std::snprintf(copy, length + 1, "%s%s", descriptionPrefix, text);
  // Assigned only once the text is complete, so every failure leaves `description` null.
  description = copy;
  return 0;
}

// The range is checked before the cast: 3,000,000,000 becomes 2,147,483,647 rather than wrapping
// negative.
int32_t clampMoney(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

void loadDescriptionName(int32_t descIndex, char* buffer, int32_t size) {
  // Added in 64 bits so a large index cannot overflow; 2147483347 is the last one accepted. The
  // buffer needs room for at least one byte.
  const int64_t number = static_cast<int64_t>(descIndex) + 300;
  if (descIndex < 0 || number > std::numeric_limits<int32_t>::max()) {
    buffer[0] = '\0';
    return;
  }
  cLoadString(static_cast<int32_t>(number), buffer, size);
}

int32_t readOfferItems(VarEzaFile& file, InventoryList* items, OfferItemCounts& counts,
                       int64_t& cost, const char* kind) {
  const std::string suffix = std::string(" in ") + kind + " file";
  auto bad = [&suffix](const std::string& text) {
    return logisticsFail(logisticsBadFile, text.c_str(), suffix.c_str());
  };
  if (file.seekBlock("InventoryInfo") != 0)
    return bad("Could not find InventoryInfo block");
  if (file.readIdUChar("NumOther", counts.numOther) != 0)
    return bad("Could not read NumOther");
  if (file.readIdUChar("NumWeapons", counts.numWeapons) != 0)
    return bad("Could not read NumWeapons");
  if (file.readIdUChar("NumAmmo", counts.numAmmo) != 0)
    return bad("Could not read NumAmmo");
  // These are running boundaries, not counts. With 2 others, 3 weapons and 4 ammo they are 2, 5
  // and 9: items 0-1 are other, 2-4 weapons, 5-8 ammo.
  const int32_t weapons = counts.numOther;
  const int32_t ammo = weapons + counts.numWeapons;
  const int32_t total = ammo + counts.numAmmo;
  // Stat ids are bytes that wrap after 255: more items would alias one another.
  if (total > 255)
    return bad("Too many items");
  for (int32_t i = 0; i < total; ++i) {
    const char* what = i < weapons ? "'other'" : i < ammo ? "'weapon'" : "'ammo'";
    char block[24];
    std::snprintf(block, sizeof block, "Item:%d", i);
    if (file.seekBlock(block) != 0)
      return bad(std::string("Could not find ") + what + " inventory block");
    uint8_t masterId = 0;
    if (file.readIdUChar("MasterID", masterId) != 0)
      return bad(std::string("Could not read MasterID in ") + what + " inventory block");
    const MasterComponent* master = masterComponent(masterId);
    if (master == nullptr || !master->defined())
      return bad(std::string("Unknown MasterID in ") + what + " inventory block");
    uint8_t facing = 0;
    int16_t amount = 0;
    // Only weapons read a facing; the rest keep 0.
    if (i >= weapons && i < ammo && file.readIdUChar("FacesForward", facing) != 0)
      return bad(std::string("Could not read ") + what + " item's FacesForward");
    if (i >= ammo) {
      int32_t rounds = 0;
      uint8_t small = 0;
      // The amount may be stored as a long or as a byte, so the byte form is tried once the long
      // read fails.
      if (file.readIdLong("Amount", rounds) != 0) {
        if (file.readIdUChar("Amount", small) != 0)
          return bad(std::string("Could not read ") + what + " item's Amount");
        rounds = small;
      }
      // Clamped before narrowing to 16 bits: 40000 becomes 32767 and -5 becomes -1.
      amount = static_cast<int16_t>(rounds < -1 ? -1 : rounds > 32767 ? 32767 : rounds);
    }
    const int16_t pieces = i >= ammo ? amount : 1;
    _LogInventoryStat* stat = items->createStat(i, 0, 0, facing, amount, pieces, statNotPlaced);
    if (stat == nullptr || items->addItem(masterId, stat, -1) < 0)
      return logisticsFail(logisticsNoMemory, "Not enough memory for InventoryList");
    // Added once per item, whatever its ammo amount. A later failure leaves earlier items and
    // their cost in place.
    cost += master->cost;
  }
  return 0;
}
