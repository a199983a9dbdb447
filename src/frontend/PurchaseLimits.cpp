// The 50-unit limit of the purchases: counted over the owned and Ready Area walking machines
// and vehicles (components never count), refused at the limit and warned of from 40 on.

#include <algorithm>
#include <string>

#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/PurchaseRowArt.h"
#include "frontend/PurchaseRows.h"
#include "frontend/lSound.h"

namespace {

constexpr int32_t atMaximumText = 884;
constexpr int32_t unitWarningText = 882;
constexpr int32_t refuseSound = 51;

template <typename List> int32_t countOf(const List* list) {
  return list != nullptr ? std::max(list->count, 0) : 0;
}

// The warning's "%d"s take the numbers in turn; any other code is printed as it stands, so a
// text of the table can never read an argument that is not there.
std::string withNumbers(const std::string& pattern, int32_t first, int32_t second) {
  std::string out;
  int32_t used = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && used < 2) {
      out += std::to_string(used++ == 0 ? first : second);
      ++i;
    } else if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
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
  const int32_t room = std::max(maxPurchaseUnits - purchaseUnitCount(), 0);
  return available >= 0 && available < room ? available : room;
}

int32_t checkMaxUnits() {
  if (purchaseUnitCount() < maxPurchaseUnits)
    return 0;
  lPlaySound(refuseSound);
  showLogisticsMessage(tableText(atMaximumText).c_str());
  return 1;
}

void checkNumUnits() {
  const int32_t count = purchaseUnitCount();
  if (count < unitWarningCount)
    return;
  lPlaySound(refuseSound);
  if (count == maxPurchaseUnits)
    showLogisticsMessage(tableText(atMaximumText).c_str());
  else
    showLogisticsMessage(withNumbers(tableText(unitWarningText), count, maxPurchaseUnits).c_str());
}
