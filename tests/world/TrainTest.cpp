// Trains and train cars on the sample car types (96 engine, 97 freight car, 98 tanker) over the
// small open game map: speed rules, car spacing and steps at two game scales, splits without a
// train limit, the path-lock cells across tile edges and at the map's edge, derailing by
// damage, the fall from a broken bridge, the mine record's side, ramming, a fast train's drag,
// part ids, the type's and the "Trains" block's refusals, and a render pass whose frame work runs
// once.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "app/MainLoop.h"
#include "core/File.h"
#include "core/Random.h"
#include "core/VarEzaFile.h"
#include "render/GVAppearance.h"
#include "world/MineTiles.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/Train.h"
#include "world/TrainCar.h"
#include "world/Trains.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Builds trains by hand, drives them a step at a time and compares the outcome with numbers worked
// out beforehand. makeTrain takes an empty train from trainManager, fixes its rotation and adds
// cars from makeCar, which also files them in the fixture's list. The tests then call Update on a
// train, or update, derail and the hit handlers on one car, with no game loop running. The fixture
// owns the cars and trainManager the trains, so endTrains has to run while the cars still exist.
// The fields of a car type are shared by its cars, so a value written there also holds for cars
// made later.
constexpr int32_t engineType = 96;
constexpr int32_t freightType = 97;
constexpr int32_t tankerType = 98;
constexpr int32_t smallBlast = 11;

class TrainTest : public EffectsTest {
protected:
  // Each test starts at one world unit per metre with an empty manager. Expected distances are
  // worked out from that scale, so a test that changes it relies on TearDown to put it back.
  void SetUp() override {
    EffectsTest::SetUp();
    startOpenMap();
    // Speed steps are a rate times this frame: at 1/15 s an acceleration of 1.5 adds 0.1 to the
    // speed and a deceleration of 3 takes off 0.2.
    frameLength = effectFrameLength;
    worldUnitsPerMeter = 1.0f;
    metersPerWorldUnit = 1.0f;
    turn = 3;
    trainManager = new TrainManager;
  }
  void TearDown() override {
    // Ending the trains also sets the train pointer of their cars to null, so it must come before
    // the cars are deleted.
    endTrains();
    for (TrainCar* car : cars)
      delete car;
    cars.clear();
    worldUnitsPerMeter = metersPerWorldUnit = 1.0f;
    // The mine record test points this hook at its own function; clearing it keeps later tests
    // from recording there.
    worldHooks.addMineChunk = nullptr;
    EffectsTest::TearDown();
  }

  // Makes a car that the fixture deletes in TearDown. The check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value, so a type that yields no car gives a
  // recorded failure and null.
  TrainCar* makeCar(int32_t typeId, vector_3d at, float rotation) {
    auto* car = dynamic_cast<TrainCar*>(createGameObject(typeId));
    EXPECT_NE(car, nullptr) << typeId;
    if (car == nullptr)
      return nullptr;
    car->setPosition(at);
    car->setFrame(trackFrame(rotation));
    cars.push_back(car);
    return car;
  }

  // A train of the types, the first car at `at`, the rest added behind it.
  Train* makeTrain(const std::vector<int32_t>& types, vector_3d at, float rotation, float speed,
                   float target) {
    Train* train = trainManager->CreateTrain();
    // The rotation goes in before the first car because AddCar lines the cars up along it. A
    // result of 0 means the angle was accepted.
    EXPECT_EQ(train->setRotation(rotation), 0);
    for (int32_t typeId : types) {
      // Each car is made at the same point and AddCar moves the later ones back: the second ends
      // 84 units behind the first, the third 168.
      TrainCar* car = makeCar(typeId, at, rotation);
      EXPECT_GT(train->AddCar(car), 0);
    }
    // SetTargetSpeed cuts its value to the top speed of the cars, so it has to follow the loop
    // that adds them. The speed is a plain field write and is not cut, which lets a test start a
    // train faster than its limit.
    train->SetTargetSpeed(target);
    train->speed = speed;
    return train;
  }

  // In order of creation, front car first for a train from makeTrain. Tests pick cars by index, or
  // take the last three when earlier trains are still in the list.
  std::vector<TrainCar*> cars;
};

int32_t explosions(const std::vector<GameObject*>& list) {
  return static_cast<int32_t>(list.size());
}

