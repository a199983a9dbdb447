// Where a hit lands on a walking machine and how its damage eats armor, then internal
// structure, then moves on to a neighbouring body location; losing a location and the leg and
// torso states that follow.

#include <cmath>

#include "core/Random.h"
#include "units/BattleVorn.h"
#include "units/BattleVornDamageParts.h"
#include "units/UnitDamage.h"
#include "units/VornDamageRules.h"
#include "world/MasterComponent.h"
#include "world/MoverSides.h"
#include "world/ObjectType.h"
#include "world/Pilot.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Causes carried by a shot in place of a component id.
constexpr int32_t ammoExplosionCause = -4;

// Alarms of the pilot.
constexpr int32_t hitByWeaponAlarm = 1;
constexpr int32_t incapacitationAlarm = 6;
constexpr int32_t collisionAlarm = 10;
constexpr int32_t killedTargetAlarm = 12;

// Radio message of an armor breach.
constexpr int32_t armorBreachMessage = 32;

} // namespace

// The attacker's bearing picks the aspect and the hit kind the section of the table, then a roll
// from RandomNumber(100) picks the location. Without an attacker the bearing itself is random.
int32_t BattleVorn::calcHitLocation(GameObject* attacker, int32_t, int32_t hitKind, int32_t) {
  int32_t section = vornHitSection(hitKind);
  const float bearing = attacker != nullptr ? relFacingTo(attacker->getPosition(), -1)
                                            : static_cast<float>(SignedRandomNumber(180));
  int32_t aspect = vornAspectOfBearing(bearing);
  if (hitKind == vornHitFromBelow) {
    const int32_t posture = vornDamage::restingPosture(*this);
    // For a hit from below, these two postures replace the aspect found from the bearing and force
    // section 1, so the attacker's direction no longer matters.
    if (posture == 7 || posture == 8) {
      aspect = posture == 7 ? vornAspectFront : vornAspectRear;
      section = 1;
    }
  }
  return vornPickHitLocation(VornHitLocationTable[section][aspect], RandomNumber(100));
}

int32_t BattleVorn::transferHitLocation(int32_t hitLocation) {
  // A location outside the body is our own fault; it passes nothing on.
  if (hitLocation < 0 || hitLocation >= vornBodyLocations)
    return -1;
  return VornTransferHitTable[hitLocation];
}

