// The data view's payload list: weapons by range section, then sensors and ammunition.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "gui/aTextScroll.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapViewRules.h"
#include "world/BaseObject.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"

namespace {

// Line colours of the four headings' bands.
constexpr uint8_t RangeColorArray[4] = {14, 229, 238, 20};
constexpr int32_t sectionHeadings[3] = {85, 80, 109};
// Lies outside the other states, 0 and 1, so one byte holds all three.
constexpr uint8_t weaponDamaged = 255;
// Kesh weapons carry their own mark in place of the section's.
constexpr char sectionMarks[3] = {'{', '|', '}'};
constexpr char keshMarks[3] = {29, 30, 31};
constexpr uint8_t keshFaction = 1;
constexpr uint8_t noEquipmentItem = 255;
// Ammunition with this total is left out of the list.
constexpr int32_t unlimitedRounds = 9999;

struct PayloadEntry {
  uint8_t masterId = 0;
  // 0 means no shots left, 1 means shots available, and weaponDamaged overrides both.
  uint8_t state = 0;
  int16_t key = 0;
};

// Ids outside the table, or a table not yet loaded, give null; the helpers below turn that into an
// empty name or a range of 0.
const MasterComponent* component(int32_t id) {
  if (MasterComponentList == nullptr || id < 0 || id >= NumMasterComponents)
    return nullptr;
  return &MasterComponentList[id];
}

const char* shortName(int32_t id) {
  const MasterComponent* row = component(id);
  return row != nullptr ? row->abbreviation : "";
}

float maxRange(int32_t id) {
  const MasterComponent* row = component(id);
  return row != nullptr ? row->range[3] : 0.0f;
}

std::string text(int32_t number) {
  char buffer[256];
  cLoadString(number + languageOffset, buffer, sizeof buffer);
  return buffer;
}

} // namespace

// Rebuilds the text view from the displayed unit: weapons are collected, sorted and printed under
// three range headings, followed by equipment and ammunition. Without a unit the view is left
// empty.
void TacticalMap::drawWeapons() {
  if (textView == nullptr)
    return;
  // Read before Clear() and put back at the end, so rebuilding the list does not lose the reader's
  // place.
  const int32_t scrolled = textView->firstVisiblePixel();
  textView->Clear();
  GameObject* object = dataObject();
  // The class check is what permits the cast to Mover below.
  if (object == nullptr || !isUnitClass(object->getObjectClass()))
    return;
  Mover& unit = *static_cast<Mover*>(object);

  std::vector<PayloadEntry> entries;
  const int32_t first = unit.firstWeaponIndex();
  const int32_t inventory = unit.getNumInventory();
  // Weapons occupy consecutive inventory slots. The second bound stops at the inventory's end:
  // first 4 with 3 weapons and 6 items visits slots 4 and 5.
  for (int32_t w = first; w < first + unit.numWeapons && w < inventory; ++w) {
    const InventoryItem& item = unit.inventory[w];
    const MasterComponent* row = component(item.masterID);
    PayloadEntry entry;
    entry.masterId = item.masterID;
    const int32_t full = row != nullptr ? row->hitPoints : 0;
    // The value is compared as points remaining: anything below the component's full hit points
    // counts as damaged.
    if (unit.getInventoryDamage(w) < full)
      entry.state = weaponDamaged;
    else
      entry.state = unit.getWeaponShots(w) != 0 ? 1 : 0;
    entry.key = static_cast<int16_t>(
        weaponSortKey(row != nullptr ? row->special2 : 0.0f, maxRange(item.masterID)));
    entries.push_back(entry);
  }
  // A stable sort keeps weapons with equal keys in inventory order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PayloadEntry& a, const PayloadEntry& b) { return a.key < b.key; });

  int32_t headingLines[4] = {};
  int32_t line = 0;
  // This index runs on across the sections, so each weapon is printed once.
  size_t next = 0;
  for (int32_t section = 0; section < 3; ++section) {
    headingLines[section] = line;
    textView->Print(text(sectionHeadings[section]).c_str(), lineHeading);
    ++line;
    for (; next < entries.size(); ++next) {
      const PayloadEntry& entry = entries[next];
      // Stops at the first weapon of a farther section. With sections 0, 0, 2 the first heading
      // gets two weapons, the second none and the third the last one. The third section takes
      // whatever remains.
      if (section < 2 && weaponSection(maxRange(entry.masterId)) > section)
        break;
      char shown[64];
      std::snprintf(shown, sizeof shown, "%c    %s", sectionMarks[section],
                    shortName(entry.masterId));
      const MasterComponent* row = component(entry.masterId);
      // Overwrites just the first character, so the spacing and name stay the same.
      if (row != nullptr && row->faction == keshFaction)
        shown[0] = keshMarks[section];
      const uint8_t colour = entry.state == weaponDamaged ? conditionCritical
                             : entry.state == 0           ? conditionWorn
                                                          : lineReady;
      textView->Print(shown, colour);
      ++line;
    }
  }

  // The last line number needed for a mark, so line is not counted any further.
  headingLines[3] = line;
  textView->Print(text(894).c_str(), lineHeading);
  // Slots 3 and 2 are listed in swapped order.
  for (int32_t slot : {0, 1, 3, 2}) {
    const int32_t item = unit.specialItems[slot];
    if (item == noEquipmentItem || item >= inventory)
      continue;
    char shown[64];
    std::snprintf(shown, sizeof shown, "    %s", shortName(unit.inventory[item].masterID));
    // Unlike weapons, equipment with some points left still counts as working, unless it is
    // disabled.
    const bool working = unit.getInventoryDamage(item) > 0 && unit.inventory[item].disabled == 0;
    textView->Print(shown, working ? lineReady : conditionCritical);
  }
  const std::string roundsFormat = text(896);
  for (int32_t a = 0; a < unit.numAmmoTypes && unit.ammoTypes != nullptr; ++a) {
    const AmmoType& ammo = unit.ammoTypes[a];
    if (ammo.total == unlimitedRounds)
      continue;
    const uint8_t colour = ammoColour(ammo.total, ammo.start);
    char shown[64];
    std::snprintf(shown, sizeof shown, "  %s", shortName(ammo.masterID));
    textView->Print(shown, colour);
    char rounds[64];
    std::snprintf(rounds, sizeof rounds, "    [%i rounds]", static_cast<int>(ammo.total));
    // The string-table text is used as a format just when it fits a single integer; otherwise the
    // built-in wording stays, since a mismatched format would make snprintf misread its arguments.
    if (formatMatches(roundsFormat.c_str(), "i"))
      std::snprintf(rounds, sizeof rounds, roundsFormat.c_str(), static_cast<int>(ammo.total));
    textView->Print(rounds, colour);
  }

  for (int32_t k = 0; k < 4; ++k)
    textView->setMark(k, headingLines[k], RangeColorArray[k]);
  // The position is restored after the lines are printed, because Clear() had emptied the view it
  // refers to.
  textView->setFirstVisiblePixel(scrolled);
  textView->ResetPortSize();
  textView->PositionScrollTab();
}
