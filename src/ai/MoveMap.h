#pragma once
// The cell search: a square window of the game map's cells around a unit, copied with the
// unit's costs of entering them, and an A* search from the unit's cell to a goal (a point, a
// door of the long-range map, or any cell that leads out of the unit's area) with eight
// neighbour steps and optional long jumps. The route is written into a MovePath. One window
// serves every search of the mission, one search at a time.
//
// Local cell (r, c) of the window is absolute cell (3 x ULr + r, 3 x ULc + c) of the game map.
// Cells of tiles off the map are blocked, so no route leaves the map.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/CellOpenList.h"
#include "core/Vector3d.h"
#include "world/PathSearch.h"

class File;
class ScenarioMap;

// A search cell's flags.
inline constexpr uint32_t moveCellOpen = 1;
inline constexpr uint32_t moveCellClosed = 2;
inline constexpr uint32_t moveCellOnPath = 4;
inline constexpr uint32_t moveCellGoal = 8;
inline constexpr uint32_t moveCellOccupied = 16;
// The cell's tile warns the routed unit of mines (its neighbours do not count as open flanks).
inline constexpr uint32_t moveCellWarned = 32;

// The search's step byte of a cell: it may be entered; it is an open flank as well (a diagonal
// step between two cells needs one of them so).
inline constexpr uint8_t moveStepEnter = 1;
inline constexpr uint8_t moveStepFlank = 2;

// Costs of 10000 and above cannot be entered.
inline constexpr int32_t moveCellBlocked = 10000;
// A unit standing in a cell, and one standing on a bridge (the bridge stays crossable).
inline constexpr int32_t standingMoverCost = 20000;
inline constexpr int32_t bridgeMoverCost = 3333;

// The g of a cell the search has not reached: above any g it can find.
inline constexpr int32_t moveCellUnreached = INT32_MAX;

// A search cell, kept to 16 bytes: the search visits thousands per frame, and four fit a cache
// line. Its heuristic is a function of where it lies, so it is worked out where needed rather
// than stored (the open list's key is g plus it).
struct MoveMapCell {
  int32_t cost = 0;              // of entering the cell
  int32_t g = moveCellUnreached; // from the start
  int32_t parent = -1;           // step offset from this cell back to its parent; -1 none
  uint32_t flags = 0;
};
static_assert(sizeof(MoveMapCell) == 16);

// The step offsets: 0-7 the neighbours north, north-east ... north-west; 8-23 the same
// directions at distance 2 and 3; 24-31 knight-like jumps; 32-103 distances 4 to 12.
inline constexpr int32_t moveStepOffsets = 104;
extern const int32_t cellShift[moveStepOffsets][2]; // (row, column) change
extern const int32_t reverseShift[moveStepOffsets];
extern const int32_t IsDiagonalStep[moveStepOffsets];
// The orthogonal directions beside a diagonal d: entries d and d + 1.
extern const int32_t StepAdjDir[9];
// Door exits north, east, south, west as (row, column) changes.
extern const int32_t adjTile[4][2];
// The length of a step offset in metres (recomputed when the game scale or cell size changes).
float cellShiftDistance(int32_t offset);

// The heuristic cut-off of the last search.
extern int32_t MaxHPrime;

// A door of the long-range map as the door goals read it: its first cell (absolute), its run
// of cells, its two areas and its orientation (1 runs down the rows, 2 along the columns).
struct MoveMapDoor {
  int32_t cellRow = 0;
  int32_t cellCol = 0;
  int32_t length = 0;
  int32_t area[2] = {-1, -1};
  int32_t orientation = 0;
};
// Where door goals read doors: 0 and the door, or -1 when there is no such door. The default
// reads the running long-range map; tests install their own.
using MoveMapDoorSource = int32_t (*)(int32_t door, MoveMapDoor& out);
extern MoveMapDoorSource moveMapDoorSource;
int32_t globalMapDoor(int32_t door, MoveMapDoor& out);

class MoveMap : public CellPathSearch {
public:
  MoveMap() = default;
  ~MoveMap() override { destroy(); }
  MoveMap(const MoveMap&) = delete;
  MoveMap& operator=(const MoveMap&) = delete;

  // Allocates cells for windows of up to height x width tiles: 0, or -1 (reported through
  // Fatal "Not enough Memory for MoveMap").
  int32_t init(int32_t height, int32_t width);
  // Every cell gets parent -1 and flags 0; the goal and target are forgotten.
  void clear();
  void destroy();

  void setStart(vector_3d* position, int32_t r, int32_t c);
  void setGoal(vector_3d position, int32_t r, int32_t c);
  // A door goal: 0, or -1 when the door cannot be used (reported).
  int32_t setGoal(int32_t area, int32_t door);
  void setTarget(const vector_3d& position) { targetPos = position; }

