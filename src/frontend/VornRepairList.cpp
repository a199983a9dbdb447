// The component list of a walking machine's repair block: the pieces the unit carries by
// range (short, medium, long) and the equipment, each under its header, in the block's own
// scroll pane; and the tonnage bar over it.

#include <algorithm>
#include <cstdio>

#include "campaign/Logistics.h"
#include "campaign/LogisticsHeap.h"
#include "frontend/RepairBlockShared.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairPaint.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/aTextFonts.h"
#include "world/MasterComponent.h"

namespace paint = repairpaint;

namespace {

// Both limits are exclusive: a range of 75 is short, 76 to 150 medium, and 151 or more long.
constexpr int32_t shortRangeLimit = 76;
constexpr int32_t mediumRangeLimit = 151;

bool isListedWeapon(int32_t form) {
  return form == EnergyWeaponForm || form == BallisticWeaponForm || form == MissileWeaponForm;
}

bool isListedEquipment(int32_t form) {
  return form == SensorsForm || form == ECMForm || form == ProbeForm;
}

// Equipment is decided by form before any range is read. The caller must already have filtered out
// other forms, which would end up in a range list.
int32_t listOf(const MasterComponent& row) {
  if (isListedEquipment(row.form))
    return VornRepairBlock::listEquipment;
  if (row.range[2] < shortRangeLimit)
    return VornRepairBlock::listShort;
  return row.range[2] < mediumRangeLimit ? VornRepairBlock::listMedium : VornRepairBlock::listLong;
}

_LogInventoryItem* itemAt(InventoryList* list, int32_t position) {
  return list != nullptr ? list->getItemInfo(position) : nullptr;
}

// Must equal the divisor in VornRepairBlock::listLineAt, or the mouse would pick a different line
// from the one drawn.
int32_t lineHeight() { return paint::fontHeight(fontRowGreen) + 2; }

} // namespace

