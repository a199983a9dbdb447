// A smoke emitter's life: its memory and ring of puffs from the smoke manager, the emission
// timed by scenario time, and the puffs' flight, landing and end off screen.

#include "world/Smoke.h"

#include <cmath>

#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "world/SmokeManager.h"
#include "world/SmokeType.h"
#include "world/WorldState.h"

namespace {

// Speeds and milliseconds beyond these are held there: the clock and the rolls stay whole.
constexpr double clockLimitMs = 1e15;
constexpr float wholeLimit = 2147483520.0f;
// A landed puff rises this slowly (world units per second).
constexpr float landedRise = 0.1f;

// Scenario time in whole milliseconds.
int64_t scenarioMilliseconds() {
  const double ms = std::floor(static_cast<double>(scenarioTime) * 1000.0 + 0.5);
  if (!(ms > -clockLimitMs && ms < clockLimitMs))
    return 0;
  return static_cast<int64_t>(ms);
}

// A value cut to a whole number for a roll: 0 for nothing, not a number or less.
int32_t wholeOf(float value) {
  if (!(value > 0.0f))
    return 0;
  if (value >= wholeLimit)
    return INT32_MAX;
  return static_cast<int32_t>(value);
}

// -range .. range - 1 around nothing, drawn as the puffs' spreads are.
float spread(PuffRandom& random, float range) {
  return static_cast<float>(random.number(wholeOf(2.0f * range))) - range;
}

float groundHeight(const vector_3d& at) {
  return land != nullptr ? land->getTerrainElevation(at) : 0.0f;
}

} // namespace

int32_t PuffRandom::number(int32_t n) {
  state = state * 214013u + 2531011u;
  const int64_t value = static_cast<int64_t>((state >> 16) & 0x7FFFu);
  return n > 0 ? static_cast<int32_t>(static_cast<int64_t>(n) * value / 32768) : 0;
}

void* Smoke::operator new(size_t size) noexcept {
  void* block = smokeManager != nullptr ? smokeManager->takeSmokeMemory(size) : nullptr;
  if (block != nullptr)
    ++totalSmokes;
  return block;
}

void Smoke::operator delete(void* block) noexcept {
  if (block == nullptr)
    return;
  --totalSmokes;
  if (smokeManager != nullptr)
    smokeManager->freeSmokeMemory(block);
}

Smoke::~Smoke() { Smoke::destroy(); }

// Only a smoke type's init makes an emitter whose init succeeds: the type is one.
SmokeType* Smoke::smokeType() const { return static_cast<SmokeType*>(type); }

int32_t Smoke::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = SmokeClass;
  notStarted = 1;
  depthBase = smokeDefaultDepthBase;
  auto* own = dynamic_cast<SmokeType*>(newType);
  if (own == nullptr || smokeManager == nullptr) {
    type = nullptr;
    return smokeNoSpheres;
  }
  int32_t count = own->MaxSmokeSpheres > static_cast<uint32_t>(INT32_MAX)
                      ? INT32_MAX
                      : static_cast<int32_t>(own->MaxSmokeSpheres);
  spheres = smokeManager->getSpheres(count);
  if (spheres == nullptr)
    return smokeNoSpheres;
  sphereCount = count;
  sphereGeneration = smokeManager->generation;
  for (int32_t i = 0; i < sphereCount; ++i)
    spheres[i] = SmokeSphere{};
  return 0;
}

void Smoke::destroy() {
  if (spheres != nullptr && smokeHeapsOf(sphereGeneration))
    smokeManager->freeSpheres(spheres, sphereCount);
  spheres = nullptr;
  sphereCount = 0;
  nextSphere = 0;
  sphereGeneration = 0;
  hasOwnerPosition = false;
  hasOwnerVelocity = false;
  owner = nullptr;
}

void Smoke::setOwner(BaseObject* newOwner) { owner = newOwner; }
void Smoke::setOwnerHotSpot(int32_t hotSpot) { ownerHotSpot = hotSpot; }

void Smoke::setOwnerPosition(const vector_3d& at) {
  ownerPosition = at;
  hasOwnerPosition = true;
}

void Smoke::setOwnerVelocity(const vector_3d& velocity) {
  ownerVelocity = velocity;
  hasOwnerVelocity = true;
}

