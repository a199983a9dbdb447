#pragma once
// The battlefield family the game routines use for the pilots' brains: the pilot and its memory,
// alarms and attackers, contacts and the unit's weapons and ranges. The base class is the empty
// battlefield: every answer is the one for an object that does not exist.

#include <cstdint>

#include "qel/QelObjects.h"

class QelPilots {
public:
  virtual ~QelPilots() = default;

  // The developer's view of a pilot: its orders printed line by line, and its debug flags word.
  virtual void debugOrders(VornRider*, void (* /*print*/)(const char* line)) {}
  virtual void setDebugFlags(VornRider*, int32_t /*flags*/) {}
};
