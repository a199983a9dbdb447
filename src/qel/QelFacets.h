#pragma once
// Where the game routines reach the game. The script engine sits below the battlefield, the
// mission, the sound system and the network, so each of those installs its side of these
// interfaces while it runs and removes it at its end; until then (and in tools that run scripts
// alone) the empty base classes answer, as for a battlefield where nothing exists.

#include "qel/QelDamage.h"
#include "qel/QelMission.h"
#include "qel/QelMissionField.h"
#include "qel/QelMultiplayer.h"
#include "qel/QelObjects.h"
#include "qel/QelOrders.h"
#include "qel/QelPilots.h"
#include "qel/QelSound.h"

// The battlefield, one interface per family of routines. A null member stands for the empty
// battlefield's answers.
struct QelBattlefield {
  QelObjects* objects = nullptr;
  QelPilots* pilots = nullptr;
  QelDamage* damage = nullptr;
  QelOrders* orders = nullptr;
  QelMissionField* field = nullptr;
};

// Installs the battlefield (an empty struct removes it).
void setQelBattlefield(const QelBattlefield& battlefield);
void setQelMission(QelMission* mission);
void setQelSound(QelSound* sound);
void setQelMultiplayer(QelMultiplayer* multiplayer);

// The installed interfaces, or the empty ones; never null.
QelObjects& qelObjects();
QelPilots& qelPilots();
QelDamage& qelDamage();
QelOrders& qelOrders();
QelMissionField& qelMissionField();
QelMission& qelMission();
QelSound& qelSound();
QelMultiplayer& qelMultiplayer();
