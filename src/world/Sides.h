#pragma once
// What the scenario does with the sides: at its start the teams (with the allied team when the
// scenario's "Teams" block asks for it), the commanders and the contact and sensor managers;
// each frame the teams' sensor passes and the contact status pass; at its end all of it again.

#include <cstdint>

class VarEzaFile;

struct SidesSetup {
  // A multiplayer game: six commanders, and the home team is the side chosen.
  int32_t multiplayer = 0;
  // Team index of the local player's side in a multiplayer game.
  int32_t homeTeamIndex = 0;
  // Strikes of the home commander (the scenario's "Artillery" block).
  int32_t smallStrikes = 0;
  int32_t largeStrikes = 0;
  int32_t sensorStrikes = 0;
};

// Reads "Teams" and "PotentialContactManager" of the scenario: 0 or the file's error code
// (after which nothing is left started).
int32_t startSides(VarEzaFile* scenario, const SidesSetup& setup);
// The sides' passes of a frame, after the object lists have updated.
void updateSides();
void endSides();
