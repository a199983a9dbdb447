// Every sample vehicle type makes a whole vehicle on the sample data: its sprite of the kind the
// type names, its roles, and its unit profile.

#include <gtest/gtest.h>

#include "GroundVehicleFrameFixture.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "units/Zozazudid.h"
#include "world/ObjectQueue.h"

namespace unitstest {
namespace {

// Turns the sample types 110 to 115 into vehicles and checks sprite, roles and profile in the
// order they are set up: init first, then readVehicleProfile. Here init must return 0, so the
// sprite has to be found as well. A second test links a carrier and a squad by hand and deletes
// the squad, to show that the carrier's slot empties without any call on the carrier.
class GroundVehicleSampleTest : public GroundVehicleFrameTest {};

TEST_F(GroundVehicleSampleTest, EverySampleVehicleWearsItsSpriteTakesItsRolesAndReadsItsProfile) {
  struct Case {
    int32_t id;
    bool popUp; // else a vehicle sprite with its turret drawn
    int32_t refitPoints, mineSweeper, minesToLay, carrier, seats;
    float tons;
  };
  // No sample has more than one role: 112 lays six mines, 113 sweeps, 114 carries 120 refit
  // points, 115 has two passenger seats, and 110 and 111 have none.
  const Case cases[] = {
      {110, false, 0, 0, 0, 0, 0, 50.0f},   {111, true, 0, 0, 0, 0, 0, 20.0f},
      {112, false, 0, 0, 6, 0, 0, 30.0f},   {113, false, 0, 1, 0, 0, 0, 40.0f},
      {114, false, 120, 0, 0, 0, 0, 25.0f}, {115, false, 0, 0, 0, 1, 2, 35.0f},
  };
  for (const Case& c : cases) {
    GroundVehicleType* type = sampleVehicleType(c.id);
    ASSERT_NE(type, nullptr) << c.id;
    auto* vehicle = new GroundVehicle;
    // The vehicle joins the fixture's list before the first check on it, as a failed ASSERT leaves
    // the test at once.
    vehicles.push_back(vehicle);
    ASSERT_EQ(vehicle->init(type), 0) << c.id;
    if (c.popUp) {
      EXPECT_NE(dynamic_cast<PUAppearance*>(vehicle->appearance), nullptr) << c.id;
      EXPECT_EQ(vehicle->turretAppearance, 0) << c.id;
      // A pop-up vehicle starts with its weapons not ready; one with a drawn turret can use them
      // from the start.
      EXPECT_EQ(vehicle->weaponsReady, 0) << c.id;
    } else {
      EXPECT_NE(dynamic_cast<GVAppearance*>(vehicle->appearance), nullptr) << c.id;
      EXPECT_EQ(vehicle->turretAppearance, 1) << c.id;
      EXPECT_EQ(vehicle->weaponsReady, 1) << c.id;
    }
    // The flag follows from the amount: 120 points make a refit vehicle, 0 does not. Mine laying
    // works the same way with the number of mines.
    EXPECT_EQ(vehicle->refitVehicle, c.refitPoints != 0 ? 1 : 0) << c.id;
    EXPECT_EQ(vehicle->mineSweeper, c.mineSweeper) << c.id;
    EXPECT_EQ(vehicle->minesToLay, c.minesToLay) << c.id;
    EXPECT_EQ(vehicle->mineLayer, c.minesToLay > 0 ? 1 : 0) << c.id;
    EXPECT_EQ(vehicle->zozazudidCarrier, c.carrier) << c.id;
    EXPECT_EQ(vehicle->seats, c.seats) << c.id;

    ASSERT_EQ(readVehicleProfile(vehicle, sampleProfile(profileOf(c.id))), 0) << c.id;
    EXPECT_FLOAT_EQ(vehicle->tonnage, c.tons) << c.id;
    // A refit truck's stock stands in its Turret armour record.
    EXPECT_FLOAT_EQ(vehicle->getRefitPoints(), static_cast<float>(c.refitPoints)) << c.id;
    // The loop stops before the turret, because the scout's turret has no structure and so counts
    // as destroyed.
    for (int32_t location = 0; location < vehicleTurret; ++location)
      EXPECT_EQ(vehicle->bodyLocations[location].damageState, 0) << c.id << " " << location;
  }
}

TEST_F(GroundVehicleSampleTest, ACarriersPassengerThatLeavesTheBattlefieldLeavesAnEmptySlot) {
  GroundVehicleType* type = sampleVehicleType(115);
  ASSERT_NE(type, nullptr);
  auto* carrier = new GroundVehicle;
  vehicles.push_back(carrier);
  ASSERT_EQ(carrier->init(type), 0);
  auto* squad = dynamic_cast<Zozazudid*>(createObject(120));
  ASSERT_NE(squad, nullptr);
  // The link has two halves, one on each object, and both are set here.
  carrier->passengers[0].setWatcher(squad);
  squad->carrier.setWatcher(carrier);
  EXPECT_EQ(carrier->passengers[0].get(), squad);
  EXPECT_EQ(squad->inTransport(), 1);
  delete squad;
  EXPECT_EQ(carrier->passengers[0].get(), nullptr);
}

} // namespace
} // namespace unitstest
