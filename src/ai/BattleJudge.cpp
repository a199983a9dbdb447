#include "ai/BattleJudge.h"

#include <algorithm>
#include <cstring>

#include "ai/VornRider.h"
#include "core/Random.h"
#include "units/BattleVorn.h"
#include "units/VornDamageRules.h"
#include "units/VornRules.h"
#include "world/Commander.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

// A unit still in the fight: made, existing, neither disabled nor destroyed, and its pilot
// (when it has one) neither out of the seat nor dead.
bool working(const GameObject* object) {
  auto* unit = dynamic_cast<Mover*>(const_cast<GameObject*>(object));
  if (unit == nullptr || unit->getExists() == 0 || unit->isDisabled() != 0 ||
      unit->isDestroyed() != 0)
    return false;
  Pilot* pilot = unit->getPilot();
  return pilot == nullptr ||
         (pilot->getStatus() == 0 && pilot->getWounds() < pilotIncapacitatedWounds);
}

// FNV-1a over little-endian fixed-width fields.
struct Hasher {
  uint64_t value = 1469598103934665603ull;
  void byte(uint8_t b) {
    value ^= b;
    value *= 1099511628211ull;
  }
  void word(uint32_t w) {
    for (int32_t shift = 0; shift < 32; shift += 8)
      byte(static_cast<uint8_t>(w >> shift));
  }
  void whole(int32_t v) { word(static_cast<uint32_t>(v)); }
  void real(float f) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    word(bits);
  }
  void point(const vector_3d& p) {
    real(p.x);
    real(p.y);
    real(p.z);
  }
};

} // namespace

BattleOutcome judgeBattle(const std::vector<JudgedPart>& parts) {
  bool sides[2] = {false, false};
  for (const JudgedPart& part : parts)
    if (working(part.object))
      sides[part.side == -1 ? 1 : 0] = true;
  if (sides[0] && sides[1])
    return battleGoesOn;
  if (sides[0])
    return aurelPactWins;
  return sides[1] ? keshWins : nobodyWins;
}

uint64_t battlefieldHash(const std::vector<GameObject*>& units) {
  Hasher h;
  h.whole(turn);
  h.real(scenarioTime);
  for (GameObject* object : units) {
    auto* unit = dynamic_cast<Mover*>(object);
    if (unit == nullptr) {
      h.whole(-1);
      continue;
    }
    h.whole(unit->partId);
    h.whole(unit->getStatus());
    h.point(unit->getPosition());
    h.point(unit->getVelocity());
    const frame_of_ref frame = unit->getFrame();
    h.point(frame.i);
    h.point(frame.j);
    for (int32_t a = 0; a < unit->numArmorLocations; ++a)
      h.real(unit->armorLocations[a].armor);
    for (int32_t b = 0; b < unit->numBodyLocations; ++b)
      h.real(unit->bodyLocations[b].curInternalStructure);
    if (Pilot* pilot = unit->getPilot()) {
      h.real(pilot->getWounds());
      h.whole(pilot->getStatus());
      h.whole(pilot->curTacOrder.code);
      GameObject* target = pilot->getLastTarget();
      h.whole(target != nullptr ? target->partId : 0);
      h.point(pilot->moveOrders.goalLocation);
    }
  }
  // The structures: every object of the block lists, the turrets and gates, and the train cars
  // and camera drones with where they are.
  if (objectList != nullptr)
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      for (BaseObject* at = list->head; at != nullptr; at = at->next) {
        if (at->objectClass == BaseObjectClass || at->leaving)
          continue;
        const bool moving = at->objectClass == TrainCarClass || at->objectClass == CameraDroneClass;
        if (!list->isBlockList() && at->objectClass != TurretClass &&
            at->objectClass != GateClass && !moving)
          continue;
        auto* structure = static_cast<GameObject*>(at);
        h.whole(structure->partId);
        h.whole(structure->objectClass);
        h.whole(structure->getStatus());
        h.real(structure->getDamage());
        if (moving)
          h.point(structure->getPosition());
      }
  // The generator's state: the next value it would give, without taking it.
  h.word(randomState());
  return h.value;
}

