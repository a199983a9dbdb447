// The 50-unit limit of the purchases: counted over the owned and Ready Area walking machines
// and vehicles (components never count), refused at the limit and warned of from 40 on.

#include <algorithm>
#include <string>

#include "app/Strings.h"
#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/PurchaseRowArt.h"
#include "frontend/PurchaseRows.h"
#include "frontend/lSound.h"

namespace {

constexpr int32_t atMaximumText = 884;
constexpr int32_t unitWarningText = 882;
constexpr int32_t refuseSound = 51;

// A missing list or a negative count adds nothing to the total.
template <typename List> int32_t countOf(const List* list) {
  return list != nullptr ? std::max(list->count, 0) : 0;
}

} // namespace

int32_t purchaseUnitCount() {
  const Logistics* log = globalLogPtr;
  if (log == nullptr)
    return 0;
  return countOf(log->ownedVorns) + countOf(log->ownedVehicles) + countOf(log->readyVorns) +
         countOf(log->readyVehicles);
}

int32_t purchaseMaximum(int32_t available) {
  // With a limit of 50 and 47 units held, room is 3: an offer of 10 gives 3, an offer of 2 gives
  // 2, and an unlimited offer (negative) gives 3. At or over the limit the result is 0.
  const int32_t room = std::max(maxPurchaseUnits - purchaseUnitCount(), 0);
  return available >= 0 && available < room ? available : room;
}

// Returns 1 after telling the player that the limit is reached, and 0 without a message while
// there is room.
int32_t checkMaxUnits() {
  if (purchaseUnitCount() < maxPurchaseUnits)
    return 0;
  lPlaySound(refuseSound);
  showLogisticsMessage(tableText(atMaximumText).c_str());
  return 1;
}

// Called by the unit callbacks after a purchase, so it only informs and undoes nothing. The
// warning text is filled with the count and the limit, such as 43 and 50.
void checkNumUnits() {
  const int32_t count = purchaseUnitCount();
  if (count < unitWarningCount)
    return;
  lPlaySound(refuseSound);
  if (count == maxPurchaseUnits)
    showLogisticsMessage(tableText(atMaximumText).c_str());
  else
    showLogisticsMessage(formatTableText(tableText(unitWarningText),
                                         {std::to_string(count), std::to_string(maxPurchaseUnits)})
                             .c_str());
}
