#pragma once
// The end of a campaign mission as the game ends it: mission play's EndScenario, with the
// campaign's hooks installed, writes the results file while the scenario still exists. No
// logistics controller exists here, so nothing is merged or loaded: the campaign runner's
// merge reads the file later.

#include <cstdio>
#include <string>

// Writes the results of the running scenario under the scenario list entry `name` into the
// save folder of the data folder `folder` (where the campaign runner keeps its files) and
// prints "results: NAME won" or "... lost". The caller destroys the scenario afterwards.
void endCampaignMission(const std::string& folder, const std::string& name, std::FILE* out);
