// The ground vehicle's unit profile: the sample profiles, the damage state each location starts
// in, refit points, and the keys a profile may leave out.

#include <gtest/gtest.h>

#include <string>

#include "GroundVehicleFixture.h"
#include "world/MasterComponent.h"

namespace unitstest {
namespace {

// Loads whole profile texts into vehicles and checks the returned code first, then the fields that
// were filled. The order is type, vehicle, profile: the type supplies the maxima and roles, and
// the profile's current values are judged against them. Variants come from replacing or removing
// text in the sample profile, so a case depends on how the sample spells its keys. A refit
// vehicle's points live in a record that the profile also describes, so they are checked after the
// profile has been read.
TEST_F(GroundVehicleTest, SampleProfilesFillTheirVehicles) {
  GroundVehicle* tank = vehicleOf(sampleVehicleType(110));
  ASSERT_EQ(readVehicleProfile(tank, sampleProfile("rampart.ovt")), 0);
  EXPECT_STREQ(tank->crewName, "Tank Crew");
  EXPECT_STREQ(tank->icon, "Rampart");
  EXPECT_EQ(tank->notMineYet, 0);
  EXPECT_EQ(tank->battleRating, -1);
  EXPECT_FLOAT_EQ(tank->tonnage, 50.0f);
  EXPECT_FLOAT_EQ(tank->maxSpeed, 12.0f);
  EXPECT_EQ(tank->numOther, 3);
  EXPECT_EQ(tank->numWeapons, 2);
  EXPECT_EQ(tank->numAmmo, 1);
  // Cockpit, sensors and engine are remembered by form; the sensors make the vehicle's sensor.
  EXPECT_EQ(tank->specialItems[vehicleCockpitItem], 0);
  EXPECT_EQ(tank->specialItems[vehicleSensorsItem], 1);
  EXPECT_EQ(tank->specialItems[vehicleEngineItem], 2);
  // "Amount" -1 is the component's full load.
  const MasterComponent* rounds = masterComponent(30);
  ASSERT_NE(rounds, nullptr);
  // Slots are filled in order: three other items take 0 to 2 and two weapons take 3 and 4, so slot
  // 5 is the first ammunition. The expected amount comes from the component itself, so this check
  // follows its data.
  EXPECT_EQ(tank->inventory[5].ammoAmount, static_cast<int16_t>(rounds->specialWhole));
  EXPECT_EQ(tank->inventory[5].ammoAmount, tank->inventory[5].startAmount);
  EXPECT_EQ(tank->armorLocations[vehicleFront].maxArmor, 30);
  EXPECT_FLOAT_EQ(tank->armorLocations[vehicleTurret].armor, 18.0f);
  for (int32_t location = 0; location < groundVehicleLocations; ++location)
    EXPECT_EQ(tank->bodyLocations[location].damageState, 0) << location;
  // The turret record holds 18 armour here, yet both calls give 0: without the refit role that
  // armour is not reported as points.
  EXPECT_EQ(tank->getRefitPoints(), 0.0f);
  EXPECT_EQ(tank->getFullRefitPoints(), 0.0f);

  // The scout has no turret: a location of no structure counts as destroyed.
  GroundVehicle* scout = vehicleOf(sampleVehicleType(111));
  ASSERT_EQ(readVehicleProfile(scout, sampleProfile("wisp.ovt")), 0);
  EXPECT_EQ(scout->alignment, -1);
  EXPECT_EQ(scout->inventory[5].ammoAmount, 24);
  EXPECT_EQ(scout->bodyLocations[vehicleTurret].damageState, 2);
  EXPECT_EQ(scout->bodyLocations[vehicleFront].damageState, 0);
}

TEST_F(GroundVehicleTest, LocationsStartInTheDamageStateOfTheirStructure) {
  struct Case {
    // The maximum goes into the type and the current value into the profile; the state is what the
    // vehicle works out from the two.
    int32_t maximum, current, state;
  };
  // No structure left is 2, half or less is 1, more than half is 0. So 5 of 10 is already 1 while
  // 6 of 10 is 0, and 4 of 9 is 1. A maximum of 0 gives 2 as well, not an undamaged 0.
  const Case cases[] = {{0, 0, 2}, {10, 0, 2}, {10, 5, 1}, {10, 6, 0}, {10, 10, 0}, {9, 4, 1}};
  for (const Case& c : cases) {
    const std::string type =
        replaced(typeText(110), "uc Rear=8", "uc Rear=" + std::to_string(c.maximum));
    ASSERT_EQ(readTypeText(type), 0);
    GroundVehicle* vehicle = vehicleOf(readType);
    // The search text includes the block heading, because the key name alone does not say which
    // location is meant.
    const std::string profile =
        replaced(sampleProfile("rampart.ovt"), "[Rear]\r\nuc CurInternalStructure=8",
                 "[Rear]\r\nuc CurInternalStructure=" + std::to_string(c.current));
    ASSERT_EQ(readVehicleProfile(vehicle, profile), 0);
    EXPECT_EQ(vehicle->bodyLocations[vehicleRear].damageState, c.state)
        << c.current << " of " << c.maximum;
  }
}

TEST_F(GroundVehicleTest, ARefitVehicleKeepsItsPointsInTheTurretRecord) {
  struct Case {
    int32_t typePoints;
    float reported;
  };
  // Kept as a byte: more than 255 points clamp to 255.
  const Case cases[] = {{30, 30.0f}, {255, 255.0f}, {300, 255.0f}};
  for (const Case& c : cases) {
    // The key is put in front of the heading, so it belongs to the block before
    // [InternalStructure].
    ASSERT_EQ(readTypeText(replaced(typeText(110), "[InternalStructure]",
                                    "l RefitPoints=" + std::to_string(c.typePoints) +
                                        "\r\n[InternalStructure]")),
              0);
    GroundVehicle* vehicle = vehicleOf(readType);
    // The points must outlast this call, although the same profile gives the turret 18 armour.
    ASSERT_EQ(readVehicleProfile(vehicle, sampleProfile("rampart.ovt")), 0);
    EXPECT_FLOAT_EQ(vehicle->getRefitPoints(), c.reported) << c.typePoints;
    EXPECT_FLOAT_EQ(vehicle->getFullRefitPoints(), c.reported);
  }
  // 255 points left: burning more changes nothing; burning some takes them.
  GroundVehicle* vehicle = vehicles.back();
  // This is the last case's vehicle, whose 300 points were clamped to 255. A request for 256 is
  // refused whole: it returns 0 and takes no part of the stock. The later request for 55 returns 1
  // and leaves 255 - 55 = 200.
  EXPECT_EQ(vehicle->burnRefitPointsIfLeft(256.0f), 0);
  EXPECT_FLOAT_EQ(vehicle->getRefitPoints(), 255.0f);
  EXPECT_EQ(vehicle->burnRefitPointsIfLeft(55.0f), 1);
  EXPECT_FLOAT_EQ(vehicle->getRefitPoints(), 200.0f);
}

TEST_F(GroundVehicleTest, ProfileKeysMissingOrWrong) {
  const std::string rampart = sampleProfile("rampart.ovt");
  struct Case {
    const char* what;
    std::string text;
    int32_t expected;
  };
  // An expected 0 marks a key that may be left out or a value that is accepted. Status 2 passes
  // while 6 and -1 are refused. The last case puts component 30, the ammunition of the first test,
  // where weapon 21 stood.
  const Case cases[] = {
      {"wrong file type", replaced(rampart, "\"GroundVehicleProfile\"", "\"VornProfile\""), -1},
      {"no crew", withoutKey(rampart, "Crew"), 0},
      {"no description", withoutKey(rampart, "DescIndex"), 0},
      {"no mine flag", withoutKey(rampart, "NotMineYet"), 0},
      {"no name index", withoutKey(rampart, "NameIndex"), ovtNoKey},
      {"no status", withoutKey(rampart, "Status"), ovtNoKey},
      {"status 6", replaced(rampart, "c Status=0", "c Status=6"), groundVehicleBadStatus},
      {"status -1", replaced(rampart, "c Status=0", "c Status=-1"), groundVehicleBadStatus},
      {"status 2 (destroyed)", replaced(rampart, "c Status=0", "c Status=2"), 0},
      {"no move speed", withoutKey(rampart, "MaxMoveSpeed"), ovtNoKey},
      {"no facing of a weapon", withoutKey(rampart, "FacesForward"), ovtNoKey},
      {"no rear block", replaced(rampart, "[Rear]", "[Back]"), ovtNoBlock},
      {"an item of another form in a weapon slot",
       replaced(rampart, "uc MasterID=21", "uc MasterID=30"), moverBadInventoryItem},
  };
  for (const Case& c : cases) {
    // A new vehicle for each case keeps fields set by one profile from hiding what the next one
    // lacks.
    GroundVehicle* vehicle = vehicleOf(sampleVehicleType(110));
    EXPECT_EQ(readVehicleProfile(vehicle, c.text), c.expected) << c.what;
  }

  // A missing crew or interface name is empty; a missing mine flag is set; a battle rating is
  // the vehicle's combat value.
  GroundVehicle* vehicle = vehicleOf(sampleVehicleType(110));
  std::string text = withoutKey(withoutKey(rampart, "Crew"), "NotMineYet");
  // The sample has no battle rating, which reads as -1 in the first test, so the key is added here
  // behind the name index.
  text = replaced(text, "l NameIndex=0", "l NameIndex=0\r\nl BattleRating=420");
  ASSERT_EQ(readVehicleProfile(vehicle, text), 0);
  EXPECT_STREQ(vehicle->crewName, "");
  EXPECT_STREQ(vehicle->getIfaceName(), "");
  EXPECT_EQ(vehicle->notMineYet, 1);
  EXPECT_EQ(vehicle->battleRating, 420);
  EXPECT_EQ(vehicle->getMaxCV(), 420);
}

} // namespace
} // namespace unitstest
