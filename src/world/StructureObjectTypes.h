#pragma once
// The type classes of the map structures and the support strikes, with their type numbers in
// the object package. Each maker answers a fresh type from the type heap, or null.

#include <cstdint>

class GameObject;
class ObjectType;

inline constexpr int32_t buildingTypeNum = 1;
inline constexpr int32_t artilleryTypeNum = 12;
inline constexpr int32_t miscTerrainObjectTypeNum = 15;
inline constexpr int32_t turretTypeNum = 21;

ObjectType* makeBuildingType();
ObjectType* makeArtilleryType();
ObjectType* makeMiscTerrainObjectType();
ObjectType* makeTurretType();

// Seconds a fire spreading to a building sets it alight for: 10 / its type's
// "TimeToBurnDamage".
float buildingSpreadBurnSeconds(GameObject* building);
// A fire that burned on a forest edge has ended: the edge takes its "ForestDmgLevel" hit.
// Nothing for any other owner.
void forestEdgeFireEnded(GameObject* owner);
// The first coded error the placement of the walls, bridges and forest edges found (a bridge
// without its own global-map area), 0 when none; the scenario start refuses the terrain then.
int32_t miscTerrainPlacementError();
// Hands a ".bdg" record of the map object blocks to its wall, bridge or forest edge object:
// vertex, block, kind (5-9), and with `destroyed` set the broken state (broken, map changed,
// damage one past the kind's damage level).
void setMiscTerrainRecord(GameObject* object, int32_t block, int32_t vertex, int32_t kind,
                          int32_t destroyed);

// The scenery that stands on vertices (trees, terrain objects, tree buildings, gates) and the
// train cars.
inline constexpr int32_t treeTypeNum = 0;
inline constexpr int32_t terrainObjectTypeNum = 11;
inline constexpr int32_t treeBuildingTypeNum = 18;
inline constexpr int32_t trainCarTypeNum = 20;
inline constexpr int32_t gateTypeNum = 22;

ObjectType* makeTreeType();
ObjectType* makeTerrainObjectType();
ObjectType* makeTreeBuildingType();
ObjectType* makeTrainCarType();
ObjectType* makeGateType();
