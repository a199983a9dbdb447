// Moving units and pilots between the owned lists and the Ready Area: records made by hand,
// so the moves are checked apart from the profile readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "LogisticsFixture.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "mission/MissionHooks.h"

namespace {

// Copies the record pointers in list order. The copy keeps its contents when the list is relinked
// later, so a step can compare before and after.
template <typename T, typename List> std::vector<T*> records(const List* list) {
  std::vector<T*> out;
  for (T* r = list->head; r != nullptr; r = r->next)
    out.push_back(r);
  return out;
}

// Gives the position from the head, or -1 for a record not in the list, which is the same
// convention the drop slots use for their indexes.
template <typename T, typename List> int32_t indexIn(const List* list, const T* wanted) {
  const std::vector<T*> all = records<T>(list);
  const auto at = std::find(all.begin(), all.end(), wanted);
  return at == all.end() ? -1 : static_cast<int32_t>(at - all.begin());
}

// Unlinks every record of a list so the stand-in list teardown does not meet them twice.
template <typename T, typename List> void release(List* list, std::vector<T*>& gone) {
  for (T* r = list->head; r != nullptr;) {
    T* next = r->next;
    gone.push_back(r);
    r = next;
  }
  list->head = nullptr;
  list->count = 0;
}

// Starts a controller on the default data folder and lets tests link hand-made records into its
// owned lists. The test owns those records and deletes them itself.
class LogisticsLists : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(log.init(), 0) << logisticsErrorText(); }
  // The lists are emptied before the controller is destroyed, and the records are deleted while
  // the heap holding the pilots' callsigns still exists.
  void TearDown() override {
    std::vector<LogVorn*> vorns;
    std::vector<LogVehicle*> vehicles;
    std::vector<LogWarrior*> pilots;
    release(log.ownedVorns, vorns);
    release(log.readyVorns, vorns);
    release(log.ownedVehicles, vehicles);
    release(log.readyVehicles, vehicles);
    release(log.roster, pilots);
    release(log.assignedWarriors, pilots);
    for (LogVorn* v : vorns)
      delete v;
    for (LogVehicle* v : vehicles)
      delete v;
    for (LogWarrior* p : pilots)
      delete p;
    log.destroy();
  }

  // Adds a unit in ascending key order, as the moves between lists expect to find it.
  LogVorn* vorn(int32_t sortKey, uint32_t chassis = 1) {
    LogVorn* unit = new LogVorn;
    unit->sortKey = sortKey;
    unit->chassis = chassis;
    // As a sorted profile read links it.
    LogVorn** link = &log.ownedVorns->head;
    // The link is the address of the pointer to change, so inserting at the head needs no special
    // case. An equal key stops the walk, which puts the new unit before its twin.
    while (*link != nullptr && (*link)->sortKey < sortKey)
      link = &(*link)->next;
    unit->next = *link;
    *link = unit;
    ++log.ownedVorns->count;
    return unit;
  }
  // Pushed on the front without sorting, so the vehicle made last comes first.
  LogVehicle* vehicle(float tons, uint32_t chassis = 1) {
    LogVehicle* v = new LogVehicle;
    v->curTonnage = tons;
    v->chassis = chassis;
    v->next = log.ownedVehicles->head;
    log.ownedVehicles->head = v;
    ++log.ownedVehicles->count;
    return v;
  }
  // Pushed on the front whatever its rank, which lets a test start from a roster in the wrong
  // order. The callsign is copied into the logistics heap, so the controller must already be
  // started.
  LogWarrior* pilot(int32_t rank, const char* callsign) {
    LogWarrior* p = new LogWarrior;
    p->rank = rank;
    p->callsign = logCopyText(callsign, 19);
    p->next = log.roster->head;
    log.roster->head = p;
    ++log.roster->count;
    return p;
  }

  logtest::DataFolder data;
  Logistics log;
};

