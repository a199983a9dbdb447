/*
 * Wires the campaign and front-end modules into the game: one call registers the campaign layers
 * first, then runs each front-end module's install routine in a fixed order.
 */
#include "app/GameLayers.h"
#include "campaign/CampaignLayer.h"
#include "frontend/FrontEndMissionHooks.h"
#include "frontend/FrontEndNet.h"
#include "frontend/InputScriptConditions.h"
#include "frontend/LogViewParts.h"
#include "frontend/MultiplayerLogisticsHooks.h"
#include "frontend/SessionScreen.h"

void registerGameLayers() {
  registerCampaignLayers();
  installLogisticsViewHooks();
  installFrontEndMissionHooks();
  installMultiPlayerFrontEnd();
  installSessionScreenHooks();
  installMultiplayerLogisticsHooks();
  installInputScriptConditions();
}
