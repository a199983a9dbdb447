/*
 * Registers the mission layers first, then installs the sound hooks.
 */
#include "sound/SoundLayer.h"

#include "mission/MissionLayerHooks.h"

void registerSoundLayers() {
  registerMissionLayers();
  installSoundHooks();
}
