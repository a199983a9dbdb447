#pragma once
// What the packed records share about their targets: finding the object a record names and
// describing it in a dump.

#include <cstdint>

class BaseObject;
class GameObject;

namespace chunkTargets {

// The object of a part id in the object lists, or null.
GameObject* findPart(int32_t partId);
// The unit of a multiplayer roster index, or null.
GameObject* findRosterMover(int32_t index);
// A dump's target line: "target = <name> (<part id>)" for a unit, "target = objClass ..."
// for any other object, "target = ???" without one.
void describeTarget(GameObject* target);
// The objects on the eight slots of a static object's vertex, with their count.
void describeVertex(int32_t block, int32_t vertex);
// A cell target: its centre with the terrain height.
void describeCell(int32_t row, int32_t column);

} // namespace chunkTargets
