// Part ids and the roster, the side, group and pilot of a unit, and what it tells of itself.

#include <cmath>

#include "core/ByteFlag.h"
#include "render/Terrain.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/MoverSides.h"
#include "world/ObjectMap.h"
#include "world/Pilot.h"
#include "world/WorldState.h"

// Maps part ids to units through MoverRoster and answers questions about a unit's side, group,
// pilot, visibility and equipment. setPartId fills the slot that getMoverFromPartId reads, and
// both hold to the same id range. A change of side starts in setTeam, runs through setAlignment to
// the pilot's side and moves the ECM and jammer records to the new team's lists; setPilot hands a
// newcomer the alignment already stored. The visibility queries find the unit's tile first and
// then test its corner vertices in one of two maps, chosen by the home team's side.
BaseObject* getMoverFromPartId(int32_t partId) {
  if (partId < firstMoverPartId || partId > lastMoverPartId)
    return nullptr;
  return MoverRoster[partId - firstMoverPartId];
}

void clearMoverRoster() {
  for (BaseObject*& entry : MoverRoster)
    entry = nullptr;
}

void Mover::setPartId(int32_t newId) {
  // Ids arrive from scenario files and crews; one outside the roster would write past it.
  if (newId < firstMoverPartId || newId > lastMoverPartId)
    return;
  // The old slot is emptied only while it still holds this unit; if another unit has taken the
  // same id since, its entry stays.
  if (partId >= firstMoverPartId && partId <= lastMoverPartId &&
      MoverRoster[partId - firstMoverPartId] == this)
    MoverRoster[partId - firstMoverPartId] = nullptr;
  partId = newId;
  // A unit already in this slot is displaced: it keeps its partId, but a lookup of that id now
  // finds the newcomer.
  MoverRoster[newId - firstMoverPartId] = this;
}

int32_t Mover::setPartId(int32_t commander, int32_t groupIndex, int32_t slot) {
  // Slots run in twelves and a commander spans 384 ids, or 32 groups. Commander 1, group 2, slot 3
  // gives 384 + 24 + 3 = 411 above firstMoverPartId. An id beyond the roster is refused by the
  // other overload, and the return value is then the unit's previous id.
  setPartId(firstMoverPartId + commander * 384 + groupIndex * 12 + slot);
  return partId;
}

void Mover::setAwake(int32_t awake) {
  // The base class gets 0 on both paths, so a wake request reaches it as 0 and then 1, even for a
  // unit that is already awake.
  BigGameObject::setAwake(0);
  if (awake == 0)
    return;
  BigGameObject::setAwake(1);
  if (pilot != nullptr && pilot->getStatus() == pilotPoweredDownStatus)
    pilot->orderPowerUp(0, 2);
}

int32_t Mover::setTeam(Team* side) {
  team = side;
  setAlignment(moverSides::sideCode(side));
  if (sensor != nullptr)
    moverSides::sensorSetTeam(sensor, side, ContactUpdateFrequency);
  // The trackers move with the unit: left on the old team, destroy would unlink them from a
  // list they are not on.
  moverSides::removeECM(trackerTeam, ecmRecord);
  moverSides::removeJammer(trackerTeam, jammerRecord);
  ecmRecord = nullptr;
  jammerRecord = nullptr;
  // Remembers whose lists the records are on, since the next call must unlink them from this team
  // and not from the one it is given.
  trackerTeam = side;
  if (side != nullptr) {
    // An index of noItem, or one past the inventory, means the unit carries no such item; its
    // record then stays null.
    const uint8_t ecm = specialItems[specialEcmItem];
    if (ecm != noItem && ecm < getNumInventory())
      ecmRecord = moverSides::addECM(side, this, inventory[ecm].masterID);
    const uint8_t jammer = specialItems[specialJammerItem];
    if (jammer != noItem && jammer < getNumInventory())
      jammerRecord = moverSides::addJammer(side, this, inventory[jammer].masterID);
  }
  if (pilot != nullptr)
    pilot->setTeam(side);
  return 0;
}

