#pragma once
// The type classes of the map structures and the support strikes, with their type numbers in
// the object package. Each maker answers a fresh type from the type heap, or null.

#include <cstdint>

class ObjectType;

inline constexpr int32_t buildingTypeNum = 1;
inline constexpr int32_t artilleryTypeNum = 12;
inline constexpr int32_t miscTerrainObjectTypeNum = 15;
inline constexpr int32_t turretTypeNum = 21;

ObjectType* makeBuildingType();
ObjectType* makeArtilleryType();
ObjectType* makeMiscTerrainObjectType();
ObjectType* makeTurretType();
