// The mission routines that act on the battlefield, run by scripts against a fake battlefield:
// salvage lists, strike counters, strikes, gates, trains, prisoners and side targets. The fake
// objects are opaque handles the routines only pass back; the fake records every action.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "QelRunFixture.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "support/FailureCapture.h"

namespace {

using Lines = std::vector<std::string>;

// The routines receive pointers to these entries disguised as GameObject pointers. part is the id
// that handle() searches for, and objectClass is the class number handed back when a routine asks
// what kind of object it holds.
struct FakeObject {
  int32_t part;
  int32_t objectClass;
};

// Part ids of the fake battlefield.
constexpr int32_t unitPart = 600;     // a walking machine
constexpr int32_t buildingPart = 601; // a building
constexpr int32_t towerPart = 602;    // a tree building
constexpr int32_t gatePart = 603;     // a gate
constexpr int32_t carPart = 604;      // a train car in a train
constexpr int32_t looseCarPart = 605; // a train car without a train
constexpr int32_t missingPart = 700;  // nothing

// This table is the whole battlefield. The address of an entry serves as its handle, so entries
// must stay in place while tests run. missingPart has no entry on purpose, and the two cars share
// class 29 so that only hasTrain tells them apart.
std::array<FakeObject, 6> fakeObjects = {{{unitPart, 2},
                                          {buildingPart, 16},
                                          {towerPart, 27},
                                          {gatePart, 31},
                                          {carPart, 29},
                                          {looseCarPart, 29}}};

// Searches the table by id and returns the entry's own address, or null for an unknown id such as
// 700. The same id gives the same pointer on each call, which lets the tests compare handles and
// use them as map keys.
GameObject* handle(int32_t part) {
  for (FakeObject& object : fakeObjects)
    if (object.part == part)
      return reinterpret_cast<GameObject*>(&object);
  return nullptr;
}

// Undoes the cast made by handle(). It must get a pointer that came from there and is not null,
// because it reads the entry straight away.
const FakeObject& fake(GameObject* object) { return *reinterpret_cast<FakeObject*>(object); }

// Pilots need only an identity, so each is the address of a byte in a static array that nothing
// here reads. Equal indices give equal pointers. The index must be 0 to 7.
VornRider* pilotHandle(int32_t index) {
  static std::array<char, 8> pilots{};
  return reinterpret_cast<VornRider*>(&pilots[static_cast<size_t>(index)]);
}

class FakeObjects final : public QelObjects {
public:
  GameObject* findObjectFromPart(int32_t part) override { return handle(part); }
  int32_t partId(GameObject* object) override { return fake(object).part; }
  int32_t objectClass(GameObject* object) override { return fake(object).objectClass; }
};

// What one callStrike call received. point means something only when hasPoint is true, and target
// is null when no object was passed.
struct Strike {
  int32_t type;
  bool hasPoint;
  vector_3d point;
  GameObject* target;
  bool flag;
  float delay;
};

// Stands in for the battlefield's state. The fixture holds it by value and gtest builds a new
// fixture for each test, so records and counters start empty in every test.
class FakeField final : public QelMissionField {
public:
  // Indexing the map creates an empty list for an object that had none. An object without records
  // therefore reads as an empty list, and even a plain read leaves an entry behind.
  std::vector<QelSalvageRecord> salvage(GameObject* object) override { return lists[object]; }
  void appendSalvage(GameObject* object, int32_t component, int32_t count) override {
    lists[object].push_back({component, count});
  }

  // Valid commanders are thus 0 to 2, matching the rows of counters. The two accessors below index
  // without a check, so they count on the routines to turn away commanders such as 3 or -1 first.
  int32_t commanderCount() override { return 3; }
  int32_t strikes(int32_t commander, int32_t kind) override {
    return counters[static_cast<size_t>(commander)][static_cast<size_t>(kind)];
  }
  void setStrikes(int32_t commander, int32_t kind, int32_t count) override {
    counters[static_cast<size_t>(commander)][static_cast<size_t>(kind)] = count;
  }

  void setGateLocks(GameObject* gate, bool open, bool closed) override {
    locks[gate] = {open, closed};
  }
  bool isGateOpen(GameObject* gate) override { return openGates[gate]; }

