/*
 * Builds the battlefield for the turret tests and owns the objects they create. SetUp prepares the
 * base effects world, loads the component list and fixes the clock and range modifiers. makeTurret
 * and makeTarget then record what they create in two vectors, which TearDown empties. effectCount
 * works from the world's object queues instead, so it finds shots that the vectors do not hold.
 */
#include "TurretFixture.h"

#include "app/MainLoop.h"
#include "app/SystemConfig.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/WorldState.h"

namespace worldtest {

void TurretTest::SetUp() {
  EffectsTest::SetUp();
  startOpenMap();
  ASSERT_EQ(initMasterComponentListEXCEL((objectPath + "compbas.csv").c_str(), 255, 1.0f, 500.0f),
            0);
  // Entries 11 to 13 are the short, medium and long bands, 14 the minimum range: a skill of 60
  // becomes 65, 60, 55 or 45.
  WeaponFireModifiers[11] = 5.0f;
  WeaponFireModifiers[12] = 0.0f;
  WeaponFireModifiers[13] = -5.0f;
  WeaponFireModifiers[14] = -15.0f;
  frameLength = effectFrameLength;
  scenarioTime = 10.0f;
  turn = 5;
}

// Turrets and targets are deleted while the component list and the base world still stand.
void TurretTest::TearDown() {
  for (Turret* turret : turrets)
    delete turret;
  for (TurretTarget* target : targets)
    delete target;
  turrets.clear();
  targets.clear();
  freeMasterComponentList();
  EffectsTest::TearDown();
}

Turret* TurretTest::makeTurret(int32_t typeId) {
  auto* turret = dynamic_cast<Turret*>(createGameObject(typeId));
  // ASSERT_NE cannot be used in a function that returns a value, so callers must check for null
  // themselves.
  EXPECT_NE(turret, nullptr) << typeId;
  if (turret == nullptr)
    return nullptr;
  turrets.push_back(turret);
  turret->unplaced = 0;
  turret->position = vector_3d(0.0f, 0.0f, 0.0f);
  return turret;
}

TurretTarget* TurretTest::makeTarget(int32_t kind, int32_t side, float meters) {
  auto* target = new TurretTarget(kind, side);
  target->position = vector_3d(meters * worldUnitsPerMeter, 0.0f, 0.0f);
  targets.push_back(target);
  return target;
}

int32_t TurretTest::effectCount() const {
  int32_t count = 0;
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* object = list->head; object != nullptr; object = object->next)
      if (object->objectClass == BulletClass || object->objectClass == LaserClass ||
          object->objectClass == ProjectileLaserClass)
        ++count;
  return count;
}

} // namespace worldtest
