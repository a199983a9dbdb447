// A unit's movement record: building it from the unit's paths, packing and unpacking its word.

#include "world/MoveChunk.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/Failure.h"
#include "core/Heaps.h"
#include "world/ChunkDebug.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/ObjectMap.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"

namespace {

// Counting cells across the whole map turns a step over a tile edge into a plain difference: tile
// 4, cell 2 is 14 and tile 5, cell 0 is 15.
int32_t absRow(const int32_t pos[4]) { return pos[0] * mapCellDim + pos[2]; }
int32_t absCol(const int32_t pos[4]) { return pos[1] * mapCellDim + pos[3]; }

// The direction from one cell to its neighbour; -1 for the same cell, -2 when not neighbours.
int32_t directionBetween(const int32_t from[4], const int32_t to[4]) {
  const int32_t dr = absRow(to) - absRow(from);
  const int32_t dc = absCol(to) - absCol(from);
  // This test must precede the lookup, since deltaDir holds only differences of -1 to 1. Row 14 to
  // row 15 in the same column reads deltaDir[2][1], direction 4.
  if (dr < -1 || dr > 1 || dc < -1 || dc > 1)
    return -2;
  return deltaDir[dr + 1][dc + 1];
}

void stepPosOf(const _MovePathStep& step, int32_t pos[4]) {
  pos[0] = step.tileRow;
  pos[1] = step.tileCol;
  pos[2] = step.cellRow;
  pos[3] = step.cellCol;
}

// The unit's cell: its object-map record, or its position when it has none.
void unitCell(Mover* mover, int32_t pos[4]) {
  if (mover == nullptr) {
    // These give an absolute cell of -4, which neighbours no cell on the map, so build starts at
    // the path's own step and pack refuses the record if there is none.
    pos[0] = pos[1] = pos[2] = pos[3] = -1;
    return;
  }
  if (const _ObjectPosition* record = mover->getObjPosition()) {
    pos[0] = record->tileRow;
    pos[1] = record->tileCol;
    pos[2] = record->cellRow;
    pos[3] = record->cellCol;
    return;
  }
  worldCoordToMapCoord(mover->position, pos[0], pos[1], pos[2], pos[3]);
}

bool onMap(int32_t tileRow, int32_t tileCol) {
  // The loaded map sets the bounds; without one, only the largest map size limits the tile.
  if (GameMap != nullptr)
    return GameMap->inBounds(tileRow, tileCol);
  return tileRow >= 0 && tileRow < maxMapTiles && tileCol >= 0 && tileCol < maxMapTiles;
}

} // namespace

// Absolute cell + (rowShift, colShift), split again into tile and cell.
const int32_t adjCellTable[9][8][4] = {
    // cell 0
    {{-1, 0, 2, 0},
     {-1, 0, 2, 1},
     {0, 0, 0, 1},
     {0, 0, 1, 1},
     {0, 0, 1, 0},
     {0, -1, 1, 2},
     {0, -1, 0, 2},
     {-1, -1, 2, 2}},
    // cell 1
    {{-1, 0, 2, 1},
     {-1, 0, 2, 2},
     {0, 0, 0, 2},
     {0, 0, 1, 2},
     {0, 0, 1, 1},
     {0, 0, 1, 0},
     {0, 0, 0, 0},
     {-1, 0, 2, 0}},
    // cell 2
    {{-1, 0, 2, 2},
     {-1, 1, 2, 0},
     {0, 1, 0, 0},
     {0, 1, 1, 0},
     {0, 0, 1, 2},
     {0, 0, 1, 1},
     {0, 0, 0, 1},
     {-1, 0, 2, 1}},
    // cell 3
    {{0, 0, 0, 0},
     {0, 0, 0, 1},
     {0, 0, 1, 1},
     {0, 0, 2, 1},
     {0, 0, 2, 0},
     {0, -1, 2, 2},
     {0, -1, 1, 2},
     {0, -1, 0, 2}},
    // cell 4
    {{0, 0, 0, 1},
     {0, 0, 0, 2},
     {0, 0, 1, 2},
     {0, 0, 2, 2},
     {0, 0, 2, 1},
     {0, 0, 2, 0},
     {0, 0, 1, 0},
     {0, 0, 0, 0}},
    // cell 5
    {{0, 0, 0, 2},
     {0, 1, 0, 0},
     {0, 1, 1, 0},
     {0, 1, 2, 0},
     {0, 0, 2, 2},
     {0, 0, 2, 1},
     {0, 0, 1, 1},
     {0, 0, 0, 1}},
    // cell 6
    {{0, 0, 1, 0},
     {0, 0, 1, 1},
     {0, 0, 2, 1},
     {1, 0, 0, 1},
     {1, 0, 0, 0},
     {1, -1, 0, 2},
     {0, -1, 2, 2},
     {0, -1, 1, 2}},
    // cell 7
    {{0, 0, 1, 1},
     {0, 0, 1, 2},
     {0, 0, 2, 2},
     {1, 0, 0, 2},
     {1, 0, 0, 1},
     {1, 0, 0, 0},
     {0, 0, 2, 0},
     {0, 0, 1, 0}},
    // cell 8
    {{0, 0, 1, 2},
     {0, 1, 1, 0},
     {0, 1, 2, 0},
     {1, 1, 0, 0},
     {1, 0, 0, 2},
     {1, 0, 0, 1},
     {0, 0, 2, 1},
     {0, 0, 1, 1}},
};
// Indexed by row difference + 1 and column difference + 1. Direction 0 is one row less, 2 one
// column more, 4 one row more and 6 one column less, with the diagonals between them;
// adjCellTable's second index uses the same numbering, so the two must change together.
const int32_t deltaDir[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};
int32_t MoveChunkUnpackErr = 0;

