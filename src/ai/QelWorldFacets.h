#pragma once
// The battlefield's side of the game routines' interfaces: each family answers from the world's
// object lists, units, pilots and lances. The battle installs them while it runs; tests that
// build a world by hand install them the same way.

#include "qel/QelFacets.h"

QelObjects* worldQelObjects();
QelPilots* worldQelPilots();
QelDamage* worldQelDamage();
QelOrders* worldQelOrders();
QelMissionField* worldQelMissionField();

// The world's multiplayer state (single play until the network layer joins a game), which the
// battle installs beside the battlefield.
QelMultiplayer* worldQelMultiplayer();

// All the battlefield's families above.
QelBattlefield worldQelBattlefield();
