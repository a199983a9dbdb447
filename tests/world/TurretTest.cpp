// Turrets on the sample types: set-up, target acquisition and release, turning, the pop-up's
// rise and fall gating its fire, the wreck, a deleted target, and a render pass that runs its
// frame work once.

#include <cmath>

#include "TurretFixture.h"
#include "app/MainLoop.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

TEST_F(TurretTest, SetUpTakesTheSpriteKindAndTheTypesSide) {
  Turret* gun = makeTurret(sampleGunTurret);
  Turret* popUp = makeTurret(samplePopUpTurret);
  ASSERT_TRUE(gun != nullptr && popUp != nullptr);
  EXPECT_EQ(gun->objectClass, TurretClass);
  EXPECT_NE(gun->gunSprite, nullptr);
  EXPECT_EQ(gun->fixedSprite, 1);
  EXPECT_EQ(gun->raised, 1);
  EXPECT_EQ(gun->getAlignment(), 1);
  EXPECT_NE(popUp->popUpSprite, nullptr);
  EXPECT_EQ(popUp->fixedSprite, 0);
  EXPECT_EQ(popUp->raised, 0);
  EXPECT_EQ(popUp->getAlignment(), -1);
  // The attack radius is the extent the collision pass uses.
  EXPECT_FLOAT_EQ(gun->getExtentRadius(), 250.0f);
  EXPECT_EQ(gun->collisionFlag, 1);
  EXPECT_EQ(gun->weaponEnabled, 1);

  // A type that names no side fights for the second side.
  gun->turretType()->Alignment = 0;
  // The side is read when a turret is made, and both guns share one type object, so the change
  // made through the first gun shows in this one.
  Turret* unsided = makeTurret(sampleGunTurret);
  ASSERT_NE(unsided, nullptr);
  EXPECT_EQ(unsided->getAlignment(), -1);
}

// Calls the type's collision handler directly, without a collision pass. It returns 1 whether or
// not the enemy is taken, so the outcome has to be read from the gun's target.
TEST_F(TurretTest, CollisionTakesOnlyLiveEnemiesAndTheNearest) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t side;
    int32_t status;
    bool taken;
  };
  // The gun fights for side 1.
  const Case cases[] = {
      {"an enemy unit", BattleVornClass, -1, 0, true},
      {"an enemy vehicle", GroundVehicleClass, -1, 0, true},
      {"an allied unit is never a target", BattleVornClass, 0, 0, false},
      {"a unit of its own side", BattleVornClass, 1, 0, false},
      {"a disabled enemy", GroundVehicleClass, -1, 1, false},
      {"a destroyed enemy", BattleVornClass, -1, 2, false},
      {"an enemy camera drone", CameraDroneClass, -1, 0, true},
      {"a destroyed camera drone", CameraDroneClass, -1, 2, false},
      {"an enemy building", BuildingClass, -1, 0, false},
  };
  for (const Case& c : cases) {
    // A new gun for each case: one that already held an enemy at 100 m could refuse the next at
    // the same distance, and the case would fail for the wrong reason.
    Turret* gun = makeTurret(sampleGunTurret);
    ASSERT_NE(gun, nullptr);
    TurretTarget* other = makeTarget(c.kind, c.side, 100.0f);
    other->status = c.status;
    EXPECT_EQ(gun->type->handleCollision(gun, other), 1) << c.what;
    EXPECT_EQ(gun->target() == other, c.taken) << c.what;
  }

  // The order matters: 200 m is taken first, 50 m replaces it, and 200 m offered again must change
  // nothing.
  Turret* gun = makeTurret(sampleGunTurret);
  TurretTarget* far = makeTarget(BattleVornClass, -1, 200.0f);
  TurretTarget* near = makeTarget(BattleVornClass, -1, 50.0f);
  gun->type->handleCollision(gun, far);
  gun->type->handleCollision(gun, near);
  EXPECT_EQ(gun->target(), near);
  gun->type->handleCollision(gun, far);
  EXPECT_EQ(gun->target(), near) << "a farther enemy never replaces a nearer one";

  // A multiplayer client leaves targets to the server.
  playAs(1);
  // The enemy is the one the gun above accepted at 50 m, so a null target here can only come from
  // playing as a client.
  Turret* client = makeTurret(sampleGunTurret);
  client->type->handleCollision(client, near);
  EXPECT_EQ(client->target(), nullptr);
}

