#pragma once
// What makes a structure (building, tree building) a prison the scripts can fill and the
// units can capture: its capture mark and its four prisoner slots.

#include <cstdint>

class BigGameObject;
class Pilot;

struct StructurePrison {
  // Whether the structure can be captured now: marked capturable, not destroyed, and not
  // captured yet (in a multiplayer game a captured structure can be taken back). 1 or 0.
  int32_t isCaptureable(BigGameObject& structure) const;
  // 1 when any slot holds a pilot.
  int32_t isPrison() const;
  // Puts a pilot into a free slot; false when all four are taken.
  bool addPrisoner(Pilot* prisoner);
  void setCaptureable(int32_t value) { captureable = value != 0 ? 1 : 0; }
  // Frees every slot (the capture mark stays).
  void emptySlots() {
    for (Pilot*& prisoner : prisoners)
      prisoner = nullptr;
  }

  int32_t captureable = 0;
  Pilot* prisoners[4] = {nullptr, nullptr, nullptr, nullptr};
};
