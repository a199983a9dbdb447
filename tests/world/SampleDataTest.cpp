/*
 * Checks the sample object package and component table against what the game code expects of them.
 * The fixture starts the object system on the sample data folder instead of a package written by
 * the test, so a failure can come from the data as well as from the code. One test loads each
 * packet and compares it with sampleObjectPlan; the other reads the component list and checks how
 * its rows refer to each other.
 */
#include <gtest/gtest.h>

#include <set>

#include "../../tools/datagen/ObjectPlan.h"
#include "WorldFixture.h"
#include "app/SystemConfig.h"
#include "support/SampleData.h"
#include "world/MasterComponent.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

class SampleDataTest : public WorldTest {
protected:
  void SetUp() override {
    resetWorldState();
    registerTestTypes();
    objectPath = (testsupport::sampleDataFolder() / "data/objects/").string();
    ASSERT_EQ(startObjects(sampleObjectPackage, 0x180000, 0x100000, 100), 0);
  }
};

TEST_F(SampleDataTest, EveryPlannedTypeLoadsAndTheGapsAreEmpty) {
  std::set<int32_t> planned;
  for (const PlannedObjectType& type : sampleObjectPlan)
    planned.insert(type.id);
  // A plan that lacked one of these ids would still agree with a package made from it, so they are
  // checked separately.
  for (int32_t reserved : {11, 450, 453, 652, 659, 701, 662})
    EXPECT_TRUE(planned.count(reserved)) << reserved;
  // Goes two ids past the last packet, which must answer null like the gaps.
  for (int32_t id = 0; id < sampleObjectPackets + 2; ++id) {
    // Loading with dependents may already have brought this type in, and load answers null for a
    // type that is loaded, so find has to come first.
    ObjectType* type = objectTypeManager->find(id);
    if (type == nullptr)
      type = objectTypeManager->load(id, 1);
    EXPECT_EQ(type != nullptr, planned.count(id) == 1) << id;
  }
  for (const PlannedObjectType& entry : sampleObjectPlan) {
    const ObjectType* type = objectTypeManager->find(entry.id);
    ASSERT_NE(type, nullptr) << entry.id;
    EXPECT_EQ(type->ExplosionObject, entry.explosion) << entry.name;
    EXPECT_EQ(type->DestroyedObject, entry.wreck) << entry.name;
    EXPECT_FLOAT_EQ(type->ExtentRadius, entry.extentRadius) << entry.name;
  }
}

TEST_F(SampleDataTest, TheComponentListHasEveryFormTheGameUses) {
  ASSERT_EQ(initMasterComponentListEXCEL((objectPath + "compbas.csv").c_str(), 255, 1.5f, 500.0f),
            0);
  std::set<int32_t> forms;
  for (int32_t id = 0; id < NumMasterComponents; ++id)
    if (const MasterComponent* row = masterComponent(id))
      forms.insert(row->form);
  for (int32_t form = 0; form < componentFormCount; ++form)
    EXPECT_EQ(forms.count(form) == 1, form != WeaponForm) << ComponentFormString[form];
  EXPECT_EQ(masterComponent(38)->form, ECMForm);
  EXPECT_EQ(masterComponent(42)->form, ECMForm);
  EXPECT_EQ(masterComponent(MasterArmActuatorID)->form, ActuatorForm);
  EXPECT_EQ(masterComponent(MasterLegActuatorID)->form, ActuatorForm);
  EXPECT_EQ(masterComponent(MasterKeshAntiMissileSystemID)->isDefensiveWeapon(), 1);
  EXPECT_EQ(masterComponent(MasterAurelPactAntiMissileSystemID)->isDefensiveWeapon(), 1);
  std::set<int32_t> ammoKinds;
  for (int32_t id = 0; id < NumMasterComponents; ++id) {
    const MasterComponent* row = masterComponent(id);
    // Relies on the weapon forms being numbered in one run from EnergyWeaponForm to
    // MissileWeaponForm.
    if (row == nullptr || row->form < EnergyWeaponForm || row->form > MissileWeaponForm)
      continue;
    ammoKinds.insert(row->ammoType);
    // Kind 0 needs no ammunition; any other must point to an existing row of the ammunition form.
    if (row->ammoType != 0) {
      ASSERT_NE(masterComponent(row->ammoMasterID), nullptr) << row->name;
      EXPECT_EQ(masterComponent(row->ammoMasterID)->form, AmmoForm) << row->name;
    }
  }
  // The sets must match exactly, so each kind from 0 to 4 is used by at least one weapon and no
  // other kind occurs.
  EXPECT_EQ(ammoKinds, (std::set<int32_t>{0, 1, 2, 3, 4}));
}

} // namespace
} // namespace worldtest