TEST_F(TrainTest, SpeedFollowsTheTargetWithinTheCarsLimits) {
  struct Case {
    const char* what;
    float acceleration;
    float speed;
    float target;
    float expected; // after one frame of 1/15 s (deceleration 3, top speed 12)
  };
  // With a frame of 1/15 s a pull of 1.5 changes the speed by 0.1 and braking at 3 by 0.2. So 7.95
  // would reach 8.05 and is held at 8, -2 brakes to -1.8, and -0.1 would cross to 0.1 but stops at
  // 0 before it may pull forward.
  const Case cases[] = {
      {"no car pulls: a forward speed is kept", 0.0f, 5.0f, 10.0f, 5.0f},
      {"no car pulls: a backward speed is kept", 0.0f, -3.0f, 10.0f, -3.0f},
      {"a car that brakes as it pulls loses speed", -1.5f, 5.0f, 10.0f, 4.9f},
      {"speeding up from rest", 1.5f, 0.0f, 8.0f, 0.1f},
      {"never past the target", 1.5f, 7.95f, 8.0f, 8.0f},
      {"backward with a forward target brakes first", 1.5f, -2.0f, 5.0f, -1.8f},
      {"braking stops at 0", 1.5f, -0.1f, 5.0f, 0.0f},
      {"forward above the target brakes", 1.5f, 10.0f, 2.0f, 9.8f},
      {"backward from rest toward a backward target", 1.5f, 0.0f, -4.0f, -0.1f},
      {"forward with a backward target brakes first", 1.5f, 2.0f, -4.0f, 1.8f},
  };
  for (const Case& c : cases) {
    Train* train = makeTrain({engineType}, cellCentre(4, 4), 45.0f, c.speed, c.target);
    // The limits are written into the type all engines share. Each pass sets all three again, and
    // the last pass leaves 1.5, 3 and 12 for the three-car train below.
    TrainCarType* type = train->head->car->carType();
    type->Acceleration = c.acceleration;
    type->Deceleration = 3.0f;
    type->TopSpeed = 12.0f;
    train->RecalcInfo();
    // Written after RecalcInfo and straight into the fields, so that Update starts from exactly
    // the numbers of the case, whatever the limits did to them while the train was built.
    train->speed = c.speed;
    train->targetSpeed = c.target;
    train->Update();
    EXPECT_NEAR(train->speed, c.expected, 1e-4f) << c.what;
  }
  Train* train = makeTrain({engineType, freightType, tankerType}, cellCentre(4, 4), 45.0f, 0, 0);
  // The slowest car sets the top speed (the tanker's 10), the strongest the acceleration.
  EXPECT_FLOAT_EQ(train->maxSpeed, 10.0f);
  // The limit works on the size of the speed in both directions: 50 becomes 10, -50 becomes -10,
  // and -4 lies within it and stays.
  train->SetTargetSpeed(50.0f);
  EXPECT_FLOAT_EQ(train->targetSpeed, 10.0f);
  train->SetTargetSpeed(-50.0f);
  EXPECT_FLOAT_EQ(train->targetSpeed, -10.0f);
  train->SetTargetSpeed(-4.0f);
  EXPECT_FLOAT_EQ(train->targetSpeed, -4.0f);
}

TEST_F(TrainTest, CarsStandApartAlongTheTrackAndStepTogetherAtBothScales) {
  struct Case {
    float rotation;
    vector_3d behind;  // unit direction of the cars behind the first
    vector_3d forward; // unit direction of a positive speed
  };
  // Forward is the opposite of behind in each row, so a positive speed leads away from the rest of
  // the train. At 45 the cars trail towards smaller x and the train moves towards larger x.
  const Case cases[] = {
      {45.0f, {-1, 0, 0}, {1, 0, 0}},
      {-45.0f, {0, 1, 0}, {0, -1, 0}},
      {135.0f, {0, -1, 0}, {0, 1, 0}},
      {-135.0f, {1, 0, 0}, {-1, 0, 0}},
  };
  // Only the step follows the scale, not the spacing: the cars stand 84 world units apart at both,
  // while a speed of 6 covers 0.4 units a frame at 1.0 and 1.336 at 3.34.
  for (const float scale : {1.0f, 3.34f}) {
    worldUnitsPerMeter = scale;
    // The two factors must stay reciprocal, as code may convert with either one.
    metersPerWorldUnit = 1.0f / scale;
    for (const Case& c : cases) {
      const vector_3d start = cellCentre(4, 4);
      // Speed and target are equal, so Update neither pulls nor brakes and the distance moved
      // comes from a steady 6.
      Train* train =
          makeTrain({engineType, freightType, tankerType}, start, c.rotation, 6.0f, 6.0f);
      TrainListEntry* entry = train->head;
      // Read before Update, so these are the places AddCar gave the cars. The list runs from the
      // front car back, which makes k the number of gaps of 84.
      for (int32_t k = 0; k < 3; ++k, entry = entry->next) {
        const vector_3d at = entry->car->getPosition();
        EXPECT_NEAR(at.x, start.x + c.behind.x * 84.0f * k, 1e-3f) << c.rotation << " car " << k;
        EXPECT_NEAR(at.y, start.y + c.behind.y * 84.0f * k, 1e-3f) << c.rotation << " car " << k;
      }
      train->Update();
      // Metres per second times world units per metre times the frame.
      const float reach = 6.0f * scale * effectFrameLength;
      for (entry = train->head; entry != nullptr; entry = entry->next)
        EXPECT_FLOAT_EQ(entry->car->trackSpeed, 6.0f);
      // The start point is the first car's place before the step, so the difference is the
      // movement of one frame alone.
      const vector_3d moved = train->head->car->getPosition() - start;
      EXPECT_NEAR(moved.x, c.forward.x * reach, 1e-3f) << c.rotation << " at " << scale;
      EXPECT_NEAR(moved.y, c.forward.y * reach, 1e-3f) << c.rotation << " at " << scale;
    }
  }
}