// Setting the assigned flag moves nothing by itself; the reorder call then carries each marked
// record to the Ready Area and each unmarked one back.
TEST_F(LogisticsLists, ReorderMovesMarkedUnitsAndKeepsTheOwnedOrder) {
  LogVorn* a = vorn(30);
  LogVorn* b = vorn(20);
  LogVorn* c = vorn(10); // owned: c b a
  // Two adjacent units go together; they are pushed on the front in turn.
  c->assigned = b->assigned = 1;
  log.reorderVorns();
  // The owned list is walked from c to b and each is pushed on the front, so they end up reversed.
  EXPECT_EQ(records<LogVorn>(log.readyVorns), (std::vector<LogVorn*>{b, c}));
  EXPECT_EQ(records<LogVorn>(log.ownedVorns), (std::vector<LogVorn*>{a}));
  EXPECT_EQ(log.readyVorns->count, 2);
  EXPECT_EQ(log.ownedVorns->count, 1);
  // Back in the owned list before the first unit whose key is not smaller.
  b->assigned = c->assigned = 0;
  log.reorderVorns();
  EXPECT_EQ(records<LogVorn>(log.ownedVorns), (std::vector<LogVorn*>{c, b, a}));
  EXPECT_EQ(log.readyVorns->count, 0);

  LogVehicle* heavy = vehicle(40.0f);
  LogVehicle* light = vehicle(10.0f);
  heavy->assigned = light->assigned = 1;
  log.reorderVehicles();
  EXPECT_EQ(log.readyVehicles->count, 2);
  heavy->assigned = light->assigned = 0;
  log.reorderVehicles();
  // The vehicles are back in the order they had before the move.
  EXPECT_EQ(records<LogVehicle>(log.ownedVehicles), (std::vector<LogVehicle*>{light, heavy}));
}

// Green has the last name but the lowest rank, so it must lead. Pushing the pilots on the front
// one by one would give bravo first, so the expected order shows real sorting in both directions.
TEST_F(LogisticsLists, PilotsGoByRankThenCallsign) {
  LogWarrior* bravo = pilot(1, "Bravo");
  LogWarrior* alpha = pilot(1, "Alpha");
  LogWarrior* green = pilot(0, "Zulu");
  for (LogWarrior* p : {bravo, alpha, green})
    p->assigned = 1;
  log.reorderWarriors();
  EXPECT_EQ(records<LogWarrior>(log.assignedWarriors),
            (std::vector<LogWarrior*>{green, alpha, bravo}));
  for (LogWarrior* p : {bravo, alpha, green})
    p->assigned = 0;
  log.reorderWarriors();
  EXPECT_EQ(records<LogWarrior>(log.roster), (std::vector<LogWarrior*>{green, alpha, bravo}));
}

// The first argument of setPilot is a position in the Ready Area and the second one in the
// assigned pilots, where A is 0 and B is 1. Positions past the end change nothing, while a
// negative pilot clears the unit's pilot.
TEST_F(LogisticsLists, SetPilotAndShiftPilots) {
  LogVorn* unit = vorn(1);
  LogWarrior* p0 = pilot(0, "A");
  LogWarrior* p1 = pilot(1, "B");
  p0->assigned = p1->assigned = unit->assigned = 1;
  log.reorderWarriors();
  log.reorderVorns();
  log.setPilot(1, 0); // past the Ready Area: nothing
  EXPECT_EQ(unit->pilotIndex, -1);
  log.setPilot(0, 2); // past the assigned pilots: nothing
  EXPECT_EQ(unit->pilotIndex, -1);
  log.setPilot(0, 1);
  EXPECT_EQ(unit->pilotIndex, 1);
  // Shifting affects pilot indexes from the first argument upwards. The unit holds 1, so a start
  // of 2 leaves it alone and a start of 1 lowers it to 0.
  log.shiftPilots(2, -1);
  EXPECT_EQ(unit->pilotIndex, 1);
  log.shiftPilots(1, -1);
  EXPECT_EQ(unit->pilotIndex, 0);
  log.setPilot(0, -3);
  EXPECT_EQ(unit->pilotIndex, -1);
  log.shiftPilots(-5, 1); // a unit without a pilot stays without
  EXPECT_EQ(unit->pilotIndex, -1);
}

