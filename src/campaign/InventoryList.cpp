/*
 * Keeps components as a linked list of entries in descending master id order, each entry heading
 * its own chain of stats. Callers get a stat from createStat and hand it to addItem, which files
 * it under an entry and from then on the list owns it. Lookups walk the chains from firstItem and
 * report a missing item with null, -1, 0 or 255, depending on the method. An index is only a
 * position in the chain, so it shifts when an entry is added or removed ahead of it. removeItem
 * and destroy release entries with their stats, text and rows.
 */
#include "campaign/InventoryList.h"

#include <cstring>

#include "campaign/LogVornText.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsScreenHooks.h"
#include "world/MasterComponent.h"

namespace {

// The logistics component sort table's entry for the id (0 before the controller exists).
int32_t componentSortKey(uint8_t masterId) {
  return globalLogPtr != nullptr ? globalLogPtr->componentSort[masterId] : 0;
}

// The id's place in comp.rsp's table, 0 when not listed.
int32_t componentIndex(uint8_t masterId) {
  // A result of 0 also stands for the first listed id, so it cannot tell "first" from "not
  // listed".
  if (globalLogPtr == nullptr || globalLogPtr->componentNumbers == nullptr)
    return 0;
  for (int32_t i = 0; i < globalLogPtr->numComponentNumbers; ++i)
    if (globalLogPtr->componentNumbers[i] == masterId)
      return i;
  return 0;
}

void freeStats(_LogInventoryStat* stat) {
  while (stat != nullptr) {
    // The link has to be read before the delete, as it lives inside the stat being freed.
    _LogInventoryStat* following = stat->next;
    delete stat;
    stat = following;
  }
}

// Takes the pointer by reference so that the caller's copy is null afterwards and a second call
// does nothing.
void destroyWidget(LogWidget*& widget) {
  if (widget != nullptr) {
    widget->destroy();
    delete widget;
    widget = nullptr;
  }
}

// Does not unlink the entry: callers must have taken its next pointer and repaired the chain
// first.
void freeItem(_LogInventoryItem* item) {
  freeStats(item->firstStat);
  logFree(item->description);
  destroyWidget(item->purchaseRow);
  destroyWidget(item->inventoryRow);
  delete item;
}

} // namespace

// The new stat belongs to no entry yet. Its id is used up here, even if the stat is never filed.
_LogInventoryStat* InventoryList::createStat(int32_t orderNumber, uint8_t hitValue, int32_t value,
                                             uint8_t facing, int16_t amount, int16_t secondAmount,
                                             uint8_t location) {
  auto* stat = new _LogInventoryStat;
  if (stat == nullptr)
    return nullptr;
  // Ids are bytes: the 257th stat of one list would share an id with the first, which is why
  // the profile readers refuse lists of more than 255 pieces.
  stat->statId = nextStatId++;
  stat->hitValue = hitValue;
  stat->value = value;
  stat->facing = facing;
  stat->amount = amount;
  stat->secondAmount = secondAmount;
  stat->location = location;
  stat->orderNumber = orderNumber;
  return stat;
}

int32_t InventoryList::addItem(uint8_t masterId, _LogInventoryStat* stat, int32_t rows) {
  if (stat == nullptr)
    return -1;
  _LogInventoryItem* previous = nullptr;
  _LogInventoryItem* item = firstItem;
  // Stops at the entry itself or at the first smaller id. With 9, 5, 2 in the list, id 4 stops at
  // 2 with 5 as previous, which is where a new entry goes.
  while (item != nullptr && item->masterId > masterId) {
    previous = item;
    item = item->next;
  }
  if (item != nullptr && item->masterId == masterId) {
    // The entry's first stat is the one with the highest order number.
    if (item->firstStat == nullptr || stat->orderNumber > item->firstStat->orderNumber) {
      stat->next = item->firstStat;
      item->firstStat = stat;
    } else {
      // Any other stat goes second, so only the head is in order. Order numbers 1, 3, 2, 0 added
      // in turn give 3, 0, 2, 1.
      stat->next = item->firstStat->next;
      item->firstStat->next = stat;
    }
    ++item->count;
    return stat->statId;
  }

  auto* entry = new _LogInventoryItem;
  if (entry == nullptr) {
    // The stat was handed over with the call, so it is freed here and the caller must not use it
    // after a -1.
    delete stat;
    return -1;
  }
  const MasterComponent* row = masterComponent(masterId);
  entry->masterId = masterId;
  entry->idNumber = row != nullptr ? row->masterID : -1;
  entry->sortKey = componentSortKey(masterId);
  // Copies at most 28 characters into a zeroed array of 29, so a longer name is cut and still ends
  // in a zero.
  if (row != nullptr)
    std::strncpy(entry->name, row->name, inventoryNameSize - 1);
  // For ammunition secondAmount is the full load, not a number of pieces, so its entry starts at
  // 1. Otherwise one stat can stand for several pieces: a secondAmount of 5 gives a count of 5
  // with a single stat.
  entry->count = row != nullptr && row->form == AmmoForm ? 1 : stat->secondAmount;
  entry->compIndex = componentIndex(masterId);
  entry->firstStat = stat;
  stat->next = nullptr;
  entry->next = item;
  if (previous == nullptr)
    firstItem = entry;
  else
    previous->next = entry;
  ++numItems;
  // Reached only for a new entry; a further piece of a listed id returns earlier and makes no
  // rows.
  if (rows != -1 && logisticsScreenHooks.makeComponentRows != nullptr)
    logisticsScreenHooks.makeComponentRows(entry, entry->sortKey);
  // A description is only shown text: an unreadable desc.ovt leaves the entry without one.
  loadDescription(0, entry);
  return stat->statId;
}