TEST_F(TrainTest, SplittingTheMiddleOfFiveGivesThreeTrainsAndTheRearKeepsTheSpeed) {
  Train* train = makeTrain({engineType, freightType, freightType, tankerType, freightType},
                           cellCentre(1, 4), -45.0f, 6.0f, 8.0f);
  std::vector<TrainCar*> five(cars.begin(), cars.end());
  // The front keeps the old train object, the removed car gets a train of its own at speed 0, and
  // the cars behind get a third one. The result, 2, equals the number of cars left in the old
  // train.
  EXPECT_EQ(train->RemoveCar(five[2], 0), 2);
  ASSERT_EQ(trainManager->numTrains(), 3);
  EXPECT_EQ(five[0]->train, train);
  EXPECT_EQ(five[1]->train, train);
  EXPECT_EQ(train->numCars, 2);
  ASSERT_NE(five[2]->train, nullptr);
  EXPECT_EQ(five[2]->train->numCars, 1);
  EXPECT_FLOAT_EQ(five[2]->train->speed, 0.0f);
  Train* rear = five[3]->train;
  ASSERT_NE(rear, nullptr);
  EXPECT_EQ(five[4]->train, rear);
  EXPECT_EQ(rear->head->car, five[3]);
  EXPECT_EQ(rear->numCars, 2);
  // The rear part rolls on with the speed and target of the train it was cut from, rather than
  // starting at rest like the removed car.
  EXPECT_FLOAT_EQ(rear->speed, 6.0f);
  EXPECT_FLOAT_EQ(rear->targetSpeed, 8.0f);
  EXPECT_EQ(rear->rotation, -45);
  // A car not in the train, and the last car of a train leaving it: the train is gone and no
  // car keeps it.
  EXPECT_EQ(train->RemoveCar(five[3], 1), -1);
  Train* single = five[2]->train;
  // With 1 as second argument the car is left without a train, where 0 gave it a new one. The
  // manager's count drops from 3 to 2, so single is not used again after this call.
  EXPECT_EQ(single->RemoveCar(five[2], 1), 0);
  EXPECT_EQ(five[2]->train, nullptr);
  EXPECT_EQ(trainManager->numTrains(), 2);
  // A car without a train derails and splits into nothing.
  five[2]->derail(0.0f);
  EXPECT_EQ(five[2]->derailing, 0);
  EXPECT_EQ(trainManager->numTrains(), 2);
}

TEST_F(TrainTest, SplitsAlwaysGetTheirTrainsWhateverTheNumberOfTrains) {
  // Fills the manager with 70 empty trains first. The train under test is the 71st, and taking out
  // its middle car adds two more, which gives the 73 expected.
  for (int32_t n = 0; n < 70; ++n)
    ASSERT_NE(trainManager->CreateTrain(), nullptr) << n;
  Train* train = makeTrain({engineType, freightType, tankerType}, cellCentre(1, 4), -45.0f, 3, 3);
  std::vector<TrainCar*> three(cars.begin(), cars.end());
  train->RemoveCar(three[1], 0);
  EXPECT_EQ(trainManager->numTrains(), 73);
  EXPECT_NE(three[1]->train, nullptr);
  EXPECT_NE(three[2]->train, nullptr);
  EXPECT_NE(three[1]->train, three[2]->train);
}

