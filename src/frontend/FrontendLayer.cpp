#include "app/GameLayers.h"
#include "campaign/CampaignLayer.h"
#include "frontend/LogViewParts.h"

void registerGameLayers() {
  registerCampaignLayers();
  installLogisticsViewHooks();
}
