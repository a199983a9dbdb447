#pragma once
// The scenario's trains: the "Trains" block joins scenario parts (train cars) into trains, which
// the frame moves before the object lists update.

#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class VarEzaFile;

// A scenario part as the trains read it: its object and the part's "Velocity" and "Rotation".
struct TrainPart {
  GameObject* object = nullptr;
  float velocity = 0.0f;
  float rotation = 0.0f;
};

// Reads the block "Trains" when the scenario has one; `parts` is indexed by part number (entry 0
// unused). 0, or a coded error with `failure` saying what was wrong.
int32_t startTrains(VarEzaFile* scenario, const std::vector<TrainPart>& parts,
                    std::string& failure);
// Moves every train one frame; nothing without trains.
void updateTrains();
// Frees the trains (not their cars).
void endTrains();