TEST_F(TrainTest, CarsLockThreeCellsAheadAcrossTileEdgesAndNotPastTheMap) {
  struct Case {
    const char* what;
    float rotation;
    int32_t tileRow, tileCol, cellRow, cellCol;
    // The absolute cells locked (row, column), -1 ends.
    int32_t locked[3][2];
  };
  // Absolute cells are tile x 3 + cell. At -45 and 135 the three cells lie in the column after the
  // car's, from its own row on; at 45 and -135 in the row after it, from its own column on. Tile
  // (2, 3) with cell (0, 2) is row 6, column 11, so column 12 is locked in rows 6 to 8. With 24
  // cells a side, index 24 is off the map and is dropped.
  const Case cases[] = {
      {"-45 in cell column 2 locks column 0 of the next tile",
       -45.0f,
       2,
       3,
       0,
       2,
       {{6, 12}, {7, 12}, {8, 12}}},
      {"135 from the last cell row runs into the next tile row",
       135.0f,
       2,
       3,
       2,
       0,
       {{8, 10}, {9, 10}, {10, 10}}},
      {"45 in cell row 2 locks row 0 of the next tile",
       45.0f,
       2,
       3,
       2,
       1,
       {{9, 10}, {9, 11}, {9, 12}}},
      {"-135 at the east edge keeps what is on the map",
       -135.0f,
       3,
       7,
       1,
       1,
       {{11, 22}, {11, 23}, {-1, -1}}},
      {"-45 at the east edge locks nothing past it", -45.0f, 3, 7, 1, 2, {{-1, -1}}},
      {"45 on the south edge locks nothing past it", 45.0f, 7, 3, 2, 1, {{-1, -1}}},
  };
  for (const Case& c : cases) {
    // Clears the locks of the case before, because the whole map is counted below.
    for (_MapTile& t : GameMap->tiles)
      t.word1 = 0;
    Train* train = makeTrain({freightType}, cellCentre(c.tileRow, c.tileCol, c.cellRow, c.cellCol),
                             c.rotation, 0.0f, 0.0f);
    train->Update();
    int32_t expected = 0;
    // A negative row ends the list. Entries after it are filled with zeros by the language, so
    // without the break cell (0, 0) would be expected as locked.
    for (const auto& cell : c.locked) {
      if (cell[0] < 0)
        break;
      ++expected;
      EXPECT_EQ(GameMap->getCellPathLocked(cell[0] / 3, cell[1] / 3, cell[0] % 3, cell[1] % 3), 1)
          << c.what << ": " << cell[0] << ", " << cell[1];
    }
    // Counting the locks of the whole map catches a cell locked in the wrong place, which checking
    // the expected cells alone would miss.
    int32_t count = 0;
    for (int32_t r = 0; r < mapSide * 3; ++r)
      for (int32_t col = 0; col < mapSide * 3; ++col)
        count += GameMap->getCellPathLocked(r / 3, col / 3, r % 3, col % 3);
    EXPECT_EQ(count, expected) << c.what;
  }
}

TEST_F(TrainTest, DamageDerailsAtHalfTheStrengthOrByChanceFromTenOn) {
  // Strength 100: 50 taken derails at the next update.
  Train* train = makeTrain({freightType, tankerType}, cellCentre(4, 4), 45.0f, 0, 0);
  TrainCar* car = train->head->car;
  // Sets the strength for all freight cars, so the cars of the trials further down also have 100.
  car->carType()->Damage = 100;
  car->damageTaken = 50.0f;
  car->update();
  EXPECT_EQ(car->derailing, 1);
  EXPECT_EQ(car->getStatus(), 2);
  // The qualified call goes past any override and reads the base class's own damage, which stays 0
  // while the car counts its hits in damageTaken.
  EXPECT_FLOAT_EQ(car->BigGameObject::getDamage(), 0.0f);
  EXPECT_EQ(trainManager->numTrains(), 2) << "the car left its train: one of its own, one behind";

  // 20 taken: the roll of 100 must exceed 20 (79 values of 100); 9 taken never rolls.
  int32_t derailed = 0, agreed = 0;
  seedRandom(17);
  for (int32_t trial = 0; trial < 400; ++trial) {
    TrainCar* one = makeCar(freightType, cellCentre(4, 4), 45.0f);
    // The car needs a train of its own, since derailing a car without one leaves derailing at 0.
    Train* own = trainManager->CreateTrain();
    own->setRotation(45.0f);
    own->AddCar(one);
    one->damageTaken = 20.0f;
    // Takes the roll that update is about to make, then puts the generator back so that update
    // draws the same number. Each trial can thus be compared exactly and not just by the average.
    const uint32_t state = randomState();
    const bool expected = RandomNumber(100) > 20;
    seedRandom(state);
    one->update();
    derailed += one->derailing;
    agreed += (one->derailing != 0) == expected ? 1 : 0;
  }
  EXPECT_EQ(agreed, 400);
  // Rolls of 21 to 99 exceed 20, which is 79 of 100. The fixed seed makes the count the same on
  // each run.
  EXPECT_NEAR(derailed / 400.0, 0.79, 0.06);
  TrainCar* light = makeCar(freightType, cellCentre(4, 4), 45.0f);
  light->damageTaken = 9.0f;
  // An unchanged generator state shows that no number was drawn, which derailing at 0 would not
  // prove by itself.
  const uint32_t before = randomState();
  light->update();
  EXPECT_EQ(light->derailing, 0);
  EXPECT_EQ(randomState(), before) << "below 10 damage nothing is rolled";
}

