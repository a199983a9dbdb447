// Ejection: the pilot leaves, the head goes, the seat flies off and the unit leaves play.

#include "units/BattleVorn.h"
#include "units/BattleVornDamageParts.h"
#include "units/VornDamageRules.h"
#include "world/MoverSides.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t ejectionEffectType = 484;

} // namespace

int32_t BattleVorn::handleEjection() {
  if (pilot == nullptr)
    return 0;
  const int32_t pilotStatus = pilot->getStatus();
  if (pilotStatus != 0 && pilotStatus != 1)
    return 0;
  vornDamage::ejectPilot(*pilot);
  ejectFlag = 1;
  destroyBodyLocation(vornHead);

  const int32_t hotSpot = vornDamage::weaponHotSpots(*this) + 1;
  const vector_3d from = getPositionFromHS(static_cast<uint32_t>(hotSpot));
  // The seat flies 1000 west, 1000 north and 300 up of where it leaves the cockpit.
  const vector_3d to(from.x - 1000.0f, from.y + 1000.0f, from.z + 300.0f);
  vornDamage::launchEjectionSeat(*this, ejectionEffectType, hotSpot, to);

  disable(3);
  if (worldHooks.removeVorn != nullptr)
    worldHooks.removeVorn(partId);
  if (homeTeam != nullptr && alignment == moverSides::sideCode(homeTeam))
    friendlyDestroyed = 1;
  else
    enemyDestroyed = 1;
  return 1;
}
