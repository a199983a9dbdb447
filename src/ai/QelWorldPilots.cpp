// The battlefield's pilots for the game routines: the pilots' records, their units' targets,
// sides' contacts and the units' weapons and ranges.

#include <algorithm>

#include "ai/QelWorldFacets.h"
#include "ai/Radio.h"
#include "ai/VornRider.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// memoryCell and setMemoryCell pass the cell number on unchecked, so the routines and the pilot
// must agree on how many cells there are.
static_assert(qelPilotMemoryCells == VornRider::numMemoryCells);
// The routines' sort list may be shorter than the rating limit but not longer; raising the first
// constant past the second stops the build.
static_assert(qelWeaponSortEntries <= maxRangeRatings);

// The routines hand over only movers where they ask about units.
Mover* unit(GameObject* object) { return static_cast<Mover*>(object); }

// Keeps no state of its own. Pilots are used unchecked, objects asked about as units go through
// the unchecked cast in unit(), and sides are looked up by index, with a neutral answer such as 0,
// false or -1 when no team has that index.
class WorldQelPilots final : public QelPilots {
public:
  // The leading :: is needed: inside this class the bare name means this method, not the global
  // clock.
  float scenarioTime() override { return ::scenarioTime; }

  uint32_t memoryCell(VornRider* pilot, int32_t cell) override {
    // Starting from zero gives the script a defined value even if the pilot leaves the word
    // unwritten.
    uint32_t word = 0;
    pilot->getMemoryCell(cell, word);
    return word;
  }
  void setMemoryCell(VornRider* pilot, int32_t cell, uint32_t word) override {
    pilot->setMemoryCell(cell, word);
  }

  // Appends to parts without clearing it, whereas attackers replaces the contents. An alarm number
  // outside the range adds nothing.
  void alarmTriggers(VornRider* pilot, int32_t alarm, std::vector<int32_t>& parts) override {
    if (alarm < 0 || alarm >= numPilotAlarms)
      return;
    uint32_t triggers[maxAlarmTriggers] = {};
    // The clamp keeps the loop inside the local array whatever count comes back: a negative count
    // reads nothing, and one above maxAlarmTriggers stops at the array's end.
    const int32_t count = std::clamp(pilot->getAlarmTriggers(alarm, triggers), 0, maxAlarmTriggers);
    for (int32_t i = 0; i < count; ++i)
      parts.push_back(static_cast<int32_t>(triggers[i]));
  }
  void attackers(VornRider* pilot, float seconds, std::vector<int32_t>& parts) override {
    int32_t ids[maxPilotAttackers] = {};
    const int32_t count = std::clamp(pilot->getAttackers(ids, seconds), 0, maxPilotAttackers);
    parts.assign(ids, ids + count);
  }
  // When the part is not among the recorded attackers, time keeps the caller's old value, so the
  // result must be tested before time is read.
  bool lastAttackTime(VornRider* pilot, int32_t part, float& time) override {
    const _PilotAttacker* attacker = pilot->getAttackerInfo(part);
    if (attacker == nullptr)
      return false;
    time = attacker->time;
    return true;
  }
  float attackRadius(VornRider* pilot) override { return pilot->attackRadius; }
  void setAttackRadius(VornRider* pilot, float radius) override { pilot->attackRadius = radius; }

  int32_t tacOrder(VornRider* pilot, bool last, float& time, int32_t* data) override {
    // Bound by reference, so the parameters are read from the pilot's own order and no copy is
    // made.
    const TacticalOrder& order = last ? pilot->lastTacOrder : pilot->curTacOrder;
    return order.getParamData(&time, data);
  }

  bool scriptMoveGoal(VornRider* pilot) override { return pilot->moveOrders.scriptGoalFlag != 0; }
  int32_t moveGoalKind(VornRider* pilot) override { return pilot->moveOrders.goalKind; }
  bool hasMovePath(VornRider* pilot) override { return pilot->getMovePath() != nullptr; }
  // The flag raised after the goal is set is what scriptMoveGoal reports later; a goal set through
  // the pilot directly does not pass through this line.
  void setMoveGoal(VornRider* pilot, int32_t kind, vector_3d& location) override {
    pilot->setMoveGoal(kind, &location, nullptr);
    pilot->moveOrders.scriptGoalFlag = 1;
  }

  bool hasRadio(VornRider* pilot) override { return pilot->radio != nullptr; }
  // The radio is used unchecked on both branches, so hasRadio has to be asked first. Switching on
  // does not promise sound: a radio without an opened voice still counts as off.
  void setRadioOn(VornRider* pilot, bool on) override {
    if (on)
      pilot->radio->turnOn();
    else
      pilot->radio->turnOff();
  }
  void radioMessage(VornRider* pilot, int32_t message) override { pilot->radioMessage(message, 1); }

  GameObject* lastTarget(VornRider* pilot) override { return pilot->getLastTarget(); }
  bool unitHasPilot(GameObject* object) override { return unit(object)->getPilot() != nullptr; }
  // Null covers both a unit without a pilot and a pilot without a target; unitHasPilot separates
  // the two.
  GameObject* unitLastTarget(GameObject* object) override {
    Pilot* pilot = unit(object)->getPilot();
    return pilot != nullptr ? pilot->getLastTarget() : nullptr;
  }
  GameObject* pointLastTarget(MoverGroup* group) override {
    Pilot* point = group->getPointPilot();
    return point != nullptr ? point->getLastTarget() : nullptr;
  }
  // Only a VornRider can take the target. With no pilot, or a pilot of another type, the cast
  // gives null and the call does nothing.
  void setUnitTarget(GameObject* object, GameObject* target) override {
    if (auto* pilot = dynamic_cast<VornRider*>(unit(object)->getPilot()))
      pilot->setCurrentTarget(target);
  }