int32_t InventoryList::removeItem(uint8_t masterId, int32_t statId) {
  _LogInventoryItem* previous = nullptr;
  _LogInventoryItem* item = firstItem;
  while (item != nullptr && item->masterId != masterId) {
    previous = item;
    item = item->next;
  }
  if (item == nullptr)
    return -1;
  // At a count of 1 or less the whole entry goes, and statId is not compared.
  if (item->count <= 1) {
    if (previous == nullptr)
      firstItem = item->next;
    else
      previous->next = item->next;
    freeItem(item);
    --numItems;
    return 0;
  }
  _LogInventoryStat* before = nullptr;
  _LogInventoryStat* stat = item->firstStat;
  // A statId of -1 takes the head stat, the one with the highest order number.
  if (statId != -1)
    while (stat != nullptr && stat->statId != statId) {
      before = stat;
      stat = stat->next;
    }
  // An offer entry carries its count with a single stat: its last piece is not taken from
  // under it, only counted down.
  if (stat != nullptr && (before != nullptr || stat->next != nullptr)) {
    if (before == nullptr)
      item->firstStat = stat->next;
    else
      before->next = stat->next;
    delete stat;
  } else if (stat == nullptr) {
    // The entry has no such stat, so its count stays as it was.
    return -1;
  }
  // A count of 5 over a single stat becomes 4 and keeps the stat; -1 tells the caller that the
  // entry is still listed.
  --item->count;
  return -1;
}

// Changes the count only: stats are neither made nor freed, and an entry that reaches 0 stays in
// the list. An unlisted id is ignored.
void InventoryList::addCountToItem(int32_t delta, uint8_t masterId) {
  for (_LogInventoryItem* item = firstItem; item != nullptr; item = item->next)
    if (item->masterId == masterId) {
      const int64_t sum = static_cast<int64_t>(item->count) + delta;
      // The 64-bit sum cannot overflow before it is clamped: 3 with a delta of -5 gives 0, not -2.
      item->count = sum < 0 ? 0 : sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
      return;
    }
}

_LogInventoryItem* InventoryList::getItemInfo(int32_t index) {
  if (index < 0)
    return nullptr;
  _LogInventoryItem* item = firstItem;
  for (int32_t i = 0; item != nullptr && i < index; ++i)
    item = item->next;
  return item;
}

int32_t InventoryList::getIndexFromMasterID(uint8_t masterId) {
  int32_t index = 0;
  for (_LogInventoryItem* item = firstItem; item != nullptr; item = item->next, ++index)
    if (item->masterId == masterId)
      return index;
  return -1;
}

uint8_t InventoryList::getMasterIDFromIndex(int32_t index) {
  const _LogInventoryItem* item = getItemInfo(index);
  return item != nullptr ? item->masterId : noMasterId;
}

const char* InventoryList::getItemName(int32_t index) {
  const _LogInventoryItem* item = getItemInfo(index);
  return item != nullptr ? item->name : nullptr;
}

// An unlisted id gives index -1, which getItemInfo turns into null, hence 0.
int32_t InventoryList::getItemCount(uint8_t masterId) {
  const _LogInventoryItem* item = getItemInfo(getIndexFromMasterID(masterId));
  return item != nullptr ? item->count : 0;
}

_LogInventoryItem* InventoryList::getItemStatIndex(int32_t statId) {
  for (_LogInventoryItem* item = firstItem; item != nullptr; item = item->next)
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      if (stat->statId == statId)
        return item;
  return nullptr;
}

namespace {
// Searches across all entries, because a stat id is numbered per list and not per entry. The first
// match wins.
_LogInventoryStat* findStat(_LogInventoryItem* first, int32_t statId) {
  for (_LogInventoryItem* item = first; item != nullptr; item = item->next)
    for (_LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      if (stat->statId == statId)
        return stat;
  return nullptr;
}
} // namespace

uint8_t InventoryList::getFacing(int32_t statId) {
  const _LogInventoryStat* stat = findStat(firstItem, statId);
  return stat != nullptr ? stat->facing : 255;
}

// Replaces the old hit value; it does not add to it.
int32_t InventoryList::hitItem(int32_t statId, uint8_t value) {
  _LogInventoryStat* stat = findStat(firstItem, statId);
  if (stat == nullptr)
    return -1;
  stat->hitValue = value;
  return 0;
}

int32_t InventoryList::setStatLoc(int32_t statId, uint8_t location) {
  _LogInventoryStat* stat = findStat(firstItem, statId);
  if (stat == nullptr)
    return -1;
  stat->location = location;
  return 0;
}

// The index counts only when item is null, so addItem can pass 0 for it. A description already
// loaded is kept and not read again.
int32_t InventoryList::loadDescription(int32_t index, _LogInventoryItem* item) {
  if (item == nullptr)
    item = getItemInfo(index);
  if (item == nullptr || item->description != nullptr)
    return 0;
  return loadLogDescription(item->masterId, &item->description);
}

void InventoryList::destroy() {
  while (firstItem != nullptr) {
    _LogInventoryItem* following = firstItem->next;
    freeItem(firstItem);
    firstItem = following;
  }
  numItems = 0;
  // Ids start again from 0, which cannot clash because no stat is left. The list can be filled
  // again after this.
  nextStatId = 0;
}
