// The crew of a destroyed vehicle: the marine squad it becomes, the pilot it takes over, its
// object and part ids, and the crews that cannot be made.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GroundVehicleDamageFixture.h"
#include "app/SystemConfig.h"
#include "core/VarEzaFile.h"
#include "render/RenderHooks.h"
#include "render/SpriteSystem.h"
#include "render/ZozazudidActor.h"
#include "support/SampleData.h"
#include "units/Zozazudid.h"
#include "world/Control.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/UnitControls.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

namespace fs = std::filesystem;

// The marine type needs its infantry sprite: the sprite system runs as a mission starts it.
class VehicleCrewTest : public VehicleDamageTest {
protected:
  // Wrecks sample vehicles, lets their crews out through createVehiclePilot and checks the marine
  // that results. A test goes from wreck() to letOut(), which returns the crew and the text logged
  // while it was made. The outcome hangs on global state: NumMarines picks the part id,
  // NextIdNumber bounds the object ids, and profilePath says where the crew profile is read. SetUp
  // enters the sample data folder before it opens the sprite file by a relative path, and has the
  // sprite system running before a test makes a crew.
  void SetUp() override {
    VehicleDamageTest::SetUp();
    previousFolder = fs::current_path();
    fs::current_path(testsupport::sampleDataFolder());
    savedHooks = renderHooks;
    renderHooks = RenderHooks{};
    VarEzaFile file;
    ASSERT_EQ(file.open("data\\sprites.ovt"), 0);
    ASSERT_EQ(readSpriteSettings(file, settings), 0);
    ASSERT_EQ(
        startSpriteSystem(settings, spriteShapeHeapSize(settings, true, 1u << 30, false, false)),
        0);
    savedProfilePath = profilePath;
    profilePath = samplePath("data/profiles") + "/";
  }
  // The working folder, the render hooks and the profile path belong to the whole process, so each
  // goes back to its saved value for the tests that follow.
  void TearDown() override {
    // The crews leave with the object lists, before the sprites they wear.
    VehicleDamageTest::TearDown();
    stopSpriteSystem();
    renderHooks = savedHooks;
    profilePath = savedProfilePath;
    fs::current_path(previousFolder);
  }

  // A sample vehicle destroyed by a hit, standing at a point.
  GroundVehicle* wreck(int32_t typeId, const vector_3d& at) {
    GroundVehicle* vehicle = sampleVehicle(typeId);
    vehicle->position = at;
    setLocation(vehicle, vehicleRear, 0, 10, 1, 8);
    hit(vehicle, vehicleRear, 5.0f);
    EXPECT_TRUE(vehicle->isDestroyed());
    return vehicle;
  }
  static Zozazudid* crewOf(GroundVehicle* vehicle) {
    // Null both when there is no crew unit and when the unit is of another class.
    return dynamic_cast<Zozazudid*>(vehicle->crewUnit.get());
  }
  // The crew made, or null; what was logged in `log`.
  static Zozazudid* letOut(GroundVehicle* vehicle, std::string& log) {
    // The capture wraps just the one call, so the log holds nothing from building the wreck.
    testing::internal::CaptureStderr();
    vehicle->createVehiclePilot();
    log = testing::internal::GetCapturedStderr();
    return crewOf(vehicle);
  }

  fs::path previousFolder;
  RenderHooks savedHooks;
  SpriteSettings settings;
  std::string savedProfilePath;
  // The crews' sides (they outlive the test body: the crews go in TearDown).
  Team ours;
  Team theirs;
};

