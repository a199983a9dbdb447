#include "app/GameLayers.h"
#include "campaign/Logistics.h"
#include "sound/SoundLayer.h"

void registerGameLayers() {
  registerSoundLayers();
  installCampaignHooks();
}
