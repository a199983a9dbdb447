#pragma once
// The pathfinding the battlefield calls, as it sees it: the cell search in a window of the game
// map, the long-range map of areas and doors, and the queue in which pilots wait for their
// searches. The pathfinding layer implements them and sets the three pointers at the scenario
// start (null before and after); the units, the pilots and the bridges only use these.

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;
class MovePath;
class ScenarioMap;
class Pilot;

// One leg of a long route: the area the unit crosses and the door at its end. The long-range
// search writes area, door and costToGoal; the other fields are the pilot's.
struct _GlobalPathStep {
  int32_t unused = 0;
  int32_t area = -1;
  int32_t door = -1;
  int32_t pilotWords[6] = {};
  // Absolute cell where the leg's path ended (the leg's search writes it).
  int32_t endCellRow = -1;
  int32_t endCellCol = -1;
  // The sum of the link costs of the later legs.
  int32_t costToGoal = 0;
};
inline constexpr int32_t maxGlobalPathSteps = 80;

// Cell-search request bits (the pilot's path request flags pass on to it).
inline constexpr uint32_t pathMarkMovers = 0x40;
inline constexpr uint32_t pathLockSurcharge = 0x80;

// The cell search: a square window of cells copied from the game map with their costs, then an
// A* search with eight neighbour steps and optional jumps. One search at a time.
class CellPathSearch {
public:
  virtual ~CellPathSearch() = default;
  // Toward a point (or, while FindingEscapePath is set, toward the cells that lead out of the
  // start's area). startR/goalR of -1: the local cell follows from the position. 0, or -1 when
  // the window is larger than the search was made for (the search then finds nothing).
  virtual int32_t setUp(ScenarioMap* map, int32_t ULr, int32_t ULc, int32_t height, int32_t width,
                        vector_3d* start, int32_t startR, int32_t startC, vector_3d goal,
                        int32_t goalR, int32_t goalC, const int32_t* costTable, int32_t clearCost,
                        int32_t jumpCost, int32_t numOffsets, uint32_t params) = 0;
  // Toward a door of the long-range map, leaving through it from goalArea: 0, or -1 when no
  // cell of the door can be used or the window cannot be set up.
  virtual int32_t setUp(ScenarioMap* map, int32_t ULr, int32_t ULc, int32_t height, int32_t width,
                        vector_3d* start, int32_t startR, int32_t startC, int32_t goalArea,
                        int32_t goalDoor, vector_3d target, const int32_t* costTable,
                        int32_t clearCost, int32_t jumpCost, int32_t numOffsets,
                        uint32_t params) = 0;
  // Runs the search set up last: the number of steps written into the path, 0 when none.
  // goalWorldPos (when given) receives the goal's cell centre; goalCell (when given) two
  // values: the goal's local cell (point goal) or absolute cell (door goal).
  virtual int32_t calcPath(MovePath* path, vector_3d* goalWorldPos, int32_t* goalCell) = 0;
  virtual int32_t calcEscapePath(MovePath* path, vector_3d* goalWorldPos, int32_t* goalCell) = 0;
};

// The long-range map: the game map cut into square sectors, the connected ground of each
// sector an area, doors where areas touch.
class AreaPathSearch {
public:
  virtual ~AreaPathSearch() = default;
  // The area of a tile; -1 for none (blocked, or off the map).
  virtual int32_t calcArea(int32_t row, int32_t col) = 0;
  // Door steps of the best route between two areas; 0 for none, the same area or -1.
  virtual int32_t getPathCost(int32_t a, int32_t b) = 0;
  // Door route from one area to another: the number of steps written (at most
  // maxGlobalPathSteps, the last one the goal), 0 for no route, -1 when either area is -1.
  virtual int32_t calcPath(int32_t startArea, int32_t goalArea, _GlobalPathStep* steps) = 0;
  // The same between the areas under two world positions, the goal first.
  virtual int32_t calcPath(const vector_3d& goal, const vector_3d& start,
                           _GlobalPathStep* steps) = 0;
  // Closes the area and its doors (a destroyed bridge); routes avoid it from then on.
  virtual void closeArea(int32_t area) = 0;
  virtual void openDoor(int32_t door) = 0;
  virtual void closeDoor(int32_t door) = 0;
  // Tiles per sector side, and the sector (row, column) of an area: 0, or -1 for no such area.
  virtual int32_t getSectorDim() = 0;
  virtual int32_t getAreaSector(int32_t area, int32_t& sectorRow, int32_t& sectorCol) = 0;
  // The centre of an absolute cell, at the terrain's height.
  virtual vector_3d getDoorWorldPos(int32_t door, int32_t side, const int32_t cell[2]) = 0;
};

// The pilots' path requests, served a few a frame.
class PathRequestQueue {
public:
  virtual ~PathRequestQueue() = default;
  // Queues the pilot's request (replacing its earlier one); higher priorities go first.
  virtual void request(Pilot* pilot, int32_t selection, uint32_t moveParams, float priority) = 0;
  // Drops the pilot's request, if it has one.
  virtual void remove(Pilot* pilot) = 0;
  // Serves up to five requests (the scenario's frame, after the scenario update).
  virtual void update() = 0;
};

extern CellPathSearch* PathFindMap;
extern AreaPathSearch* GlobalMoveMap;
extern PathRequestQueue* PathManager;

// Set by the callers around a search.
extern int32_t JumpOnBlocked;     // a jump costs exactly the jump cost
extern int32_t FindingEscapePath; // the point set-up marks escape goals
extern int32_t ClearBridgeTiles;  // the long-range map's builder crosses bridges' middle cells
extern GameObject* RamObject;     // the object the routed unit means to ram
extern int32_t DebugMovePathType; // printed in the bad-goal report
extern int32_t GoalIsDoor;        // 1 after a door goal was set, 0 after a point goal
