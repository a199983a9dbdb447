#pragma once
// The queue in which pilots wait for their path searches. Searches are dear, so a pilot that
// decides to move only asks here; the scenario's frame serves a few requests each frame and
// hands each back to its pilot, whose calcMovePath runs the searches. One request per pilot:
// asking again replaces the earlier one.

#include <cstddef>
#include <cstdint>

#include "world/Mover.h"
#include "world/PathSearch.h"

class Pilot;

// One waiting request.
struct _PathQueueRec {
  // Higher is served first.
  float priority = 0.0f;
  Pilot* pilot = nullptr;
  // Handed back to the pilot's calcMovePath.
  int32_t selection = 0;
  uint32_t moveParams = 0;
  int32_t unused[2] = {};
  _PathQueueRec* prev = nullptr;
  _PathQueueRec* next = nullptr;
};

// Every unit can have a pilot waiting at once (part ids 512..4095), so the pool never runs out
// in a scenario, and queueing never allocates.
inline constexpr int32_t pathQueueRecords = lastMoverPartId - firstMoverPartId + 1;
// Requests served by one frame's update: spreads the searches' cost over frames.
inline constexpr int32_t pathRequestsPerUpdate = 5;

// Requests waiting in the running manager.
extern int32_t NumPathsInQueue;

class MovePathManager : public PathRequestQueue {
public:
  MovePathManager();
  MovePathManager(const MovePathManager&) = delete;
  MovePathManager& operator=(const MovePathManager&) = delete;
  ~MovePathManager() override;

  // Every record free, the queue empty. Returns 0.
  int32_t init();
  void request(Pilot* pilot, int32_t selection, uint32_t moveParams, float priority) override;
  void remove(Pilot* pilot) override;
  // Takes a queued record out and frees it.
  void remove(_PathQueueRec* record);
  // Serves the front request: the pilot's calcMovePath, when the pilot still has its unit.
  void calcPath();
  void update() override;
  void destroy() {}

  // The request to serve next (null when none) and the number waiting.
  const _PathQueueRec* front() const { return queueFront; }
  int32_t size() const { return numQueued; }

  static void* operator new(size_t size);
  static void operator delete(void* pointer);

private:
  // A queued record of this manager (pilots hand back the pointer they were given).
  bool owns(const _PathQueueRec* record) const;

  _PathQueueRec queue[pathQueueRecords];
  _PathQueueRec* queueFront = nullptr;
  _PathQueueRec* queueEnd = nullptr;
  _PathQueueRec* freeList = nullptr;
  int32_t numQueued = 0;
};