void Mover::setAlignment(int32_t value) {
  BigGameObject::setAlignment(value);
  if (pilot != nullptr)
    pilot->setSide(value);
}

// Sets the unit's own pointer and leaves the group's member list alone, so the caller has to keep
// the two in step.
int32_t Mover::setGroup(MoverGroup* newGroup) {
  group = newGroup;
  // Joining a group drops the pilot's current and group orders, so none from before carries over.
  // Leaving, with a null group, keeps them.
  if (newGroup != nullptr && pilot != nullptr) {
    pilot->clearCurTacOrder(0);
    pilot->clearGroupOrder();
  }
  return 0;
}

int32_t Mover::setPilot(Pilot* newPilot) {
  pilot = newPilot;
  // Done after the pilot pointer has changed, and also when the pilot is taken away, so the range
  // is applied for the new state.
  if (sensor != nullptr)
    moverSides::sensorReapplyRange(sensor);
  if (pilot != nullptr) {
    pilot->setSide(alignment);
    pilot->setVehicle(this);
  }
  return 0;
}

int32_t Mover::getGroupId() { return group != nullptr ? moverSides::groupId(group) : -1; }

Mover* Mover::getPoint() { return group != nullptr ? moverSides::groupPoint(group) : nullptr; }

int32_t Mover::isWithdrawing() {
  return pilot != nullptr && pilot->getCurOrderCode() == withdrawOrderCode ? 1 : 0;
}

int32_t Mover::playMessage(int32_t message, int32_t flag) {
  return pilot != nullptr ? pilot->radioMessage(message, flag) : 0;
}

void Mover::setSelected(int32_t value) {
  // For a unit with a negative localMoverIndex a deselection leaves `selected` as it is and notes
  // a time one second ahead: at scenario time 40 deselectTime becomes 41.
  if (value == 0 && localMoverIndex < 0) {
    deselectTime = scenarioTime + 1.0f;
    return;
  }
  selected = value;
  // Selecting again wipes a noted deselection time.
  deselectTime = 0.0f;
}

// Reading has a side effect: a challenger found disabled is dropped for good, and later calls
// return null until a new one is set.
GameObject* Mover::getChallenger() {
  if (challenger != nullptr && challenger->isDisabled())
    challenger = nullptr;
  return challenger;
}

namespace {

// Whether any of the four vertices around a tile is marked in a visible-now map.
int32_t revealedIn(ByteFlag* map, int32_t row, int32_t column) {
  if (map == nullptr)
    return 0;
  const int32_t side = Terrain::mapVertexSide();
  const int32_t corners[4][2] = {
      {column, row}, {column + 1, row}, {column + 1, row + 1}, {column, row + 1}};
  // Corners off the map are skipped one by one, so a tile at the edge is still judged by the
  // corners it has. Tile row 0, column 0 tests vertices 0 and 1 in both directions.
  for (const auto& corner : corners) {
    if (corner[0] < 0 || corner[1] < 0 || corner[0] >= side || corner[1] >= side)
      continue;
    if (map->getFlag(corner[1], corner[0]))
      return 1;
  }
  return 0;
}

ByteFlag* visibleMap(bool home) {
  const bool kesh = moverSides::sideCode(homeTeam) == -1;
  // The two flags agree when the Kesh side is asked about: home is Kesh and the home map is
  // wanted, or home is not Kesh and the other map is wanted.
  return kesh == home ? Terrain::KeshVisibleBits : Terrain::terrainVisibleBits;
}

// The unit's object-map tile, or the tile of its position while it has no record.
bool unitTile(Mover* unit, int32_t& row, int32_t& column) {
  if (const _ObjectPosition* record = unit->objectMapRecord) {
    row = record->tileRow;
    column = record->tileCol;
    return true;
  }
  return moverSides::mapTileOf(unit->position, row, column);
}

} // namespace

