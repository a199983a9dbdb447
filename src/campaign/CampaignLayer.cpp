#include "campaign/CampaignLayer.h"

#include "campaign/Logistics.h"
#include "sound/SoundLayer.h"

void registerCampaignLayers() {
  registerSoundLayers();
  installCampaignHooks();
}
