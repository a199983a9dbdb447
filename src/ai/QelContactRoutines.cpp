// The game routines about what the current unit's side sees (contacts) and the unit's
// weapons and ranges.

#include <algorithm>
#include <vector>

#include "ai/QelGameRoutines.h"
#include "ai/QelScriptIds.h"
#include "ai/VornRider.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelRun.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/Team.h"
#include "world/WorldState.h"

using namespace qelids;

namespace {

// The contact routines look through the side of the current object, which must be a unit.
Team* currentSide() {
  Mover* unit = asMover(CurObject);
  return unit != nullptr ? unit->getTeam() : nullptr;
}

// Copies `count` entries of a routine's own list into the script's array argument `i`.
void writeList(const QelRunArgs& args, int32_t i, const std::vector<int32_t>& list, int32_t count) {
  for (int32_t k = 0; k < count; ++k)
    args.setInteger(i, k, list[static_cast<size_t>(k)]);
}

// The side fills a local list, which is then copied to the script's array. A result of -1 means
// the current object is not a unit, and 0 can also mean a unit without a side.
void getContacts(const QelRunArgs& args, StackItem& result) {
  Mover* unit = asMover(CurObject);
  if (unit == nullptr) {
    result.integer = -1;
    return;
  }
  Team* side = unit->getTeam();
  if (side == nullptr) {
    result.integer = 0;
    return;
  }
  // No more contacts than the script's array holds.
  std::vector<int32_t> list(static_cast<size_t>(std::max(args.length[0], 1)), 0);
  const int32_t count =
      side->getContacts(CurObject, list.data(), args.length[0], args.integer(1), args.integer(2));
  // Only the copy is clamped to the array's length; the script still receives the count exactly as
  // the side returned it, so a negative count writes nothing but is passed on.
  writeList(args, 0, list, std::clamp(count, 0, args.length[0]));
  result.integer = count;
}

int32_t enemyCountOf(Team* side) { return side != nullptr ? side->enemyContactCount : -1; }

// Ids 500, 501 and 502 name the three sides directly. Any other id must resolve to one object,
// whose side is then asked; -1 stands for no answer.
void getEnemyCount(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  if (id == 500 || id == 501 || id == 502) {
    result.integer = enemyCountOf(id == 500 ? aurelPactTeam : id == 501 ? keshTeam : alliedTeam);
    return;
  }
  result.integer = -1;
  // A list id that is not one of the three side ids is not resolved, so it leaves the -1 set
  // above.
  GameObject* object = isListId(id) ? nullptr : single(id);
  if (object == nullptr)
    return;
  if (Mover* unit = asMover(object)) {
    result.integer = enemyCountOf(unit->getTeam());
    return;
  }
  const int32_t objectClass = object->objectClass;
  // These classes choose the side by alignment: -1 reads the count of keshTeam and 1 that of
  // aurelPactTeam. Other alignments keep the result at -1.
  if (objectClass == ArtilleryClass || objectClass == BuildingClass ||
      objectClass == TreeBuildingClass) {
    const int32_t alignment = object->getAlignment();
    if (alignment == -1)
      result.integer = enemyCountOf(keshTeam);
    else if (alignment == 1)
      result.integer = enemyCountOf(aurelPactTeam);
  }
}

// The reserved id stands for the current object itself; other ids are looked up by part id alone.
GameObject* contactArgument(int32_t id) { return id == currentObjectId ? CurObject : byPart(id); }

// The result is 0 when the contact was selected, 1 when the object is missing or no contact of the
// side, and -1 when the current object is not a unit. CurContact changes only on 0, so a failed
// call keeps the earlier selection.
void selectContact(const QelRunArgs& args, StackItem& result) {
  if (asMover(CurObject) == nullptr) {
    result.integer = -1;
    return;
  }
  Team* side = currentSide();
  GameObject* object = contactArgument(args.integer(1));
  if (side != nullptr && object != nullptr && side->getContactType(object) != 0) {
    CurContact = object;
    result.integer = 0;
    return;
  }
  result.integer = 1;
}

void isContact(const QelRunArgs& args, StackItem& result) {
  if (asMover(CurObject) == nullptr) {
    result.integer = -1;
    return;
  }
  Team* side = currentSide();
  GameObject* object = contactArgument(args.integer(0));
  result.integer = 0;
  if (side == nullptr || object == nullptr || side->isContact(object, args.integer(1)) == 0)
    return;
  // Success returns the id as the script passed it, not a plain 1. The third argument decides
  // whether the object also becomes CurContact, which the other contact routines and the contact
  // orders read.
  result.integer = args.integer(0);
  if (args.integer(2) != 0)
    CurContact = object;
}

void getContactId(const QelRunArgs&, StackItem& result) {
  result.integer = CurContact != nullptr ? CurContact->partId : 0;
}

void getContactStatus(const QelRunArgs& args, StackItem& result) {
  // The side comes from the object directly, not through currentSide, so the current object need
  // not be a unit here.
  Team* side = CurObject != nullptr ? CurObject->getTeam() : nullptr;
  if (CurContact == nullptr || side == nullptr) {
    args.setInteger(0, 0, 0);
    result.integer = 0;
    return;
  }
  int32_t kind = 0;
  result.integer = CurContact->getContactType(side->teamIndex, kind);
  // The script's output is a plain flag: kind 1 gives 1, and each other kind gives 0.
  args.setInteger(0, 0, kind == 1 ? 1 : 0);
}

// Writes the distance and the relative facing from the current object to CurContact. Without
// either object the distance is -1, the facing 0 and the result 1; success returns 0.
void getContactRelativePosition(const QelRunArgs& args, StackItem& result) {
  if (CurContact == nullptr || CurObject == nullptr) {
    args.setReal(0, 0, -1.0f);
    args.setReal(1, 0, 0.0f);
    result.integer = 1;
    return;
  }
  const vector_3d at = CurContact->getPosition();
  args.setReal(0, 0, CurObject->distanceFrom(at));
  args.setReal(1, 0, CurObject->relFacingTo(at, 0));
  result.integer = 0;
}

// The weapon lists: the unit fills a list of its own (all weapons for a negative count), and
// the script's array receives as many entries as were found.
template <int32_t (Mover::*Filter)(int32_t*, int32_t)>
void filteredWeapons(const QelRunArgs& args, StackItem& result) {
  Mover* unit = asMover(CurObject);
  if (unit == nullptr) {
    result.integer = -1;
    return;
  }
  const int32_t n = args.integer(1);
  // A negative n can yield all the unit's weapons, so the list is sized by the larger of n and
  // numWeapons: n = -1 with 6 weapons gives 6 entries. The 1 keeps the list from being empty.
  std::vector<int32_t> list(static_cast<size_t>(std::max<int32_t>({n, unit->numWeapons, 1})), 0);
  const int32_t count = (unit->*Filter)(list.data(), n);
  writeList(args, 0, list, std::clamp(count, 0, static_cast<int32_t>(list.size())));
  result.integer = count;
}

void getWeaponsInRange(const QelRunArgs& args, StackItem& result) {
  // The -1 stays when the current object is not a unit, or when the current pilot is missing or
  // has no last target to measure the distance to.
  result.integer = -1;
  Mover* unit = asMover(CurObject);
  Pilot* pilot = CurWarrior;
  GameObject* target = pilot != nullptr ? pilot->getLastTarget() : nullptr;
  if (unit == nullptr || target == nullptr)
    return;
  const int32_t n = args.integer(1);
  std::vector<int32_t> list(static_cast<size_t>(std::max<int32_t>({n, unit->numWeapons, 1})), 0);
  const int32_t count =
      unit->getWeaponsInRange(list.data(), n, unit->distanceFrom(target->getPosition()));
  writeList(args, 0, list, std::clamp(count, 0, static_cast<int32_t>(list.size())));
  result.integer = count;
}

void getWeaponShots(const QelRunArgs& args, StackItem& result) {
  Mover* unit = asMover(CurObject);
  result.integer = unit != nullptr ? unit->getWeaponShots(args.integer(0)) : -1;
}

void sortWeapons(const QelRunArgs& args, StackItem&) {
  Mover* unit = asMover(CurObject);
  if (unit == nullptr)
    return;
  const int32_t n = args.integer(1);
  // A negative n means all the unit's weapons. The entry count is worked out here for the limits
  // and the copies, while the unit's sort still receives n itself.
  const int32_t entries = n < 0 ? unit->numWeapons : n;
  // The sort takes no more entries than its rating list holds, nor than the script's array.
  if (entries > maxRangeRatings || entries > args.length[0])
    return;
  std::vector<int32_t> weapons(static_cast<size_t>(std::max(entries, 1)), 0);
  // The sort works on a copy of the script's weapon list. A negative return leaves before the
  // write-back, so the script's array then keeps its old order.
  for (int32_t i = 0; i < entries; ++i)
    weapons[static_cast<size_t>(i)] = args.getInteger(0, i);
  std::vector<int32_t> chances(static_cast<size_t>(maxRangeRatings), 0);
  if (unit->sortWeapons(weapons.data(), chances.data(), n, args.integer(2), 1) < 0)
    return;
  writeList(args, 0, weapons, entries);
}

// Fills three reals: the longest-range weapon's reach, then the unit's fire ranges for -1 and -2.
// A list id or a non-unit gives three zeros.
void getWeaponRanges(const QelRunArgs& args, StackItem&) {
  Mover* unit = asMover(single(args.integer(0)));
  if (unit == nullptr || isListId(args.integer(0))) {
    for (int32_t i = 0; i < 3; ++i)
      args.setReal(1, i, 0.0f);
    return;
  }
  float longest = -1.0f;
  // The weapon index must lie inside the inventory and its master id inside the component table
  // before either is used to index; otherwise the longest range stays -1.
  if (unit->longestRangeWeapon != noItem && unit->longestRangeWeapon < unit->getNumInventory() &&
      MasterComponentList != nullptr) {
    const int32_t master = unit->inventory[unit->longestRangeWeapon].masterID;
    if (master < NumMasterComponents)
      longest = MasterComponentList[master].range[3];
  }
  // A fire range of -1 triggers the calculation, here without a target. It has to come before the
  // two reads below, which hand the ranges to the script.
  if (unit->getFireRange(-1) == -1.0f)
    unit->calcOptimalRange(nullptr);
  args.setReal(1, 0, longest);
  args.setReal(1, 1, unit->getFireRange(-1));
  args.setReal(1, 2, unit->getFireRange(-2));
}

// Fills four reals: the three entries of WeaponRange, then the mission's maximum weapon range. No
// current unit is needed.
void getFireRanges(const QelRunArgs& args, StackItem&) {
  for (int32_t i = 0; i < 3; ++i)
    args.setReal(0, i, WeaponRange[i]);
  args.setReal(0, 3, qelMission().maxWeaponRange());
}

} // namespace

// Binds each routine to its number. Numbers 42 and 43 share one template, instantiated with a
// different filter method of Mover.
void installQelContactRoutines() {
  setQelRunFunction(26, getContacts);
  setQelRunFunction(27, getEnemyCount);
  setQelRunFunction(28, selectContact);
  setQelRunFunction(29, getContactId);
  setQelRunFunction(30, isContact);
  setQelRunFunction(31, getContactStatus);
  setQelRunFunction(32, getContactRelativePosition);
  setQelRunFunction(42, filteredWeapons<&Mover::getWeaponsReady>);
  setQelRunFunction(43, filteredWeapons<&Mover::getWeaponsLocked>);
  setQelRunFunction(44, getWeaponsInRange);
  setQelRunFunction(45, getWeaponShots);
  setQelRunFunction(46, getWeaponRanges);
  setQelRunFunction(52, getFireRanges);
  setQelRunFunction(74, sortWeapons);
}
