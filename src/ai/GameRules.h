#pragma once
// The rules every battle shares, from the open game-system file: the movers', machines',
// vehicles' and infantry's blocks, the sight and weapon ranges of "General", the mine, fire and
// smoke blocks, then the master component list from objectPath's "compbas.csv".

#include <cstdint>
#include <string>

class VarEzaFile;

// 0, or the failing step's code with `failure` naming it; `maxWeaponRange` is General's
// "MaxWeaponRange".
int32_t loadGameRules(VarEzaFile& gameSystem, float& maxWeaponRange, std::string& failure);
