#pragma once
// The runner's launch and merge of a campaign mission: --launch deploys the Ready Area on a
// fixed plan and hands the mission over (automatic save, profiles, bridge, start file);
// --merge won|lost writes the mission's results file as a mission without survivors would,
// then reloads the launch's start file, merging the results when the mission was won.
// A mission played in between (tools/battle --results) has written its own results file:
// --played NAME names the mission launched (a scenario list entry, as the launch was run by
// an earlier process), and --merge-results won|lost reloads the start file with that file.

#include "CampaignOptions.h"

int runLaunch(CampaignRun& run, const char* name);
int runMerge(CampaignRun& run, const char* outcome);
int runPlayed(CampaignRun& run, const char* name);
int runMergeResults(CampaignRun& run, const char* outcome);
