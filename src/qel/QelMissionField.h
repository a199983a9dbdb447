#pragma once
// The battlefield family the mission routines use: salvage lists, the commanders' strike
// counters, gates, trains, prisoners and whom a side is targeting. The base class is the empty
// battlefield: every answer is the one for an object that does not exist.

#include <cstdint>

#include "qel/QelObjects.h"

class QelMissionField {
public:
  virtual ~QelMissionField() = default;
};
