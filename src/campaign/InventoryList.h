#pragma once
// Components between missions: the player's component stock, the component offer, and the
// components fitted in each walking machine or vehicle. One entry per master component id
// (kept in descending order of master id) groups the physical pieces (stats) of that id; the
// stock's and the offer's entries also carry the rows that show them.

#include <cstdint>

#include "campaign/LogWidget.h"
#include "campaign/LogisticsHeap.h"

inline constexpr uint8_t statNotPlaced = 255;
inline constexpr uint8_t noMasterId = 255;
inline constexpr int32_t inventoryNameSize = 29; // 28 characters

// One physical piece.
struct _LogInventoryStat : LogHeapObject {
  uint8_t statId = 0;       // from the list's next stat id (wraps after 255)
  uint8_t hitValue = 0;     // damage, 0 intact (the engine 0-3)
  int32_t value = 0;        // given at creation, kept
  uint8_t facing = 0;       // 1 faces forward (weapons)
  int16_t amount = 0;       // ammunition: rounds (-1 a full load)
  int16_t secondAmount = 0; // ammunition: full load; others: the pieces it stands for
  uint8_t location = statNotPlaced;
  int32_t orderNumber = 0; // the item number in the unit profile, or a caller's sequence
  _LogInventoryStat* next = nullptr;
};

// One entry per master component id.
struct _LogInventoryItem : LogHeapObject {
  uint8_t masterId = noMasterId;
  int32_t idNumber = 0; // the master row's id number
  int32_t sortKey = 0;  // the sort table's entry for the master id (objsort.rsp)
  char name[inventoryNameSize] = {};
  int32_t count = 0;           // pieces; in the offer: the number available (negative: unlimited)
  int32_t compIndex = 0;       // the master id's place in comp.rsp's table, 0 when not listed
  char* description = nullptr; // "%fc4" + text, on the heap
  _LogInventoryStat* firstStat = nullptr;
  LogWidget* purchaseRow = nullptr;  // the offer's row
  LogWidget* inventoryRow = nullptr; // the stock's row
  _LogInventoryItem* next = nullptr;
};

class InventoryList : public LogHeapObject {
public:
  InventoryList() = default;
  InventoryList(const InventoryList&) = delete;
  InventoryList& operator=(const InventoryList&) = delete;
  ~InventoryList() { destroy(); }

  // A new stat with the next stat id; null when the heap has no room.
  _LogInventoryStat* createStat(int32_t orderNumber, uint8_t hitValue, int32_t value,
                                uint8_t facing, int16_t amount, int16_t secondAmount,
                                uint8_t location);
  // Files the stat under the master id (a new entry in its place, or the entry's stats):
  // the stat id, or -1 when the heap has no room for the entry (the stat is then freed).
  // `rows` other than -1 makes the rows of a new entry (through the screens' hooks).
  int32_t addItem(uint8_t masterId, _LogInventoryStat* stat, int32_t rows);
  // 0 when the whole entry went, else -1 (one piece went, or nothing was found).
  int32_t removeItem(uint8_t masterId, int32_t statId);
  void addCountToItem(int32_t delta, uint8_t masterId);

  _LogInventoryItem* getItemInfo(int32_t index);
  int32_t getIndexFromMasterID(uint8_t masterId);
  uint8_t getMasterIDFromIndex(int32_t index);
  const char* getItemName(int32_t index);
  int32_t getItemCount(uint8_t masterId);
  _LogInventoryItem* getItemStatIndex(int32_t statId);
  uint8_t getFacing(int32_t statId);
  int32_t hitItem(int32_t statId, uint8_t value);
  int32_t setStatLoc(int32_t statId, uint8_t location);
  // The entry's description from desc.ovt (item null: the index-th entry): 0, or the coded
  // failure (logisticsFail) when the file cannot be read.
  int32_t loadDescription(int32_t index, _LogInventoryItem* item);
  void destroy();

  _LogInventoryItem* firstItem = nullptr;
  int32_t numItems = 0;
  uint8_t nextStatId = 0;
};