TEST_F(TrainTest, ACarOnABrokenBridgeFallsOnceAndTheCarsBehindRunOn) {
  MineExplosion = smallBlast;
  // Each car on a tile of its own: the engine in column 6, the others in 5 and 4.
  Train* train =
      makeTrain({engineType, freightType, tankerType}, cellCentre(4, 6, 1, 0), 45.0f, 5.0f, 8.0f);
  std::vector<TrainCar*> three(cars.begin(), cars.end());
  // The middle car stands on the broken span.
  int32_t row = 0, col = 0, cellRow = 0, cellCol = 0;
  // The tile is looked up from where the car really stands, so the broken span lies under it even
  // if the car spacing changes.
  GameMap->worldToMapPos(three[1]->getPosition(), row, col, cellRow, cellCol);
  tile(row, col).setOverlay(56);
  for (TrainCar* car : three)
    car->update();
  EXPECT_EQ(three[1]->lost, 1);
  EXPECT_EQ(three[1]->derailing, 1);
  EXPECT_EQ(three[1]->collisionFlag, 0);
  EXPECT_EQ(three[1]->getStatus(), 2);
  EXPECT_EQ(three[0]->train, train);
  ASSERT_NE(three[2]->train, nullptr);
  EXPECT_NE(three[2]->train, train);
  // The rear car is cut off when the middle one falls, and it takes over speed 5 and target 8 as
  // after any split.
  EXPECT_FLOAT_EQ(three[2]->train->speed, 5.0f);
  EXPECT_FLOAT_EQ(three[2]->train->targetSpeed, 8.0f);
  const int32_t blasts = explosions(inDefaultList(ExplosionClass));
  EXPECT_GE(blasts, 2) << "the fall's blast and the car's own";
  // The car still stands over the broken span during these updates; its lost flag is what keeps
  // the fall and its blasts from being repeated.
  for (int32_t frame = 0; frame < 3; ++frame)
    three[1]->update();
  EXPECT_EQ(explosions(inDefaultList(ExplosionClass)), blasts) << "a lost car falls only once";
  EXPECT_EQ(trainManager->numTrains(), 3);
  // Overlay 58 is the other broken span.
  TrainCar* other = makeCar(freightType, cellCentre(2, 2), 45.0f);
  tile(2, 2).setOverlay(58);
  other->update();
  EXPECT_EQ(other->lost, 1);
}

TEST_F(TrainTest, AMineRecordNamesTheSideThatLaidTheMine) {
  struct Case {
    const char* what;
    int32_t alignment;
    bool keshMine; // which side's mine lies under the car
    int32_t team;  // the record's team flag
  };
  const Case cases[] = {
      {"a car of the first side on a Kesh mine", 1, true, 1},
      {"a Kesh car on an Aurel Pact mine", -1, false, 0},
      {"a neutral car fears the Aurel Pact's mines", 0, false, 0},
  };
  playAs(2);
  // Static because the hook is a plain function pointer: a lambda that captures nothing can still
  // reach a static.
  static std::vector<int32_t> teams;
  worldHooks.addMineChunk = [](int32_t, int32_t, int32_t team, int32_t state, int32_t) {
    // Packs both values into one number, so team 1 with a state s is stored as 10 + s and one
    // comparison checks both.
    teams.push_back(team * 10 + state);
  };
  MineDamage = 5.0f;
  for (const Case& c : cases) {
    teams.clear();
    // Clears the mine fields of both sides, so only the mine laid for this case can go off.
    for (_MapTile& t : GameMap->tiles)
      t.word1 = 0;
    // Each side's mine has its own field in the tile, at bit 13 for Kesh and bit 11 for the Aurel
    // Pact. A car is hurt by the other side's field, so alignment 1 goes with 13.
    const uint32_t shift = c.keshMine ? 13u : 11u;
    setTileMineField(tile(3, 3), shift, mineArmed);
    TrainCar* car = makeCar(freightType, cellCentre(3, 3), 45.0f);
    car->setAlignment(c.alignment);
    car->mineCheck();
    ASSERT_EQ(teams.size(), 1u) << c.what;
    EXPECT_EQ(teams[0], c.team * 10 + mineSpent) << c.what;
    EXPECT_EQ(tileMineField(tile(3, 3), shift), mineSpent) << c.what;
    EXPECT_FLOAT_EQ(car->damageTaken, 5.0f) << c.what;
  }
  // A client leaves the mines to the server.
  playAs(1);
  teams.clear();
  setTileMineField(tile(3, 3), 13u, mineArmed);
  TrainCar* car = makeCar(freightType, cellCentre(3, 3), 45.0f);
  car->setAlignment(1);
  car->mineCheck();
  EXPECT_TRUE(teams.empty());
  EXPECT_EQ(tileMineField(tile(3, 3), 13u), mineArmed);
  playAs(0);
}