  int32_t setUp(ScenarioMap* map, int32_t ULr, int32_t ULc, int32_t height, int32_t width,
                vector_3d* start, int32_t startR, int32_t startC, vector_3d goal, int32_t goalR,
                int32_t goalC, const int32_t* costTable, int32_t clearCost, int32_t jumpCost,
                int32_t numOffsets, uint32_t params) override;
  int32_t setUp(ScenarioMap* map, int32_t ULr, int32_t ULc, int32_t height, int32_t width,
                vector_3d* start, int32_t startR, int32_t startC, int32_t goalArea,
                int32_t goalDoor, vector_3d target, const int32_t* costTable, int32_t clearCost,
                int32_t jumpCost, int32_t numOffsets, uint32_t params) override;
  int32_t calcPath(MovePath* path, vector_3d* goalWorldPos, int32_t* goalCell) override;
  int32_t calcEscapePath(MovePath* path, vector_3d* goalWorldPos, int32_t* goalCell) override;

  // Steps of the above.
  int32_t markGoalCells(vector_3d target);
  int32_t markEscapeGoalCells(vector_3d position);
  void placeMovers(int32_t flag);
  int32_t adjacentCellOpen(int32_t r, int32_t c, int32_t offset);

  // The last search as text: its time, start and goal, then parents, costs and the path.
  void writeDebug(File* file);

  bool inWindow(int32_t r, int32_t c) const {
    return r >= 0 && r < cellHeight && c >= 0 && c < cellWidth;
  }
  // The set-up alone changes a cell's cost and flags: the search reads which cells may be
  // entered from its own bytes (stepBytes), which the set-up keeps in step.
  MoveMapCell& cell(int32_t r, int32_t c) { return map[static_cast<size_t>(place(r, c))]; }
  // A cell's place in the window's arrays: rows lie a power of two apart, so it is the row and
  // column packed, which unpack with a shift and a mask. The open list queues cells by it; in
  // row-major order, it is also the order of equal keys below the list's bucket run.
  int32_t place(int32_t r, int32_t c) const { return (r << strideShift) | c; }

  int32_t ULr = 0;
  int32_t ULc = 0;
  int32_t ULcellR = 0;
  int32_t ULcellC = 0;
  int32_t maxHeight = 0;
  int32_t maxWidth = 0;
  int32_t maxCellHeight = 0;
  int32_t maxCellWidth = 0;
  int32_t rowStride = 0; // 1 << strideShift, at least the widest window's cells
  int32_t strideShift = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  MoveMapCell* map = nullptr;
  vector_3d startPos = vector_3d(-999999.0f, -999999.0f, -999999.0f);
  int32_t startR = 0;
  int32_t startC = 0;
  vector_3d goalPos;
  int32_t goalR = 0;
  int32_t goalC = 0;
  int32_t goalDoor = -1;
  int32_t goalSide = 0;
  int32_t doorDirection = -1;
  vector_3d targetPos = vector_3d(-999999.0f, -999999.0f, -999999.0f);
  int32_t clearCost = 1;
  int32_t jumpCost = 0;
  int32_t numOffsets = 8;
  float calcTime = 0.0f;
  // Cells of the last search reached more cheaply after they were closed (the heuristic
  // overestimates over cells cheaper than the clear cost).
  int32_t closedImprovements = 0;
  const int32_t* costTable = nullptr;

private:
  // The window's size and place, the search's settings and the fill (both set-ups): false
  // when the window cannot be had.
  bool prepare(ScenarioMap* gameMap, int32_t ULr, int32_t ULc, int32_t height, int32_t width,
               const int32_t* costTable, int32_t clearCost, int32_t jumpCost, int32_t numOffsets,
               bool pointForm, uint32_t params);
  // Every cell's entry cost for the routed unit, with the last search's state forgotten.
  void fill(bool pointForm, uint32_t params);
  int32_t search(bool escape, MovePath* path, vector_3d* goalWorldPos, int32_t* goalCell);
  int32_t stepCost(int32_t offset, int32_t cost) const;
  bool flankOpen(int32_t r, int32_t c, int32_t offset);
  void propogateCost(int32_t r, int32_t c, int32_t cost, int32_t parentG);
  void spreadFrom(int32_t r, int32_t c);
  int32_t writePath(int32_t r, int32_t c, MovePath* path, vector_3d* goalWorldPos,
                    int32_t* goalCell);
  // Each cell's neighbours that a step may enter (bit K: direction K) for the running search.
  void markNearSteps(int32_t offsets);
  // The work space's bytes for one cell, after its cost or flags changed.
  void markStepBytes(int32_t r, int32_t c);
  // The cell's heuristic in the running search.
  int32_t hPrime(int32_t r, int32_t c) const;

  ScenarioMap* gameMap = nullptr;
  MoveMapDoor door;
  // The route's cells from the goal back (filled by writePath).
  std::vector<int32_t> chain;
  // The running search's heuristic by row, then by column.
  std::vector<int32_t> hPrimeByAxis;
  // By cell (rows of rowStride): the neighbours it may step onto (markNearSteps).
  std::vector<uint8_t> nearSteps;
  // Its work space, a byte by cell with a border of one cell (moveStepEnter, moveStepFlank).
  // The fill writes them with the cells; whatever changes a cell's cost or its unit and mine
  // flags after it (the units standing in the window, door goals) marks the cell again.
  std::vector<uint8_t> stepBytes;
  CellOpenList openList;
  // The last set-up succeeded: a search may run.
  bool ready = false;
  // The running search looks for a way out of the unit's area.
  bool escaping = false;
};
