#pragma once
// The campaign layer and every layer under it join the program: the sound system's hooks and
// mission play's logistics entries. The screens layer above calls it from registerGameLayers.
void registerCampaignLayers();
