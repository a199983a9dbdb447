#pragma once
// Checks a long-range map against its game map: the door/area graph is whole and consistent.
// Each problem is one line; an empty list is a sound map.

#include <string>
#include <vector>

class GlobalMap;
class ScenarioMap;

namespace testsupport {

// - each door is listed by both of its areas with the right side, and nothing else is listed;
// - each door side's links lead to every other door of the area on that side, facing it;
// - both cells of every door cell pair are passable and lie in the door's two areas;
// - each area is one 4-connected region of tiles inside its own sector;
// - the path cost table is 0 exactly where the door graph has no route (links of the no-way
//   cost and closed doors count as missing), and on its diagonal.
std::vector<std::string> checkGlobalMap(const GlobalMap& map, const ScenarioMap& game);

} // namespace testsupport
