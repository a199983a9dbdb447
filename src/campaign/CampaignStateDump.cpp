/*
 * Builds a line-by-line text of the campaign state, so that two states can be compared as strings.
 * dumpCampaignState fixes the order of the sections and passes one string through the list
 * helpers, which append to it by way of add. The helpers walk the linked lists in their stored
 * order, so the same units in another order give another text. Nothing in the state is changed,
 * and a null list prints as an empty one.
 */
#include "campaign/CampaignStateDump.h"

#include <cstdarg>
#include <cstdio>

#include "campaign/Logistics.h"

namespace {

// Passing a null pointer to %s is undefined, so a missing text prints as a dash.
const char* text(const char* value) { return value != nullptr ? value : "-"; }

// A single call can add at most 1023 characters. vsnprintf cuts the rest, including a line break
// at the end, so long records are built from several calls.
void add(std::string& out, const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  out += line;
}

// The hit values of an item's stats are summed: stats of 3 and 4 print as hits=7. Two items whose
// stats differ but have the same sum therefore look alike.
void addItems(std::string& out, const char* indent, const InventoryList* list) {
  for (const _LogInventoryItem* item = list != nullptr ? list->firstItem : nullptr; item != nullptr;
       item = item->next) {
    int32_t hits = 0;
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      hits += stat->hitValue;
    add(out, "%sitem %u count=%d hits=%d\n", indent, item->masterId, item->count, hits);
  }
}

// The title line shows the stored count while the rows come from walking the links, so a count
// that disagrees with the chain shows up in the text.
void addVorns(std::string& out, const char* title, const LogVornList* list) {
  add(out, "%s %d\n", title, list != nullptr ? list->count : 0);
  for (const LogVorn* u = list != nullptr ? list->head : nullptr; u != nullptr; u = u->next) {
    // Tonnage is rounded to two decimals, so smaller differences do not show. The pilot number is
    // an index into the assigned pilots, whose section is printed earlier in the dump.
    add(out,
        "  vorn %s desc=%d index=%d variant=%d tons=%.2f status=%d chassis=%u assigned=%d "
        "required=%d notMine=%d pilot=%d value=%d\n",
        text(u->profileName), u->descIndex, u->nameIndex, u->nameVariant,
        static_cast<double>(u->curTonnage), u->status, u->chassis, u->assigned, u->required,
        u->notMineYet, u->pilotIndex, u->value);
    add(out, "    armor");
    // The second element of each pair is printed first: a pair stored as {20, 15} appears as
    // 15/20.
    for (const auto& a : u->armor)
      add(out, " %u/%u", a[1], a[0]);
    add(out, "\n    internal");
    for (const auto& i : u->internal)
      add(out, " %u/%u", i[1], i[0]);
    add(out, "\n");
    addItems(out, "    ", u->components);
  }
}

void addVehicles(std::string& out, const char* title, const LogVehicleList* list) {
  add(out, "%s %d\n", title, list != nullptr ? list->count : 0);
  for (const LogVehicle* v = list != nullptr ? list->head : nullptr; v != nullptr; v = v->next) {
    add(out,
        "  vehicle desc=%d index=%d tons=%.2f status=%d crew=%s assigned=%d deployed=%d "
        "required=%d value=%d\n",
        v->descIndex, v->nameIndex, static_cast<double>(v->curTonnage), v->status, v->crewName,
        v->assigned, v->deployed, v->required, v->value);
    add(out, "    armor");
    // Each location gives one group of three: current armor, maximum armor, current internal.
    for (int32_t l = 0; l < vehicleLocations; ++l)
      add(out, " %u/%u/%u", v->curArmor[l], v->maxArmor[l], v->curInternal[l]);
    add(out, "\n");
    addItems(out, "    ", v->components);
  }
}

void addPilots(std::string& out, const char* title, const LogWarriorList* list) {
  add(out, "%s %d\n", title, list != nullptr ? list->count : 0);
  for (const LogWarrior* p = list != nullptr ? list->head : nullptr; p != nullptr; p = p->next)
    add(out,
        "  pilot %s name=%s rank=%d skills=%d,%d,%d,%d wounds=%.1f status=%d assigned=%d "
        "notMine=%d\n",
        text(p->callsign), text(p->name), p->rank, p->skills[0], p->skills[1], p->skills[2],
        p->skills[3], static_cast<double>(p->wounds), p->status, p->assigned, p->notMineYet);
}

} // namespace

std::string dumpCampaignState(const Logistics& log) {
  std::string out;
  add(out, "points %d\nmission %d\npurchase %s\n", ResourcePoints, log.currentMissionIndex,
      log.purchaseFileName);
  addPilots(out, "roster", log.roster);
  addPilots(out, "assigned pilots", log.assignedWarriors);
  addVorns(out, "owned vorns", log.ownedVorns);
  addVorns(out, "ready vorns", log.readyVorns);
  addVehicles(out, "owned vehicles", log.ownedVehicles);
  addVehicles(out, "ready vehicles", log.readyVehicles);
  // The stock as the player sees it: entries without pieces are not stock.
  add(out, "stock\n");
  // Only the player's stock leaves out items with a zero count; addItems prints a unit's
  // components whatever their count.
  for (const _LogInventoryItem* item = log.inventory != nullptr ? log.inventory->firstItem
                                                                : nullptr;
       item != nullptr; item = item->next)
    if (item->count != 0)
      add(out, "  item %u count=%d\n", item->masterId, item->count);
  // Offers appear only as totals, so replacing one offered unit with another leaves this line the
  // same.
  add(out, "offer vorns %d vehicles %d pilots %d components %d\n",
      log.vornOffer != nullptr ? log.vornOffer->count : 0,
      log.vehicleOffer != nullptr ? log.vehicleOffer->count : 0,
      log.pilotOffer != nullptr ? log.pilotOffer->count : 0,
      log.purchaseInventory != nullptr ? log.purchaseInventory->numItems : 0);
  return out;
}
