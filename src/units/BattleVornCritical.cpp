// Critical hits: the roll that picks components in a damaged location's critical spaces, what
// a component does when hit, disabled or destroyed, and the critical-hit records that copy the
// server's rolls to the other players.

#include "core/Random.h"
#include "units/BattleVorn.h"
#include "units/BattleVornDamageParts.h"
#include "units/VornDamageRules.h"
#include "world/MasterComponent.h"
#include "world/MoverSides.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t componentHitSound = 19;
constexpr int32_t sparkEffectType = 63;
constexpr float engineShutdownDelay = 5.0f;

// Which hot spot past the weapons' shows the spark of a component form.
int32_t sparkHotSpotOffset(int32_t form) {
  if (form == SimpleForm || form == CockpitForm)
    return 2;
  if (form == ActuatorForm || isWeaponForm(form))
    return 0;
  return 1;
}

} // namespace

void BattleVorn::calcCriticalHit(int32_t body) {
  if (multiplayerClient())
    return;
  if (body < 0 || body >= vornBodyLocations || body >= numBodyLocations)
    return;
  BodyLocation& location = bodyLocations[body];
  const int32_t taken = vornDamage::spacesTaken(location);
  if (taken <= 0)
    return;
  const int32_t hits = vornCriticalHitCount(CriticalHitTable, RandomNumber(100));
  const bool torso = body == vornCenterTorso || body == vornLeftTorso || body == vornRightTorso;
  if (hits == 3 && !torso) {
    destroyBodyLocation(body);
    if (multiplayerGame())
      queueCriticalHit(body, vornBlownOffSpace);
    return;
  }
  const int32_t spaces = vornDamage::spaceCount(location, body);
  int32_t weights[16] = {};
  for (int32_t space = 0; space < spaces && space < 16; ++space) {
    const MasterComponent* component =
        vornDamage::componentOf(*this, vornDamage::spaceItem(location, space));
    weights[space] = component != nullptr ? component->criticalSpaces : 0;
  }
  for (int32_t hit = 0; hit < hits; ++hit) {
    const int32_t space = vornPickCriticalSpace(weights, spaces, RandomNumber(taken));
    // The profile's count and the spaces disagree (our own data fault): no hit there.
    if (space < 0)
      break;
    vornDamage::markSpaceHit(location, space);
    hitInventoryItem(vornDamage::spaceItem(location, space), 0);
    if (multiplayerGame())
      queueCriticalHit(body, space);
    // The hit blew up what was in the location (its ammunition): losing it dealt every space,
    // and further rolls would hit components twice that the other players' replay hits once.
    if (vornDamage::state(location) == vornLocationDestroyed)
      break;
  }
}

int32_t BattleVorn::hitInventoryItem(int32_t item, int32_t quiet) {
  const MasterComponent* component = vornDamage::componentOf(*this, item);
  if (component == nullptr)
    return 0;
  // A component already at 0 takes nothing more: its effects happened with the last hit.
  if (damageItem(item) < 0)
    return 0;
  const int32_t form = component->form;
  if (form == ActuatorForm || form == GyroscopeForm)
    pilotingCheck(0, 0.0f);

  if (vornDamage::hitsTaken(*this, item) == vornDamage::disablingHits(*component)) {
    vornDamage::setDisabled(*this, item);
    switch (form) {
    case SensorsForm:
      if (sensor != nullptr)
        moverSides::sensorDisable(sensor);
      break;
    case EngineForm:
      engineShutdownTime = scenarioTime + engineShutdownDelay;
      disable(1);
      break;
    case WeaponForm:
    case EnergyWeaponForm:
    case BallisticWeaponForm:
    case MissileWeaponForm:
      vornDamage::weaponLost(*this, item);
      break;
    case CaseForm: {
      const int32_t body = vornDamage::itemLocation(*this, item);
      if (body >= 0 && body < numBodyLocations)
        vornDamage::clearCase(bodyLocations[body]);
      break;
    }
    case ECMForm:
      if (ecmRecord != nullptr)
        moverSides::removeECM(trackerTeam, ecmRecord);
      ecmRecord = nullptr;
      break;
    case JammerForm:
      if (jammerRecord != nullptr)
        moverSides::removeJammer(trackerTeam, jammerRecord);
      jammerRecord = nullptr;
      break;
    default:
      break;
    }
    if (quiet == 0) {
      playDigitalSample(componentHitSound, 1, this, 0, 0);
      vornDamage::throwEffect(*this, sparkEffectType,
                              vornDamage::weaponHotSpots(*this) + sparkHotSpotOffset(form));
      startDamageSmoke();
    }
  }

  if (getInventoryDamage(item) == 0) {
    switch (form) {
    case CockpitForm:
      if (pilot != nullptr)
        vornDamage::injurePilot(*pilot, 6);
      break;
    case ActuatorForm: {
      const int32_t body = vornDamage::itemLocation(*this, item);
      if (body == vornLeftLeg || body == vornRightLeg || vornDamage::isLegActuator(*this, item))
        pilotingCheck(0, 0.0f);
      break;
    }
    case AmmoForm:
      vornDamage::explodeAmmo(*this, item);
      break;
    default:
      break;
    }
  }
  return 0;
}