void MoveChunk::init() {
  stepPos[0][0] = stepPos[0][1] = -1;
  numSteps = 0;
  run = 0;
  data = 0;
}

// Needs the starting cell in place, because the direction is measured from the last entry. A
// refused step leaves the record as it was, so the caller can simply stop there.
bool MoveChunk::append(const _MovePathStep& step) {
  if (numSteps < 1 || numSteps >= MOVECHUNK_NUM_STEPS)
    return false;
  // Three bits carry only a neighbour step: a jump, or a step that skips cells, ends the
  // record before it.
  int32_t pos[4];
  stepPosOf(step, pos);
  const int32_t direction = directionBetween(stepPos[numSteps - 1], pos);
  if (step.direction >= 8 || direction < 0)
    return false;
  std::copy(pos, pos + 4, stepPos[numSteps]);
  // A direction belongs to the entry it leaves, so a record of n entries holds n - 1 directions.
  stepRelPos[numSteps - 1] = direction;
  ++numSteps;
  return true;
}

// Starts from the unit's cell, follows the path from its current step and, if that runs out with
// room left, goes on into the next path. Only the fields are filled; the word stays 0 until pack
// is called.
void MoveChunk::build(Mover* mover, MovePath* path, MovePath* nextPath) {
  init();
  unitCell(mover, stepPos[0]);
  std::fill(stepRelPos, stepRelPos + MOVECHUNK_NUM_STEPS - 1, 0);
  numSteps = 1;
  // Open: the path ran out before the record filled, so the next path may continue it.
  bool open = false;
  if (path != nullptr && path->numSteps > 0) {
    const int32_t last = std::min(path->numSteps, maxMovePathSteps);
    int32_t next = path->curStep;
    // A path whose current step is already past its end adds nothing but still counts as open, so
    // the next path can follow directly from the unit's cell.
    open = true;
    if (next >= 0 && next < last) {
      int32_t pos[4];
      stepPosOf(path->stepList[next], pos);
      const int32_t direction = directionBetween(stepPos[0], pos);
      if (direction < 0) {
        // The unit stands on its next step, or that step is no neighbour: start there.
        std::copy(pos, pos + 4, stepPos[0]);
        ++next;
      }
      for (; next < last && numSteps < MOVECHUNK_NUM_STEPS; ++next)
        if (!append(path->stepList[next]))
          break;
      // A refused step leaves next short of last and closes the record: steps of the next path
      // must not be joined on across the gap.
      open = next >= last;
    }
    // Only the path numbered directly after this one may continue it. It is read from its first
    // step, which must neighbour the last cell taken or append ends the record.
    if (open && nextPath != nullptr && path->globalStep >= 0 &&
        nextPath->globalStep == path->globalStep + 1 && nextPath->numStepsWhenNotPaused > 0) {
      const int32_t count = std::min(nextPath->numSteps, maxMovePathSteps);
      for (int32_t i = 0; i < count && numSteps < MOVECHUNK_NUM_STEPS; ++i)
        if (!append(nextPath->stepList[i]))
          break;
    }
  }
  if (numSteps < 1 || numSteps > MOVECHUNK_NUM_STEPS) {
    unitCell(mover, stepPos[0]);
    numSteps = 1;
  }
  for (int32_t i = numSteps - 1; i < MOVECHUNK_NUM_STEPS - 1; ++i)
    stepRelPos[i] = 0;
  run = 0;
  if (mover != nullptr) {
    Pilot* pilot = mover->getPilot();
    // Without a pilot the unit walks.
    run = pilot != nullptr && pilot->getMoveRun() != 0 ? 1 : 0;
    // A walking machine with a damaged leg cannot run.
    if (mover->objectClass == BattleVornClass && mover->isCrippled())
      run = 0;
  }
  data = 0;
}

