#pragma once
// A smoke emitter: for its duration it emits small animated puffs at its owner's hot spot (or at
// a point it is given), each drifting with the owner's velocity scaled down, rising, perhaps
// landing and spreading, and playing once through its shape. Units own emitters (they set
// themselves as owner); bullets, bolts and jump-jet flames trail one (they hand it a position
// and a velocity each frame and stop it when they end). Emitters and their puffs live on the
// smoke manager's heaps.
//
// Emission is timed by scenario time, so a paused game holds it and a seed replays it. A puff
// lives only while the active camera sees it, so its rolls (spread, landing) come from the
// emitter's own generator, never the game's: what the camera shows cannot change the battle.

#include <cstddef>
#include <cstdint>

#include "core/Vector3d.h"
#include "world/BigGameObject.h"

struct SmokeSphere;
class SmokeType;
class Camera;

// Smoke::init: the sphere budget (or the sphere heap) cannot give the type's puffs.
inline constexpr int32_t smokeNoSpheres = static_cast<int32_t>(0xDCDC000Du);
// The draw depth of a new emitter's puffs before their screen height is taken off.
inline constexpr int32_t smokeDefaultDepthBase = -200;

// The generator of one emitter's puffs: the game's formula on a state of its own.
struct PuffRandom {
  uint32_t state = 1;
  // 0 .. n - 1 for a positive n, else 0.
  int32_t number(int32_t n);
  // True on a percentile roll below percent.
  bool roll(int32_t percent) { return number(100) < percent; }
};

// The run of frames for a puff travelling with `velocity` in a shape of `runs` runs: its
// direction's angle counter-clockwise from the view's reference direction, in equal sectors
// from 0; a full turn counts as 0. A puff without horizontal travel takes run 0.
int32_t smokeRotationRun(const vector_3d& velocity, int32_t runs);

class Smoke : public BigGameObject {
public:
  // Emitters come from the smoke manager's smoke heap (null without a manager or room); the
  // count of emitters alive (totalSmokes) follows them.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  Smoke() { objectClass = SmokeClass; }
  ~Smoke() override;

  // Takes the type's ring of puffs from the manager (smokeNoSpheres when refused).
  int32_t init(ObjectType* type) override;
  int32_t init() override { return 0; }
  // Gives the puffs back.
  void destroy() override;
  uint32_t kill() override { return 0; }
  // Starts the emitter on its first call, emits on time, moves the puffs (landing those that
  // sink into the ground) and keeps alive only those on screen. 0 once the emission is over
  // and no puff is left.
  int32_t update() override;
  // Plays each puff's frames (once a frame however many views draw) and draws the puffs.
  void render() override;
  Appearance* getAppearance() override { return nullptr; }

  // The object whose hot spot the puffs come from, and which hot spot.
  void setOwner(BaseObject* owner);
  void setOwnerHotSpot(int32_t hotSpot);
  // The point and the velocity puffs start from when there is no owner (or, for the velocity,
  // in place of the owner's).
  void setOwnerPosition(const vector_3d& at);
  void setOwnerVelocity(const vector_3d& velocity);
  // No more puffs; the emitter ends once its puffs are gone.
  void stopSmoking();
  // The draw depth of the puffs before their screen height is taken off.
  void setDepthBase(int32_t depth);

  // Whether puff i is on the active camera's screen; records its screen point (and the frame
  // when it is seen).
  int32_t isVisible(int32_t sphere);
  // Puffs alive now.
  int32_t activeSpheres() const;

  SmokeType* smokeType() const;

  // Set until the first update starts the emission.
  int32_t notStarted = 1;
  // Set by stopSmoking before the start: the emission ends as it starts.
  int32_t stopRequested = 0;
  // Milliseconds of scenario time.
  int64_t emissionEnd = 0;
  int64_t nextEmission = 0;
  BaseObject* owner = nullptr;
  int32_t ownerHotSpot = 0;
  vector_3d ownerPosition;
  vector_3d ownerVelocity;
  bool hasOwnerPosition = false;
  bool hasOwnerVelocity = false;
  SmokeSphere* spheres = nullptr;
  int32_t nextSphere = 0;
  int32_t sphereCount = 0;
  int32_t depthBase = smokeDefaultDepthBase;
  PuffRandom random;

private:
  // Emits the puff at the next place of the ring.
  void newSmokeSphere();
  void movePuffs(float seconds);
  // The manager heaps the emitter and its puffs came from.
  uint32_t sphereGeneration = 0;
};