TEST_F(TrainTest, AHeavyUnitInTheWayStopsTheTrainAndIsRammed) {
  Train* train = makeTrain({engineType, freightType}, cellCentre(4, 4), 45.0f, 8.0f, 8.0f);
  TrainCar* car = train->head->car;
  HitRecorder unit(BattleVornClass);
  unit.setTonnage(25.0f);
  // Five units towards larger x is ahead of the car, since a train at 45 runs that way. The
  // collision handler is called directly, so no search for colliding objects is involved.
  unit.position = car->getPosition() + vector_3d(5.0f, 0.0f, 0.0f);
  EXPECT_EQ(car->type->handleCollision(car, &unit), 0);
  EXPECT_FLOAT_EQ(train->speed, 0.0f);
  ASSERT_EQ(unit.hits.size(), 1u);
  // 0.5 + 0.2 x the train's 90 tons; the car takes (25 + 1) x 0.5.
  EXPECT_FLOAT_EQ(unit.hits[0].damage, 18.5f);
  EXPECT_EQ(unit.hits[0].attacker, car);
  EXPECT_FLOAT_EQ(car->damageTaken, 13.0f);

  // A light unit is rammed but does not stop the train.
  train->speed = 8.0f;
  // At 2 tons the unit takes its one hit, but the train keeps 8 where the 25-ton unit brought it
  // to 0.
  HitRecorder light(ZozazudidClass);
  light.setTonnage(2.0f);
  car->type->handleCollision(car, &light);
  EXPECT_FLOAT_EQ(train->speed, 8.0f);
  EXPECT_EQ(light.hits.size(), 1u);
}

TEST_F(TrainTest, ADerailingCarOfAFastTrainAlwaysDragsANeighbour) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Train* train =
        makeTrain({engineType, freightType, tankerType}, cellCentre(4, 2), 45.0f, 20.0f, 10.0f);
    // Twice the tanker's top speed of 10, possible because the field is written directly.
    train->speed = 20.0f;
    // The list keeps the cars of all earlier seeds, so the current train is its last three.
    std::vector<TrainCar*> three(cars.end() - 3, cars.end());
    for (TrainCar* car : three)
      car->trackSpeed = 0.0f;
    // The product wraps as unsigned arithmetic does, and an odd factor keeps the 40 starting
    // states different. The result must hold whatever the generator yields.
    seedRandom(seed * 2654435761u);
    three[1]->derail(0.0f);
    EXPECT_EQ(three[1]->derailing, 1);
    // The sum must be exactly 1: one neighbour goes, in front or behind as the roll decides, but
    // not both.
    EXPECT_EQ(three[0]->derailing + three[2]->derailing, 1) << "seed " << seed;
    endTrains();
    // makeTrain asks trainManager for its train, so a new manager must be in place before the next
    // seed.
    trainManager = new TrainManager;
  }
}

TEST_F(TrainTest, ACarDestroyedByAHitSplitsItsTrainOnce) {
  makeTrain({engineType, freightType, tankerType}, cellCentre(4, 2), 45.0f, 4, 4);
  std::vector<TrainCar*> three(cars.begin(), cars.end());
  _WeaponShotInfo shot;
  shot.init(nullptr, 0, 200.0f, -1, 30.0f);
  // One hit of 200 destroys the car outright. The split happens inside the hit handler, with no
  // update in between.
  three[1]->handleWeaponHit(&shot, 0);
  EXPECT_EQ(three[1]->getStatus(), 2);
  EXPECT_EQ(three[1]->derailing, 1);
  EXPECT_EQ(three[1]->collisionFlag, 0);
  EXPECT_EQ(trainManager->numTrains(), 3);
  // A destroyed car takes no more hits.
  three[1]->handleWeaponHit(&shot, 0);
  EXPECT_FLOAT_EQ(three[1]->damageTaken, 200.0f);
  EXPECT_EQ(trainManager->numTrains(), 3);
}

