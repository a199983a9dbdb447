// The scenario's pilot table as the script routines number it.

#include <vector>

#include "ai/QelGameRoutines.h"
#include "ai/VornRider.h"

namespace {

std::vector<VornRider*>& table() {
  static std::vector<VornRider*> pilots;
  return pilots;
}

float maxWeaponRange = 0.0f;

} // namespace

void setQelPilotTable(VornRider* const* pilots, int32_t count) {
  table().assign(pilots, pilots + (pilots != nullptr && count > 0 ? count : 0));
}

VornRider* qelPilot(int32_t index) {
  if (index < 1 || index > static_cast<int32_t>(table().size()))
    return nullptr;
  return table()[static_cast<size_t>(index - 1)];
}

int32_t scriptPilotId(const Pilot* pilot) {
  if (pilot == nullptr)
    return 0;
  for (size_t i = 0; i < table().size(); ++i)
    if (static_cast<const Pilot*>(table()[i]) == pilot)
      return static_cast<int32_t>(i) + 1;
  return 0;
}

void setQelMaxWeaponRange(float metres) { maxWeaponRange = metres; }

float qelMaxWeaponRange() { return maxWeaponRange; }
