#pragma once
// A unit's movement for the other players: the cell it stands on and up to three next steps,
// packed into one little-endian 32-bit word.
//
//   bits 0-2   direction from entry 2 to entry 3
//   bits 3-5   direction from entry 1 to entry 2
//   bits 6-8   direction from entry 0 to entry 1
//   bit 9      run
//   bits 10-11 number of entries - 1
//   bits 12-21 absolute cell column of entry 0
//   bits 22-31 absolute cell row of entry 0
//
// Directions run 0 (north) to 7, clockwise.

#include <cstddef>
#include <cstdint>

#include "core/Vector3d.h"

class Mover;
class MovePath;
struct _MovePathStep;

inline constexpr int32_t MOVECHUNK_NUM_STEPS = 4;

// Tile row change, tile column change, new cell row, new cell column of the neighbour of a
// cell (row x 3 + column) in a direction; it carries into the next tile at tile edges.
extern const int32_t adjCellTable[9][8][4];
// The direction between neighbouring cells by [row change + 1][column change + 1]; -1 for the
// same cell.
extern const int32_t deltaDir[3][3];

// Set by unpack: 0, or one of these.
extern int32_t MoveChunkUnpackErr;
inline constexpr int32_t moveChunkBadEntry = 2;
inline constexpr int32_t moveChunkBadDirection = 3;
// An entry that leaves the map.
inline constexpr int32_t moveChunkOffMap = 4;

class MoveChunk {
public:
  MoveChunk() { init(); }
  void init();
  // From the unit's cell and the next steps of its two paths.
  void build(Mover* mover, MovePath* path, MovePath* nextPath);
  // One entry: the cell at the position.
  void build(Mover* mover, const vector_3d& position);
  void pack(Mover* mover);
  void unpack(Mover* mover);
  // 1 when both records describe the same movement; else the debug dump of both, and 0.
  int32_t equalTo(Mover* mover, const MoveChunk& other);

  static void* operator new(size_t size);
  static void operator delete(void* pointer);

  // Tile row, tile column, cell row, cell column; entry 0 is the unit's own cell.
  int32_t stepPos[MOVECHUNK_NUM_STEPS][4] = {};
  int32_t stepRelPos[MOVECHUNK_NUM_STEPS - 1] = {};
  int32_t numSteps = 0;
  int32_t run = 0;
  uint32_t data = 0;

private:
  // Adds the step as the next entry: false when the record is full or the step cannot be
  // carried (a jump, or not a neighbour of the last entry).
  bool append(const _MovePathStep& step);
};

// Writes the record (and the other one when given) to "mvchunk.dbg" and to the crash report's
// game text.
void DebugMoveChunk(Mover* mover, const MoveChunk* chunk, const MoveChunk* other);
