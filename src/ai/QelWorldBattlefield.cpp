/*
 * Collects the world's five facet objects into one QelBattlefield, whose pointers refer to shared
 * objects.
 */
#include "ai/QelWorldFacets.h"

QelBattlefield worldQelBattlefield() {
  QelBattlefield battlefield;
  battlefield.objects = worldQelObjects();
  battlefield.pilots = worldQelPilots();
  battlefield.damage = worldQelDamage();
  battlefield.orders = worldQelOrders();
  battlefield.field = worldQelMissionField();
  return battlefield;
}
