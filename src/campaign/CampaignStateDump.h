#pragma once
// The campaign state as text: resource points, mission index, every possession list in order
// with its records' key fields, and the component stock. Nothing that a save and load renames
// or renumbers (profile file names, pilot ids, addresses) is printed, so a state saved and
// loaded again prints the same text.

#include <string>

class Logistics;

std::string dumpCampaignState(const Logistics& log);
