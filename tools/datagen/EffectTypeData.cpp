// Class blocks of the sample package's explosions and bullets, their sprites, and the
// game-system "Mine" block.

#include <string>

#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "model/SampleTypes.h"

namespace {

// Damage and radius (world units) of the explosions that carry area damage.
struct BlastPlan {
  int32_t id;
  uint32_t appearance;
  int32_t damage;
  int32_t radius;
};

// Keep ids unique across this table and bulletPlans: lookups take the first match and search this
// one first, so a bullet sharing a blast's id would be written as an explosion.
constexpr BlastPlan blastPlans[] = {
    {11, smallExplosionType, 0, 0},
    {63, smallExplosionType, 0, 0},
    {652, bigExplosionType, 12, 30},
    {659, bigExplosionType, 25, 45},
};

struct BulletPlan {
  int32_t id;
  uint32_t appearance;
  // Both effects are ids of rows in blastPlans; the tracer, for example, hits with 63 and misses
  // with 11.
  int32_t hitEffect;
  int32_t missEffect;
  double velocity; // world units a second
};

constexpr BulletPlan bulletPlans[] = {
    {50, tracerType, 63, 11, 600.0},
    {53, missileType, 11, 11, 250.0},
};

} // namespace

// Returns 0 for an id in neither table, which the seed writer then stores as the Appearance.
uint32_t effectTypeAppearance(const PlannedObjectType& planned) {
  for (const BlastPlan& blast : blastPlans)
    if (blast.id == planned.id)
      return blast.appearance;
  for (const BulletPlan& bullet : bulletPlans)
    if (bullet.id == planned.id)
      return bullet.appearance;
  return 0;
}

// Appends at most one block, chosen by id and not by typeNum; an id in neither table leaves the
// text unchanged. The block opened here ends the caller's current one, so the caller's own fields
// must already be written.
void writeEffectTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  for (const BlastPlan& blast : blastPlans) {
    if (blast.id != planned.id)
      continue;
    ovt.block("ExplosionData");
    ovt.unsignedWhole("DmgLevel", blast.damage);
    ovt.whole("SoundEffectId", -1);
    // Blasts that deal damage flash (the blast light); sparks and small puffs do not.
    ovt.whole("LightObjectId", blast.radius != 0 ? 663 : -1);
    // The radius also drives the light above: 652 with radius 30 gets light 663, while 11 with
    // radius 0 gets -1.
    ovt.whole("ExplosionRadius", blast.radius);
    return;
  }
  for (const BulletPlan& bullet : bulletPlans) {
    if (bullet.id != planned.id)
      continue;
    ovt.block("BulletData");
    ovt.whole("SoundEffectId", -1);
    ovt.whole("BulletHitEffect", bullet.hitEffect);
    ovt.whole("BulletMissEffect", bullet.missEffect);
    ovt.real("Velocity", bullet.velocity);
    ovt.real("CloseDistance", 10.0);
    ovt.whole("SmokeObjectId", bullet.id == 53 ? 452 : -1); // the rocket trails smoke
    // Every shot carries the muzzle light.
    ovt.whole("LightObjectId", 662);
    return;
  }
}

void writeMineGameSystemBlock(OvtText& ovt) {
  ovt.block("Mine");
  ovt.real("BaseDamage", 20.0);
  ovt.real("SplashDamage", 10.0);
  ovt.real("SplashRange", 6.0);
  // This is the blastPlans row with damage 12 and radius 30, so renumbering that row means
  // changing this id too.
  ovt.whole("Explosion", 652);
  ovt.whole("MineLayThrottle", 50);
  ovt.whole("MineSweepThrottle", 50);
  ovt.real("MineWaitTime", 5.0);
}

void writeEffectFuzzSeeds(const std::string& seeds) {
  const std::string folder = seeds + "/EffectTypes";
  makeFolder(folder);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    // Only these two type numbers get a seed, whether or not the tables above know the id.
    if (planned.typeNum != 4 && planned.typeNum != 8)
      continue;
    OvtText ovt;
    ovt.block("ObjectClass");
    ovt.whole("ObjectTypeNum", planned.typeNum);
    ovt.block("ObjectType");
    ovt.whole("Type", planned.typeNum);
    ovt.whole("Appearance", static_cast<int32_t>(effectTypeAppearance(planned)));
    ovt.whole("ExplosionObject", planned.explosion);
    ovt.whole("DestroyedObject", planned.wreck);
    ovt.real("ExtentRadius", planned.extentRadius);
    writeEffectTypeBlocks(planned, ovt);
    writeWholeFile(folder + "/type" + std::to_string(planned.id), ovt.finish());
  }
  // The mine seed holds the game-system block alone, without the ObjectClass and ObjectType blocks
  // of the others.
  OvtText mine;
  writeMineGameSystemBlock(mine);
  writeWholeFile(folder + "/mine", mine.finish());
}