int32_t BattleVorn::handleWeaponHit(_WeaponShotInfo* shot, int32_t addToNetwork) {
  if (shot == nullptr)
    return 0;
  if (!multiplayerGame() && worldHooks.cantTouchThis != nullptr && *worldHooks.cantTouchThis != 0 &&
      pilot != nullptr && homeTeam != nullptr && pilot->getSide() == moverSides::sideCode(homeTeam))
    return 0;
  // Recorded before the damage and location checks, so a shot that is dropped below still reaches
  // the hook.
  if (addToNetwork != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  BadGuy = shot->attacker;
  // Written as a negated comparison so that a NaN damage is refused along with zero and negative
  // ones.
  if (!(shot->damage > 0.0f) || shot->hitLocation == -1 || isDestroyed())
    return 0;
  // The fallback of the hit-location walk; anything else names no armor of ours.
  int32_t hitLocation =
      shot->hitLocation == vornArmorLocations ? vornCenterTorso : shot->hitLocation;
  // Everything below indexes the armor and body arrays directly, so the location and both array
  // sizes must be checked first.
  if (hitLocation < 0 || hitLocation >= vornArmorLocations || numArmorLocations < 11 ||
      numBodyLocations < 8) {
    vornDropPeerRecord("hit location", partId, static_cast<uint32_t>(shot->hitLocation));
    return 0;
  }

  const _WeaponShotInfo saved = *shot;
  // Read before any damage is applied, so the attacker's pilot hears of a kill only when the unit
  // became disabled during this call.
  const bool wasDisabled = isDisabled() != 0;
  const MasterComponent* cause = shot->masterId >= 0 ? masterComponent(shot->masterId) : nullptr;
  const bool ammoExplosion =
      shot->masterId == ammoExplosionCause || (cause != nullptr && cause->form == AmmoForm);
  const float damage = shot->damage;

  if (vornHitFromFront(shot->entryAngle + vornDamage::torsoYaw(*this)))
    hitInFront = 1;
  else
    hitFromBehind = 1;

  damageTaken += damage;
  damageRateWord += static_cast<int32_t>(damage);
  // Damage passed to a neighbour comes through here again at a greater depth. Counting it only at
  // depth 0 keeps the account from taking the same points twice, while damageTaken above does add
  // them again.
  if (transferDepth == 0)
    damageAccount.taken += damage;

  const int32_t body = VornArmorToBodyLocation[hitLocation];
  // This depends on the shot's damage alone, so the pilot is hurt even when the head's armor
  // absorbs it all.
  if (body == vornHead && damage >= 2.0f && pilot != nullptr)
    vornDamage::injurePilot(*pilot, 1);

  BodyLocation& location = bodyLocations[body];
  ArmorLocation& armor = armorLocations[hitLocation];
  bool breach = false;
  float movesOn = 0.0f;
  // An ammunition explosion skips the armor and starts at the structure. For other hits, 10 damage
  // on 4 armor and 5 structure leaves both at 0 and 1 point to move on. Damage equal to the armor
  // empties it without a breach.
  if (armor.armor > 0.0f && !ammoExplosion) {
    if (damage <= armor.armor) {
      armor.armor -= damage;
      damageAccount.armor += damage;
    } else {
      const float rest = damage - armor.armor;
      damageAccount.armor += armor.armor;
      armor.armor = 0.0f;
      breach = true;
      movesOn = takeStructure(body, rest);
    }
  } else {
    movesOn = takeStructure(body, damage);
  }

  if (movesOn > 0.0f) {
    if (ammoExplosion && vornDamage::hasCase(location)) {
      // The rest goes out through the rear armor instead of to a neighbour. With 12 points left
      // and 8 of rear armor, 8 are vented, 4 are discarded and a breach is reported.
      ArmorLocation& rear = armorLocations[vornRearArmorOf(body)];
      const float vented = std::fmin(movesOn, rear.armor);
      rear.armor -= vented;
      damageAccount.vented += vented;
      damageAccount.discarded += movesOn - vented;
      if (movesOn > vented)
        breach = true;
    } else {
      passDamageOn(*shot, body, movesOn);
    }
  }

  if (breach)
    playMessage(armorBreachMessage, 0);

  if (pilot != nullptr) {
    const bool collisionCause = saved.masterId < 0 && saved.masterId != ammoExplosionCause;
    if (saved.attacker == nullptr)
      pilot->triggerAlarm(hitByWeaponAlarm,
                          collisionCause ? static_cast<uint32_t>(saved.masterId) : 0u);
    else
      pilot->triggerAlarm(collisionCause ? collisionAlarm : hitByWeaponAlarm,
                          static_cast<uint32_t>(saved.attacker->partId));
  }

  calcCV(0);
  if (!wasDisabled && isDisabled() != 0 && saved.attacker != nullptr &&
      isUnitClass(saved.attacker->getObjectClass())) {
    Pilot* attackerPilot = saved.attacker->getPilot();
    if (attackerPilot != nullptr)
      attackerPilot->triggerAlarm(killedTargetAlarm, static_cast<uint32_t>(partId));
  }
  *shot = saved;
  return 0;
}

// Returns the damage the structure could not hold. A location already at 0 returns it all; damage
// equal to the structure destroys the location and returns 0.
float BattleVorn::takeStructure(int32_t body, float damage) {
  BodyLocation& location = bodyLocations[body];
  const float structure = vornDamage::structure(location);
  if (structure <= 0.0f)
    return damage;
  if (damage < structure) {
    damageAccount.structure += damage;
    injureBodyLocation(body, damage);
    return 0.0f;
  }
  damageAccount.structure += structure;
  injureBodyLocation(body, structure);
  return damage - structure;
}

void BattleVorn::passDamageOn(const _WeaponShotInfo& shot, int32_t body, float damage) {
  // Damage moving on from the head or the centre torso is lost; a client leaves the rest to
  // the server, whose hit records bring it.
  const int32_t next = body == vornHead || body == vornCenterTorso ? -1 : transferHitLocation(body);
  const bool client = multiplayerClient();
  // The depth limit bounds the recursion through handleWeaponHit. Whatever stops here is booked as
  // discarded, so the account still covers it.
  if (next < 0 || client || transferDepth >= vornBodyLocations || isDestroyed() != 0) {
    damageAccount.discarded += damage;
    return;
  }
  _WeaponShotInfo copy = shot;
  copy.damage = damage;
  // The body location's number serves as an armor location here, so the neighbour's armor is tried
  // before its structure. The cause is copied too, so an ammunition explosion skips that armor as
  // well.
  copy.hitLocation = next;
  ++transferDepth;
  handleWeaponHit(&copy, multiplayerGame() ? 1 : 0);
  --transferDepth;
}

// Returns 1 only when this damage uses up the structure. A location lost to the critical roll at
// the end still gives 0.
int32_t BattleVorn::injureBodyLocation(int32_t body, float damage) {
  if (body < 0 || body >= vornBodyLocations || body >= numBodyLocations)
    return 0;
  BodyLocation& location = bodyLocations[body];
  // A negative time means not yet injured. Only the first injury is stamped, and
  // destroyBodyLocation compares against it.
  if (body == vornCenterTorso && centerTorsoDamageTime < 0.0f)
    centerTorsoDamageTime = scenarioTime;
  float structure = vornDamage::structure(location) - damage;
  if (!(structure > 0.0f)) {
    // Zeroed before the call because takeStructure has already booked these points;
    // destroyBodyLocation would otherwise add them to the removed ones too.
    vornDamage::setStructure(location, 0.0f);
    destroyBodyLocation(body);
    return 1;
  }
  vornDamage::setStructure(location, structure);
  const float maximum = vornDamage::maxStructure(location);
  // A location without a maximum counts as whole.
  vornDamage::setState(location, maximum > 0.0f && structure / maximum <= 0.5f
                                     ? vornLocationDamaged
                                     : vornLocationIntact);
  if (body == vornCenterTorso)
    calcTorsoStatus();
  else if (body == vornLeftLeg || body == vornRightLeg)
    calcLegStatus();
  // The roll comes last because it can destroy the location, and setting the state afterwards
  // would undo that.
  calcCriticalHit(body);
  return 0;
}

void BattleVorn::destroyBodyLocation(int32_t body) {
  if (body < 0 || body >= vornBodyLocations || body >= numBodyLocations)
    return;
  BodyLocation& location = bodyLocations[body];
  // Destroying a component below can lead back here through an ammunition explosion. The state is
  // set before the components are dealt, so the nested call ends at this test.
  if (vornDamage::state(location) == vornLocationDestroyed)
    return;
  // Nonzero when a location goes with structure left, as an arm does when its side torso is lost.
  damageAccount.removed += std::fmax(vornDamage::structure(location), 0.0f);
  vornDamage::setStructure(location, 0.0f);
  vornDamage::setState(location, vornLocationDestroyed);
  if (body == vornLeftLeg || body == vornRightLeg) {
    calcLegStatus();
    pilotingCheck(0, 0.0f);
  } else if (body == vornCenterTorso) {
    calcTorsoStatus();
  }

  const int32_t spaces = vornDamage::spaceCount(location, body);
  for (int32_t space = 0; space < spaces; ++space) {
    const int32_t item = vornDamage::spaceItem(location, space);
    if (item == noItem || vornDamage::spaceHit(location, space))
      continue;
    vornDamage::markSpaceHit(location, space);
    // Space 3 sets bit 8. handleCriticalHit clears the bit when the server's record for that space
    // arrives, instead of hitting the component again.
    if (space < 16)
      spacesDealtByLoss[body] |= static_cast<uint16_t>(1u << space);
    hitInventoryItem(item, 0);
  }

  switch (body) {
  case vornCenterTorso: {
    // True when the centre torso is lost at the same scenario time as its first injury. Lost
    // later, the machine is only disabled unless its engine is shutting down.
    const bool killedOutright = scenarioTime <= centerTorsoDamageTime;
    // Must follow the loop above: an engine disabled there sets its shutdown time ahead of now,
    // which makes this true at once.
    const bool engineDying = engineShutdownTime >= 0.0f && scenarioTime < engineShutdownTime;
    if (killedOutright || engineDying) {
      if (pilot != nullptr)
        pilot->handleAlarm(incapacitationAlarm, 0);
      if (type != nullptr)
        type->handleDestruction(this, nullptr);
    } else {
      disable(0);
    }
    break;
  }
  case vornLeftTorso:
    // The nested call deals the arm's own components and sets the lost-arm flag through its case
    // below.
    destroyBodyLocation(vornLeftArm);
    break;
  case vornRightTorso:
    destroyBodyLocation(vornRightArm);
    break;
  case vornLeftArm:
    leftArmLost = 1;
    break;
  case vornRightArm:
    rightArmLost = 1;
    break;
  default:
    break;
  }
}

int32_t BattleVorn::calcLegStatus() {
  const bool left = vornDamage::state(bodyLocations[vornLeftLeg]) == vornLocationDestroyed;
  const bool right = vornDamage::state(bodyLocations[vornRightLeg]) == vornLocationDestroyed;
  const int32_t previous = legStatus;
  // Gives 0 with both legs, 2 with one lost and 3 with both lost; a leg that is merely damaged
  // changes nothing.
  legStatus = left && right ? 3 : (left || right ? 2 : 0);
  // Losing the second leg is told once.
  if (legStatus == 3 && previous != 3 && pilot != nullptr) {
    playMessage(30, 0);
    pilot->triggerAlarm(incapacitationAlarm, 66);
  }
  return legStatus;
}

int32_t BattleVorn::calcTorsoStatus() {
  // A destroyed centre torso gives 0, the same as an intact one, so this value alone cannot tell
  // them apart.
  torsoStatus = vornDamage::state(bodyLocations[vornCenterTorso]) == vornLocationDamaged ? 1 : 0;
  return torsoStatus;
}

int32_t BattleVorn::isCaptureable() {
  return vornDamage::markedCaptureable(*this) && homeTeam != nullptr &&
                 alignment == moverSides::sideCode(homeTeam) && !isDestroyed()
             ? 1
             : 0;
}

int32_t BattleVorn::getBodyState() { return vornBodyStateOfGesture(vornDamage::gesture(*this)); }

int32_t BattleVorn::getVitalInfo(void* buffer) { return Mover::getVitalInfo(buffer) + 6; }
