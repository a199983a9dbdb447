#pragma once
// The collision pass's test of an object against one static map object (a building, tree,
// wall...). The collision system fills the hook when it starts; without it nothing collides.

#include <cstdint>

class GameObject;

using StaticCollisionHook = int32_t (*)(GameObject* object, GameObject* staticObject);
extern StaticCollisionHook staticCollisionHook;

// Hands the pair to the hook: its answer, or 0 without one.
int32_t detectStaticCollision(GameObject* object, GameObject* staticObject);

// Hands every typed object of the map-block lists ("TBlk<n>" and "RBlk<n>") of the 3 x 3 blocks
// around the object's own block to detectStaticCollision: the static pass of a blast, a fire's
// flare or a strike's impact. Blocks past the map's edge are skipped. Always 0.
int32_t detectBlockCollisions(GameObject* object);
