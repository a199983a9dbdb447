/*
 * Gives each component of a unit a critical entry in one of its body locations. placeItem picks
 * the location from the master id and the component's form, balancing weapons and jump jets by
 * what the entries already hold, then fills the first free entry there. Each placement therefore
 * depends on the earlier ones, and the order of calls decides the layout.
 */
#include "campaign/LogVorn.h"
#include "world/MasterComponent.h"

namespace {

enum BodyLocation : int32_t {
  head,
  centerTorso,
  leftTorso,
  rightTorso,
  leftArm,
  rightArm,
  leftLeg,
  rightLeg
};

constexpr uint8_t largeWeapons[] = {100, 101, 102, 103, 104, 110, 111, 112, 113, 121,
                                    122, 131, 132, 141, 142, 145, 146, 150, 151, 154};

int32_t formOf(uint8_t masterId) {
  const MasterComponent* row = masterComponent(masterId);
  return row != nullptr ? row->form : -1;
}

// Jets are recognised by id, since the critical entries store master ids and not forms.
bool isJumpJetId(uint8_t masterId) { return masterId >= 10 && masterId <= 13; }

int32_t countJets(const LogVorn& unit, int32_t location) {
  int32_t n = 0;
  for (int32_t i = 0; i < vornCriticalEntries; ++i)
    if (isJumpJetId(unit.critical[location][i].masterId))
      ++n;
  return n;
}

bool holds(const LogVorn& unit, int32_t location, uint8_t masterId) {
  for (int32_t i = 0; i < vornCriticalEntries; ++i)
    if (unit.critical[location][i].masterId == masterId)
      return true;
  return false;
}

// The first free usable entry of the location, or null.
CriticalEntry* freeEntry(LogVorn& unit, int32_t location) {
  for (int32_t i = 0; i < vornCriticalSpaces[location]; ++i)
    if (unit.critical[location][i].itemNumber == freeCriticalEntry)
      return &unit.critical[location][i];
  return nullptr;
}

// Of the candidates, the first holding the fewest, by `count`.
template <typename Count> int32_t fewest(const int32_t (&candidates)[4], Count count) {
  int32_t best = candidates[0];
  int32_t bestCount = count(best);
  for (int32_t i = 1; i < 4; ++i) {
    const int32_t n = count(candidates[i]);
    if (n < bestCount) {
      best = candidates[i];
      bestCount = n;
    }
  }
  return best;
}

} // namespace

int32_t LogVorn::getWeaponLarge(uint8_t masterId) {
  for (uint8_t id : largeWeapons)
    if (id == masterId)
      return 1;
  return 0;
}

int32_t LogVorn::getLargeWeaponCount(int32_t location) {
  if (location < 0 || location >= vornBodyLocations)
    return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < vornCriticalEntries; ++i)
    if (getWeaponLarge(critical[location][i].masterId) != 0)
      ++n;
  return n;
}

int32_t LogVorn::getSmallWeaponCount(int32_t location) {
  if (location < 0 || location >= vornBodyLocations)
    return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < vornCriticalEntries; ++i) {
    const uint8_t id = critical[location][i].masterId;
    const int32_t form = formOf(id);
    // The range test relies on the forms from EnergyWeaponForm to AmmoForm standing together in
    // the enum. Ammunition inside that range counts as a small weapon.
    if (form >= EnergyWeaponForm && form <= AmmoForm && getWeaponLarge(id) == 0)
      ++n;
  }
  return n;
}

void LogVorn::placeItem(uint8_t masterId, uint8_t itemNumber, uint8_t hitValue) {
  const int32_t form = formOf(masterId);
  int32_t location = -1;
  // Cleared for head and centre torso parts: their entry gets the item number and hit value, but
  // its masterId stays as it was.
  bool keepsId = true;
  if (masterId >= 100) {
    if (getWeaponLarge(masterId) != 0) {
      // Ties go to the earlier candidate. With large weapon counts of 1, 0, 0 and 2 in this order,
      // the right torso is chosen.
      constexpr int32_t order[4] = {leftTorso, rightTorso, leftArm, rightArm};
      location = fewest(order, [this](int32_t l) { return getLargeWeaponCount(l); });
    } else {
      constexpr int32_t order[4] = {leftArm, rightArm, leftTorso, rightTorso};
      location = fewest(order, [this](int32_t l) { return getSmallWeaponCount(l); });
    }
  } else if (form == CockpitForm || form == SensorsForm || form == LifeSupportForm ||
             form == ECMForm || form == ProbeForm) {
    location = head;
    keepsId = false;
  } else if (form == EngineForm || form == GyroscopeForm) {
    location = centerTorso;
    keepsId = false;
  } else if (form == ActuatorForm) {
    // Ids 4 and 33 go to the arms and other actuators to the legs. The first of an id goes left,
    // and once the left side holds it the next goes right.
    if (masterId == 4 || masterId == 33)
      location = holds(*this, leftArm, masterId) ? rightArm : leftArm;
    else
      location = holds(*this, leftLeg, masterId) ? rightLeg : leftLeg;
  } else if (form == JumpJetForm) {
    // A tie goes left, so successive jets alternate: left leg, right leg, left leg.
    location = countJets(*this, rightLeg) < countJets(*this, leftLeg) ? rightLeg : leftLeg;
  }
  if (location < 0)
    return;
  // Only the chosen location is tried. When its usable entries are taken, the item gets no entry
  // and the unit is unchanged.
  CriticalEntry* entry = freeEntry(*this, location);
  if (entry == nullptr)
    return;
  entry->itemNumber = itemNumber;
  entry->hitValue = hitValue;
  if (keepsId)
    entry->masterId = masterId;
}
