/*
 * Turns the game-wide puff and shape limits, together with one scenario's counts, into two heaps
 * of fixed size and hands out emitters, rings of puffs and shapes from them. loadSmokeGameSystem
 * has to come before startSmokeManager, since init sizes the sphere heap and the puff budget from
 * its totals. Puffs are limited twice, by the budget and by the heap's room. Each successful init
 * takes a new generation number, which holders of memory compare through smokeHeapsOf before
 * giving it back.
 */
#include "world/SmokeManager.h"

#include <new>

#include "core/VarEzaFile.h"
#include "world/ObjectTypeManager.h"
#include "world/Smoke.h"

SmokeManager* smokeManager = nullptr;
int32_t totalSmokeSpheres = 0;
int32_t totalSmokeShapeSize = 0;
int32_t totalSmokes = 0;

namespace {

// The types the battlefield makes smoke and blasts from most: small, large and huge blasts,
// thin and thick smoke, the burning wreck and the muzzle light.
constexpr int32_t preloadedTypes[] = {11, 450, 453, 652, 659, 701, 662};

// What one block of a heap costs beyond its bytes, at most: the heap's boundary tag and the
// rounding to its alignment. And what a heap spends on itself (its end marker).
constexpr uint64_t blockOverhead = 16;
constexpr uint64_t heapOverhead = 64;

// Rounds up to a multiple of 8, then adds the overhead: 13 bytes count as 16 + 16 = 32, and 0
// bytes as 16, the overhead alone.
uint64_t blockBytes(uint64_t bytes) { return ((bytes + 7) & ~uint64_t{7}) + blockOverhead; }

// Kept outside the manager so that the next manager does not start again at a number already used.
uint32_t lastGeneration = 0;

} // namespace

int32_t SmokeManager::init(VarEzaFile* scenario) {
  destroy();
  if (scenario == nullptr)
    return smokeManagerBadSize;
  int32_t result = scenario->seekBlock("Smoke Manager");
  if (result != 0)
    return result;
  int32_t types = 0, perType = 0;
  uint32_t unusedHeapSize = 0;
  if ((result = scenario->readIdLong("NumSmokeTypes", types)) != 0 ||
      (result = scenario->readIdLong("MaxSmokesPerType", perType)) != 0 ||
      (result = scenario->readIdULong("SmokeSphereHeapSize", unusedHeapSize)) != 0)
    return result;
  // Checked before the casts below, where a negative count would turn into a huge unsigned one.
  if (types < 0 || perType < 0 || totalSmokeSpheres < 0 || totalSmokeShapeSize < 0)
    return smokeManagerBadSize;
  // The emitters: a spare type's worth beyond the types named. Each takes one ring of puffs,
  // and each type one shape.
  const uint64_t emitters = (static_cast<uint64_t>(types) + 1) * static_cast<uint64_t>(perType);
  // With 4 types of 10 smokes each there is room for (4 + 1) * 10 = 50 emitters.
  const uint64_t smokeBytes = emitters * blockBytes(sizeof(Smoke)) + heapOverhead;
  // The shape and puff bytes are totals, so blockBytes(0) adds just the overhead of each block
  // they are split into.
  const uint64_t sphereBytes = static_cast<uint64_t>(totalSmokeShapeSize) +
                               static_cast<uint64_t>(types) * blockBytes(0) +
                               static_cast<uint64_t>(totalSmokeSpheres) * sizeof(SmokeSphere) +
                               emitters * blockBytes(0) + heapOverhead;
  if (smokeBytes > maxSmokeHeapBytes || sphereBytes > maxSmokeHeapBytes)
    return smokeManagerBadSize;
  if ((result = sphereHeap.init(static_cast<uint32_t>(sphereBytes), "SmokeSphereHeap")) != 0 ||
      (result = smokeHeap.init(static_cast<uint32_t>(smokeBytes), "SmokeHeap")) != 0) {
    destroy();
    return result;
  }
  numSmokeTypes = types;
  maxSmokesPerType = perType;
  sphereBudget = totalSmokeSpheres;
  // Skips 0 when the counter wraps, because 0 means no heaps.
  generation = ++lastGeneration == 0 ? ++lastGeneration : lastGeneration;
  // Preloading comes last: SmokeType::readShape reads no shape while the generation is 0.
  if (objectTypeManager != nullptr)
    for (const int32_t id : preloadedTypes)
      if (objectTypeManager->find(id) == nullptr)
        objectTypeManager->load(id, 1);
  return 0;
}

