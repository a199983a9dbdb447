// Moves between the owned lists and the Ready Area by each record's assigned flag. The slots
// and pilot links follow their records: they are recomputed from the records afterwards, so
// no caller adjusts an index of its own.

#include <cstring>
#include <vector>

#include "campaign/LogListLinks.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsScreenHooks.h"

namespace {

// Unlinks every record of `from` whose flag equals `moving`, keeping the order of the rest.
template <typename T, typename List, typename Moves> T* unlinkMarked(List& from, Moves moving) {
  T* taken = nullptr;
  T** tail = &taken;
  for (T** link = &from.head; *link != nullptr;) {
    T* record = *link;
    if (moving(record)) {
      *link = record->next;
      record->next = nullptr;
      *tail = record;
      tail = &record->next;
      --from.count;
    } else {
      link = &record->next;
    }
  }
  return taken;
}

// The pilot each Ready Area walking machine holds, by record, while the pilot lists move.
LogWarrior* pilotAt(const LogWarriorList* list, int32_t index) {
  if (list == nullptr || index < 0)
    return nullptr;
  LogWarrior* pilot = list->head;
  for (int32_t i = 0; pilot != nullptr && i < index; ++i)
    pilot = pilot->next;
  return pilot;
}

int32_t indexOf(const LogWarriorList* list, const LogWarrior* wanted) {
  int32_t index = 0;
  for (const LogWarrior* pilot = list != nullptr ? list->head : nullptr; pilot != nullptr;
       pilot = pilot->next, ++index)
    if (pilot == wanted)
      return index;
  return -1;
}

bool pilotBefore(const LogWarrior* a, const LogWarrior* b) {
  if (a->rank != b->rank)
    return a->rank < b->rank;
  const char* left = a->callsign != nullptr ? a->callsign : "";
  const char* right = b->callsign != nullptr ? b->callsign : "";
  return std::strcmp(left, right) < 0;
}

void renumbered(int32_t tab) {
  if (logisticsScreenHooks.rowsRenumbered != nullptr)
    logisticsScreenHooks.rowsRenumbered(tab);
}

} // namespace

void Logistics::reorderVorns() {
  if (ownedVorns == nullptr || readyVorns == nullptr)
    return;
  LogVorn* assigned = unlinkMarked<LogVorn>(*ownedVorns, [](LogVorn* u) { return u->assigned; });
  while (assigned != nullptr) {
    LogVorn* next = assigned->next;
    logPushFront(*readyVorns, assigned);
    assigned = next;
  }
  LogVorn* back = unlinkMarked<LogVorn>(*readyVorns, [](LogVorn* u) { return !u->assigned; });
  while (back != nullptr) {
    LogVorn* next = back->next;
    // Pilot indexes are kept up to date only inside the Ready Area; one kept outside would
    // name another pilot by the time the unit came back.
    if (back->pilotFromRoster)
      back->pilotIndex = -1;
    logInsertSorted(*ownedVorns, back,
                    [](LogVorn* a, LogVorn* b) { return a->sortKey < b->sortKey; });
    back = next;
  }
  renumbered(tabVorns);
  refreshDropSlots();
}

void Logistics::reorderVehicles() {
  if (ownedVehicles == nullptr || readyVehicles == nullptr)
    return;
  LogVehicle* assigned =
      unlinkMarked<LogVehicle>(*ownedVehicles, [](LogVehicle* v) { return v->assigned; });
  while (assigned != nullptr) {
    LogVehicle* next = assigned->next;
    logPushFront(*readyVehicles, assigned);
    assigned = next;
  }
  LogVehicle* back =
      unlinkMarked<LogVehicle>(*readyVehicles, [](LogVehicle* v) { return !v->assigned; });
  while (back != nullptr) {
    LogVehicle* next = back->next;
    logInsertSorted(*ownedVehicles, back,
                    [](LogVehicle* a, LogVehicle* b) { return a->curTonnage < b->curTonnage; });
    back = next;
  }
  renumbered(tabVehicles);
  refreshDropSlots();
}

void Logistics::reorderWarriors() {
  if (roster == nullptr || assignedWarriors == nullptr)
    return;
  // Each Ready Area unit keeps the pilot record it holds; one that went back to the roster
  // leaves its unit without a pilot.
  std::vector<LogWarrior*> held;
  for (LogVorn* u = readyVorns != nullptr ? readyVorns->head : nullptr; u != nullptr; u = u->next)
    held.push_back(u->pilotFromRoster ? pilotAt(assignedWarriors, u->pilotIndex) : nullptr);

  LogWarrior* moving =
      unlinkMarked<LogWarrior>(*roster, [](LogWarrior* p) { return p->assigned != 0; });
  LogWarrior* back =
      unlinkMarked<LogWarrior>(*assignedWarriors, [](LogWarrior* p) { return p->assigned == 0; });
  for (LogWarrior* next = nullptr; moving != nullptr; moving = next) {
    next = moving->next;
    logInsertSorted(*assignedWarriors, moving, pilotBefore);
  }
  for (LogWarrior* next = nullptr; back != nullptr; back = next) {
    next = back->next;
    logInsertSorted(*roster, back, pilotBefore);
  }

  size_t unit = 0;
  for (LogVorn* u = readyVorns != nullptr ? readyVorns->head : nullptr; u != nullptr;
       u = u->next, ++unit)
    if (u->pilotFromRoster && u->pilotIndex >= 0)
      u->pilotIndex = held[unit] != nullptr ? indexOf(assignedWarriors, held[unit]) : -1;
  renumbered(tabPilots);
}
