/*
 * Ends a finished battle through a temporary Mission holding one scenario name, with the campaign
 * hooks installed around EndScenario. The save path, current mission and service table are
 * replaced for that call and then put back.
 */
#include "CampaignEnd.h"

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "mission/Mission.h"
#include "mission/MissionServices.h"
#include "mission/Scenario.h"

namespace {

// The scene owns its scenario and destroys it itself.
void keepScenario() {}

} // namespace

void endCampaignMission(const std::string& folder, const std::string& name, std::FILE* out) {
  // Taken before EndScenario runs. A result of 4 counts as won; 3, or 0 for an undecided run, as
  // lost.
  const bool won = scenarioResult > 3;
  const std::string savedSavePath = savePath;
  savePath = folder + "/data/save/";
  Mission play;
  play.scenarioNames = {name};
  play.scenarioId = 0;
  Mission* savedMission = mission;
  mission = &play;
  const MissionServices savedServices = missionServices;
  missionServices.endScenario = keepScenario;
  installCampaignHooks();
  play.EndScenario();
  removeCampaignHooks();
  missionServices = savedServices;
  mission = savedMission;
  savePath = savedSavePath;
  std::fprintf(out, "results: %s %s\n", name.c_str(), won ? "won" : "lost");
}
