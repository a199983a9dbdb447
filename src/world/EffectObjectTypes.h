#pragma once
// The type classes of the small effects that other objects drive (smoke emitters, debris, lights,
// jump-jet flames) and of the camera drones, with their type numbers in the object package.
// Each maker answers a fresh type from the type heap, or null.

#include <cstdint>

class GameObject;
class ObjectType;

inline constexpr int32_t smokeTypeNum = 7;
inline constexpr int32_t debrisTypeNum = 9;
inline constexpr int32_t jetTypeNum = 16;
inline constexpr int32_t cameraDroneTypeNum = 19;
inline constexpr int32_t lightTypeNum = 23;

ObjectType* makeSmokeType();
ObjectType* makeDebrisType();
ObjectType* makeJetType();
ObjectType* makeCameraDroneType();
ObjectType* makeLightType();

// A camera drone a strike has just made, placed, listed and entered into the object map: it
// chooses the first leg of its spiral.
void cameraDroneLaunched(GameObject* drone);