TEST_F(TrainTest, PartIdsStopBeforeTheDronesAndTheNextTrain) {
  struct Case {
    int32_t train;
    int32_t car;
    int32_t partId; // -1: refused
  };
  // The id is 512000 + 100 x train + car, so train 3, car 2 gives 512302. The last one allowed,
  // train 129 with car 99, gives 524999; car 100 would run into the next train's numbers.
  const Case cases[] = {{0, 0, 512000}, {3, 2, 512302}, {129, 99, 524999}, {130, 0, -1},
                        {0, 100, -1},   {-1, 0, -1},    {0, -1, -1}};
  TrainCar* car = makeCar(freightType, cellCentre(1, 1), 45.0f);
  for (const Case& c : cases) {
    // A known value beforehand shows that a refused call leaves the old id in place.
    car->partId = 7;
    const int32_t result = car->setPartId(c.train, c.car);
    EXPECT_EQ(result, c.partId < 0 ? trainBadPartId : 0) << c.train << ", " << c.car;
    EXPECT_EQ(car->partId, c.partId < 0 ? 7 : c.partId) << c.train << ", " << c.car;
  }
}

TEST_F(TrainTest, TheTypeRefusesNoStrengthAndAMissingKey) {
  // A complete type packet with %D where the strength goes, so each case differs from a valid
  // packet in one value only.
  const std::string good =
      "VAReza \r\n[Train]\r\nl Name=163\r\nuc Explosion Chance=50\r\nuc Explosion Damage=20\r\n"
      "uc Velocity Multiplier=1\r\nf Acceleration=1.5\r\nf Deceleration=3\r\nf TopSpeed=12\r\n"
      "l Damage=%D\r\nf TonnageClass=30\r\n[ObjectType]\r\nl Type=20\r\nl Appearance=0\r\n"
      "l ExplosionObject=-1\r\nl DestroyedObject=-1\r\nf ExtentRadius=10\r\nOVTend \r\n";
  struct Case {
    const char* damage;
    int32_t expected;
  };
  const Case cases[] = {{"100", 0}, {"0", trainCarBadDamage}, {"-5", trainCarBadDamage}};
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "traincar.ovt";
  for (const Case& c : cases) {
    std::string text = good;
    text.replace(text.find("%D"), 2, c.damage);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the file is opened for reading.
    std::ofstream(path, std::ios::binary) << text;
    File file;
    ASSERT_EQ(file.open(path.string().c_str()), 0);
    auto* type = new TrainCarType;
    EXPECT_EQ(type->init(&file, static_cast<uint32_t>(file.getLength())), c.expected) << c.damage;
    delete type;
  }
  std::string missing = good;
  // Takes out the whole line, 13 characters and the line end, so the key is absent and not just
  // empty.
  missing.replace(missing.find("f TopSpeed=12\r\n"), 15, "");
  missing.replace(missing.find("%D"), 2, "100");
  std::ofstream(path, std::ios::binary) << missing;
  File file;
  ASSERT_EQ(file.open(path.string().c_str()), 0);
  auto* type = new TrainCarType;
  EXPECT_NE(type->init(&file, static_cast<uint32_t>(file.getLength())), 0);
  delete type;
  std::filesystem::remove(path);
}

