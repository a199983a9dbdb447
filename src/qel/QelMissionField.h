#pragma once
// The battlefield family the mission routines use: salvage lists, the commanders' strike
// counters, gates, trains, prisoners and whom a side is targeting. The base class is the empty
// battlefield: every answer is the one for an object that does not exist.

#include <cstdint>
#include <vector>

#include "qel/QelObjects.h"

// One record of an object's salvage list.
struct QelSalvageRecord {
  int32_t component = -1;
  int32_t count = 0;
};

class QelMissionField {
public:
  virtual ~QelMissionField() = default;

  // An object's salvage list in list order; appending a record at its end (the first record
  // makes the list).
  virtual std::vector<QelSalvageRecord> salvage(GameObject*) { return {}; }
  virtual void appendSalvage(GameObject*, int32_t /*component*/, int32_t /*count*/) {}

  // The commanders, numbered 0 to commanderCount() - 1, and their strike counters by kind
  // (0 small strikes, 1 large strikes, 2 sensor strikes, 3 camera drones). The caller checks
  // the commander and the kind.
  virtual int32_t commanderCount() { return 0; }
  virtual int32_t strikes(int32_t /*commander*/, int32_t /*kind*/) { return 0; }
  virtual void setStrikes(int32_t /*commander*/, int32_t /*kind*/, int32_t /*count*/) {}

  // A gate's locks (both clear: the gate follows its side's units) and its open flag.
  virtual void setGateLocks(GameObject*, bool /*lockedOpen*/, bool /*lockedClosed*/) {}
  virtual bool isGateOpen(GameObject*) { return false; }

  // The train a train car belongs to: whether it has one, its maximum speed, and the speed it
  // runs at (set: the train keeps that speed).
  virtual bool hasTrain(GameObject*) { return false; }
  virtual float trainMaxSpeed(GameObject*) { return 0.0f; }
  virtual void setTrainSpeed(GameObject*, float /*speed*/) {}

  // Puts the pilot into the first free of the building's four prisoner slots; false when all
  // are taken.
  virtual bool addPrisoner(GameObject* /*building*/, VornRider*) { return false; }

  // Whether a unit of side 0, 1 or 2 other than the part `except` (0 none) has a pilot whose
  // last target is the part `target`; false for a side the mission lacks.
  virtual bool isTeamTargeting(int32_t /*side*/, int32_t /*target*/, int32_t /*except*/) {
    return false;
  }

  // The ground's height at a point of the map (0 without a map).
  virtual float terrainElevation(float /*x*/, float /*y*/) { return 0.0f; }
};
