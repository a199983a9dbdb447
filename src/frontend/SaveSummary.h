#pragma once
// What the save and load list shows of a saved game without loading it: the mission index and
// resource points of its text (packet 0), and the operation and mission numbers the master
// mission file gives that index. Saves come from the player's disk, so every reader here
// answers bad bytes with a coded failure (logisticsFail) and the list shows the save as
// damaged instead of stopping.

#include <cstdint>
#include <string>

#include "core/VarEzaFile.h"

struct SaveSummary {
  int32_t missionNumber = -1;
  uint32_t points = 0;
};

// Reads the summary of the saved game at `path`. 0 or the coded failure.
int32_t readSaveSummary(const std::string& path, SaveSummary& summary);

// The master mission file's "OpInfo" block, open while the object lives.
class OperationTable {
public:
  // Opens missionPath + missionName (the campaign's own master file when no name is set) and
  // seeks "OpInfo". 0 or the coded failure; a table that failed to open answers nothing.
  int32_t open();
  // The operation and mission numbers of campaign scenario `index`. 0, or the coded failure
  // when the table is not open or lacks either number.
  int32_t lookup(int32_t index, int32_t& operation, int32_t& mission);

private:
  VarEzaFile master;
  bool opened = false;
};
