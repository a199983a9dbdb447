#pragma once
// The object class numbers the game routines tell objects apart by (the world's own names for
// them live above the script engine).

#include <cstdint>

namespace qelclass {
inline constexpr int32_t walkingMachine = 2;
inline constexpr int32_t groundVehicle = 3;
inline constexpr int32_t infantry = 4;
inline constexpr int32_t artillery = 7;
inline constexpr int32_t mover = 8;
inline constexpr int32_t building = 16;
inline constexpr int32_t terrainObject = 22;
inline constexpr int32_t miscTerrainObject = 24;
inline constexpr int32_t treeBuilding = 27;
inline constexpr int32_t trainCar = 29;
inline constexpr int32_t turret = 30;
inline constexpr int32_t gate = 31;
} // namespace qelclass
