#pragma once
// The steps of the bridge copy, shared by its files.

#include <cstdint>
#include <vector>

#include "campaign/ScenarioBridge.h"

class VarEzaFile;

namespace bridge {

class Copier;

// The renumbering of one mission: old number -> new number in the bridge.
struct Renumbering {
  std::vector<int32_t> parts;  // [0 .. NumParts]: new part number, -1 for a left-out part
  std::vector<int32_t> pilots; // [0 .. NumWarriors]: new pilot number, 0 for a dropped pilot
  int32_t partsWritten = 0;
  int32_t pilotsWritten = 0;

  // The new number of scenario part `old`, or the coded error `text` for a player part or a
  // number outside the mission's parts.
  int32_t part(int32_t old, int32_t& renumbered, const char* text) const;
  int32_t pilot(int32_t old, int32_t& renumbered, const char* text) const;
};

// A team 0 part that starts inactive or can be captured: the mission lends it to the player.
bool isLentPart(VarEzaFile& in);

int32_t copySystemBlocks(Copier& c);
// Reads the scenario's pilots and parts and builds the renumbering: every part that is not a
// player part keeps its place in order; a pilot stays when a kept part or a bus names it.
int32_t buildRenumbering(Copier& c, Renumbering& maps);
int32_t copyScenarioWarriors(Copier& c, const Renumbering& maps);
int32_t copyScenarioParts(Copier& c, const Renumbering& maps);
int32_t copyCarriers(Copier& c, const Renumbering& maps);
int32_t copyObjectives(Copier& c);
int32_t copyTeams(Copier& c, const Renumbering& maps);
int32_t copyTrains(Copier& c, const Renumbering& maps);
int32_t copyBuses(Copier& c, const Renumbering& maps);
int32_t readLentUnits(Copier& c, std::vector<BridgeLentUnit>& lent);

} // namespace bridge
