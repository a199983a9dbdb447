/*
 * Keeps the installed game interfaces and hands them out as references, with a default-constructed
 * object in place of a null pointer, so callers need no null test. Nothing here deletes an
 * installed object; its owner has to uninstall it before destroying it.
 */
#include "qel/QelFacets.h"

#include "qel/QelMissionState.h"

namespace {

QelBattlefield battlefield;
QelMission* mission = nullptr;
QelSound* sound = nullptr;
QelMultiplayer* multiplayer = nullptr;

// Each facet type has one shared static object, built on first use.
template <typename Facet> Facet& orEmpty(Facet* installed) {
  static Facet empty;
  return installed != nullptr ? *installed : empty;
}

} // namespace

void setQelBattlefield(const QelBattlefield& given) { battlefield = given; }
// Reinstalling the same pointer keeps the state; a different one, or null after a mission, resets
// it.
void setQelMission(QelMission* given) {
  // The global values and the message log belong to one mission.
  if (given != mission)
    resetQelMissionState();
  mission = given;
}
void setQelSound(QelSound* given) { sound = given; }
void setQelMultiplayer(QelMultiplayer* given) { multiplayer = given; }

QelObjects& qelObjects() { return orEmpty(battlefield.objects); }
QelPilots& qelPilots() { return orEmpty(battlefield.pilots); }
QelDamage& qelDamage() { return orEmpty(battlefield.damage); }
QelOrders& qelOrders() { return orEmpty(battlefield.orders); }
QelMissionField& qelMissionField() { return orEmpty(battlefield.field); }
QelMission& qelMission() { return orEmpty(mission); }
QelSound& qelSound() { return orEmpty(sound); }
QelMultiplayer& qelMultiplayer() { return orEmpty(multiplayer); }
