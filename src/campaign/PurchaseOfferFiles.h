#pragma once
// What the pilot and offer readers share: opening a profile along its search order, the
// description texts of desc.ovt, name checks and clamped money sums.

#include <cstdint>
#include <string>

#include "campaign/PlainName.h"

class VarEzaFile;

// Opens `name` as a profile, trying `firstFolder` + name + ".ovt", `secondFolder` + name +
// ".ovt" (the bare name itself when `secondFolder` is null), then the temporary save folder +
// name + ".ovt" and + name. 0, or the last open's code.
int32_t openProfileInOrder(VarEzaFile& file, const char* name, const std::string& firstFolder,
                           const std::string* secondFolder);

// The description of `index` from the objects folder's "desc.ovt", as "%fc4" + the text on
// the logistics heap. Nothing when `index` is negative or `description` is already set, or
// when the file has no block for the index. 0, or the coded failure.
int32_t loadDescriptionText(int32_t index, char*& description);

// Money: a 64-bit sum clamped into 32 bits.
int32_t clampMoney(int64_t value);

// The display name of a description index: string 300 + index, without the language offset;
// empty for a negative index.
void loadDescriptionName(int32_t descIndex, char* buffer, int32_t size);

class InventoryList;

// The items of a unit profile's "InventoryInfo" and "Item:%d" blocks, one stat each (its stat
// id the item number) filed in `items`; `cost` grows by each item's master cost. `kind` names
// the file in the texts ("vorn", "vehicle"). 0, or the coded failure.
struct OfferItemCounts {
  uint8_t numOther = 0, numWeapons = 0, numAmmo = 0;
};
int32_t readOfferItems(VarEzaFile& file, InventoryList* items, OfferItemCounts& counts,
                       int64_t& cost, const char* kind);
