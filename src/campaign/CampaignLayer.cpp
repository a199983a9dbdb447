#include "campaign/CampaignLayer.h"

#include "campaign/Logistics.h"
#include "campaign/MultiPlayerLink.h"
#include "sound/SoundLayer.h"

void registerCampaignLayers() {
  registerSoundLayers();
  installCampaignHooks();
  // Every multiplayer hook answers "no game" until a multiplayer game exists.
  installMultiplayerHooks();
}
