#pragma once
// The battlefield's systems leave in one order, whoever started them (the battle or the
// mission's scenario), once the objects are gone: collisions, sides, pathfinding, the maps,
// the terrain with its object blocks, the object types, the smoke manager.

void endBattlefieldSystems();