TEST_F(TurretTest, UpdateDropsATargetThatLeavesOrIsDisabled) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  gun->weaponEnabled = 0; // the weapon is not what this looks at
  TurretTarget* enemy = makeTarget(BattleVornClass, -1, 0.0f);
  // The sample gun's radius is 250, so the enemy stands first at 249, where it is kept, and then
  // at 251, where one update lets it go.
  const float reach = gun->getExtentRadius();

  enemy->position = vector_3d(reach - 1.0f, 0.0f, 0.0f);
  gun->setTarget(enemy);
  gun->update();
  EXPECT_EQ(gun->target(), enemy) << "inside the attack radius";

  enemy->position = vector_3d(reach + 1.0f, 0.0f, 0.0f);
  gun->update();
  EXPECT_EQ(gun->target(), nullptr) << "left the radius";

  // Well inside the radius again, so that the disabled status is the only reason left to drop the
  // target.
  enemy->position = vector_3d(10.0f, 0.0f, 0.0f);
  gun->setTarget(enemy);
  enemy->status = 1;
  gun->update();
  EXPECT_EQ(gun->target(), nullptr) << "disabled";

  // A new side drops the target too.
  enemy->status = 0;
  gun->setTarget(enemy);
  // No update runs before the check: setAlignment itself has to let the target go.
  gun->setAlignment(-1);
  EXPECT_EQ(gun->target(), nullptr);
}

TEST_F(TurretTest, ADeletedDroneTargetReadsAsNone) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  // Made with plain new and not through makeTarget, because the test deletes it itself and
  // TearDown would delete it a second time.
  auto* drone = new TurretTarget(CameraDroneClass, -1);
  drone->position = vector_3d(50.0f, 0.0f, 0.0f);
  gun->type->handleCollision(gun, drone);
  ASSERT_EQ(gun->target(), drone);
  delete drone; // it flew off the map
  // The gun was not told of the deletion, yet it must read null and not a dangling pointer. The
  // update after it checks that the frame work copes with a target that vanished.
  EXPECT_EQ(gun->target(), nullptr);
  EXPECT_EQ(gun->update(), 1);
}

TEST_F(TurretTest, TurnsTowardItsTargetAtItsYawRate) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  gun->weaponEnabled = 0;
  TurretTarget* enemy = makeTarget(BattleVornClass, -1, 50.0f);
  gun->setTarget(enemy);
  // The most the turret may turn in one update.
  const float step = gun->turretType()->MaxTurretYawRate * frameLength;
  const float wanted = -gun->relFacingTo(enemy->getPosition(), -1);
  // The target has to be more than two steps away; nearer, the first update could end in the
  // tolerance and would not show a full step.
  ASSERT_GT(std::fabs(wanted), step * 2.0f);
  gun->update();
  // The sign follows the shorter description of the turn: a positive wanted yaw gives +step, a
  // negative one -step.
  EXPECT_NEAR(gun->yaw, wanted > 0.0f ? step : -step, 1e-4f);
  for (int32_t frame = 0; frame < 200; ++frame)
    gun->update();
  // On target (within the 2-degree tolerance) and no longer turning.
  EXPECT_NEAR(gun->yaw, wanted, 2.0f);
  // Inside the tolerance the yaw must stay exactly as it is, without swinging back and forth
  // around the wanted value.
  const float settled = gun->yaw;
  gun->update();
  EXPECT_FLOAT_EQ(gun->yaw, settled);
}