// A record for a unit at a given position: one cell, no directions, and not running, as init left
// it.
void MoveChunk::build(Mover*, const vector_3d& position) {
  init();
  worldCoordToMapCoord(position, stepPos[0][0], stepPos[0][1], stepPos[0][2], stepPos[0][3]);
  std::fill(stepRelPos, stepRelPos + MOVECHUNK_NUM_STEPS - 1, 0);
  numSteps = 1;
}

void MoveChunk::pack(Mover* mover) {
  // The count is checked before anything else because the loops below index stepRelPos with it.
  bool good = numSteps >= 1 && numSteps <= MOVECHUNK_NUM_STEPS;
  if (!good) {
    DebugMoveChunk(mover, this, nullptr);
    Assert(0, static_cast<uint32_t>(numSteps),
           " MoveChunk.pack: bad numSteps (save mvchunk.dbg file) ");
    return;
  }
  const int32_t row = absRow(stepPos[0]);
  const int32_t col = absCol(stepPos[0]);
  good = row >= 0 && row < maxMapCells && col >= 0 && col < maxMapCells;
  for (int32_t i = 0; i < numSteps - 1; ++i)
    good = good && stepRelPos[i] >= 0 && stepRelPos[i] < 8;
  if (!good) {
    // Only a neighbour step inside a map's 720 cells fits the word.
    DebugMoveChunk(mover, this, nullptr);
    Assert(0, static_cast<uint32_t>(numSteps),
           " MoveChunk.pack: bad step (save mvchunk.dbg file) ");
    return;
  }
  // Row takes bits 22 to 31, column 12 to 21, the count less one 10 to 11, run bit 9, and the
  // directions three bits each below it. Row 14, column 16, two entries, running, direction 4
  // gives 0x03810700. unpack reads the same layout, so both must change together.
  uint32_t word = static_cast<uint32_t>(row) << 22 | static_cast<uint32_t>(col) << 12 |
                  static_cast<uint32_t>(numSteps - 1) << 10 | static_cast<uint32_t>(run & 1) << 9;
  // The shifts are 6, 3 and 0, so the first direction sits highest. Unused directions are not
  // written and stay 0 in the word, whatever stepRelPos holds.
  for (int32_t i = 0; i < numSteps - 1; ++i)
    word |= static_cast<uint32_t>(stepRelPos[i]) << (6 - 3 * i);
  data = word;
}

// Rebuilds the cells from the word: only the first is stored, and each later one is found by
// stepping from the one before it. Callers learn of a cut record from MoveChunkUnpackErr, which is
// reset on each call.
void MoveChunk::unpack(Mover*) {
  MoveChunkUnpackErr = 0;
  stepRelPos[0] = static_cast<int32_t>((data >> 6) & 7);
  stepRelPos[1] = static_cast<int32_t>((data >> 3) & 7);
  stepRelPos[2] = static_cast<int32_t>(data & 7);
  run = static_cast<int32_t>((data >> 9) & 1);
  // Two bits hold the count less one, so it comes out as 1 to 4 and never as 0.
  const int32_t count = static_cast<int32_t>((data >> 10) & 3) + 1;
  const int32_t row = static_cast<int32_t>(data >> 22);
  const int32_t col = static_cast<int32_t>((data >> 12) & 0x3FF);
  int32_t* entry = stepPos[0];
  entry[0] = row / mapCellDim;
  entry[1] = col / mapCellDim;
  entry[2] = row % mapCellDim;
  entry[3] = col % mapCellDim;
  // The word holds 1024 cells a side, a map 720 at most: an entry off the map (the first, or one
  // a step leads to) is refused, keeping the entries before it.
  numSteps = 0;
  if (!onMap(entry[0], entry[1])) {
    MoveChunkUnpackErr = moveChunkOffMap;
    return;
  }
  numSteps = 1;
  for (int32_t k = 1; k < count; ++k) {
    const int32_t* from = stepPos[k - 1];
    const int32_t direction = stepRelPos[k - 1];
    // The table gives a tile offset but a final cell within the tile. From tile row 4, cell (2,
    // 1), direction 4 reads row 7 of the table, {1, 0, 0, 1}: tile row 5, cell (0, 1).
    const int32_t* adj = adjCellTable[from[2] * mapCellDim + from[3]][direction];
    int32_t* to = stepPos[k];
    to[0] = from[0] + adj[0];
    to[1] = from[1] + adj[1];
    to[2] = adj[2];
    to[3] = adj[3];
    // The refused entry is already written to stepPos, but numSteps does not count it.
    if (!onMap(to[0], to[1])) {
      MoveChunkUnpackErr = moveChunkOffMap;
      return;
    }
    // Raised only after the entry passed the map test, so numSteps covers valid entries at every
    // exit.
    numSteps = k + 1;
  }
}

