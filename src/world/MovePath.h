#pragma once
// The list of cell steps a unit follows. The cell search writes it, the unit's movement walks it
// (curStep is the step it is heading for), and the pilot keeps two: the current one and the
// next. It also answers questions about the next steps (locked, blocked, a bridge or a closed
// gate ahead). A path rebuilt from another player's movement record has cost -1.

#include <cstddef>
#include <cstdint>

#include "core/Vector3d.h"

class MoveChunk;

inline constexpr int32_t maxMovePathSteps = 200;

struct _MovePathStep {
  int16_t tileRow = 0;
  int16_t tileCol = 0;
  int16_t cellRow = 0;
  int16_t cellCol = 0;
  // Metres still to go from this step to the path's end.
  float distanceToGoal = 0.0f;
  // The cell centre, z = 0.
  vector_3d destination;
  // The search's step offset that leads into this cell: 0-7 neighbours, 8-103 jumps.
  uint8_t direction = 0;
};

class MovePath {
public:
  void init(int32_t n) { numSteps = numStepsWhenNotPaused = n; }
  // Unmarks a marked path, then empties it (the target is kept).
  void clear();
  void destroy() { numSteps = 0; }
  void setDestination(int32_t i, const vector_3d& position);
  void setCurStep(int32_t n) { curStep = n; }
  // Metres from the position to step i (-1: the current step) plus that step's distance left.
  float getDistanceLeft(const vector_3d& position, int32_t i);
  // Counts the path on the game map's path-count grid, or takes it off again.
  void mark();
  void unmark();

  // Range queries: steps start .. start + n - 1 (start -1: curStep), cut at
  // numStepsWhenNotPaused. reachedEnd (when given) is 1 when the range was cut.
  void lock(int32_t start, int32_t n, int32_t value);
  int32_t isLocked(int32_t start, int32_t n, int32_t* reachedEnd);
  int32_t isBlocked(int32_t start, int32_t n, int32_t* reachedEnd);
  // The long-range area of the first step on a bridge tile; -1 for none.
  int32_t crossesBridge(int32_t start, int32_t n);
  // Index of the first step on that tile, -1 for none.
  int32_t crossesTile(int32_t start, int32_t n, int32_t tileRow, int32_t tileCol);
  // Index of the first step on a closed gate, -1 for none.
  int32_t crossesClosedGate(int32_t start, int32_t n);
  int32_t crossesClosedKeshGate(int32_t, int32_t) { return -1; }
  int32_t crossesClosedQyGate(int32_t, int32_t) { return -1; }
  // Rebuilds the path from a decoded movement record.
  void setMoveChunk(const MoveChunk& chunk);

  // The system heap, or the C run-time heap before the system heap exists.
  static void* operator new(size_t size);
  static void operator delete(void* pointer);

  vector_3d goal;
  vector_3d target = vector_3d(-999999.0f, -999999.0f, -999999.0f);
  // Steps followed now (0 while the unit waits).
  int32_t numSteps = 0;
  // Valid steps; the range queries stop there.
  int32_t numStepsWhenNotPaused = 0;
  int32_t curStep = 0;
  // The search's cost of the whole path; -1 for a path rebuilt from a movement record.
  int32_t cost = 0;
  _MovePathStep stepList[maxMovePathSteps];
  int32_t marked = 0;
  // The long-range route step this path serves; -1 for none.
  int32_t globalStep = -1;

private:
  // The steps first .. end - 1 of a range query; reachedEnd as the queries give it.
  void range(int32_t start, int32_t n, int32_t& first, int32_t& end, int32_t* reachedEnd) const;
};