void Smoke::stopSmoking() {
  if (notStarted != 0) {
    stopRequested = 1;
    return;
  }
  // Stopping again never moves the end later.
  const int64_t now = scenarioMilliseconds();
  if (now < emissionEnd)
    emissionEnd = now;
}

void Smoke::setDepthBase(int32_t depth) { depthBase = depth; }

int32_t Smoke::activeSpheres() const {
  int32_t alive = 0;
  for (int32_t i = 0; i < sphereCount; ++i)
    alive += spheres[i].active != 0 ? 1 : 0;
  return alive;
}

int32_t Smoke::update() {
  const int64_t now = scenarioMilliseconds();
  const SmokeType* own = smokeType();
  if (notStarted != 0) {
    notStarted = 0;
    const int64_t duration = own != nullptr ? static_cast<int64_t>(own->Duration) * 1000 : 0;
    emissionEnd = stopRequested != 0 ? now : now + duration;
    stopRequested = 0;
    nextEmission = 0;
    // Each emitter rolls its own sequence, the same in every run of the battle.
    random.state = id * 2654435761u + static_cast<uint32_t>(own != nullptr ? own->typeId : 0);
  }
  if (spheres == nullptr || own == nullptr)
    return 0;
  if (now < emissionEnd && now >= nextEmission) {
    const double interval = std::floor(1000.0 / static_cast<double>(own->SmokePerSecond));
    nextEmission = now + static_cast<int64_t>(interval < clockLimitMs ? interval : clockLimitMs);
    newSmokeSphere();
  }
  movePuffs(frameSeconds());
  if (now <= emissionEnd)
    return 1;
  return activeSpheres() > 0 ? 1 : 0;
}

void Smoke::newSmokeSphere() {
  const SmokeType* own = smokeType();
  if (owner != nullptr) {
    ownerPosition = owner->getPositionFromHS(static_cast<uint32_t>(ownerHotSpot));
    hasOwnerPosition = true;
  }
  if (!hasOwnerPosition || own == nullptr || sphereCount <= 0)
    return;
  SmokeSphere& sphere = spheres[nextSphere];
  sphere.position = vector_3d(ownerPosition.x + spread(random, own->randomPos[0]),
                              ownerPosition.y + spread(random, own->randomPos[1]),
                              ownerPosition.z + spread(random, own->randomPos[2]));
  if (auto* moving = dynamic_cast<GameObject*>(owner)) {
    ownerVelocity = moving->getVelocity();
    hasOwnerVelocity = true;
  }
  sphere.velocity = vector_3d();
  if (hasOwnerVelocity) {
    // No vertical spread: every puff rises at the type's speed.
    const vector_3d slowed = ownerVelocity * own->SlowDownPercent;
    sphere.velocity.x = slowed.x + spread(random, own->randomVel[0]);
    sphere.velocity.y = slowed.y + spread(random, own->randomVel[1]);
  }
  sphere.velocity.z = own->zVelocity;
  sphere.active = 1;
  sphere.frame = 0;
  sphere.age = 0.0f;
  sphere.landed = 0;
  if (++nextSphere >= sphereCount)
    nextSphere = 0;
}

void Smoke::movePuffs(float seconds) {
  const SmokeType* own = smokeType();
  for (int32_t i = 0; i < sphereCount; ++i) {
    SmokeSphere& sphere = spheres[i];
    if (sphere.active == 0)
      continue;
    sphere.position += sphere.velocity * seconds;
    if (sphere.landed == 0 && own->HasRotation == 0) {
      const float ground = groundHeight(sphere.position);
      if (sphere.position.z < ground) {
        // It spreads over the ground as fast as it came down (or rose) and creeps up.
        const int32_t drift = wholeOf(0.5f * std::fabs(sphere.velocity.z));
        const bool plusX = random.roll(50);
        sphere.velocity.x =
            static_cast<float>(plusX ? random.number(drift) : -random.number(drift));
        const bool plusY = random.roll(50);
        sphere.velocity.y =
            static_cast<float>(plusY ? random.number(drift) : -random.number(drift));
        sphere.velocity.z = landedRise;
        sphere.position.z = ground;
        sphere.landed = 1;
      }
    }
    sphere.active = isVisible(i) != 0 ? 1 : 0;
  }
}