SmokeSphere* SmokeManager::getSpheres(int32_t& count) {
  // With a budget of 100, a request for 99 passes and leaves 1; a request for that 1 is then
  // refused.
  if (count >= sphereBudget || count <= 0 || !sphereHeap.isInitialised()) {
    count = 0;
    return nullptr;
  }
  const uint64_t bytes = static_cast<uint64_t>(count) * sizeof(SmokeSphere);
  void* block = bytes <= UINT32_MAX ? sphereHeap.malloc(static_cast<uint32_t>(bytes)) : nullptr;
  if (block == nullptr) {
    count = 0;
    return nullptr;
  }
  // Charged only once the block is in hand, so a full heap costs no budget.
  sphereBudget -= count;
  return static_cast<SmokeSphere*>(block);
}

// The count must be the one getSpheres granted, as the budget grows by it unchecked.
void SmokeManager::freeSpheres(SmokeSphere* spheres, int32_t count) {
  if (spheres == nullptr)
    return;
  sphereBudget += count;
  if (sphereHeap.owns(spheres))
    sphereHeap.free(spheres);
}

// Shapes share the heap with the puffs but take nothing from the puff budget.
uint8_t* SmokeManager::takeShapeMemory(uint32_t bytes) {
  if (bytes == 0 || !sphereHeap.isInitialised())
    return nullptr;
  return static_cast<uint8_t*>(sphereHeap.malloc(bytes));
}

void SmokeManager::freeShapeMemory(void* shape) {
  if (shape != nullptr && sphereHeap.owns(shape))
    sphereHeap.free(shape);
}

void* SmokeManager::takeSmokeMemory(size_t bytes) {
  if (bytes == 0 || bytes > UINT32_MAX || !smokeHeap.isInitialised())
    return nullptr;
  return smokeHeap.malloc(static_cast<uint32_t>(bytes));
}

void SmokeManager::freeSmokeMemory(void* block) {
  if (block != nullptr && smokeHeap.owns(block))
    smokeHeap.free(block);
}

void SmokeManager::destroy() {
  smokeHeap.destroy();
  sphereHeap.destroy();
  numSmokeTypes = 0;
  maxSmokesPerType = 0;
  sphereBudget = 0;
  generation = 0;
}

bool smokeHeapsOf(uint32_t generation) {
  // The test for 0 keeps a holder that never took memory from matching a manager without heaps,
  // whose generation is also 0.
  return generation != 0 && smokeManager != nullptr && smokeManager->generation == generation;
}

int32_t loadSmokeGameSystem(VarEzaFile* gameSystem) {
  if (gameSystem == nullptr)
    return smokeManagerBadSize;
  int32_t result = gameSystem->seekBlock("Smoke");
  if (result != 0)
    return result;
  int32_t spheres = 0, shapeBytes = 0;
  if ((result = gameSystem->readIdLong("MaxSmokeSpheres", spheres)) != 0 ||
      (result = gameSystem->readIdLong("TotalSmokeShapeSize", shapeBytes)) != 0)
    return result;
  if (spheres < 0 || shapeBytes < 0)
    return smokeManagerBadSize;
  // Stored only after both values pass, so a failed load leaves the earlier pair in force.
  totalSmokeSpheres = spheres;
  totalSmokeShapeSize = shapeBytes;
  return 0;
}

int32_t startSmokeManager(VarEzaFile* scenario) {
  endSmokeManager();
  auto* manager = new (std::nothrow) SmokeManager;
  if (manager == nullptr)
    return smokeManagerNoMemory;
  // The preloaded types read their shapes into the manager's heap: it is in place first.
  smokeManager = manager;
  const int32_t result = manager->init(scenario);
  // Every failing return of init comes before the preloading, so no type holds a shape from this
  // manager.
  if (result != 0) {
    smokeManager = nullptr;
    delete manager;
  }
  return result;
}

void endSmokeManager() {
  delete smokeManager;
  smokeManager = nullptr;
}
