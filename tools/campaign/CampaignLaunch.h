#pragma once
// The runner's launch and merge of a campaign mission: --launch deploys the Ready Area on a
// fixed plan and hands the mission over (automatic save, profiles, bridge, start file);
// --merge won|lost writes the mission's results file as a mission without survivors would,
// then reloads the launch's start file, merging the results when the mission was won.

#include "CampaignOptions.h"

int runLaunch(CampaignRun& run, const char* name);
int runMerge(CampaignRun& run, const char* outcome);
