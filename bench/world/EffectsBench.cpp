// One frame of 200 bullets in flight towards 20 units, each delivering two shots when it
// arrives and being fired again, and 10 explosions dealing their damage (three hits of 5 each)
// to the units they touch. Goal: under 0.1 ms per frame on one core.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchPackage.h"
#include "app/SystemConfig.h"
#include "render/RenderHooks.h"
#include "world/BigGameObject.h"
#include "world/Bullet.h"
#include "world/Explosion.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldObjectTypes.h"

namespace {

// Times the flight of bullets and the hits of explosions, with the hits landing on stub units that
// just tally them. EffectWorld does the untimed work: it writes a package with one bullet type,
// starts the object system on it, then creates units, bullets and blasts. The timed loop updates
// the bullets, restarts those that have arrived, and calls the explosion type directly on blast
// and unit pairs. The world's destructor undoes the global set-up, so the benchmark library can
// run the function again in the same process.
constexpr int32_t bulletCount = 200;
constexpr int32_t unitCount = 20;
constexpr int32_t explosionCount = 10;

class Unit : public BigGameObject {
public:
  Unit() { objectClass = BattleVornClass; }
  int32_t calcHitLocation(GameObject*, int32_t, int32_t, int32_t) override { return 3; }
  // Damage is summed and nothing is ever destroyed here, so the same units can take hits for any
  // number of iterations.
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t) override {
    damage += shot->damage;
    ++hits;
    return 0;
  }
  int64_t hits = 0;
};

struct EffectWorld {
  std::filesystem::path folder;
  std::vector<Unit*> units;
  std::vector<Bullet*> bullets;
  std::vector<BigGameObject*> blasts;
  ExplosionType* blastType = nullptr;

  EffectWorld() {
    folder = world_bench::benchFolder("effects");
    // A bullet without a sprite, smoke, light or impact effects: the flight and the hits.
    const std::string text = "VAReza \r\n[ObjectClass]\r\nl ObjectTypeNum=8\r\n[BulletData]\r\n"
                             "l SoundEffectId=-1\r\nl BulletHitEffect=-1\r\n"
                             "l BulletMissEffect=-1\r\nf Velocity=600.0\r\n"
                             "f CloseDistance=10.0\r\nl SmokeObjectId=-1\r\n[ObjectType]\r\n"
                             "l Type=8\r\nl Appearance=0\r\nl ExplosionObject=-1\r\n"
                             "l DestroyedObject=-1\r\nf ExtentRadius=1.0\r\nOVTend \r\n";
    world_bench::writeBenchPackage(folder, text);
    registerWorldObjectTypes();
    // A fixed frame length makes the flight independent of how fast the machine runs the loop.
    renderHooks.frameLength = [] { return 1.0f / 15.0f; };
    // Set before startObjects, which is handed just the bare package name.
    objectPath = folder.string() + "/";
    if (startObjects("bench", 0x180000, 0x200000, 1000) != 0)
      std::abort();
    for (int32_t n = 0; n < unitCount; ++n) {
      Unit* unit = new Unit;
      unit->position = vector_3d(static_cast<float>(200 + 40 * n), static_cast<float>(30 * n), 0);
      units.push_back(unit);
    }
    for (int32_t n = 0; n < bulletCount; ++n) {
      // The cast holds because package id 2 is written with ObjectTypeNum=8, the bullet class;
      // changing that number means changing the cast.
      auto* bullet = static_cast<Bullet*>(createObject(2));
      if (bullet == nullptr)
        std::abort();
      // Owner and target never coincide, as they are 7 apart modulo 20: bullet 13 belongs to unit
      // 0 and flies at unit 13.
      bullet->setOwner(units[static_cast<size_t>((n + 7) % unitCount)]);
      bullet->setTarget(units[static_cast<size_t>(n % unitCount)]);
      for (int32_t s = 0; s < 2; ++s) {
        _WeaponShotInfo shot;
        shot.init(nullptr, 5, 4.0f, 3, 0.0f);
        bullet->addShot(shot);
      }
      // Spread the arrivals over the frames.
      for (int32_t f = 0; f < n % 13; ++f)
        bullet->update();
      bullets.push_back(bullet);
    }
    blastType = new ExplosionType;
    for (int32_t n = 0; n < explosionCount; ++n) {
      auto* blast = new BigGameObject;
      // Blast n stands exactly on unit n, the pair the frame loop collides. This needs
      // explosionCount to stay at or below unitCount.
      blast->position = units[static_cast<size_t>(n)]->position;
      blast->setExplRad(30.0f);
      blast->setExplDmg(12.0f);
      blasts.push_back(blast);
    }
  }
  ~EffectWorld() {
    // Bullets go before the units they hold as owner and target, and the objects go before their
    // types are shut down.
    for (Bullet* bullet : bullets)
      delete bullet;
    for (BigGameObject* blast : blasts)
      delete blast;
    for (Unit* unit : units)
      delete unit;
    delete blastType;
    endObjects();
    endObjectTypes();
    unregisterWorldObjectTypes();
    renderHooks.frameLength = nullptr;
    std::filesystem::remove_all(folder);
  }
};

void effectsFrame(benchmark::State& state) {
  EffectWorld world;
  int64_t arrivals = 0;
  for (auto _ : state) {
    for (Bullet* bullet : world.bullets) {
      // A nonzero result means the bullet is still under way.
      if (bullet->update() != 0)
        continue;
      // Fired again from its owner's muzzle.
      ++arrivals;
      bullet->started = 1;
    }
    for (size_t n = 0; n < world.blasts.size(); ++n)
      world.blastType->handleCollision(world.blasts[n], world.units[n]);
  }
  int64_t hits = 0;
  for (const Unit* unit : world.units)
    hits += unit->hits;
  benchmark::DoNotOptimize(hits);
  state.counters["effects"] = bulletCount + explosionCount;
  state.counters["arrivals/frame"] =
      benchmark::Counter(static_cast<double>(arrivals), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(effectsFrame)->Unit(benchmark::kMicrosecond);
