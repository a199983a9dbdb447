#pragma once
// The battlefield family the game routines use for damage against capacities, armour, wounds,
// health and field repair. The base class is the empty battlefield: every answer is the one for an
// object that does not exist.

#include <cstdint>

#include "qel/QelObjects.h"

class QelDamage {
public:
  virtual ~QelDamage() = default;
};
