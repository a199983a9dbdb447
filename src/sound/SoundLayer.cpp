#include "sound/SoundLayer.h"

#include "app/GameLayers.h"
#include "mission/MissionLayerHooks.h"

void registerGameLayers() {
  registerMissionLayers();
  installSoundHooks();
}
