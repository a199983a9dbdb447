#pragma once
// The scenario's smoke: the game-system "Smoke" budget and the manager whose two heaps hold
// every emitter and its puffs. The smoke heap holds the emitters; the sphere heap holds the
// emitters' rings of puffs and the smoke types' puff shapes. Both are sized from the records
// this program stores, so the counts in the data mean what they say on every platform.

#include <cstddef>
#include <cstdint>

#include "core/UserHeap.h"
#include "core/Vector3d.h"

class VarEzaFile;

// No memory for the manager.
inline constexpr int32_t smokeManagerNoMemory = static_cast<int32_t>(0xDCDC0017u);
// A count of the "Smoke Manager" or game-system "Smoke" block is negative, or the heaps it
// asks for pass maxSmokeHeapBytes.
inline constexpr int32_t smokeManagerBadSize = static_cast<int32_t>(0xDCDC0043u);

// The largest heap the smoke may ask for: far beyond any battle's smoke, small enough that a
// wrong count in a file cannot take the machine's memory.
inline constexpr uint64_t maxSmokeHeapBytes = 64ull << 20;

// One puff of an emitter's ring: world position and velocity (world units, per second), its
// screen point as the active camera last saw it, its age in seconds and the frame of its run
// that age has reached, whether it is alive and whether it has settled on the ground.
struct SmokeSphere {
  vector_3d position;
  vector_3d velocity;
  vector_2d screen;
  float age;
  int32_t frame;
  uint8_t active;
  uint8_t landed;
};

class SmokeManager {
public:
  SmokeManager() = default;
  SmokeManager(const SmokeManager&) = delete;
  SmokeManager& operator=(const SmokeManager&) = delete;
  ~SmokeManager() { destroy(); }

  // Reads the scenario's "Smoke Manager" block ("NumSmokeTypes", "MaxSmokesPerType",
  // "SmokeSphereHeapSize"; each required, the last not used), lays out both heaps and preloads
  // the smoke types the battlefield makes most (kept for the mission). The sphere budget starts
  // at totalSmokeSpheres. 0, the reader's code, smokeManagerBadSize or a heap's code.
  int32_t init(VarEzaFile* scenario);
  // `count` puffs off the budget. A count that is not below the budget is refused: the count
  // becomes 0 and the answer null. Null too when the heap cannot hold them (the budget stays).
  SmokeSphere* getSpheres(int32_t& count);
  // Gives back an array from getSpheres and its count; null is ignored.
  void freeSpheres(SmokeSphere* spheres, int32_t count);
  // Memory for a smoke type's puff shape, from the sphere heap; null without room.
  uint8_t* takeShapeMemory(uint32_t bytes);
  void freeShapeMemory(void* shape);
  // Memory for one emitter, from the smoke heap; null without room.
  void* takeSmokeMemory(size_t bytes);
  void freeSmokeMemory(void* block);
  // Drops both heaps (every emitter and shape in them goes too).
  void destroy();

  int32_t numSmokeTypes = 0;
  int32_t maxSmokesPerType = 0;
  UserHeap smokeHeap;
  UserHeap sphereHeap;
  // Puffs still to be handed out.
  int32_t sphereBudget = 0;
  // Which laid-out heaps these are (0 while none are): memory taken from heaps since dropped
  // is never given back to newer ones that happen to lie at the same addresses.
  uint32_t generation = 0;
};

// Whether memory taken from the manager in `generation` may still be given back to it.
bool smokeHeapsOf(uint32_t generation);

// The running scenario's manager, null outside a scenario.
extern SmokeManager* smokeManager;
// The game-system "Smoke" values: the puffs of the whole scenario, and the bytes its smoke
// types' shapes may take.
extern int32_t totalSmokeSpheres;
extern int32_t totalSmokeShapeSize;
// Emitters alive now.
extern int32_t totalSmokes;

// The game-system block "Smoke": 0, the reader's code, or smokeManagerBadSize for a negative
// value.
int32_t loadSmokeGameSystem(VarEzaFile* gameSystem);
// Makes the manager from the scenario file's "Smoke Manager" block once the object types can
// load: 0, or a coded error (no manager then).
int32_t startSmokeManager(VarEzaFile* scenario);
// Frees the manager and its heaps, after every emitter and smoke type is gone.
void endSmokeManager();