TEST_F(TrainTest, TheTrainsBlockJoinsItsCarsOrSaysWhatIsWrong) {
  // startTrains sets up the manager itself, so the one from SetUp is removed first.
  endTrains();
  // The block names cars by part number. Entry 0 stays without an object, 1 to 3 are cars, 4 is a
  // building, and 9 is beyond the end.
  std::vector<TrainPart> parts(5);
  for (int32_t p = 1; p <= 3; ++p)
    parts[static_cast<size_t>(p)].object =
        makeCar(p == 1 ? engineType : freightType, cellCentre(4, 1), 0.0f);
  HitRecorder notACar(BuildingClass);
  parts[4].object = &notACar;
  // The first car's part gives the train its rotation and its target speed; the other parts keep
  // theirs unset.
  parts[1].rotation = 45.0f;
  parts[1].velocity = 30.0f;
  struct Case {
    const char* what;
    std::string block;
    float rotation;
    int32_t code;
    const char* failure;
  };
  const std::string train3 = "[Train0]\r\nl NumCars=3\r\nl Car0=1\r\nl Car1=2\r\nl Car2=3\r\n";
  // The code and the exact text, with its leading spaces, are both compared, because several
  // faults share trainBadBlock and only the text tells them apart.
  const Case cases[] = {
      {"no block: no trains", "", 45.0f, 0, ""},
      {"a train of three", "[Trains]\r\nl NumTrains=1\r\n" + train3, 45.0f, 0, ""},
      {"no count", "[Trains]\r\n", 45.0f, trainBadBlock, " Could not find number of trains"},
      {"no train block", "[Trains]\r\nl NumTrains=1\r\n", 45.0f, trainBadBlock,
       " Could not find train block"},
      {"no car count", "[Trains]\r\nl NumTrains=1\r\n[Train0]\r\n", 45.0f, trainBadBlock,
       " Could not find number of cars in train block"},
      {"no cars", "[Trains]\r\nl NumTrains=1\r\n[Train0]\r\nl NumCars=0\r\n", 45.0f, trainBadBlock,
       " Need at least one car in train..."},
      {"a missing car", "[Trains]\r\nl NumTrains=1\r\n[Train0]\r\nl NumCars=2\r\nl Car0=1\r\n",
       45.0f, trainBadBlock, " Could not find a car in train block"},
      {"a part beyond the parts",
       "[Trains]\r\nl NumTrains=1\r\n[Train0]\r\nl NumCars=1\r\nl Car0=9\r\n", 45.0f, trainBadBlock,
       "Illegal part number for train car"},
      {"a part that is no car",
       "[Trains]\r\nl NumTrains=1\r\n[Train0]\r\nl NumCars=1\r\nl Car0=4\r\n", 45.0f, trainNotACar,
       "Car in train block isn't a traincar!"},
      {"a car named twice",
       "[Trains]\r\nl NumTrains=1\r\n[Train0]\r\nl NumCars=2\r\nl Car0=1\r\nl Car1=1\r\n", 45.0f,
       trainBadBlock, "Car in train block is in a train already"},
      {"a rotation off the tracks", "[Trains]\r\nl NumTrains=1\r\n" + train3, 30.0f,
       trainBadRotation, " Train Rotation Invalid.  (must be 45,-45,135,-135) "},
  };
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "trains.ovt";
  for (const Case& c : cases) {
    parts[1].rotation = c.rotation;
    // The unrelated first block keeps the file well formed when the case adds nothing of its own.
    std::ofstream(path, std::ios::binary)
        << "VAReza \r\n[Other]\r\nl X=1\r\n" + c.block + "OVTend \r\n";
    VarEzaFile file;
    ASSERT_EQ(file.open(path.string().c_str()), 0) << c.what;
    std::string failure;
    EXPECT_EQ(startTrains(&file, parts, failure), c.code) << c.what;
    EXPECT_EQ(failure, c.failure) << c.what;
    if (std::string(c.what) == "a train of three") {
      ASSERT_NE(trainManager, nullptr);
      ASSERT_EQ(trainManager->numTrains(), 1);
      Train* train = trainManager->train(0);
      EXPECT_EQ(train->numCars, 3);
      EXPECT_EQ(train->rotation, 45);
      // The first part's velocity, cut to the slowest car's top speed.
      EXPECT_FLOAT_EQ(train->targetSpeed, 12.0f);
      EXPECT_EQ(parts[1].object->partId, 512000);
      EXPECT_EQ(parts[3].object->partId, 512002);
      // Every car faces along the track: the cars behind stand 84 apart to the west.
      EXPECT_NEAR(parts[3].object->getPosition().x, parts[1].object->getPosition().x - 168.0f,
                  1e-3f);
    }
    // Also run after a refused block: cars already joined must be let go, or the next case would
    // find them in a train already.
    endTrains();
    EXPECT_EQ(static_cast<TrainCar*>(parts[1].object)->train, nullptr) << c.what;
  }
  std::filesystem::remove(path);
}

TEST_F(TrainTest, ASecondRenderInTheSameFrameChangesNothing) {
  Train* train = makeTrain({engineType, freightType}, cellCentre(4, 4), 45.0f, 5.0f, 5.0f);
  TrainCar* car = train->head->car;
  for (int32_t frame = 0; frame < 3; ++frame) {
    // A new turn marks a new frame. The second render below falls in the same turn, so the
    // sprite's clock, its frame and the blip must stay as the first one left them.
    ++turn;
    train->Update();
    car->update();
    car->render();
    const float elapsed = car->appearance->elapsed;
    const int32_t shown = car->appearance->currentFrames[0];
    const int32_t blip = car->blipFrame;
    car->render(); // a second view over the same ground
    EXPECT_FLOAT_EQ(car->appearance->elapsed, elapsed) << frame;
    EXPECT_EQ(car->appearance->currentFrames[0], shown) << frame;
    EXPECT_EQ(car->blipFrame, blip) << frame;
  }
}

} // namespace
} // namespace worldtest
