#include "app/GameLayers.h"
#include "campaign/CampaignLayer.h"

void registerGameLayers() { registerCampaignLayers(); }
