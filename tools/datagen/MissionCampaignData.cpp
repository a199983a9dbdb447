// The sample campaign (data/missions): the control file "campaign.ovt" naming one campaign, the
// campaign file "campaign1.ovt" (the controller's heap, the movies, the three sample missions
// and the first game segment) and "Tarvessa1.ovt", the campaign file of direct mode, whose game
// segments 1 and 2 start sample1 and the skirmish at once. Also the fuzz seeds of the mission
// loaders: scenario and game-system files (ScenarioFile), control and campaign files
// (MissionInit) and the window layout file (WindowStatus).

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "OvtText.h"

namespace {

// Movie base names in the movie folder (the states add ".avi" or ".smk"): the opening chain
// plays movies 0 and 1 (as AVI, else Smacker) and 2 (Smacker); a finished campaign plays 3
// and 4. Every one is the sample movie.
constexpr int32_t campaignMovies = 5;

// Game states of a segment.
constexpr int32_t startAviState = 12;
constexpr int32_t startSmackerState = 10;
constexpr int32_t startScenarioState = 11;
constexpr int32_t quitState = 16;

std::string textOf(OvtText& ovt) {
  const std::vector<uint8_t> bytes = ovt.finish();
  return std::string(bytes.begin(), bytes.end());
}

void writeSegment(OvtText& ovt, int32_t segment, int32_t state, int32_t movie, int32_t scenario,
                  int32_t next) {
  ovt.block("GameSegment" + std::to_string(segment));
  ovt.whole("GameState", state);
  ovt.whole("SmackerMovieId", movie);
  ovt.whole("ScenarioId", scenario);
  ovt.whole("NextGameState", next);
}

void writeScenarioNames(OvtText& ovt, const std::vector<std::string>& names, int32_t last) {
  ovt.block("Scenarios");
  ovt.whole("NumScenarios", static_cast<int32_t>(names.size()));
  ovt.whole("LastScenario", last);
  for (size_t s = 0; s < names.size(); ++s)
    ovt.string("Scenario" + std::to_string(s), names[s]);
}

} // namespace

std::string sampleControlText() {
  OvtText ovt;
  ovt.block("Control");
  ovt.whole("NumCampaigns", 1);
  ovt.block("Campaign0");
  ovt.string("CampaignFile", "data\\missions\\campaign1.ovt");
  return textOf(ovt);
}

std::string sampleCampaignText() {
  OvtText ovt;
  ovt.block("HeapInfo");
  ovt.whole("HeapSize", 1 << 16);
  ovt.block("Movies");
  ovt.whole("NumMovies", campaignMovies);
  ovt.flag("InDemo", false);
  for (int32_t m = 0; m < campaignMovies; ++m)
    ovt.string("Movie" + std::to_string(m), "sample");
  ovt.real("WaitTime", 120.0);
  writeScenarioNames(ovt, {"sample1", "sample2", "sample3"}, 2);
  // The campaign opens with the movie chain, then the first mission's logistics.
  writeSegment(ovt, 0, startAviState, 0, 0, startSmackerState);
  return textOf(ovt);
}

std::string sampleDirectCampaignText() {
  OvtText ovt;
  ovt.block("HeapInfo");
  ovt.whole("HeapSize", 1 << 16);
  ovt.block("Movies");
  ovt.whole("NumMovies", 0);
  writeScenarioNames(ovt, {"sample1", "skirmish"}, 1);
  // Direct mode starts a segment's scenario at once whatever its state; the program closes
  // after the results.
  writeSegment(ovt, 1, startScenarioState, -1, 0, quitState);
  writeSegment(ovt, 2, startScenarioState, -1, 1, quitState);
  return textOf(ovt);
}

std::string sampleWindowStatusText() {
  OvtText ovt;
  ovt.block("Info");
  ovt.flag("MainZoomed", false);
  ovt.flag("TacHidden", false);
  ovt.flag("ShowPalette", true);
  return textOf(ovt);
}

void writeMissionCampaign(const std::string& folder) {
  makeFolder(folder + "/data/missions");
  const auto write = [&](const std::string& name, const std::string& text) {
    writeWholeFile(folder + "/data/missions/" + name,
                   std::vector<uint8_t>(text.begin(), text.end()));
  };
  write("campaign.ovt", sampleControlText());
  write("campaign1.ovt", sampleCampaignText());
  write("Tarvessa1.ovt", sampleDirectCampaignText());
}

void writeMissionFuzzSeeds(const std::string& seeds) {
  const auto seed = [&](const std::string& target, const std::string& name,
                        const std::string& text) {
    makeFolder(seeds + "/" + target);
    writeWholeFile(seeds + "/" + target + "/" + name,
                   std::vector<uint8_t>(text.begin(), text.end()));
  };
  for (int32_t n = 1; n <= 3; ++n)
    seed("ScenarioFile", "sample" + std::to_string(n) + ".ovt", sampleMissionText(n));
  seed("ScenarioFile", "skirmish.ovt", sampleBattleText(false));
  seed("ScenarioFile", "vehicles.ovt", sampleVehicleBattleText());
  // The same target also reads its input as the game-system file.
  const std::vector<uint8_t> rules = sampleGameSystemText();
  seed("ScenarioFile", "gamesys.ovt", std::string(rules.begin(), rules.end()));
  // Edges the reader must refuse with its own texts: ten objectives, a bad team.
  std::string tooMany = sampleMissionText(2);
  const std::string count = "ul NumObjectives=1";
  if (const size_t at = tooMany.find(count); at != std::string::npos)
    tooMany.replace(at, count.size(), "ul NumObjectives=10");
  seed("ScenarioFile", "ten-objectives.ovt", tooMany);
  std::string badTeam = sampleMissionText(2);
  const std::string team = "c TeamId=1";
  if (const size_t at = badTeam.find(team); at != std::string::npos)
    badTeam.replace(at, team.size(), "c TeamId=3");
  seed("ScenarioFile", "bad-team.ovt", badTeam);
  seed("MissionInit", "campaign.ovt", sampleControlText());
  seed("MissionInit", "campaign1.ovt", sampleCampaignText());
  seed("MissionInit", "Tarvessa1.ovt", sampleDirectCampaignText());
  seed("MissionInit", "two-campaigns.ovt",
       "VAReza \r\n[Control]\r\nl NumCampaigns=2\r\nOVTend \r\n");
  seed("WindowStatus", "windows.ovt", sampleWindowStatusText());
  seed("WindowStatus", "no-info.ovt", "VAReza \r\n[Other]\r\nb ShowPalette=FALSE\r\nOVTend \r\n");
}
