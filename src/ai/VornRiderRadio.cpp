// What a pilot says on the radio, within the limits that keep the chatter down.

#include "ai/PilotHooks.h"
#include "ai/Radio.h"
#include "ai/VornRider.h"
#include "world/WorldState.h"

namespace {

// Types that may repeat at once; any other repeats only after repeatPause.
bool mayRepeat(int32_t type) {
  return (type >= 0 && type <= 10) || type == 14 || type == 16 || type == 26 || type == 27 ||
         type == 38 || type == 39;
}

constexpr float repeatPause = 10.0f;
constexpr float underFirePause = 20.0f;  // type 23
constexpr float targetDownPause = 15.0f; // type 20

} // namespace

int32_t VornRider::radioMessage(int32_t type, int32_t relay) {
  // Every type outside 0-39 is dropped, not only -1: the tables have 40 entries.
  if (type < 0 || type >= numRadioMessages || radio == nullptr || status != 0 || turn <= 0)
    return 0;
  if (!underHomeCommand()) {
    if (relay && multiplayerServer() && pilotHooks.addRadioChunk != nullptr)
      pilotHooks.addRadioChunk(vehicle, type);
    return 0;
  }
  switch (type) {
  case 20:
    if (scenarioTime - lastRadio20Time < targetDownPause)
      return 0;
    lastRadio20Time = scenarioTime;
    break;
  case 23:
    if (scenarioTime - lastRadio23Time < underFirePause)
      return 0;
    lastRadio23Time = scenarioTime;
    break;
  case 34:
    if (radio34Given)
      return 0;
    radio34Given = 1;
    break;
  case 35:
    if (radio35Given)
      return 0;
    radio35Given = 1;
    break;
  default:
    break;
  }
  if (!mayRepeat(type) && type == lastRadioType && scenarioTime - lastRadioTime < repeatPause)
    return 0;
  lastRadioHandle = radio->playMessage(type);
  lastRadioType = type;
  lastRadioTime = scenarioTime;
  return 0;
}
