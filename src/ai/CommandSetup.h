#pragma once
// The scenario start's work on the commanders and their groups, behind plain numbers, so mission
// play need not see the commanders' header (its group table's size is also a constant of the
// scenario file's).

#include <cstdint>

class Mover;

// The commander with this id becomes the local player's (null when there is none).
void setHomeCommander(int32_t id);
// Sets a commander's four strike counts; nothing for a commander that does not exist.
void setCommanderStrikes(int32_t commander, int32_t small, int32_t large, int32_t sensor,
                         int32_t drones);
// The local player's movers get local mover index 0 (single play).
void setHomeLocalMovers();
// `unit` joins group `group` of `commander`; the first mate becomes the group's point and gives
// the commander its team. False when the commander or the group does not exist.
bool joinCommanderGroup(int32_t commander, int32_t group, Mover* unit, bool first);
// The commander's groups stay together when they lose their point.
void keepGroupsWithoutPoint(int32_t commander, int32_t group);
