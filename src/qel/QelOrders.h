#pragma once
// The battlefield family the game routines use for the orders a script gives a pilot or its lance.
// The base class is the empty battlefield: every answer is the one for an object that does not
// exist.

#include <cstdint>

#include "qel/QelObjects.h"

class QelOrders {
public:
  virtual ~QelOrders() = default;
};
