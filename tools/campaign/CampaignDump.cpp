/*
 * Prints a logistics controller as plain text, from the drop slots through the unit and pilot
 * lists to the purchase offer and the costs. dumpLogistics fixes the order of the sections and
 * hands each unit, pilot or item list to a helper, which writes a title with the count and then
 * follows the next links, one line per record. Nothing is sorted or changed on the way.
 * maxDeployTonnage and ResourcePoints are read from outside the controller passed in, so the text
 * depends on them too.
 */
#include "CampaignDump.h"

#include <cstdint>

#include "campaign/Logistics.h"

namespace {

// A null pointer must not reach %s, so it becomes a dash; an empty string still prints as nothing.
const char* text(const char* value) { return value != nullptr ? value : "-"; }

void dumpVorns(const char* title, const LogVornList* list, std::FILE* out) {
  // The count comes from the list's own counter and the rows from its links, so a list whose two
  // disagree shows it here. A null list prints 0 and no rows.
  std::fprintf(out, "%s %d\n", title, list != nullptr ? list->count : 0);
  for (const LogVorn* u = list != nullptr ? list->head : nullptr; u != nullptr; u = u->next)
    std::fprintf(out,
                 "  vorn %s name=%s index=%d variant=%d sort=%d tons=%.1f value=%d br=%d "
                 "readiness=%.2f assigned=%d deployed=%d required=%d pilot=%d\n",
                 u->profileFileName, text(u->displayName), u->nameIndex, u->nameVariant, u->sortKey,
                 static_cast<double>(u->curTonnage), u->value, u->battleRating,
                 static_cast<double>(u->readiness), u->assigned, u->deployed, u->required,
                 u->pilotIndex);
}

void dumpVehicles(const char* title, const LogVehicleList* list, std::FILE* out) {
  std::fprintf(out, "%s %d\n", title, list != nullptr ? list->count : 0);
  for (const LogVehicle* v = list != nullptr ? list->head : nullptr; v != nullptr; v = v->next)
    std::fprintf(out,
                 "  vehicle %s name=%s index=%d tons=%.1f value=%d crew=%s assigned=%d "
                 "deployed=%d required=%d\n",
                 v->profileFileName, text(v->displayName), v->nameIndex,
                 static_cast<double>(v->curTonnage), v->value, v->crewName, v->assigned,
                 v->deployed, v->required);
}

void dumpPilots(const char* title, const LogWarriorList* list, std::FILE* out) {
  std::fprintf(out, "%s %d\n", title, list != nullptr ? list->count : 0);
  for (const LogWarrior* p = list != nullptr ? list->head : nullptr; p != nullptr; p = p->next)
    std::fprintf(out,
                 "  pilot %s callsign=%s id=%d rank=%d skills=%d,%d,%d,%d wounds=%.1f "
                 "status=%d assigned=%d\n",
                 p->profileFileName, text(p->callsign), p->pilotId, p->rank, p->skills[0],
                 p->skills[1], p->skills[2], p->skills[3], static_cast<double>(p->wounds),
                 p->status, p->assigned);
}

void dumpItems(const char* title, const InventoryList* list, std::FILE* out) {
  std::fprintf(out, "%s %d\n", title, list != nullptr ? list->numItems : 0);
  for (const _LogInventoryItem* item = list != nullptr ? list->firstItem : nullptr; item != nullptr;
       item = item->next)
    std::fprintf(out, "  item %d %s count=%d sort=%d comp=%d\n", item->masterId, item->name,
                 item->count, item->sortKey, item->compIndex);
}

} // namespace

void dumpLogistics(const Logistics& log, std::FILE* out) {
  std::fprintf(out, "mission map=%s briefing=%s tonnage=%d zones=%d\n", text(log.mapFileName),
               log.briefingFileName, maxDeployTonnage, log.numDropZones);
  // Disabled slots get a line too, so the number of lines is dropSlotCount and not the
  // numDropZones printed above.
  for (int32_t s = 0; s < dropSlotCount; ++s) {
    const DropSlot& slot = log.dropSlots[s];
    // vorn is tested first, so it names the unit if a slot holds both kinds; an empty slot shows a
    // dash.
    std::fprintf(out, "  slot %d enabled=%d vorn=%d vehicle=%d unit=%s\n", s, slot.enabled,
                 slot.vornIndex, slot.vehicleIndex,
                 slot.vorn != nullptr      ? slot.vorn->profileFileName
                 : slot.vehicle != nullptr ? slot.vehicle->profileFileName
                                           : "-");
  }
  dumpVorns("owned vorns", log.ownedVorns, out);
  dumpVorns("ready vorns", log.readyVorns, out);
  dumpVehicles("owned vehicles", log.ownedVehicles, out);
  dumpVehicles("ready vehicles", log.readyVehicles, out);
  dumpPilots("roster", log.roster, out);
  dumpPilots("assigned pilots", log.assignedWarriors, out);
  // Each Ready Area unit with the pilot record its index names.
  int32_t unit = 0;
  for (const LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next, ++unit) {
    const LogWarrior* pilot = log.assignedWarriors->head;
    // pilotIndex counts links from the head: 2 follows next twice and stops at the third pilot. An
    // index past the end leaves pilot null.
    for (int32_t i = 0; pilot != nullptr && i < u->pilotIndex; ++i)
      pilot = pilot->next;
    // A negative index skips the walk and leaves pilot on the head, so the sign is tested here;
    // otherwise a unit without a pilot would show the first one's callsign.
    std::fprintf(out, "  link %d %s -> %s\n", unit, u->profileFileName,
                 u->pilotIndex >= 0 && pilot != nullptr ? text(pilot->callsign) : "-");
  }
  std::fprintf(out, "offer vorns %d\n", log.vornOffer != nullptr ? log.vornOffer->count : 0);
  // One record gives up to three lines, so there can be more lines than the count above. The slot
  // printed is the array position: with variants 0 and 2 filled, the lines say slot=0 and slot=2.
  for (const PurVorn* m = log.vornOffer != nullptr ? log.vornOffer->head : nullptr; m != nullptr;
       m = m->next)
    for (int32_t slot = 0; slot < 3; ++slot)
      if (const PurVornData* v = m->variants[slot]; v != nullptr)
        std::fprintf(out, "  offer vorn %s slot=%d tons=%.1f cost=%d available=%d br=%d\n",
                     v->profileName, slot, static_cast<double>(v->curTonnage), v->cost,
                     v->available, v->battleRating);
  std::fprintf(out, "offer vehicles %d\n",
               log.vehicleOffer != nullptr ? log.vehicleOffer->count : 0);
  std::fprintf(out, "offer pilots %d\n", log.pilotOffer != nullptr ? log.pilotOffer->count : 0);
  dumpItems("inventory", log.inventory, out);
  dumpItems("offer components", log.purchaseInventory, out);
  std::fprintf(out, "resources %d costs armor=%d internal=%d engine=%d pilots=%d,%d,%d,%d\n",
               ResourcePoints, log.armorRepairCost, log.internalRepairCost, log.engineRepairCost,
               log.pilotCost[0], log.pilotCost[1], log.pilotCost[2], log.pilotCost[3]);
}
