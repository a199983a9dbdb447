#include "app/GameLayers.h"
#include "campaign/CampaignLayer.h"
#include "frontend/ControllerWidgets.h"

void registerGameLayers() {
  registerCampaignLayers();
  installControllerWidgetHooks();
}
