/*
 * Defines the shared pathfinding pointers and search settings, all null or zero at program start.
 */
#include "world/PathSearch.h"

CellPathSearch* PathFindMap = nullptr;
AreaPathSearch* GlobalMoveMap = nullptr;
PathRequestQueue* PathManager = nullptr;

int32_t JumpOnBlocked = 0;
int32_t FindingEscapePath = 0;
int32_t ClearBridgeTiles = 0;
GameObject* RamObject = nullptr;
int32_t DebugMovePathType = 0;
int32_t GoalIsDoor = 0;
