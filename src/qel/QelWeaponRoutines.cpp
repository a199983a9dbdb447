// The game routines about the current unit's weapons and ranges.

#include <algorithm>
#include <vector>

#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelIds.h"
#include "qel/QelPilotFamily.h"

using namespace qelids;

namespace {

int32_t weaponCount(GameObject* unit) {
  std::vector<int32_t> indexes;
  qelPilots().weaponIndexes(unit, indexes);
  return static_cast<int32_t>(indexes.size());
}

// The weapon filters. With n of 0 or more the unit keeps entries of the script's list in place
// (no more than the list holds); with a negative n it looks through every weapon. The script's
// array receives what was kept, as far as it reaches; the result is the count written, or the
// unit's negative answer.
template <typename Filter>
void filterWeapons(const QelRunArgs& args, StackItem& result, GameObject* unit, Filter filter) {
  const int32_t n = args.integer(1);
  const int32_t entries = n < 0 ? -1 : std::min(n, args.length[0]);
  std::vector<int32_t> list(static_cast<size_t>(std::max({entries, weaponCount(unit), 1})), 0);
  for (int32_t i = 0; i < entries; ++i)
    list[static_cast<size_t>(i)] = args.getInteger(0, i);
  const int32_t kept = filter(list.data(), entries);
  if (kept < 0) {
    result.integer = kept;
    return;
  }
  const int32_t room = entries < 0 ? static_cast<int32_t>(list.size()) : entries;
  result.integer = writeQelList(args, 0, list.data(), std::min(kept, room));
}

template <bool Locked> void getWeaponsReadyOrLocked(const QelRunArgs& args, StackItem& result) {
  GameObject* unit = asMover(CurObject);
  if (unit == nullptr) {
    result.integer = -1;
    return;
  }
  filterWeapons(args, result, unit, [unit](int32_t* list, int32_t n) {
    return Locked ? qelPilots().weaponsLocked(unit, list, n)
                  : qelPilots().weaponsReady(unit, list, n);
  });
}

void getWeaponsInRange(const QelRunArgs& args, StackItem& result) {
  result.integer = -1;
  GameObject* unit = asMover(CurObject);
  GameObject* target = CurWarrior != nullptr ? qelPilots().lastTarget(CurWarrior) : nullptr;
  if (unit == nullptr || target == nullptr)
    return;
  const float distance = qelPilots().distanceTo(unit, qelObjects().position(target));
  filterWeapons(args, result, unit, [unit, distance](int32_t* list, int32_t n) {
    return qelPilots().weaponsInRange(unit, list, n, distance);
  });
}

void getWeaponShots(const QelRunArgs& args, StackItem& result) {
  result.integer = -1;
  GameObject* unit = asMover(CurObject);
  if (unit == nullptr)
    return;
  const int32_t weapon = args.integer(0);
  std::vector<int32_t> indexes;
  qelPilots().weaponIndexes(unit, indexes);
  if (std::find(indexes.begin(), indexes.end(), weapon) != indexes.end())
    result.integer = qelPilots().weaponShots(unit, weapon);
}

// The sort rates no more weapons than its scratch table holds, nor than the script's array.
void sortWeapons(const QelRunArgs& args, StackItem&) {
  GameObject* unit = asMover(CurObject);
  if (unit == nullptr)
    return;
  std::vector<int32_t> weapons;
  const int32_t n = args.integer(1);
  if (n < 0)
    qelPilots().weaponIndexes(unit, weapons);
  const int32_t wanted = n < 0 ? static_cast<int32_t>(weapons.size()) : n;
  const int32_t entries = std::min({wanted, args.length[0], qelWeaponSortEntries});
  weapons.resize(static_cast<size_t>(std::max(entries, 1)), 0);
  if (n >= 0)
    for (int32_t i = 0; i < entries; ++i)
      weapons[static_cast<size_t>(i)] = args.getInteger(0, i);
  int32_t chances[qelWeaponSortEntries] = {};
  if (qelPilots().sortWeapons(unit, weapons.data(), chances, entries, args.integer(2)) < 0)
    return;
  writeQelList(args, 0, weapons.data(), entries);
}

// The range routines fill a fixed record: an array too short for it is the script's fault.
void getWeaponRanges(const QelRunArgs& args, StackItem&) {
  float ranges[3] = {};
  const int32_t id = args.integer(0);
  if (GameObject* unit = isListId(id) ? nullptr : asMover(single(id))) {
    QelPilots& pilots = qelPilots();
    ranges[0] = pilots.longestWeaponRange(unit);
    if (pilots.fireRange(unit, -1) == -1.0f)
      pilots.calcOptimalRange(unit);
    ranges[1] = pilots.fireRange(unit, -1);
    ranges[2] = pilots.fireRange(unit, -2);
  }
  for (int32_t i = 0; i < 3; ++i)
    args.setReal(1, i, ranges[i]);
}

void getFireRanges(const QelRunArgs& args, StackItem&) {
  QelPilots& pilots = qelPilots();
  const float ranges[4] = {pilots.weaponRangeBand(0), pilots.weaponRangeBand(1),
                           pilots.weaponRangeBand(2), qelMission().maxWeaponRange()};
  for (int32_t i = 0; i < 4; ++i)
    args.setReal(0, i, ranges[i]);
}

} // namespace

QelRunFunction qelWeaponRoutine(int32_t key) {
  switch (key) {
  case 42:
    return getWeaponsReadyOrLocked<false>;
  case 43:
    return getWeaponsReadyOrLocked<true>;
  case 44:
    return getWeaponsInRange;
  case 45:
    return getWeaponShots;
  case 46:
    return getWeaponRanges;
  case 52:
    return getFireRanges;
  case 74:
    return sortWeapons;
  default:
    return nullptr;
  }
}