TEST_F(TurretTest, APopUpFiresOnlyFullyUpAndNotWhileLowering) {
  Turret* popUp = makeTurret(samplePopUpTurret);
  ASSERT_NE(popUp, nullptr);
  TurretTarget* enemy = makeTarget(BattleVornClass, 1, 50.0f);
  popUp->weaponReadyTime = 1.0e9f; // watch the gate first, without shots
  popUp->setTarget(enemy);
  int32_t frames = 0;
  // The limit of 200 frames turns a sprite that never rises into a failed assertion instead of an
  // endless loop.
  while (popUp->raised == 0 && frames < 200) {
    EXPECT_NE(popUp->popUpSprite->currentState, popUpUp);
    // The turn has to advance on each pass, since a second render in the same turn leaves the
    // sprite's animation where it was.
    ++turn;
    popUp->update();
    popUp->render();
    ++frames;
  }
  ASSERT_EQ(popUp->raised, 1) << "the sprite never came up";
  EXPECT_GT(frames, 1);
  EXPECT_EQ(popUp->popUpSprite->currentState, popUpUp);
  // With the recycle time out of the way, the raised flag is what decides whether the weapon is
  // ready.
  popUp->weaponReadyTime = 0.0f;
  EXPECT_EQ(popUp->isWeaponReady(), 1);

  // The target goes: the sprite starts down and the weapon is no longer ready at once.
  popUp->setTarget(nullptr);
  // One update both starts the sprite down and clears raised. weaponReadyTime is still 0, so the
  // refusal below comes from the pop-up's gate and not from recycling.
  popUp->update();
  EXPECT_EQ(popUp->raised, 0);
  EXPECT_EQ(popUp->popUpSprite->currentState, popUpLowering);
  EXPECT_EQ(popUp->isWeaponReady(), 0);
}

TEST_F(TurretTest, AWreckThatDoesNotBurnExplodesOnEveryFurtherHit) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  // With no blown effect the wreck does not burn, which is the case where later hits still make
  // explosions.
  gun->turretType()->BlownEffectId = -1;
  const auto level = static_cast<float>(gun->turretType()->DmgLevel);
  _WeaponShotInfo shot;
  // Two hits of half the level add up to exactly the level, for example 25 + 25 for a level of 50.
  // The test thus also fixes that reaching the level is enough to wreck the turret.
  shot.damage = level / 2.0f;
  gun->handleWeaponHit(&shot, 0);
  EXPECT_EQ(gun->wrecked, 0);
  EXPECT_TRUE(inDefaultList(ExplosionClass).empty());

  gun->handleWeaponHit(&shot, 0);
  EXPECT_EQ(gun->wrecked, 1);
  EXPECT_EQ(gun->status, 2);
  EXPECT_EQ(gun->collisionFlag, 0);
  EXPECT_EQ(gun->gunSprite->currentState, 2);
  EXPECT_EQ(inDefaultList(ExplosionClass).size(), 1u);

  // The turret is already a wreck, so this hit adds a second explosion to the one made when it was
  // destroyed.
  gun->handleWeaponHit(&shot, 0);
  EXPECT_EQ(inDefaultList(ExplosionClass).size(), 2u);
  // A hit without shot data is accepted and returns 0.
  EXPECT_EQ(gun->handleWeaponHit(nullptr, 0), 0);

  // A wreck does nothing more in its update.
  gun->collisionFlag = 1;
  // The flag was set back by hand, so the 0 checked next can only come from this update.
  gun->update();
  EXPECT_EQ(gun->collisionFlag, 0);
}

TEST_F(TurretTest, ASecondRenderInTheSameFrameChangesNothing) {
  Turret* popUp = makeTurret(samplePopUpTurret);
  ASSERT_NE(popUp, nullptr);
  popUp->setTarget(makeTarget(BattleVornClass, 1, 50.0f));
  // No shots, so that the sprite and the blip are all that moves.
  popUp->weaponEnabled = 0;
  for (int32_t frame = 0; frame < 3; ++frame) {
    ++turn;
    popUp->update();
    popUp->render();
    // Taken after the first render of the turn, which may advance the animation; the second render
    // must leave all three values alone.
    const int32_t shown = popUp->popUpSprite->currentFrame;
    const float elapsed = popUp->popUpSprite->elapsed;
    const int32_t blip = popUp->blipFrame;
    popUp->render(); // a second view over the same ground
    EXPECT_EQ(popUp->popUpSprite->currentFrame, shown) << frame;
    EXPECT_FLOAT_EQ(popUp->popUpSprite->elapsed, elapsed) << frame;
    EXPECT_EQ(popUp->blipFrame, blip) << frame;
  }
}

} // namespace
} // namespace worldtest
