#pragma once
// What the interface's selection and pointer code share: the units by part id and the
// questions about the home side that several of its rules ask. Main thread only.

#include <cstdint>

class GameObject;
class Mover;
class MoverGroup;
class Team;

// The unit of a part id while it is in the object lists, else null.
Mover* interfaceUnit(int32_t id);
// The home team's alignment (+1 or -1), +1 without a home team.
int32_t homeAlignment();
// The alignment of an object's team (its own alignment when it has no team).
int32_t alignmentOf(GameObject* object);
// Whether the home team sees the object by line of sight (a unit: a sight contact; any other
// object: its place is in the home team's line of sight).
bool homeTeamSees(GameObject* object);
// Sends object event 28 (with the selection index) or 29 to the object.
void sendSelectEvent(GameObject* object, int32_t index);
void sendDeselectEvent(GameObject* object);