  // Decides by part id and not by class, so a routine that checked only for class 29 would wrongly
  // treat looseCarPart as a car with a train.
  bool hasTrain(GameObject* car) override { return fake(car).part == carPart; }
  // The limit behind the clipped values in the train test: 15.5 has to arrive as 10 and -15.5 as
  // -10.
  float trainMaxSpeed(GameObject*) override { return 10.0f; }
  void setTrainSpeed(GameObject*, float speed) override { trainSpeeds.push_back(speed); }

  bool addPrisoner(GameObject* building, VornRider* pilot) override {
    prisoners.push_back({fake(building).part, pilot});
    return true;
  }

  // Notes the question before answering it. A test can then tell a refusal by the routine, which
  // leaves no note, from a question that was asked and answered with false. The side has no
  // influence on the answer.
  bool isTeamTargeting(int32_t side, int32_t target, int32_t except) override {
    targetingAsked.push_back({side, target, except});
    return target == unitPart && except != 1234;
  }

  // Depends on both coordinates, so a swapped or dropped one is likely to show: a strike at 100,
  // 20 must land at height 120.
  float terrainElevation(float x, float y) override { return x + y; }

  std::map<GameObject*, std::vector<QelSalvageRecord>> lists;
  // Indexed by commander first, then by kind: three commanders with four kinds each.
  std::array<std::array<int32_t, 4>, 3> counters{};
  // Each pair is {open, closed}, in the order of setGateLocks' parameters.
  std::map<GameObject*, std::pair<bool, bool>> locks;
  std::map<GameObject*, bool> openGates;
  std::vector<float> trainSpeeds;
  std::vector<std::pair<int32_t, VornRider*>> prisoners;
  std::vector<std::array<int32_t, 3>> targetingAsked;
};

class FakeMission final : public QelMission {
public:
  int32_t pilotCount() override { return 5; }
  // Pilots count from 1, so 1 to 5 exist, while 0 and 6 give null. The prisoner test leans on both
  // edges.
  VornRider* pilot(int32_t index) override {
    return index >= 1 && index <= 5 ? pilotHandle(index) : nullptr;
  }
  // Stores a copy of the point, since the caller's vector need not outlive the call. A null point
  // is stored as a zero vector with hasPoint false.
  void callStrike(int32_t type, const vector_3d* point, GameObject* target, bool flag,
                  float delay) override {
    strikes.push_back(
        {type, point != nullptr, point != nullptr ? *point : vector_3d{}, target, flag, delay});
  }
  bool addSalvage(GameObject* object) override {
    salvageCalls.push_back("add " + std::to_string(fake(object).part));
    return mapAnswers;
  }
  bool removeSalvage(GameObject* object) override {
    salvageCalls.push_back("remove " + std::to_string(fake(object).part));
    return mapAnswers;
  }

  std::vector<Strike> strikes;
  std::vector<std::string> salvageCalls;
  // The answer of both salvage calls. Setting it to false lets a test see that the routine passes
  // a refusal on to the script.
  bool mapAnswers = true;
};

class FakeMultiplayer final : public QelMultiplayer {
public:
  bool isGame() override { return game; }
  bool game = false;
};

// Every probe module gets all of these. c and n have four elements each, while c3 and n2 are
// shorter than some requested counts, to show that a routine stops at the end of each array
// separately.
const char* const declarations = "var integer i; boolean b; integer[4] c; integer[4] n;"
                                 "integer[3] c3; integer[2] n2;";

class QelFieldFamilyTest : public QelRunFixture {
protected:
  // The base fixture is set up first, then the fakes are connected. What is registered are
  // pointers to members of this fixture, so TearDown has to disconnect them before the fixture is
  // destroyed.
  void SetUp() override {
    QelRunFixture::SetUp();
    QelBattlefield battlefield;
    battlefield.objects = &objects;
    battlefield.field = &field;
    setQelBattlefield(battlefield);
    setQelMission(&mission);
    setQelMultiplayer(&multiplayer);
  }

  // Runs in the reverse order of SetUp: the fakes are disconnected before the base fixture shuts
  // down, so a later test cannot reach members of a fixture that is gone.
  void TearDown() override {
    setQelBattlefield(QelBattlefield{});
    setQelMission(nullptr);
    setQelMultiplayer(nullptr);
    resetQelContext();
    QelRunFixture::TearDown();
  }