TEST_F(VehicleCrewTest, TwoCrewsLeaveAsMarinesWithTheirPilots) {
  GroundVehicle* tank = wreck(sampleTankType, vector_3d(120.0f, -80.0f, 4.0f));
  GroundVehicle* scout = wreck(sampleScoutType, vector_3d(-30.0f, 50.0f, 2.0f));
  tank->team = &ours;
  scout->team = &theirs;
  // Turned a quarter, so that the later frame check cannot pass with an unturned crew.
  tank->frame = frame_of_ref(UnitY, UnitX * -1.0f, UnitZ);
  // A rider of the tank stays aboard the wreck.
  auto* rider = dynamic_cast<Zozazudid*>(createGameObject(120));
  ASSERT_NE(rider, nullptr);
  rider->carrier.setWatcher(tank);
  aurelPactVornList->append(rider);

  std::string log;
  struct Expected {
    GroundVehicle* vehicle;
    int32_t partId;
    ObjectQueueNode* list;
    int32_t colours;
    Team* team;
  };
  // Part ids count down from 4095 by the number of marines so far: 4095 - 0 for the tank, then
  // 4095 - 1 for the scout. The rows must therefore stay in this order.
  const Expected expected[] = {{tank, 4095, aurelPactVornList, 32, &ours},
                               {scout, 4094, keshVornList, 29, &theirs}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.partId);
    Zozazudid* crew = letOut(e.vehicle, log);
    ASSERT_NE(crew, nullptr) << log;
    EXPECT_EQ(log, "");
    EXPECT_EQ(crew->type->typeId, GroundVehicle::DefaultPilotId);
    EXPECT_EQ(crew->isMarine(), 1);
    EXPECT_EQ(crew->health, 11) << "the crew profile's health";
    EXPECT_EQ(crew->partId, e.partId);
    EXPECT_EQ(getMoverFromPartId(e.partId), crew);
    EXPECT_EQ(crew->alignment, e.vehicle->alignment);
    EXPECT_TRUE(e.list->contains(crew));
    EXPECT_EQ(crew->getExists(), 1);
    EXPECT_EQ(crew->getAwake(), 1);
    EXPECT_EQ(crew->isPotentialContact(), 0);
    EXPECT_EQ(crew->team, e.team);
    EXPECT_TRUE(samePoint(crew->position, e.vehicle->position));
    EXPECT_TRUE(samePoint(crew->lastValidPosition, e.vehicle->position));
    EXPECT_TRUE(samePoint(crew->frame.i, e.vehicle->frame.i));
    ASSERT_NE(crew->control, nullptr);
    EXPECT_NE(dynamic_cast<ZozazudidAIControl*>(crew->control), nullptr);
    EXPECT_NE(crew->zozazudidControlData(), nullptr);
    auto* actor = dynamic_cast<ZozazudidActor*>(crew->appearance);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->paintScheme, e.colours);
    EXPECT_EQ(actor->currentGesture, 0);

    // The vehicle's pilot walks on with the crew, brainless, for the map centre.
    CrewPilot& pilot = pilotOf(e.vehicle);
    // The pilot is handed over, not copied: crew and pilot point at each other afterwards.
    EXPECT_EQ(crew->pilot, &pilot);
    EXPECT_EQ(pilot.vehicle, crew);
    EXPECT_EQ(pilot.side, e.vehicle->alignment);
    EXPECT_EQ(pilot.team, e.team);
    EXPECT_EQ(pilot.lobotomies, 1);
    EXPECT_EQ(pilot.attackOrderClears, 1);
    EXPECT_EQ(pilot.moveOrderClears, 1);
    ASSERT_EQ(pilot.orders.size(), 1u);
    EXPECT_EQ(pilot.orders[0], 2);
    EXPECT_TRUE(samePoint(pilot.lastGoal, vector_3d(0.0f, 0.0f, 0.0f)));
  }
  EXPECT_EQ(NumMarines, 2);
  // A vehicle lets its crew out once.
  letOut(tank, log);
  EXPECT_EQ(NumMarines, 2);
  EXPECT_EQ(pilotOf(tank).lobotomies, 1);
  EXPECT_EQ(rider->carrier.get(), tank);
  EXPECT_EQ(rider->inTransport(), 1);
}

