#include "app/GameLayers.h"
#include "campaign/CampaignLayer.h"
#include "frontend/FrontEndMissionHooks.h"
#include "frontend/FrontEndNet.h"
#include "frontend/LogViewParts.h"
#include "frontend/MultiplayerLogisticsHooks.h"

void registerGameLayers() {
  registerCampaignLayers();
  installLogisticsViewHooks();
  installFrontEndMissionHooks();
  installMultiPlayerFrontEnd();
  installMultiplayerLogisticsHooks();
}