int32_t Mover::isRevealed() {
  int32_t row = 0;
  int32_t column = 0;
  return unitTile(this, row, column) ? revealedIn(visibleMap(true), row, column) : 0;
}

// Same test as isRevealed, but in the map of the side that is not home.
int32_t Mover::enemyRevealed() {
  int32_t row = 0;
  int32_t column = 0;
  return unitTile(this, row, column) ? revealedIn(visibleMap(false), row, column) : 0;
}

// Despite the name this is the health left, not the damage taken: 10 hit points with 3 damage give
// 7. Damage beyond the hit points gives 0, as does an unknown component.
int32_t Mover::getInventoryDamage(int32_t item) {
  // Negative indexes would read before the inventory.
  if (item < 0 || item >= getNumInventory() || inventory == nullptr)
    return 0;
  const MasterComponent* component = masterComponent(inventory[item].masterID);
  const int32_t hitPoints = component != nullptr ? component->hitPoints : 0;
  return hitPoints > inventory[item].damage ? hitPoints - inventory[item].damage : 0;
}

namespace {

const MasterComponent* workingItem(Mover* unit, uint8_t index) {
  if (index == noItem || index >= unit->getNumInventory() || unit->inventory == nullptr)
    return nullptr;
  // A single point of damage puts the item out of work, even though getInventoryDamage may still
  // report health left.
  if (unit->inventory[index].damage != 0)
    return nullptr;
  return masterComponent(unit->inventory[index].masterID);
}

} // namespace

float Mover::getProbeEffect() {
  const MasterComponent* probe = workingItem(this, specialItems[specialProbeItem]);
  return probe != nullptr ? probe->special1 : 0.0f;
}

float Mover::getEcmEffect() {
  const MasterComponent* ecm = workingItem(this, specialItems[specialEcmItem]);
  return ecm != nullptr ? ecm->special2 : 0.0f;
}

// A missing or damaged probe adds 0, leaving the plain MaxVisualRadius.
float Mover::getVisualRange() { return getProbeEffect() + MaxVisualRadius; }

int32_t Mover::getAmmoType(int32_t index) {
  return index >= 0 && index < numAmmoTypes ? ammoTypes[index].masterID : 0;
}

int32_t Mover::getAmmoTypeTotal(int32_t index) {
  return index >= 0 && index < numAmmoTypes ? ammoTypes[index].total : 0;
}

int32_t Mover::getAmmoTypeStart(int32_t index) {
  return index >= 0 && index < numAmmoTypes ? ammoTypes[index].start : 0;
}

int32_t Mover::isWeaponIndex(int32_t index) {
  // Weapons follow the "other" items: with 5 of those and 3 weapons, indexes 5 to 7 are weapons.
  return index >= numOther && index < numOther + numWeapons ? 1 : 0;
}

int32_t Mover::forcePilotingCheck() { return forcedPilotingCheck < 0 ? 0 : forcedPilotingCheck; }

float Mover::getJumpRange(int32_t* a, int32_t* b) {
  if (a != nullptr)
    *a = 8;
  if (b != nullptr)
    *b = 0;
  return 0.0f;
}

int32_t Mover::calcSpriteSpeed(float, uint32_t, int32_t& a, int32_t& b) {
  a = 0;
  b = 100;
  return -1;
}

void Mover::getDamageClass(int32_t& damageClass, int32_t& poweredDown) {
  const int32_t maximum = getMaxCV();
  // A maximum of 0 counts as ratio 0 and ends in class 4. The limits are strict: 30 of 40 is
  // exactly 0.75 and falls into class 2, not 1.
  const float r = maximum > 0 ? static_cast<float>(getCurCV()) / static_cast<float>(maximum) : 0.0f;
  if (r > 0.9f)
    damageClass = 0;
  else if (r > 0.75f)
    damageClass = 1;
  else if (r > 0.5f)
    damageClass = 2;
  else if (r > 0.1f)
    damageClass = 3;
  else
    damageClass = 4;
  poweredDown = status == moverPoweredDown ? 1 : 0;
}
