#pragma once
// The campaign runner's options: each acts on the controller in the order given.
//
//   campaign DATAFOLDER --new --save NAME --dump
//   campaign DATAFOLDER --load NAME --dump

#include <cstdint>
#include <string>

class Logistics;

struct CampaignRun {
  Logistics& log;
  std::string folder; // the data folder
};

// Each returns 0, or prints why it failed and returns 1.
int runNewCampaign(CampaignRun& run, const char* name);
int runLoadGame(CampaignRun& run, const char* name);
int runSaveGame(CampaignRun& run, const char* name);
int runDumpState(CampaignRun& run, const char* name);