  GameObject* challenger(GameObject* object) override { return unit(object)->getChallenger(); }
  void setChallenger(GameObject* object, GameObject* challenger) override {
    unit(object)->setChallenger(challenger);
  }
  float visualRange(GameObject* object) override { return unit(object)->getVisualRange(); }

  int32_t sideOf(GameObject* object) override { return teamIndexOf(object->getTeam()); }
  // Here -1 marks an unknown side, so it differs from a known side with no contacts. contacts
  // answers 0 in both cases.
  int32_t enemyContactCount(int32_t side) override {
    Team* team = teamOfIndex(side);
    return team != nullptr ? team->enemyContactCount : -1;
  }
  // With an unknown side or no room, parts is left as it was, not emptied; the returned 0 is the
  // sign to ignore it.
  int32_t contacts(int32_t side, GameObject* looker, int32_t room, int32_t a, int32_t b,
                   std::vector<int32_t>& parts) override {
    Team* team = teamOfIndex(side);
    if (team == nullptr || room <= 0)
      return 0;
    // The vector is sized first so the team can write straight into its storage, then cut to what
    // was found. With room 10 and 3 contacts it ends with 3 entries, and a reported 12 would be
    // held to 10.
    parts.assign(static_cast<size_t>(room), 0);
    const int32_t count = std::clamp(team->getContacts(looker, parts.data(), room, a, b), 0, room);
    parts.resize(static_cast<size_t>(count));
    return count;
  }
  int32_t contactType(int32_t side, GameObject* object) override {
    Team* team = teamOfIndex(side);
    return team != nullptr ? team->getContactType(object) : 0;
  }
  bool isContact(int32_t side, GameObject* object, int32_t flags) override {
    Team* team = teamOfIndex(side);
    return team != nullptr && team->isContact(object, flags) != 0;
  }
  // For an unknown side kind is not written, so the caller should give it a value beforehand.
  int32_t contactStatus(GameObject* object, int32_t side, int32_t& kind) override {
    Team* team = teamOfIndex(side);
    return team != nullptr ? object->getContactType(team->teamIndex, kind) : 0;
  }
  float distanceTo(GameObject* object, const vector_3d& point) override {
    return object->distanceFrom(point);
  }
  float relativeFacing(GameObject* object, const vector_3d& point) override {
    return object->relFacingTo(point, 0);
  }

  // Weapons occupy consecutive inventory slots: with firstWeaponIndex 5 and numWeapons 3 this
  // appends 5, 6 and 7. Earlier entries in the vector stay.
  void weaponIndexes(GameObject* object, std::vector<int32_t>& indexes) override {
    Mover* mover = unit(object);
    for (int32_t i = 0; i < mover->numWeapons; ++i)
      indexes.push_back(mover->firstWeaponIndex() + i);
  }
  int32_t weaponsReady(GameObject* object, int32_t* list, int32_t n) override {
    return unit(object)->getWeaponsReady(list, n);
  }
  int32_t weaponsLocked(GameObject* object, int32_t* list, int32_t n) override {
    return unit(object)->getWeaponsLocked(list, n);
  }
  int32_t weaponsInRange(GameObject* object, int32_t* list, int32_t n, float distance) override {
    return unit(object)->getWeaponsInRange(list, n, distance);
  }
  int32_t weaponShots(GameObject* object, int32_t weapon) override {
    return unit(object)->getWeaponShots(weapon);
  }
  int32_t sortWeapons(GameObject* object, int32_t* list, int32_t* chances, int32_t n,
                      int32_t key) override {
    return unit(object)->sortWeapons(list, chances, n, key, 1);
  }
  float longestWeaponRange(GameObject* object) override {
    Mover* mover = unit(object);
    // The inventory pointer and the index must both pass before the array is read below. Each
    // failure gives -1, as does an item with no master component row, so a negative range means no
    // usable weapon.
    if (mover->inventory == nullptr || mover->longestRangeWeapon == noItem ||
        mover->longestRangeWeapon >= mover->getNumInventory())
      return -1.0f;
    const MasterComponent* row =
        masterComponent(mover->inventory[mover->longestRangeWeapon].masterID);
    return row != nullptr ? row->range[3] : -1.0f;
  }
  float fireRange(GameObject* object, int32_t code) override {
    return unit(object)->getFireRange(code);
  }
  void calcOptimalRange(GameObject* object) override { unit(object)->calcOptimalRange(nullptr); }
  // Bands run from 0 to 2; -1 or 3, for example, gives 0.0 and never reads the table.
  float weaponRangeBand(int32_t band) override {
    return band >= 0 && band < 3 ? WeaponRange[band] : 0.0f;
  }

  void debugOrders(VornRider* pilot, void (*print)(const char* line)) override {
    if (print != nullptr)
      pilot->debugOrders(print);
  }
  // The conversion keeps the bit pattern, so a script passing -1 sets all 32 flags.
  void setDebugFlags(VornRider* pilot, int32_t flags) override {
    pilot->debugFlags = static_cast<uint32_t>(flags);
  }
};

} // namespace

// One shared object, made on the first call and kept until the program ends; callers do not own
// it.
QelPilots* worldQelPilots() {
  static WorldQelPilots pilots;
  return &pilots;
}