namespace {

void hashKills(Hasher& h, Mover& unit) {
  if (auto* pilot = dynamic_cast<VornRider*>(unit.getPilot())) {
    for (const auto& kind : pilot->kills) {
      h.whole(kind[0]);
      h.whole(kind[1]);
    }
  }
}

// Once a unit is destroyed only its pilot's kills count: what still lands on the wreck lands
// differently on each machine (a critical hit replayed in a destroyed location does nothing;
// splash and the wreck's own explosion fall on each machine's own timing), and a wreck's armour
// and components no longer change the fight.
//
// A pilot's ejection is rolled with each machine's own dice (an ammunition explosion, replayed
// on a client from the server's critical hit, injures the pilot with a chance to eject), and a
// walking machine's ejection destroys its head and disables it on that machine alone: the
// disabled flag and the head with what sits in it stay out of the hash.
//
// A walking machine that lost its centre torso is a wreck too, whether it was destroyed or
// disabled: that depends on when the losing hit arrives (killed outright in the frame of the
// first blow there, or while the engine's loss runs out), and the server's hits reach a client
// on their own timing.
void hashUnitState(Hasher& h, Mover& unit) {
  const bool ejectable = dynamic_cast<BattleVorn*>(&unit) != nullptr;
  const bool centreTorsoLost =
      ejectable && unit.numBodyLocations > vornCenterTorso &&
      unit.bodyLocations[vornCenterTorso].damageState == vornLocationDestroyed;
  const bool wreck = unit.isDestroyed() != 0 || centreTorsoLost;
  h.whole(unit.partId);
  h.whole(wreck ? 1 : 0);
  if (wreck) {
    hashKills(h, unit);
    return;
  }
  for (int32_t a = 0; a < unit.numArmorLocations; ++a)
    h.real(unit.armorLocations[a].armor);
  for (int32_t b = ejectable ? vornHead + 1 : 0; b < unit.numBodyLocations; ++b) {
    const BodyLocation& body = unit.bodyLocations[b];
    h.real(body.curInternalStructure);
    h.byte(body.damageState);
    for (int32_t c = 0; c < body.numCriticalSpaces && body.criticalSpaces != nullptr; ++c)
      h.whole(body.criticalSpaces[c].state);
  }
  const int32_t items = unit.numOther + unit.numWeapons + unit.numAmmo;
  // The head's items are those its critical spaces name.
  std::vector<bool> inHead(static_cast<size_t>(std::max(items, 0)), false);
  if (ejectable && unit.numBodyLocations > vornHead) {
    const BodyLocation& head = unit.bodyLocations[vornHead];
    for (int32_t c = 0; c < head.numCriticalSpaces && head.criticalSpaces != nullptr; ++c)
      if (const int32_t item = head.criticalSpaces[c].inventoryIndex; item < items)
        inHead[static_cast<size_t>(item)] = true;
  }
  for (int32_t i = 0; i < items && unit.inventory != nullptr; ++i) {
    if (inHead[static_cast<size_t>(i)])
      continue;
    h.byte(unit.inventory[i].damage);
    h.whole(unit.inventory[i].disabled);
  }
  hashKills(h, unit);
}

} // namespace

uint64_t replicatedHash(const std::vector<GameObject*>& units, uint32_t result) {
  Hasher h;
  h.word(result);
  for (GameObject* object : units) {
    if (auto* unit = dynamic_cast<Mover*>(object))
      hashUnitState(h, *unit);
    else
      h.whole(-1);
  }
  if (GameMap != nullptr)
    for (const _MapTile& tile : GameMap->tiles) {
      h.byte(static_cast<uint8_t>(tile.getAurelPactMineState()));
      h.byte(static_cast<uint8_t>(tile.getKeshMineState()));
    }
  // Structures, turrets and gates; train cars and camera drones move on every machine alone.
  if (objectList != nullptr)
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      for (BaseObject* at = list->head; at != nullptr; at = at->next) {
        if (at->objectClass == BaseObjectClass || at->leaving)
          continue;
        if (!list->isBlockList() && at->objectClass != TurretClass && at->objectClass != GateClass)
          continue;
        if (at->objectClass == TrainCarClass || at->objectClass == CameraDroneClass)
          continue;
        auto* structure = static_cast<GameObject*>(at);
        h.whole(structure->partId);
        h.whole(structure->objectClass);
        h.whole(structure->getStatus());
        h.real(structure->getDamage());
      }
  for (int32_t c = 0; c < NumCommanders && c < maxCommanders; ++c)
    if (const Commander* commander = CommanderTable[c]) {
      h.whole(commander->smallStrikes);
      h.whole(commander->largeStrikes);
      h.whole(commander->sensorStrikes);
      h.whole(commander->cameraDrones);
    }
  return h.value;
}
