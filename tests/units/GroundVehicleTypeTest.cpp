// The ground vehicle's type: the sample types, the type file's edge cases (side, seats, turn
// rates, required keys) and what a vehicle takes from its type.

#include <gtest/gtest.h>

#include <string>

#include "GroundVehicleFixture.h"
#include "units/GroundVehicleDynamics.h"
#include "world/Control.h"

namespace unitstest {
namespace {

// Reads type files, sample and altered, and checks the returned code, the values derived while
// reading, and what a vehicle made from the type receives. A type can differ from its text: sides
// are recoded, acceleration is replaced, and yaw and pivot rates are adjusted. Roles go from type
// to vehicle, partly as flags worked out from amounts. The last test gives one vehicle several
// kinds of control in turn.
TEST_F(GroundVehicleTest, SampleTypesLoadWithTheirSidesTurretsAndRates) {
  GroundVehicleType* tank = sampleVehicleType(110);
  GroundVehicleType* scout = sampleVehicleType(111);
  ASSERT_NE(tank, nullptr);
  ASSERT_NE(scout, nullptr);
  EXPECT_EQ(tank->id, 110u);
  EXPECT_STREQ(tank->name, "Rampart");
  // "Alignment" 0 is the first side (1); 1 is byte 255, kept as the signed side code -1.
  EXPECT_EQ(tank->Alignment, 1);
  EXPECT_EQ(scout->Alignment, -1);
  EXPECT_EQ(tank->chassis, 0);
  EXPECT_EQ(scout->chassis, 2);
  EXPECT_EQ(tank->internalStructure[vehicleFront], 12);
  EXPECT_EQ(tank->internalStructure[vehicleTurret], 9);
  EXPECT_EQ(scout->internalStructure[vehicleTurret], 0);
  EXPECT_EQ(tank->seats, 0);
  // The rates below are read through these pointers, so a type without dynamics has to end the
  // test here.
  ASSERT_NE(tank->dynamicsType, nullptr);
  ASSERT_NE(scout->dynamicsType, nullptr);
  EXPECT_EQ(tank->dynamicsType->getDynamicsTypeClass(), 2);
  // Without "maxVehiclePivotRate" the pivot rate is a quarter of the yaw rate.
  EXPECT_EQ(tank->dynamicsType->maxVehiclePivotRate, 180);
  EXPECT_EQ(scout->dynamicsType->maxVehiclePivotRate, 900);
  // The file's acceleration (1) gives way to five times the top speed.
  EXPECT_FLOAT_EQ(tank->dynamicsType->maxAccel, 60.0f);
  EXPECT_FLOAT_EQ(scout->dynamicsType->maxAccel, 120.0f);
  EXPECT_EQ(tank->dynamicsType->maxTurretYawRate, 60);
  EXPECT_EQ(scout->dynamicsType->maxTurretYawRate, 0);
  // Crash settings: the game-system defaults unless the type's own block replaces them.
  EXPECT_FLOAT_EQ(tank->crashYieldTime, DefaultGroundVehicleCrashYieldTime);
  EXPECT_FLOAT_EQ(scout->crashYieldTime, 1.0f);
  EXPECT_EQ(tank->ExplosionObject, 652);
}

TEST_F(GroundVehicleTest, TypeFileEdgeCases) {
  const std::string tank = typeText(110);
  // This heading serves as an anchor: a key put in front of it ends up in the block above.
  const std::string seats = "[InternalStructure]";
  struct Case {
    const char* what;
    std::string text;
    int32_t expected;
  };
  // Leaving out the pivot rate is allowed, but writing it as 0 is an error, so absent and zero are
  // not the same. A yaw rate of 0 is refused as well, while a turret rate of 0 is a valid fixed
  // turret. Alignment takes just 0 and 1 from the file: 255, the byte that 1 is stored as, is not
  // accepted as input. Four seats is the upper limit.
  const Case cases[] = {
      {"as written", tank, 0},
      {"wrong file type", replaced(tank, "\"GroundVehicleType\"", "\"VornType\""), -1},
      {"alignment 2", replaced(tank, "uc Alignment=0", "uc Alignment=2"),
       groundVehicleBadAlignment},
      {"alignment 255", replaced(tank, "uc Alignment=0", "uc Alignment=255"),
       groundVehicleBadAlignment},
      {"four seats", replaced(tank, seats, "uc Seats=4\r\n" + seats), 0},
      {"five seats", replaced(tank, seats, "uc Seats=5\r\n" + seats), groundVehicleTooManySeats},
      {"dynamics type 1", replaced(tank, "ul Type=2", "ul Type=1"), groundVehicleBadDynamicsType},
      {"explicit pivot rate 0",
       replaced(tank, "l maxVehicleYawRate=720",
                "l maxVehicleYawRate=720\r\nl maxVehiclePivotRate=0"),
       groundVehicleBadTurnRate},
      {"negative pivot rate",
       replaced(tank, "l maxVehicleYawRate=720",
                "l maxVehicleYawRate=720\r\nl maxVehiclePivotRate=-90"),
       groundVehicleBadTurnRate},
      {"yaw rate 0", replaced(tank, "l maxVehicleYawRate=720", "l maxVehicleYawRate=0"),
       groundVehicleBadTurnRate},
      {"yaw rate -5", replaced(tank, "l maxVehicleYawRate=720", "l maxVehicleYawRate=-5"),
       groundVehicleBadTurnRate},
      // A slow but positive yaw rate is raised to the slowest allowed.
      {"yaw rate 1", replaced(tank, "l maxVehicleYawRate=720", "l maxVehicleYawRate=1"), 0},
      {"fixed turret", replaced(tank, "l maxTurretYawRate=60", "l maxTurretYawRate=0"), 0},
      {"missing alignment", replaced(tank, "uc Alignment=0\r\n", ""), ovtNoKey},
      {"missing chassis", withoutKey(tank, "Chassis"), ovtNoKey},
      {"missing turret structure", withoutKey(tank, "Turret"), ovtNoKey},
      {"missing acceleration (unused but required)", withoutKey(tank, "maxAccel"), ovtNoKey},
      {"missing dynamics block", replaced(tank, "[VehicleDynamics]", "[Other]"), ovtNoBlock},
  };
  for (const Case& c : cases)
    EXPECT_EQ(readTypeText(c.text), c.expected) << c.what;

  // The table ends with a text that fails, so a good type is read again before its fields are
  // looked at.
  ASSERT_EQ(readTypeText(replaced(tank, seats, "uc Seats=4\r\n" + seats)), 0);
  EXPECT_EQ(readType->seats, 4);
  // A yaw rate of 300 is raised to 720, the slowest allowed. The pivot rate is derived after that:
  // 720 / 4 = 180, where the written 300 would have given 75.
  ASSERT_EQ(readTypeText(replaced(tank, "l maxVehicleYawRate=720", "l maxVehicleYawRate=300")), 0);
  EXPECT_EQ(readType->dynamicsType->maxVehicleYawRate, 720);
  EXPECT_EQ(readType->dynamicsType->maxVehiclePivotRate, 180);
}

TEST_F(GroundVehicleTest, RolesAreOptionalAndCopiedIntoTheVehicle) {
  // The added keys end with the heading they replace, so the structure block that follows stays in
  // the file.
  const std::string roles = "b SalvageVehicle=TRUE\r\nl RefitPoints=30\r\nb MineSweeper=TRUE\r\n"
                            "l MinesToLay=12\r\nb ZozazudidCarrier=TRUE\r\nuc Seats=2\r\n"
                            "[InternalStructure]";
  ASSERT_EQ(readTypeText(replaced(typeText(110), "[InternalStructure]", roles)), 0);
  GroundVehicle* vehicle = vehicleOf(readType);
  EXPECT_EQ(vehicle->getObjectClass(), GroundVehicleClass);
  EXPECT_EQ(vehicle->salvageVehicle, 1);
  // The type text has no key for this flag: 30 refit points set it. In the same way, 12 mines to
  // lay set mineLayer.
  EXPECT_EQ(vehicle->refitVehicle, 1);
  EXPECT_EQ(vehicle->mineSweeper, 1);
  EXPECT_EQ(vehicle->mineLayer, 1);
  EXPECT_EQ(vehicle->minesToLay, 12);
  EXPECT_EQ(vehicle->zozazudidCarrier, 1);
  EXPECT_EQ(vehicle->seats, 2);
  EXPECT_EQ(vehicle->alignment, 1);
  // The type's structure for the rear, 8, becomes the maximum of the vehicle's own location
  // record.
  EXPECT_EQ(vehicle->bodyLocations[vehicleRear].maxInternalStructure, 8);
  ASSERT_NE(vehicle->dynamics, nullptr);
  EXPECT_EQ(vehicle->dynamics->getDynamicsClass(), 2);
  EXPECT_FLOAT_EQ(vehicle->dynamics->getVelocity(), 0.0f);
  // The vehicle stands still at velocity 0, which does not count as being unable to move.
  EXPECT_EQ(vehicle->canMove(), 1);

  // Without the keys the sample tank has no role at all.
  GroundVehicle* plain = vehicleOf(sampleVehicleType(110));
  // One sum covers the roles, as a single one that is set would make it differ from 0.
  EXPECT_EQ(plain->salvageVehicle + plain->refitVehicle + plain->mineSweeper + plain->mineLayer +
                plain->zozazudidCarrier + plain->seats,
            0);
}

TEST_F(GroundVehicleTest, ControlKindsAndDataKinds) {
  GroundVehicle* vehicle = vehicleOf(sampleVehicleType(110));
  struct Case {
    uint32_t control, data;
    int32_t expected;
  };
  // Control kinds 1 to 3 are accepted, and 0 and 4 lie just outside. Data kind 2 fits this vehicle
  // and 1 does not, while UINT32_MAX is accepted and ends up as kind 2 too.
  const Case cases[] = {{1, 2, 0},
                        {2, UINT32_MAX, 0},
                        {3, 2, 0},
                        {0, 2, groundVehicleBadControlKind},
                        {4, 2, groundVehicleBadControlKind},
                        {2, 1, groundVehicleBadControlData}};
  for (const Case& c : cases) {
    // The same vehicle goes through the whole table, so each accepted control takes the place of
    // the one before.
    ASSERT_EQ(vehicle->setControl(c.control, c.data, 0), c.expected) << c.control << "/" << c.data;
    // A refused kind is checked by its code alone; the checks below need the control that was just
    // made.
    if (c.expected != 0)
      continue;
    // The control's class is the kind that made it; the data starts with every command zero.
    EXPECT_EQ(static_cast<uint32_t>(vehicle->control->getControlClass()), c.control);
    EXPECT_EQ(vehicle->controlData->getControlDataClass(), 2);
    EXPECT_EQ(vehicle->getThrottle(), 0);
  }
}

} // namespace
} // namespace unitstest
