#pragma once
// The battle's pilots: one per pilot block of the battle file, made from its profile in the
// warriors folder and given its brain, and freed after their units at the battle's end.

#include <cstdint>
#include <string>
#include <vector>

#include "ai/BattleFile.h"

class Pilot;

// 0 and the pilot made for block `index`, or the failing step's code with `what` saying which.
int32_t makeBattlePilot(const std::string& folder, const BattleWarrior& warrior, int32_t index,
                        Pilot*& pilot, std::string& what);
// The same with the profile looked for in each folder of `profileFolders` in turn (the first
// that opens is read) and the brain compiled from `brainFolder`.
int32_t makePilot(const std::vector<std::string>& profileFolders, const std::string& brainFolder,
                  const BattleWarrior& warrior, int32_t index, Pilot*& pilot, std::string& what);
// Frees a pilot made above and clears the pointer; nothing for null.
void freeBattlePilot(Pilot*& pilot);