void BattleVorn::handleCriticalHit(int32_t body, int32_t space) {
  if (body < 0 || body >= vornBodyLocations || body >= numBodyLocations)
    return;
  if (space == vornBlownOffSpace) {
    destroyBodyLocation(body);
    return;
  }
  BodyLocation& location = bodyLocations[body];
  if (space < 0 || space >= vornDamage::spaceCount(location, body))
    return;
  const int32_t item = vornDamage::spaceItem(location, space);
  if (item == noItem)
    return;
  // The server rolled this hit while the location stood. A client applies weapon hits as they
  // arrive but replays critical hits a frame later, so the hit that destroyed the location can
  // come first here. If its destruction dealt this space, that was the server's hit: taking it
  // again would damage the component once more than on the server. A space hit before the
  // location went was not dealt by it and takes the hit.
  if (vornDamage::state(location) == vornLocationDestroyed && space < 16) {
    const auto bit = static_cast<uint16_t>(1u << space);
    if ((spacesDealtByLoss[body] & bit) != 0) {
      spacesDealtByLoss[body] = static_cast<uint16_t>(spacesDealtByLoss[body] & ~bit);
      return;
    }
  }
  vornDamage::markSpaceHit(location, space);
  hitInventoryItem(item, 0);
}

int32_t BattleVorn::updateCriticalHitChunks(int32_t queue) {
  if (queue < 0 || queue > 1)
    return 0;
  const int32_t count = numCriticalHitChunks[queue];
  for (int32_t i = 0; i < count && i < criticalHitQueueLength; ++i) {
    const uint8_t byte = criticalHitChunks[queue][i];
    const int32_t body = byte >> 4;
    const int32_t space = byte & 15;
    uint8_t items[16];
    int32_t itemCount = 0;
    if (body < vornBodyLocations && body < numBodyLocations) {
      BodyLocation& location = bodyLocations[body];
      itemCount = vornDamage::spaceCount(location, body);
      for (int32_t s = 0; s < itemCount && s < 16; ++s)
        items[s] = static_cast<uint8_t>(vornDamage::spaceItem(location, s));
    }
    if (vornCheckCriticalByte(byte, items, itemCount, getNumInventory()) != vornCriticalGood) {
      vornDropPeerRecord("critical-hit record", partId, byte);
      continue;
    }
    handleCriticalHit(body, space);
  }
  numCriticalHitChunks[queue] = 0;
  return 0;
}

void BattleVorn::damageLoadedComponents() {
  for (int32_t body = 0; body < numBodyLocations && body < vornBodyLocations; ++body) {
    BodyLocation& location = bodyLocations[body];
    const int32_t spaces = vornDamage::spaceCount(location, body);
    for (int32_t space = 0; space < spaces; ++space) {
      const int32_t item = vornDamage::spaceItem(location, space);
      if (item != noItem && vornDamage::spaceHit(location, space))
        hitInventoryItem(item, 1);
    }
  }
}

int32_t BattleVorn::queueCriticalHit(int32_t body, int32_t space) {
  // A full queue drops the record rather than stopping the game; the next update carries the
  // unit's state again.
  if (numCriticalHitChunks[0] >= criticalHitQueueLength) {
    vornDropPeerRecord("outgoing critical-hit record", partId, vornCriticalByte(body, space));
    return numCriticalHitChunks[0];
  }
  criticalHitChunks[0][numCriticalHitChunks[0]++] = vornCriticalByte(body, space);
  return numCriticalHitChunks[0];
}