// Compares the unpacked fields, not the word, and only the entries in use. A mismatch also writes
// both records to the debug file. The count is tested first because it bounds both loops.
int32_t MoveChunk::equalTo(Mover* mover, const MoveChunk& other) {
  bool same = numSteps == other.numSteps && run == other.run && numSteps >= 0 &&
              numSteps <= MOVECHUNK_NUM_STEPS;
  for (int32_t i = 0; same && i < numSteps; ++i)
    same = std::equal(stepPos[i], stepPos[i] + 4, other.stepPos[i]);
  for (int32_t i = 0; same && i < numSteps - 1; ++i)
    same = stepRelPos[i] == other.stepRelPos[i];
  if (same)
    return 1;
  DebugMoveChunk(mover, this, &other);
  return 0;
}

// Throws instead of returning null. Blocks come from the system heap, so they must go back through
// the matching operator delete.
void* MoveChunk::operator new(size_t size) {
  if (void* block = systemMalloc(size))
    return block;
  throw std::bad_alloc();
}

void MoveChunk::operator delete(void* pointer) { systemFree(pointer); }

namespace {

void describeChunk(const char* heading, const MoveChunk& chunk) {
  appendChunkDebug("%s", heading);
  // A record may be dumped because its count is bad, so the loop is clamped to the array while the
  // raw count is printed below.
  const int32_t n = std::clamp(chunk.numSteps, 0, MOVECHUNK_NUM_STEPS);
  for (int32_t i = 0; i < n; ++i)
    appendChunkDebug("stepPos[%d] = (%d, %d, %d, %d)\n", i, chunk.stepPos[i][0],
                     chunk.stepPos[i][1], chunk.stepPos[i][2], chunk.stepPos[i][3]);
  appendChunkDebug("stepRelPos = %d, %d, %d\n", chunk.stepRelPos[0], chunk.stepRelPos[1],
                   chunk.stepRelPos[2]);
  appendChunkDebug("numSteps = %d\n", chunk.numSteps);
  appendChunkDebug("run = %c\n", chunk.run != 0 ? 'T' : 'F');
}

} // namespace

// Each report starts from a cleared buffer and is written out at the end. The mover and either
// record may be null: pack passes one record, equalTo passes two.
void DebugMoveChunk(Mover* mover, const MoveChunk* chunk, const MoveChunk* other) {
  clearChunkDebug();
  if (mover != nullptr) {
    appendChunkDebug("Mover = %s (%d)\n", mover->getIfaceName(), mover->partId);
    const vector_3d& at = mover->position;
    appendChunkDebug("Mover World Pos = (%.4f, %.4f, %.4f)\n", static_cast<double>(at.x),
                     static_cast<double>(at.y), static_cast<double>(at.z));
    int32_t cell[4];
    unitCell(mover, cell);
    appendChunkDebug("Mover Obj Pos = [%d, %d, %d, %d]\n", cell[0], cell[1], cell[2], cell[3]);
    vector_3d jumpGoal;
    // The jump is asked about only when there is a pilot; cell is then reused for the goal, its
    // first contents being already printed.
    if (mover->getPilot() == nullptr) {
      appendChunkDebug("NULL pilot!\n");
    } else if (mover->isJumping(&jumpGoal)) {
      worldCoordToMapCoord(jumpGoal, cell[0], cell[1], cell[2], cell[3]);
      appendChunkDebug("Jumping to [%d, %d, %d, %d]\n", cell[0], cell[1], cell[2], cell[3]);
    }
  } else {
    appendChunkDebug("Mover = ???\n");
  }
  appendChunkDebug("\n");
  if (chunk != nullptr)
    describeChunk("CHUNK1\n", *chunk);
  if (other != nullptr)
    describeChunk("\nCHUNK2\n", *other);
  writeChunkDebug("mvchunk.dbg");
}
