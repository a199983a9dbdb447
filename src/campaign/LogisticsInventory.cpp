// The component stock's rows: one per entry, shown when the entry holds pieces.

#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"

int32_t Logistics::reIndexInventory() {
  if (inventory == nullptr)
    return 0;
  // Rows go in list order; an entry count the chain does not hold comes from an old saved
  // game and would leave a row without its entry.
  int32_t shown = 0;
  const _LogInventoryItem* item = inventory->firstItem;
  for (int32_t row = 0; row < inventory->numItems; ++row, item = item->next) {
    if (item == nullptr)
      return logisticsFail(logisticsBadFile,
                           "Could not reindex player inventory. Probably an old savegame");
    if (item->count > 0)
      ++shown;
  }
  if (item != nullptr)
    return logisticsFail(logisticsBadFile,
                         "Could not reindex player inventory. Probably an old savegame");
  if (logisticsScreenHooks.rowsRenumbered != nullptr)
    logisticsScreenHooks.rowsRenumbered(tabComponents);
  return shown;
}