TEST_F(VehicleCrewTest, CrewTakesItsVehiclesIdPlus1000OnlyWhenNoOtherObjectCan) {
  struct Case {
    const char* name;
    int32_t below; // the vehicle id + 1000 lies this far below the next id
    bool held;     // a live object holds it
    bool expected; // the crew takes it
  };
  // With the next id at 5000, the first two rows want 4500, from a vehicle with id 3500. The third
  // wants 5005, from id 4005, which a later object would be given as well.
  const Case cases[] = {{"handed out and free", 500, false, true},
                        {"handed out, held by a live object", 500, true, false},
                        {"not handed out yet", -5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroundVehicle* tank = wreck(sampleTankType, vector_3d());
    // Skipping 2000 ids leaves a stretch that nobody holds, so the wanted id is free unless the
    // case puts a holder on it.
    NextIdNumber += 2000;
    // For -5 the cast wraps round and the unsigned subtraction then adds 5, which puts the wanted
    // id above the next one.
    const uint32_t wanted = NextIdNumber - static_cast<uint32_t>(c.below);
    tank->id = wanted - 1000;
    if (c.held) {
      GameObject* holder = createGameObject(450);
      ASSERT_NE(holder, nullptr);
      holder->id = wanted;
      weaponList->append(holder);
    }
    std::string log;
    Zozazudid* crew = letOut(tank, log);
    ASSERT_NE(crew, nullptr) << log;
    // Otherwise the crew keeps the id it was made with, which no other object has.
    EXPECT_EQ(crew->id, c.expected ? wanted : NextIdNumber - 1);
  }
}

TEST_F(VehicleCrewTest, CrewPartIdsStayAmongFreeUnitIds) {
  struct Case {
    const char* name;
    int32_t marines;
    bool taken;
    int32_t partId; // -1: no crew
  };
  // The id is 4095 minus the marines so far. 4095 - 10 = 4085 is given to a scout first, so it is
  // refused and no other id is tried. 4095 - 3583 = 512 is the lowest allowed, and 3584 would give
  // 511.
  const Case cases[] = {{"first crew", 0, false, 4095},
                        {"taken by a live unit", 10, true, -1},
                        {"the last unit id", 3583, false, 512},
                        {"below the unit ids", 3584, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroundVehicle* tank = wreck(sampleTankType, vector_3d());
    // Setting the counter directly stands for crews that left earlier, without making thousands of
    // them.
    NumMarines = c.marines;
    if (c.taken)
      vehicleOf(sampleVehicleType(sampleScoutType))->setPartId(lastMoverPartId - c.marines);
    std::string log;
    Zozazudid* crew = letOut(tank, log);
    if (c.partId < 0) {
      EXPECT_EQ(crew, nullptr);
      EXPECT_NE(log.find("No part id for the crew"), std::string::npos) << log;
      // A refusal must leave things as they were: the count stays, and the pilot keeps his brain
      // and gets no orders.
      EXPECT_EQ(NumMarines, c.marines);
      EXPECT_EQ(pilotOf(tank).lobotomies, 0);
      EXPECT_TRUE(pilotOf(tank).orders.empty());
    } else {
      ASSERT_NE(crew, nullptr) << log;
      EXPECT_EQ(crew->partId, c.partId);
      EXPECT_EQ(NumMarines, c.marines + 1);
    }
  }
}

TEST_F(VehicleCrewTest, MissingOrBadCrewProfileLeavesNoCrew) {
  struct Case {
    const char* name;
    const char* profile; // null: no file
    const char* logged;
  };
  const Case cases[] = {{"no profile", nullptr, "Unable to open Vehicle Marine Profile"},
                        {"not an infantry profile",
                         "VAReza \r\n[Header]\r\nst FileType=\"Nonsense\"\r\nOVTend \r\n",
                         "Bad Vehicle Marine Profile File"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a folder of its own, so the first finds no profile there and the second finds
    // only the bad one.
    const fs::path profiles = folder.path / c.name;
    fs::create_directories(profiles);
    if (c.profile != nullptr)
      folder.writeText(std::string(c.name) + "/PEM00001.ovt", c.profile);
    profilePath = profiles.string() + "/";
    GroundVehicle* tank = wreck(sampleTankType, vector_3d());
    // Read after the wreck is made, so that the tank itself is not mistaken for a crew added to
    // the list.
    const BaseObject* lastUnit = aurelPactVornList->tail;
    std::string log;
    EXPECT_EQ(letOut(tank, log), nullptr);
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_EQ(aurelPactVornList->tail, lastUnit);
    EXPECT_EQ(NumMarines, 0);
    EXPECT_EQ(pilotOf(tank).lobotomies, 0);
    // The pilot stays with the wreck when there is no crew to take him over.
    EXPECT_EQ(tank->pilot, &pilotOf(tank));
  }
}

TEST_F(VehicleCrewTest, VehicleWithoutPilotLetsOutACrewWithoutOne) {
  GroundVehicle* tank = wreck(sampleTankType, vector_3d());
  // The marine and its part id do not depend on a pilot; only the handover falls away.
  tank->pilot = nullptr;
  std::string log;
  Zozazudid* crew = letOut(tank, log);
  ASSERT_NE(crew, nullptr) << log;
  EXPECT_EQ(crew->pilot, nullptr);
  EXPECT_EQ(crew->partId, 4095);
}

} // namespace
} // namespace unitstest
