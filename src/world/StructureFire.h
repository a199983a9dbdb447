#pragma once
// The fire a structure (building, tree building) burns with: the effect its type names is made
// on it, and a fire already on it burns on longer.

#include <cstdint>

class GameObject;

// A hit with no attacker (burns, collisions), landed where this machine decides hits.
void landPlainHit(GameObject* structure, float amount);
// The burn hits of the fire attached to the structure (`fire`): with `clockRuns` (the frame's
// one render work, and a type to read) the clock advances a frame, and each time it passes
// `timeToBurn` seconds the structure takes `perHit`. Without a fire the structure stops burning.
void burnStructure(GameObject* structure, const GameObject* fire, bool clockRuns, float timeToBurn,
                   float perHit, float& burnTimer, int32_t& burning);

// More burn time for an attached fire; false when `object` is no fire.
bool addStructureBurnTime(GameObject* object, float seconds);
// Makes the effect `effectId` on the structure. A fire joins the effects' list at once
// (createFireOn updates it) and burns and ends like any fire, and is returned; anything else
// the type makes is appended to the first object list as an effect of its own when `listOther`
// (and a list exists), else destroyed again; null then.
GameObject* startStructureFire(GameObject* structure, int32_t effectId, bool listOther);
