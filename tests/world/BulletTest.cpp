// Bullets on the sample tracer (600 world units a second, 40 a frame): flight and arrival,
// delivery of the shots by role, watched owner and target, the impact effect, craters and
// mines, hidden bullets.

#include "world/Bullet.h"
#include "../../tools/datagen/model/SampleTypes.h"
#include "EffectsFixture.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

constexpr int32_t tracer = 50;
constexpr int32_t spark = 63;

// Gives the tests a loaded bullet and a way to run it to its end. The tests own the units and
// bullets they make and delete them by hand, while impact effects stay in the default list.
class BulletTest : public EffectsTest {
protected:
  // Shot n carries 4 + n points of damage, so two shots arrive as 4 and 5 and a test can tell them
  // apart. Null comes back if the tracer could not be made.
  Bullet* fire(GameObject* from, GameObject* at, int32_t shots = 2) {
    auto* bullet = static_cast<Bullet*>(createObject(tracer));
    EXPECT_NE(bullet, nullptr);
    if (bullet == nullptr)
      return nullptr;
    bullet->setOwner(from);
    bullet->setTarget(at);
    for (int32_t n = 0; n < shots; ++n) {
      _WeaponShotInfo shot;
      shot.init(from, 7, 4.0f + static_cast<float>(n), 3, 0.0f);
      EXPECT_EQ(bullet->addShot(shot), 1);
    }
    return bullet;
  }
  // Updates until the bullet arrives; the number of updates it took (0: it never did).
  static int32_t flyOut(Bullet* bullet, GameObject* target = nullptr, float targetSpeed = 0.0f) {
    // The cap keeps a bullet that never arrives from hanging the test. The target moves only after
    // an update that did not end the flight, so each update finds it one step further on.
    for (int32_t update = 1; update <= 200; ++update) {
      if (bullet->update() == 0)
        return update;
      if (target != nullptr)
        target->position.x += targetSpeed;
    }
    return 0;
  }
};