// Random moves, pilot changes, deployments and removals: every record stays in exactly one
// list, every slot names its unit by the right index, every unit keeps its pilot record.
TEST_F(LogisticsLists, SeededSequencesKeepEveryLink) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    // The standard fixes this generator's output for a seed, and plain remainders are used instead
    // of library distributions, so a failing seed repeats the same choices elsewhere.
    std::mt19937 random(seed);
    // The count must not be 0, hence the empty checks in the steps below.
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<LogVorn*> units;
    std::vector<LogVehicle*> vehicles;
    std::vector<LogWarrior*> pilots;
    // Eight keys out of only twenty values make equal sort keys likely.
    for (int32_t n = 0; n < 8; ++n)
      units.push_back(vorn(static_cast<int32_t>(random() % 20)));
    for (int32_t n = 0; n < 4; ++n)
      vehicles.push_back(vehicle(static_cast<float>(random() % 50)));
    for (int32_t n = 0; n < 6; ++n)
      pilots.push_back(pilot(static_cast<int32_t>(random() % 4), std::string(1, 'A' + n).c_str()));
    // The pilot record each unit was given (none when it left the Ready Area or the pilot
    // left the assigned pilots).
    std::map<LogVorn*, LogWarrior*> holds;
    // Removed records are in no list, so teardown would miss them. They are kept alive until the
    // end of the seed, which also stops a new record from reusing an address that is still
    // compared with the slots.
    std::vector<LogVorn*> removedUnits;
    std::vector<LogWarrior*> removedPilots;

    for (int32_t step = 0; step < 200; ++step) {
      // Taken before the step, so positions chosen from these copies match the lists as they stand
      // when the step begins.
      std::vector<LogVorn*> ready = records<LogVorn>(log.readyVorns);
      std::vector<LogWarrior*> assigned = records<LogWarrior>(log.assignedWarriors);
      switch (random() % 8) {
      case 0: { // mark units and move them
        // The same unit may be picked twice, in which case its two changes cancel out.
        for (int32_t n = 0; n < 3; ++n)
          if (!units.empty()) {
            LogVorn* u = units[pick(units.size())];
            u->assigned = !u->assigned;
          }
        log.reorderVorns();
        // A unit that goes back to the owned list gives up its pilot, so the expected link is
        // dropped as well.
        for (LogVorn* u : units)
          if (!u->assigned)
            holds[u] = nullptr;
        break;
      }
      case 1: {
        // No empty check is needed, because no step takes a vehicle out of this vector.
        LogVehicle* v = vehicles[pick(vehicles.size())];
        v->assigned = !v->assigned;
        log.reorderVehicles();
        break;
      }
      case 2: {
        if (pilots.empty())
          break;
        LogWarrior* p = pilots[pick(pilots.size())];
        p->assigned = !p->assigned;
        // Pilots are inserted in sorted order, so one arriving or leaving can change the positions
        // of others. The controller has to renumber the units' indexes for them to keep the same
        // pilot records.
        log.reorderWarriors();
        for (auto& [u, held] : holds)
          if (held != nullptr && !held->assigned)
            held = nullptr;
        break;
      }
      case 3: { // a pilot into a Ready Area unit
        if (ready.empty())
          break;
        const int32_t unit = static_cast<int32_t>(pick(ready.size()));
        // No pilot is chosen about one time in four, and whenever none is assigned.
        const int32_t p = assigned.empty() || random() % 4 == 0
                              ? -1
                              : static_cast<int32_t>(pick(assigned.size()));
        log.setPilot(unit, p);
        holds[ready[static_cast<size_t>(unit)]] =
            p >= 0 ? assigned[static_cast<size_t>(p)] : nullptr;
        break;
      }
      case 4: { // deploy a Ready Area unit into a free slot
        if (ready.empty())
          break;
        const int32_t s = static_cast<int32_t>(pick(dropSlotCount));
        if (log.dropSlots[s].vorn != nullptr || log.dropSlots[s].vehicle != nullptr)
          break;
        LogVorn* u = ready[pick(ready.size())];
        // Only the record is put in the slot; the refresh has to work out its index, which is
        // checked after the step.
        log.dropSlots[s].vorn = u;
        u->deployed = 1;
        log.refreshDropSlots();
        break;
      }
      case 5: { // deploy a Ready Area vehicle
        std::vector<LogVehicle*> readyVehicles = records<LogVehicle>(log.readyVehicles);
        const int32_t s = static_cast<int32_t>(pick(dropSlotCount));
        if (readyVehicles.empty() || log.dropSlots[s].vorn != nullptr ||
            log.dropSlots[s].vehicle != nullptr)
          break;
        log.dropSlots[s].vehicle = readyVehicles[pick(readyVehicles.size())];
        log.dropSlots[s].vehicle->deployed = 1;
        log.refreshDropSlots();
        break;
      }
      case 6: { // sell a Ready Area unit
        if (ready.empty())
          break;
        LogVorn* u = ready[pick(ready.size())];
        LogVorn** link = &log.readyVorns->head;
        while (*link != u)
          link = &(*link)->next;
        *link = u->next;
        --log.readyVorns->count;
        units.erase(std::find(units.begin(), units.end(), u));
        removedUnits.push_back(u);
        // The sold unit may still stand in a slot, and the refresh has to clear it. The loop over
        // the removed units below checks this.
        log.refreshDropSlots();
        break;
      }
      default: { // dismiss an assigned pilot: the units behind it shift
        if (assigned.empty())
          break;
        const int32_t at = static_cast<int32_t>(pick(assigned.size()));
        LogWarrior* p = assigned[static_cast<size_t>(at)];
        int32_t unit = 0;
        // Units flying this pilot are cleared before the record is unlinked. Otherwise their index
        // would name the pilot who moves up into its place.
        for (LogVorn* u : ready) {
          if (u->pilotIndex == at) {
            log.setPilot(unit, -1);
            holds[u] = nullptr;
          }
          ++unit;
        }
        LogWarrior** link = &log.assignedWarriors->head;
        while (*link != p)
          link = &(*link)->next;
        *link = p->next;
        --log.assignedWarriors->count;
        // Pilots behind the gap move up by one: if position 2 is dismissed, a unit holding 3 must
        // now hold 2.
        log.shiftPilots(at + 1, -1);
        pilots.erase(std::find(pilots.begin(), pilots.end(), p));
        removedPilots.push_back(p);
        break;
      }
      }

      // Before the step the expected links were known; the shadow follows the records.
      ready = records<LogVorn>(log.readyVorns);
      assigned = records<LogWarrior>(log.assignedWarriors);
      const std::vector<LogVorn*> owned = records<LogVorn>(log.ownedVorns);
      // The stored counts are compared with the records actually met on the walk, as the two are
      // kept separately.
      ASSERT_EQ(log.readyVorns->count, static_cast<int32_t>(ready.size()));
      ASSERT_EQ(log.ownedVorns->count, static_cast<int32_t>(owned.size()));
      ASSERT_EQ(ready.size() + owned.size(), units.size());
      // The two list sizes already add up to the number of units, so a set of that same size
      // proves that no unit is in both lists.
      std::set<LogVorn*> everywhere(ready.begin(), ready.end());
      everywhere.insert(owned.begin(), owned.end());
      ASSERT_EQ(everywhere.size(), units.size());
      for (LogVorn* u : units)
        ASSERT_TRUE(everywhere.count(u));
      for (LogVorn* u : ready)
        ASSERT_TRUE(u->assigned);
      for (LogVorn* u : owned)
        ASSERT_FALSE(u->assigned);
      // Equal keys may stand side by side, so the check is for not smaller instead of greater.
      for (size_t i = 1; i < owned.size(); ++i)
        ASSERT_LE(owned[i - 1]->sortKey, owned[i]->sortKey);
      ASSERT_EQ(log.roster->count + log.assignedWarriors->count,
                static_cast<int32_t>(pilots.size()));
      ASSERT_EQ(records<LogVehicle>(log.ownedVehicles).size() +
                    records<LogVehicle>(log.readyVehicles).size(),
                vehicles.size());

      for (int32_t s = 0; s < dropSlotCount; ++s) {
        const DropSlot& slot = log.dropSlots[s];
        if (slot.vorn != nullptr) {
          // The expected index is found again by walking the list, so a slot left with an old
          // position after a move is caught.
          ASSERT_EQ(slot.vornIndex, indexIn(log.readyVorns, slot.vorn)) << s;
          ASSERT_GE(slot.vornIndex, 0);
        } else {
          ASSERT_EQ(slot.vornIndex, -1);
        }
        if (slot.vehicle != nullptr)
          ASSERT_EQ(slot.vehicleIndex, indexIn(log.readyVehicles, slot.vehicle));
        else
          ASSERT_EQ(slot.vehicleIndex, -1);
      }
      for (LogVorn* u : removedUnits)
        for (const DropSlot& slot : log.dropSlots)
          ASSERT_NE(slot.vorn, u);

      // Each Ready Area unit's pilot index names the record the unit was given.
      for (LogVorn* u : ready) {
        // Guards the lookup that follows, which would read past the end for a stale index.
        ASSERT_LT(u->pilotIndex, static_cast<int32_t>(assigned.size()));
        LogWarrior* now =
            u->pilotIndex >= 0 ? assigned[static_cast<size_t>(u->pilotIndex)] : nullptr;
        // Records are compared and not indexes, since a unit's index may rightly change while its
        // pilot stays the same.
        ASSERT_EQ(now, holds[u]) << "step " << step;
      }
    }
    // Everything made goes at teardown; the removed ones here.
    for (LogVorn* u : removedUnits)
      delete u;
    // Done before the teardown below, while the heap holding their callsigns still exists.
    for (LogWarrior* p : removedPilots)
      delete p;
    // Gives the next seed a fresh controller and empty lists. The test framework runs its own
    // teardown at the end, so the last round too has to leave the controller started.
    TearDown();
    SetUp();
  }
}

} // namespace