  // Runs the statements in a module of their own (module names are global symbols).
  Lines run(const std::string& body) {
    // Drops the output of earlier runs, so the returned lines belong to this module alone.
    lines().clear();
    const std::string name = "probe" + std::to_string(++probes_);
    QelModule* module = load(
        "module " + name + "; " + declarations + " code " + body + " endmodule.", name + ".qel");
    module->execute(nullptr);
    return printed();
  }

  // The printed 1 or 0 of a boolean expression.
  std::string truth(const std::string& expression) {
    // The last printed line is the answer. A run that prints nothing gives a text that matches
    // neither 1 nor 0, so the comparison in the test fails with a readable message.
    const Lines printed = run("b = " + expression + "; if b then print(1); else print(0); endif;");
    return printed.empty() ? "(nothing)" : printed.back();
  }

  FakeObjects objects;
  FakeField field;
  FakeMission mission;
  FakeMultiplayer multiplayer;

private:
  // Grows with each run and is not reset by SetUp, so the names probe1, probe2 and so on stay
  // distinct within a test, even one that restarts the fixture midway.
  int32_t probes_ = 0;
};

std::string part(int32_t id) { return std::to_string(id); }

// Fills the arrays with 7, calls getsalvage, prints both arrays.
std::string salvageProbe(const std::string& call, const char* components, int32_t componentLength,
                         const char* counts, int32_t countLength) {
  // The prefilled 7 differs from the -1 that getsalvage writes for a slot without a record, so the
  // output shows which elements were written at all. With c and n, eight lines come back: four
  // components, then four counts.
  std::string body;
  for (int32_t i = 0; i < componentLength; ++i)
    body += std::string(components) + "[" + std::to_string(i) + "] = 7; ";
  for (int32_t i = 0; i < countLength; ++i)
    body += std::string(counts) + "[" + std::to_string(i) + "] = 7; ";
  body += call + "; ";
  for (int32_t i = 0; i < componentLength; ++i)
    body += "print(" + std::string(components) + "[" + std::to_string(i) + "]); ";
  for (int32_t i = 0; i < countLength; ++i)
    body += "print(" + std::string(counts) + "[" + std::to_string(i) + "]); ";
  return body;
}

// The requested n sets how many slots are written: records first, then -1 up to n. With one record
// and n 3, slot 0 holds the record, slots 1 and 2 hold -1 and slot 3 keeps its 7. With n 9, c3
// takes 5, 9, -1 and n2 takes 2, 4, each ending at its own length.
TEST_F(QelFieldFamilyTest, GetSalvageFillsWhatFitsAndCopiesTheRecords) {
  field.lists[handle(unitPart)] = {{5, 2}, {9, 4}};
  field.lists[handle(buildingPart)] = {{3, 1}};
  struct Case {
    const char* what;
    std::string call;
    // Chooses the arrays salvageProbe fills and prints. It has to agree with the array names
    // written in call.
    bool shortArrays;
    Lines expected; // components, then counts
  };
  const Case cases[] = {
      {"one record, n 3: the record then -1",
       "getsalvage(" + part(buildingPart) + ", 3, c, n)",
       false,
       {"3", "-1", "-1", "7", "1", "-1", "-1", "7"}},
      {"n 1 of two records",
       "getsalvage(" + part(unitPart) + ", 1, c, n)",
       false,
       {"5", "7", "7", "7", "2", "7", "7", "7"}},
      {"n 0 writes nothing",
       "getsalvage(" + part(unitPart) + ", 0, c, n)",
       false,
       {"7", "7", "7", "7", "7", "7", "7", "7"}},
      {"negative n writes nothing",
       "getsalvage(" + part(unitPart) + ", -1, c, n)",
       false,
       {"7", "7", "7", "7", "7", "7", "7", "7"}},
      {"n beyond both arrays: each array takes what fits",
       "getsalvage(" + part(unitPart) + ", 9, c3, n2)",
       true,
       {"5", "9", "-1", "2", "4"}},
      {"an object without records: all -1",
       "getsalvage(" + part(gatePart) + ", 2, c, n)",
       false,
       {"-1", "-1", "7", "7", "-1", "-1", "7", "7"}},
      {"no object: untouched",
       "getsalvage(" + part(missingPart) + ", 2, c, n)",
       false,
       {"7", "7", "7", "7", "7", "7", "7", "7"}},
      {"a lance id names no object here", "getsalvage(3, 2, c, n)", false, Lines(8, "7")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = c.shortArrays ? salvageProbe(c.call, "c3", 3, "n2", 2)
                                           : salvageProbe(c.call, "c", 4, "n", 4);
    EXPECT_EQ(run(body), c.expected);
  }
}

// Both values are cut to their low byte, and the call still answers 1: 300 becomes 300 - 256 = 44,
// and -1 becomes 255.
TEST_F(QelFieldFamilyTest, SetSalvageAppendsEightBitRecordsToSingleObjects) {
  EXPECT_EQ(truth("setsalvage(" + part(unitPart) + ", 12, 3)"), "1");
  EXPECT_EQ(truth("setsalvage(" + part(unitPart) + ", 300, -1)"), "1");
  CurObject = handle(gatePart);
  EXPECT_EQ(truth("setsalvage(-1, 4, 4)"), "1"); // the current object
  EXPECT_EQ(truth("setsalvage(" + part(missingPart) + ", 1, 1)"), "0");
  EXPECT_EQ(truth("setsalvage(500, 1, 1)"), "0"); // a side is no single object
  const std::vector<QelSalvageRecord>& unit = field.lists[handle(unitPart)];
  ASSERT_EQ(unit.size(), 2u);
  EXPECT_EQ(unit[0].component, 12);
  EXPECT_EQ(unit[0].count, 3);
  EXPECT_EQ(unit[1].component, 300 & 0xFF);
  EXPECT_EQ(unit[1].count, 255);
  ASSERT_EQ(field.lists[handle(gatePart)].size(), 1u);
  // Only the unit and the gate have lists. The fake would have made an entry for anything passed
  // to it, null included, so the two refused calls never reached it.
  EXPECT_EQ(field.lists.size(), 2u);
}

// The result is the mission's own answer when the object is a unit or a building, and 0 otherwise.
// The call list at the end proves that the gate and the missing part were refused before the
// mission was asked, while the last removal was asked and declined.
TEST_F(QelFieldFamilyTest, SalvageStatusReachesTheMapForUnitsAndBuildingsOnly) {
  EXPECT_EQ(truth("setsalvagestatus(" + part(unitPart) + ", true)"), "1");
  EXPECT_EQ(truth("setsalvagestatus(" + part(buildingPart) + ", false)"), "1");
  EXPECT_EQ(truth("setsalvagestatus(" + part(gatePart) + ", true)"), "0");
  EXPECT_EQ(truth("setsalvagestatus(" + part(missingPart) + ", true)"), "0");
  mission.mapAnswers = false; // no tactical map, or nothing to remove
  EXPECT_EQ(truth("setsalvagestatus(" + part(unitPart) + ", false)"), "0");
  EXPECT_EQ(mission.salvageCalls, (Lines{"add " + part(unitPart), "remove " + part(buildingPart),
                                         "remove " + part(unitPart)}));
}

// A commander outside 0 to 2 or a kind outside 0 to 3 reads as 0, and writes to it are ignored
// without an error. The cases sit on the edges: kinds -1 and 4, commanders -1 and 3.
TEST_F(QelFieldFamilyTest, StrikeCountersOnlyForKnownCommandersAndKinds) {
  field.counters[1] = {1, 2, 3, 4};
  struct Case {
    int32_t commander, kind, expected;
  };
  const Case reads[] = {{1, 0, 1}, {1, 3, 4}, {0, 4, 0}, {1, -1, 0}, {3, 0, 0}, {-1, 2, 0}};
  for (const Case& c : reads)
    EXPECT_EQ(run("print(getstrikes(" + std::to_string(c.commander) + ", " +
                  std::to_string(c.kind) + "));"),
              Lines{std::to_string(c.expected)})
        << c.commander << " " << c.kind;

  // Only the first call is valid, so row 2 ends as 0, 6, 0, 0.
  run("setstrikes(2, 1, 6); setstrikes(3, 1, 9); setstrikes(2, 4, 9); setstrikes(-1, 0, 9);");
  EXPECT_EQ(field.counters[2], (std::array<int32_t, 4>{0, 6, 0, 0}));
  // Row 1 starts as 1, 2, 3, 4. Kind 2 becomes 3 + 5 = 8 and kind 0 becomes 1 - 3 = -2, so a
  // counter may go below zero. The other two calls name an unknown commander and an unknown kind.
  run("addstrikes(1, 2, 5); addstrikes(1, 0, -3); addstrikes(5, 0, 1); addstrikes(1, 7, 1);");
  EXPECT_EQ(field.counters[1], (std::array<int32_t, 4>{-2, 2, 8, 4}));
  EXPECT_EQ(field.counters[0], (std::array<int32_t, 4>{0, 0, 0, 0}));
  // The 6 set by an earlier module is still there, because counters live in the battlefield and
  // not in the script: 6 + 4 = 10.
  EXPECT_EQ(run("addstrikes(2, 1, 4); print(getstrikes(2, 1));"), Lines{"10"});
}

TEST_F(QelFieldFamilyTest, GateLocksAndOpenFlagServeGatesOnly) {
  struct Case {
    const char* call;
    std::pair<bool, bool> locks;
  };
  const Case cases[] = {{"lockgateopen", {true, false}},
                        {"lockgateclosed", {false, true}},
                        {"releasegatelock", {false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    field.locks.clear();
    run(std::string(c.call) + "(" + part(gatePart) + "); " + c.call + "(" + part(buildingPart) +
        "); " + c.call + "(" + part(missingPart) + ");");
    // Three objects were named, but a single entry exists: the building and the missing part never
    // got as far as setGateLocks.
    ASSERT_EQ(field.locks.size(), 1u);
    EXPECT_EQ(field.locks[handle(gatePart)], c.locks);
  }
  field.openGates[handle(gatePart)] = true;
  field.openGates[handle(buildingPart)] = true; // never asked: not a gate
  EXPECT_EQ(truth("isgateopen(" + part(gatePart) + ")"), "1");
  EXPECT_EQ(truth("isgateopen(" + part(buildingPart) + ")"), "0");
  EXPECT_EQ(truth("isgateopen(5)"), "0");
  field.openGates[handle(gatePart)] = false;
  EXPECT_EQ(truth("isgateopen(" + part(gatePart) + ")"), "0");
}

// The limit applies to the magnitude and the sign is put back, so reverse travel is clipped as
// well: -15.5 becomes -10, while -3 passes unchanged.
TEST_F(QelFieldFamilyTest, TrainSpeedKeepsTheSignAndStopsAtTheMaximum) {
  struct Case {
    const char* speed;
    float expected;
  };
  const Case cases[] = {{"4.0", 4.0f},     {"10.0", 10.0f}, {"15.5", 10.0f},
                        {"-15.5", -10.0f}, {"-3.0", -3.0f}, {"0.0", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    field.trainSpeeds.clear();
    run("settrainspeed(" + part(carPart) + ", " + c.speed + ");");
    EXPECT_EQ(field.trainSpeeds, std::vector<float>{c.expected});
  }
  // Three different refusals: a car of the right class without a train, an object of another
  // class, and no object at all. None may set a speed.
  field.trainSpeeds.clear();
  run("settrainspeed(" + part(looseCarPart) + ", 1.0); settrainspeed(" + part(unitPart) +
      ", 1.0); settrainspeed(" + part(missingPart) + ", 1.0);");
  EXPECT_TRUE(field.trainSpeeds.empty());
}

// Of seven calls two succeed: pilots 1 and 5, the ends of the known range, in a building and a
// tree building. Pilots 6 and 0 do not exist, and the unit, the gate and the missing part cannot
// hold prisoners.
TEST_F(QelFieldFamilyTest, PrisonersGoOnlyIntoBuildingsAndOnlyKnownPilots) {
  run("addprisoner(" + part(buildingPart) + ", 1); addprisoner(" + part(towerPart) +
      ", 5); addprisoner(" + part(buildingPart) + ", 6); addprisoner(" + part(buildingPart) +
      ", 0); addprisoner(" + part(unitPart) + ", 2); addprisoner(" + part(gatePart) +
      ", 2); addprisoner(" + part(missingPart) + ", 2);");
  using Stored = std::pair<int32_t, VornRider*>;
  EXPECT_EQ(field.prisoners,
            (std::vector<Stored>{{buildingPart, pilotHandle(1)}, {towerPart, pilotHandle(5)}}));
}

// A strike goes either to an object or to a point, and an id that finds no object falls back to
// the point. callstrike passes a delay of -1 itself, whereas callstrikeex passes the script's
// delay but raises a negative one to 0.
TEST_F(QelFieldFamilyTest, StrikesAtAPointOrATargetWithTheirFlagAndDelay) {
  struct Case {
    const char* what;
    std::string call;
    bool hasPoint;
    bool hasTarget;
    bool flag;
    float delay;
  };
  const std::string target = part(unitPart);
  const Case cases[] = {
      {"callstrike at a point passes the flag", "callstrike(1, 0, 100.0, 20.0, 5.0, true)", true,
       false, true, -1.0f},
      {"callstrike at a missing object strikes the point",
       "callstrike(1, " + part(missingPart) + ", 100.0, 20.0, 5.0, true)", true, false, true,
       -1.0f},
      {"callstrike on a target drops the flag",
       "callstrike(1, " + target + ", 100.0, 20.0, 5.0, true)", false, true, false, -1.0f},
      {"callstrikeex on a target keeps the flag and delay",
       "callstrikeex(1, " + target + ", 1.0, 2.0, 3.0, true, 6.5)", false, true, true, 6.5f},
      {"callstrikeex's negative delay is 0", "callstrikeex(1, 0, 100.0, 20.0, 5.0, false, -3.0)",
       true, false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mission is shared by all cases of the loop, so the previous strike must go before the
    // count of one is checked.
    mission.strikes.clear();
    run(c.call + ";");
    ASSERT_EQ(mission.strikes.size(), 1u);
    const Strike& strike = mission.strikes[0];
    EXPECT_EQ(strike.type, 1);
    EXPECT_EQ(strike.hasPoint, c.hasPoint);
    EXPECT_EQ(strike.target, c.hasTarget ? handle(unitPart) : nullptr);
    EXPECT_EQ(strike.flag, c.flag);
    EXPECT_EQ(strike.delay, c.delay);
    if (c.hasPoint) {
      // z is replaced by the ground's height (the fake's is x + y).
      EXPECT_EQ(strike.point.x, 100.0f);
      EXPECT_EQ(strike.point.y, 20.0f);
      EXPECT_EQ(strike.point.z, 120.0f);
    }
  }
}

// Here a strike is not a script error but ends the program. The harness turns that into a
// FailureRaised exception, so the test can read the message and go on.
TEST_F(QelFieldFamilyTest, StrikesInAMultiplayerGameEndTheProgram) {
  multiplayer.game = true;
  for (const char* call : {"callstrike(0, 0, 1.0, 1.0, 0.0, false);",
                           "callstrikeex(0, 0, 1.0, 1.0, 0.0, false, 1.0);"}) {
    SCOPED_TRACE(call);
    try {
      run(call);
      FAIL() << "ran on";
    } catch (const FailureRaised& failure) {
      EXPECT_NE(
          std::string(failure.what()).find(" Qel: Calling ArtilleryStrike in Multiplayer game "),
          std::string::npos)
          << failure.what();
    }
    // The failed run broke off in the middle, so the next call gets a fresh engine. Ending with
    // SetUp also leaves something for gtest's own final TearDown to take down.
    TearDown();
    SetUp();
    multiplayer.game = true;
  }
  // The fake mission is a member and survives the restarts above, so this covers both calls.
  EXPECT_TRUE(mission.strikes.empty());
}

// Ids 500 to 502 stand for sides 0 to 2, so 502 is asked as side 2. The neighbours 499 and 503, a
// small number and a unit's own id all give 0.
TEST_F(QelFieldFamilyTest, TeamTargetingAsksForSideIdsOnly) {
  struct Case {
    int32_t team, target, except;
    const char* expected;
  };
  const Case cases[] = {{500, unitPart, 0, "1"},    {501, unitPart, 7, "1"},
                        {502, unitPart, 1234, "0"}, {502, gatePart, 0, "0"},
                        {499, unitPart, 0, "0"},    {503, unitPart, 0, "0"},
                        {1, unitPart, 0, "0"},      {unitPart, unitPart, 0, "0"}};
  for (const Case& c : cases)
    EXPECT_EQ(truth("isteamtargeting(" + std::to_string(c.team) + ", " + std::to_string(c.target) +
                    ", " + std::to_string(c.except) + ")"),
              c.expected)
        << c.team << " " << c.target << " " << c.except;
  // Only the first four cases reach the battlefield, with except handed on unchanged. The other
  // four must be refused without a question.
  const std::vector<std::array<int32_t, 3>> asked = {
      {0, unitPart, 0}, {1, unitPart, 7}, {2, unitPart, 1234}, {2, gatePart, 0}};
  EXPECT_EQ(field.targetingAsked, asked);
}

} // namespace