TEST_F(BulletTest, ArrivesTheFirstFrameTheDistanceStopsShrinking) {
  struct Case {
    const char* what;
    float targetSpeed; // world units a frame, away from the shooter
    int32_t updates;
  };
  // Both counts fit the gap measured before each move. Still target: 100, 60, 20, then 20 again
  // with the bullet at 120, so the fourth update ends the flight. Fleeing target: 100, then 150 -
  // 40 = 110, so the second does.
  const Case cases[] = {{"a still target 100 away is passed in the fourth update", 0.0f, 4},
                        {"a target fleeing faster than the bullet", 50.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* owner = new HitRecorder(MoverClass);
    auto* target = new HitRecorder(MoverClass);
    target->position = vector_3d(100, 0, 0);
    Bullet* bullet = fire(owner, target);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(flyOut(bullet, target, c.targetSpeed), c.updates);
    // Arrival is not contact: the fleeing target is 110 units ahead of the bullet when the flight
    // ends, yet both shots reach it.
    EXPECT_EQ(target->hits.size(), 2u);
    delete bullet;
    delete target;
    delete owner;
  }
}

TEST_F(BulletTest, DeliversItsShotsWhereThisMachineDecidesHits) {
  struct Case {
    const char* what;
    int32_t role;
    size_t hits;
    int32_t flag;
  };
  const Case cases[] = {{"single play", 0, 2, 0},
                        {"multiplayer client: effect only", 1, 0, 0},
                        {"multiplayer server", 2, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playAs(c.role);
    auto* owner = new HitRecorder(MoverClass);
    auto* target = new HitRecorder(MoverClass);
    target->position = vector_3d(50, 30, 0);
    Bullet* bullet = fire(owner, target);
    // Effects of earlier rows are still in the list, so each row compares with the count taken
    // just before its own flight.
    const size_t sparks = inDefaultList(ExplosionClass).size();
    ASSERT_GT(flyOut(bullet), 0);
    ASSERT_EQ(target->hits.size(), c.hits);
    for (size_t n = 0; n < c.hits; ++n) {
      EXPECT_FLOAT_EQ(target->hits[n].damage, 4.0f + static_cast<float>(n));
      EXPECT_EQ(target->hits[n].networkFlag, c.flag);
      EXPECT_EQ(target->hits[n].attacker, owner);
    }
    const std::vector<GameObject*> effects = inDefaultList(ExplosionClass);
    ASSERT_EQ(effects.size(), sparks + 1);
    EXPECT_EQ(effects.back()->type->typeId, spark);
    EXPECT_FLOAT_EQ(effects.back()->position.y, 30.0f);
    delete bullet;
    delete target;
    delete owner;
  }
}

TEST_F(BulletTest, UnitsThatLeaveMidFlightAreNotTouched) {
  // The target leaves: no hit, the miss effect where it was last seen.
  auto* owner = new HitRecorder(MoverClass);
  auto* target = new HitRecorder(MoverClass);
  target->position = vector_3d(200, 0, 0);
  Bullet* bullet = fire(owner, target);
  // One update covers 40 of the 200 units, so the bullet is still in the air when its target is
  // deleted.
  EXPECT_EQ(bullet->update(), 1);
  delete target;
  EXPECT_EQ(bullet->getTarget(), nullptr);
  EXPECT_GT(flyOut(bullet), 0);
  const std::vector<GameObject*> effects = inDefaultList(ExplosionClass);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->type->typeId, 11);
  EXPECT_FLOAT_EQ(effects[0]->position.x, 200.0f);
  delete bullet;

  // The shooter leaves: the shots still land, from no one.
  auto* second = new HitRecorder(MoverClass);
  second->position = vector_3d(120, 0, 0);
  bullet = fire(owner, second);
  EXPECT_EQ(bullet->update(), 1);
  delete owner;
  EXPECT_GT(flyOut(bullet), 0);
  ASSERT_EQ(second->hits.size(), 2u);
  EXPECT_EQ(second->hits[0].attacker, nullptr);
  delete bullet;
  delete second;
}

TEST_F(BulletTest, AShotIntoTheGroundSetsOffAnArmedMine) {
  startOpenMap();
  MineExplosion = 652;
  MineSplashDamage = 10.0f;
  MineSplashRange = 6.0f;
  struct Case {
    const char* what;
    int32_t firstSide, secondSide;
    float scale;
    bool blast;
  };
  // The two numbers are the mine states of the tile: 0 none, 1 laid, 2 armed, 3 spent. Only a 2 on
  // one of the sides gives a blast. The last row also leaves the global scale at 1.
  const Case cases[] = {{"no mine", 0, 0, 1.0f, false},
                        {"a mine laid, not armed", 1, 1, 1.0f, false},
                        {"armed for the first side", 2, 0, 1.0f, true},
                        {"armed for the second side, game scale 3.34", 0, 2, 3.34f, true},
                        {"already spent", 3, 3, 1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    worldUnitsPerMeter = c.scale;
    const vector_3d point = cellCentre(2, 3);
    _MapTile& ground = tile(2, 3);
    // Each state takes two bits, the first side's at 11 and 12, the second side's at 13 and 14.
    // Armed for the first side is 2 shifted by 11, or 4096; for the second it is 2 shifted by 13,
    // or 16384.
    ground.word1 = static_cast<uint32_t>(c.firstSide) << 11 | static_cast<uint32_t>(c.secondSide)
                                                                  << 13;
    auto* owner = new HitRecorder(MoverClass);
    owner->position = cellCentre(2, 2);
    auto* bullet = static_cast<Bullet*>(createObject(tracer));
    ASSERT_NE(bullet, nullptr);
    // The bullet gets a point on the ground in place of a target and is given no shots, so the
    // blast can only come from the mine.
    bullet->connect(owner, point, 0);
    const size_t before = inDefaultList(ExplosionClass).size();
    ASSERT_GT(flyOut(bullet), 0);
    const std::vector<GameObject*> effects = inDefaultList(ExplosionClass);
    // The miss effect, and the mine's blast when there was one.
    ASSERT_EQ(effects.size(), before + (c.blast ? 2 : 1));
    if (c.blast) {
      GameObject* blast = effects.back();
      EXPECT_EQ(blast->type->typeId, 652);
      EXPECT_FLOAT_EQ(blast->getExplDmg(), 10.0f);
      // The splash range is in metres and grows with the scale, 6 x 3.34 = 20.04 world units,
      // while the damage stays at 10.
      EXPECT_NEAR(blast->getExtentRadius(), 6.0f * c.scale, 1e-4);
      // One blast spends the mine for both sides, even where just one of them had it armed: states
      // 2 and 0 both become spent.
      EXPECT_EQ(ground.getAurelPactMineState(), mineSpent);
      EXPECT_EQ(ground.getKeshMineState(), mineSpent);
    } else {
      EXPECT_EQ(ground.getAurelPactMineState(), c.firstSide);
      EXPECT_EQ(ground.getKeshMineState(), c.secondSide);
    }
    delete bullet;
    delete owner;
  }
}

TEST_F(BulletTest, AHiddenBulletHitsButLeavesNoEffect) {
  auto* owner = new HitRecorder(MoverClass);
  auto* target = new HitRecorder(MoverClass);
  target->position = vector_3d(60, 0, 0);
  Bullet* bullet = fire(owner, target, Bullet::maxShots);
  _WeaponShotInfo extra;
  EXPECT_EQ(bullet->addShot(extra), 0) << "no room for a sixth shot";
  // The flag holds back the impact effect only; all five shots still reach the target.
  bullet->interfaceFlag = 1;
  EXPECT_GT(flyOut(bullet), 0);
  EXPECT_EQ(target->hits.size(), static_cast<size_t>(Bullet::maxShots));
  EXPECT_TRUE(inDefaultList(ExplosionClass).empty());
  delete bullet;
  delete target;
  delete owner;
}

TEST_F(BulletTest, EdgeCasesOfTheTypeAndTheFlight) {
  // An appearance of the wrong kind makes no bullet.
  auto* type = new BulletType;
  ASSERT_NE(type, nullptr);
  type->Appearance = static_cast<int32_t>(smallExplosionType);
  EXPECT_EQ(type->createInstance(), nullptr);
  delete type;

  // Nothing to fly to: it ends at once instead of flying for good.
  auto* bullet = static_cast<Bullet*>(createObject(tracer));
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->update(), 0);
  delete bullet;

  // A walking machine facing west shoots pictures of the other side.
  struct Case {
    vector_3d axis;
    int32_t frame;
  };
  // The sign of the axis's x picks the frame: below zero gives 150, zero or more gives -150.
  // Straight along -y has x = 0 and counts as east, while (-0.6, -0.8) counts as west. The point
  // 500 units off keeps the first update from ending the flight.
  for (const Case& c : {Case{vector_3d(1, 0, 0), -150}, Case{vector_3d(-1, 0, 0), 150},
                        Case{vector_3d(0, -1, 0), -150}, Case{vector_3d(-0.6f, -0.8f, 0), 150}}) {
    auto* walker = new HitRecorder(BattleVornClass);
    walker->facing.i = c.axis;
    bullet = static_cast<Bullet*>(createObject(tracer));
    bullet->connect(walker, vector_3d(500, 0, 0), 0);
    EXPECT_EQ(bullet->update(), 1);
    EXPECT_EQ(bullet->frame, c.frame) << c.axis.x << "," << c.axis.y;
    delete bullet;
    delete walker;
  }
}

} // namespace
} // namespace worldtest