// Rebuilds the lists from the unit's components. Each entry is an item's position in the component
// list, repeated once per piece: an item at position 5 with three pieces gives 5, 5, 5. The extra
// last list holds the hit value of each entry. The old lists are freed first, so it can be called
// again after any change.
void VornRepairBlock::setWeaponLists() {
  for (int32_t i = 0; i <= weaponListCount; ++i) {
    logFree(lists[i]);
    lists[i] = nullptr;
    listLength[i] = 0;
  }
  InventoryList* components = unit != nullptr ? unit->components : nullptr;
  if (components == nullptr)
    return;
  // One pass counts the pieces of each list, the second fills them.
  int32_t counts[weaponListCount] = {};
  int32_t position = 0;
  // The position advances for skipped items too, because getItemInfo is later asked for a position
  // among all components.
  for (_LogInventoryItem* item = components->firstItem; item != nullptr;
       item = item->next, ++position) {
    const MasterComponent* row = repairblock::masterOf(item);
    if (row == nullptr || !(isListedWeapon(row->form) || isListedEquipment(row->form)))
      continue;
    for (_LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      ++counts[listOf(*row)];
  }
  int32_t total = 0;
  for (int32_t i = 0; i < weaponListCount; ++i) {
    total += counts[i];
    if (counts[i] > 0)
      lists[i] = static_cast<int32_t*>(logMalloc(sizeof(int32_t) * size_t(counts[i])));
  }
  // If only this allocation fails, the other lists are still filled. Its length stays 0, and
  // setInventory then draws the pieces as undamaged.
  if (total > 0)
    lists[weaponListCount] = static_cast<int32_t*>(logMalloc(sizeof(int32_t) * size_t(total)));
  for (int32_t i = 0; i < weaponListCount; ++i)
    if (lists[i] == nullptr && counts[i] > 0)
      return; // the heap is full: the list stays empty
  position = 0;
  for (_LogInventoryItem* item = components->firstItem; item != nullptr;
       item = item->next, ++position) {
    const MasterComponent* row = repairblock::masterOf(item);
    // The filter must match that of the counting pass; a form accepted only here would write past
    // the end of a list.
    if (row == nullptr || !(isListedWeapon(row->form) || isListedEquipment(row->form)))
      continue;
    const int32_t list = listOf(*row);
    for (_LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      lists[list][listLength[list]++] = position;
  }
  // The hit values follow the lists' order, so they are filled after the sorts.
  for (int32_t i = 0; i < listEquipment; ++i)
    sortWeaponList(i);
  if (lists[weaponListCount] == nullptr)
    return;
  // The hit values run through all lists in one sequence. With two short pieces and three medium
  // ones, the first long piece has index 5.
  int32_t next = 0;
  for (int32_t list = 0; list < weaponListCount; ++list)
    for (int32_t index = 0; index < listLength[list]; ++index) {
      int32_t order = 0;
      _LogInventoryItem* item = getInvItem(list, index, &order);
      uint8_t hit = 0;
      for (_LogInventoryStat* stat = item != nullptr ? item->firstStat : nullptr; stat != nullptr;
           stat = stat->next)
        if (stat->orderNumber == order) {
          hit = stat->hitValue;
          break;
        }
      // An entry whose item is not found still takes a slot, with 0, so the later values stay in
      // step.
      lists[weaponListCount][next++] = hit;
    }
  listLength[weaponListCount] = next;
}

// Sorts by descending special2; a component without a master row counts as 0. The hit values are
// not moved along, so sorting after they are filled would mismatch them.
void VornRepairBlock::sortWeaponList(int32_t list) {
  if (list < 0 || list >= weaponListCount || lists[list] == nullptr)
    return;
  auto damage = [this](int32_t position) {
    const MasterComponent* row = repairblock::masterOf(itemAt(unit->components, position));
    return row != nullptr ? row->special2 : 0.0f;
  };
  // Stable, so pieces of one weapon stay together and equal damages keep the list's order.
  std::stable_sort(lists[list], lists[list] + listLength[list],
                   [&](int32_t a, int32_t b) { return damage(a) > damage(b); });
}

// Finds the item and the exact piece behind a list entry. order is written only on success. It
// relies on entries of one item standing next to each other.
_LogInventoryItem* VornRepairBlock::getInvItem(int32_t list, int32_t index, int32_t* order) {
  if (list < 0 || list >= weaponListCount || index < 0 || index >= listLength[list] ||
      unit == nullptr)
    return nullptr;
  _LogInventoryItem* item = itemAt(unit->components, lists[list][index]);
  if (item == nullptr)
    return nullptr;
  // The k-th piece of the item, k the entries of the same item directly above.
  int32_t k = 0;
  // With entries 5, 5, 7, index 1 has one equal entry above it, so k is 1 and the item's second
  // piece is taken.
  for (int32_t above = index - 1; above >= 0 && lists[list][above] == lists[list][index]; --above)
    ++k;
  _LogInventoryStat* stat = item->firstStat;
  for (; stat != nullptr && k > 0; --k)
    stat = stat->next;
  if (stat == nullptr)
    return nullptr;
  if (order != nullptr)
    *order = stat->orderNumber;
  return item;
}

_LogInventoryItem* VornRepairBlock::getItemFromScrollPane(int32_t line, int32_t* order) {
  // Each section is its header line and then its entries.
  int32_t first = 0;
  for (int32_t list = 0; list < weaponListCount; ++list) {
    const int32_t entry = line - first - 1;
    if (line == first)
      return nullptr;
    if (entry >= 0 && entry < listLength[list])
      return getInvItem(list, entry, order);
    // The extra 1 is the header, which is counted for an empty list too, because setInventory
    // draws it regardless.
    first += listLength[list] + 1;
  }
  return nullptr;
}

namespace {

// Paints the empty bar first and the used share over it, so a bar that has shrunk leaves no old
// pixels within the track.
void drawTonnage(lPort* target, int32_t top, int32_t left, int32_t length, const LogVorn* unit) {
  const int32_t c = left;
  paint::hline(target, c + 1, c + 53, top + 9, 237);
  paint::box(target, c, top + 10, c + 53, top + 11, 206);
  paint::hline(target, c + 1, c + 53, top + 12, 174);
  paint::vline(target, c + 54, top + 10, top + 11, 174);
  const float maximum = unit->curTonnage;
  // A maximum of 0 counts as full, which also avoids dividing by zero. An overloaded unit is held
  // to a full bar by the clamp.
  float share = maximum > 0.0f ? unit->usedTonnage / maximum : 1.0f;
  share = std::clamp(share, 0.0f, 1.0f);
  // Cut to whole pixels: 40 of 80 tons at length 53 gives 26. A share below one pixel leaves the
  // bar empty.
  const int32_t f = c + static_cast<int32_t>(share * static_cast<float>(length));
  if (f <= c)
    return;
  paint::hline(target, c + 1, f, top + 9, 227);
  paint::vline(target, c, top + 10, top + 11, 227);
  paint::hline(target, c + 1, f, top + 12, 229);
  paint::vline(target, f + 1, top + 10, top + 11, 229);
  paint::box(target, c + 1, top + 10, f, top + 11, 228);
  paint::vline(target, f + 2, top + 10, top + 11, 16);
  paint::pixel(target, f + 1, top + 9, 16);
  paint::pixel(target, f + 1, top + 12, 16);
}

} // namespace

void drawRepairTonnageBar(lPort* target, int32_t top, bool briefing, const LogVorn* unit) {
  if (target == nullptr || unit == nullptr)
    return;
  drawTonnage(target, top, briefing ? 364 : 350, briefing ? 55 : 53, unit);
}

// Draws the list into a new picture and hands it to a pane. With null it uses the block's own pane
// and repaints the row as well; with another pane, showing it is left to the caller.
void VornRepairBlock::setInventory(ScrollPane* pane) {
  ScrollPane* into = pane != nullptr ? pane : componentPane;
  if (into == nullptr || unit == nullptr)
    return;
  // In a multiplayer game another player's unit shows its list only to the players whose
  // force the briefing screen shows; until that screen exists, only the player's own do.
  if (repairblock::multiplayerGame() && repairblock::readyRowOf(unit) < 0 &&
      globalLogPtr != nullptr && globalLogPtr->ownedVorns != nullptr &&
      globalLogPtr->ownedVorns->getVornIndex(unit) < 0)
    return;
  // The components may have changed since the last call, and the drawing below relies on matching
  // lists and hit values.
  setWeaponLists();
  const int32_t h = lineHeight();
  int32_t pieces = 0;
  for (int32_t list = 0; list < weaponListCount; ++list)
    pieces += listLength[list];
  const int32_t width = std::max(into->width() - scrollBarWidth, 1);
  // Four header lines are added to the pieces, and four pixels for the line under each header. At
  // a line height of 10, six pieces need 104. The picture is never lower than the pane.
  const int32_t height = std::max(h * (pieces + 4) + 4, into->height());
  lPort* port = new lPort;
  if (port == nullptr)
    return;
  if (port->init(width, height, true) != 0) {
    delete port;
    // The pane keeps its previous picture when the new one cannot be made.
    return;
  }
  paint::box(port, 0, 0, width - 1, height - 1, 16);
  static constexpr uint8_t headerColour[weaponListCount] = {14, 229, 238, 20};
  static constexpr int32_t headerText[weaponListCount] = {85, 80, 109, 111};
  static constexpr char markers[2][3] = {{29, 30, 31}, {123, 124, 125}};
  int32_t line = 0;
  int32_t hitIndex = 0;
  for (int32_t k = 0; k < weaponListCount; ++k) {
    // The k shifts each section down by one pixel for every separating line above it.
    const int32_t y = h * line + k;
    paint::box(port, 0, y, width - 2, y + h - 1, headerColour[k]);
    paint::hline(port, 0, width - 2, y + h, 16);
    char text[64];
    paint::tableText(headerText[k], text, sizeof text);
    paint::text(port, fontRowWhite, 1, y + 2, text);
    ++line;
    for (int32_t index = 0; index < listLength[k]; ++index, ++line) {
      int32_t order = 0;
      _LogInventoryItem* item = getInvItem(k, index, &order);
      const MasterComponent* row = repairblock::masterOf(item);
      const bool damaged = lists[weaponListCount] != nullptr &&
                           hitIndex < listLength[weaponListCount] &&
                           lists[weaponListCount][hitIndex] != 0;
      // Counted before the null test, so that a skipped entry does not shift the damage marks of
      // those after it.
      ++hitIndex;
      if (item == nullptr)
        continue;
      char entry[64];
      // Equipment gets no marker, and the markers table has columns only for the three range
      // lists.
      if (k == listEquipment)
        std::snprintf(entry, sizeof entry, "%s", item->name);
      else
        std::snprintf(entry, sizeof entry, "%c %s",
                      markers[row != nullptr && (row->flags & componentFlag0) != 0 ? 0 : 1][k],
                      item->name);
      paint::text(port, damaged ? fontRowGrey : fontRowBlue, 2, h * line + k + 2, entry);
    }
  }
  // Must come before drawInventory, which copies from the pane's current picture.
  into->setDisplayPort(port, true, false);
  if (pane == nullptr) {
    drawRepairTonnageBar(readyAreaPort(), rowIndex * repairBlockHeight, false, unit);
    drawInventory();
  }
}
