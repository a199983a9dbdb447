// The object routines on a small battlefield: how ids resolve (current object, part ids, lances
// and sides), the not-found values, and the lance and side answers.

#include <algorithm>
#include <cstdio>

#include "QelRoutinesFixture.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "render/BuildingAppearance.h"
#include "support/FailureCapture.h"
#include "support/SampleData.h"
#include "units/GroundVehicle.h"
#include "world/Building.h"
#include "world/Commander.h"
#include "world/FakePilot.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/Turret.h"
#include "world/WorldState.h"

namespace {

using worldtest::FakePilot;
using worldtest::TestMover;

std::string real(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  return text;
}

// Prints 1 or 0 for a boolean routine (print takes no boolean).
std::string truth(const std::string& expression) {
  return "if " + expression + " then print(1); else print(0); endif;";
}

class QelObjectRoutinesTest : public QelRoutinesTest {
protected:
  // A unit of lance `group` of commander 0 (script id group + 1), awake, on the first side.
  TestMover* lanceUnit(int32_t part, vector_3d at, int32_t group = 0) {
    TestMover* unit = placeMover(aurelPactTeam, at, part);
    unit->setAwake(1);
    CommanderTable[0]->getGroup(group)->add(unit);
    return unit;
  }

  void rosterOf(Team* side, std::initializer_list<TestMover*> units) {
    std::vector<ScenarioPartRecord> parts;
    for (TestMover* unit : units)
      parts.push_back({unit, side->teamIndex});
    side->buildRoster(parts.data(), static_cast<int32_t>(parts.size()));
  }

  FakePilot pilots[4];
};

TEST_F(QelObjectRoutinesTest, IdsResolveToTheCurrentObjectPartsOrNothing) {
  TestMover* unit = lanceUnit(600, vector_3d(10.0f, 20.0f, 0.0f));
  rosterOf(aurelPactTeam, {unit});
  CurObject = unit;
  struct Case {
    const char* expression;
    std::string expected;
  };
  const Case cases[] = {
      {"objectclass(-1)", "-1"}, // -1 is no part id here
      {"objectclass(600)", "2"},
      {"objectclass(601)", "-1"},
      {"objectexists(-1)", "1"},
      {"objectexists(600)", "1"},
      {"objectexists(601)", "0"},
      {"objectexists(1)", "1"},   // lance 0 of commander 0
      {"objectexists(2)", "0"},   // an empty lance
      {"objectexists(500)", "1"}, // the first side's roster
      {"objectexists(501)", "0"},
      {"objectexists(502)", "0"}, // no allied side in this mission
      {"objectexists(40)", "0"},  // names nothing
      {"objectexists(0)", "0"},
      {"objectside(600)", "1"},
      {"objectside(601)", "0"},
      {"objecttypeid(600)", std::to_string(worldtest::testMoverTypeId)},
      {"objecttypeid(601)", "-1"},
      {"objectcommander(5)", "-1"},
      {"objectcommander(601)", "-1"},
      {"getpilotid(600)", "-1"}, // no pilot
      {"getcurrentbrvalue(601)", "-1"},
      {"getsensorsworking(600)", "-1"}, // no sensor
      {"selectobject(601)", "-1"},
      {"getid", "600"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(value(c.expression), c.expected) << c.expression;
}

TEST_F(QelObjectRoutinesTest, SelectObjectSwitchesTheCurrentObject) {
  TestMover* first = lanceUnit(600, vector_3d());
  TestMover* second = lanceUnit(601, vector_3d());
  CurObject = first;
  EXPECT_EQ(run("", "print(selectobject(601)); print(getid); print(selectobject(-1));"),
            (std::vector<std::string>{"600", "601", "-1"}));
  EXPECT_EQ(CurObject, second);
  EXPECT_EQ(CurObjectClass, BattleVornClass);
}

TEST_F(QelObjectRoutinesTest, PositionsOfObjectsLancesAndNothing) {
  lanceUnit(600, vector_3d(10.0f, 20.0f, 3.0f));
  const std::string declarations = "var real[3] p;";
  const std::string show = "print(p[0]); print(p[1]); print(p[2]);";
  EXPECT_EQ(run(declarations, "p[2] = 7.0; print(getobjectposition(600, p)); " + show),
            (std::vector<std::string>{"0", "10.0000", "20.0000", "3.0000"}));
  // A lance id writes 0 into x and y only; an unknown part leaves the point alone.
  EXPECT_EQ(run(declarations,
                "p[0] = 5.0; p[1] = 5.0; p[2] = 5.0; print(getobjectposition(5, p)); " + show),
            (std::vector<std::string>{"0", "0.0000", "0.0000", "5.0000"}));
  EXPECT_EQ(run(declarations, "p[0] = 5.0; print(getobjectposition(601, p)); print(p[0]);"),
            (std::vector<std::string>{"1", "5.0000"}));
}

TEST_F(QelObjectRoutinesTest, DistancesTakeTheNearestAwakeUnitOfALance) {
  TestMover* me = placeMover(keshTeam, vector_3d(0.0f, 0.0f, 0.0f), 700);
  me->setAwake(1);
  CurObject = me;
  EXPECT_EQ(value("distancetoobject(1, -1)"), "-1.0000"); // an empty lance
  lanceUnit(600, vector_3d(30.0f, 40.0f, 9.0f));
  TestMover* asleep = lanceUnit(601, vector_3d(3.0f, 4.0f, 0.0f));
  asleep->setAwake(0);
  lanceUnit(602, vector_3d(60.0f, 80.0f, 0.0f));
  const float scale = metersPerWorldUnit;
  EXPECT_EQ(value("distancetoobject(1, -1)"), real(50.0f * scale)); // z ignored
  EXPECT_EQ(value("distancetoobject(602, -1)"), real(100.0f * scale));
  EXPECT_EQ(value("distancetoobject(602, 999)"), "-1.0000");
  EXPECT_EQ(value("distancetoobject(999, -1)"), "-1.0000");
  EXPECT_EQ(run("var real[3] p;", "p[0] = 60.0; p[1] = 40.0; print(distancetoposition(1, p));"),
            (std::vector<std::string>{real(30.0f * scale)}));
}

TEST_F(QelObjectRoutinesTest, InAreaForOneObjectAndForLances) {
  TestMover* a = lanceUnit(600, vector_3d(0.0f, 0.0f, 0.0f));
  TestMover* b = lanceUnit(601, vector_3d(5.0f, 0.0f, 0.0f));
  TestMover* far = lanceUnit(602, vector_3d(1000.0f, 0.0f, 0.0f));
  CurObject = far;
  const float inside = 10.0f * metersPerWorldUnit;
  const std::string decl = "var real[3] p; real r;";
  auto area = [&](const std::string& call) {
    return run(decl, "r = " + real(inside) + "; " + truth(call)).front();
  };
  struct Case {
    const char* call;
    const char* expected;
  };
  const Case cases[] = {
      {"inarea(-1, p, r, 0)", "1"}, // asks for no unit: true wherever the object is
      {"inarea(-1, p, r, 1)", "0"}, // the current object is far away
      {"inarea(600, p, r, 1)", "1"},
      {"inarea(1, p, r, 0)", "0"}, // a lance asked for no unit is never inside
      {"inarea(1, p, r, 2)", "1"}, // two of its units are inside
      {"inarea(1, p, r, 3)", "0"},
      {"inarea(1, p, r, -1)", "0"}, // every fighting unit must be inside
      {"inarea(2, p, r, -1)", "0"}, // an empty lance
  };
  for (const Case& c : cases)
    EXPECT_EQ(area(c.call), c.expected) << c.call;
  far->status = 1; // disabled units no longer count for "every unit"
  EXPECT_EQ(area("inarea(1, p, r, -1)"), "1");
  a->status = 1;
  b->status = 2;
  EXPECT_EQ(area("inarea(1, p, r, -1)"), "0"); // nobody left fighting
}

TEST_F(QelObjectRoutinesTest, StatusOfOneObjectAndOfALance) {
  TestMover* a = lanceUnit(600, vector_3d());
  TestMover* b = lanceUnit(601, vector_3d());
  EXPECT_EQ(value("objectstatus(2)"), "1"); // an empty lance is all out
  EXPECT_EQ(value("objectstatus(601)"), "0");
  EXPECT_EQ(value("objectstatus(650)"), "-1");
  EXPECT_EQ(value("objectstatus(1)"), "1"); // units without pilots are out
  a->setPilot(&pilots[0]);
  b->setPilot(&pilots[1]);
  EXPECT_EQ(value("objectstatus(1)"), "0");
  a->status = 2;
  pilots[1].status = pilotEjected;
  EXPECT_EQ(value("objectstatus(1)"), "1");
  EXPECT_EQ(value("objectstatus(600)"), "2");
  // The counters are added to, not cleared: 2 destroyed, then the lance's destroyed unit and
  // its unit with an ejected pilot.
  EXPECT_EQ(run("var integer[9] c;",
                "c[2] = 1; objectstatuscount(600, c); objectstatuscount(1, c); "
                "print(c[2]); print(c[6]); print(c[0]);"),
            (std::vector<std::string>{"3", "1", "0"}));
}

TEST_F(QelObjectRoutinesTest, ActivityWalksTheSideListsAndStopsAtTheFirstUnitAlreadySet) {
  TestMover* a = lanceUnit(600, vector_3d());
  TestMover* b = lanceUnit(601, vector_3d());
  // The side's machine list, linked by hand: the test owns the units, so the list lets go of
  // them however the test ends.
  struct HandLinkedList {
    ObjectQueueNode list{"QYVORN"};
    ObjectQueueNode* saved = aurelPactVornList;
    HandLinkedList(BaseObject* first, BaseObject* second) {
      list.head = first;
      first->next = second;
      aurelPactVornList = &list;
    }
    ~HandLinkedList() {
      aurelPactVornList = saved;
      list.head->next = nullptr;
      list.head = nullptr;
    }
  } linked(a, b);
  b->setAwake(0);
  EXPECT_EQ(value("getobjectactive(1)"), "1");
  EXPECT_EQ(value("setobjectactive(1, true)"), "0"); // the first unit is already awake
  EXPECT_EQ(b->getAwake(), 0);
  EXPECT_EQ(value("setobjectactive(1, false)"), "1"); // then stops at the sleeping one
  EXPECT_EQ(value("getobjectactive(1)"), "0");
  EXPECT_EQ(value("setobjectactive(601, true)"), "1");
  EXPECT_EQ(value("getobjectactive(601)"), "1");
  EXPECT_EQ(value("getobjectactive(999)"), "0");
}

TEST_F(QelObjectRoutinesTest, ChangeSidesRefusesLancesAndWithdrawalAnswersForNothing) {
  TestMover* unit = lanceUnit(600, vector_3d());
  run("", "objectchangesides(600, -1);");
  EXPECT_EQ(unit->getAlignment(), -1);
  EXPECT_THROW(run("", "objectchangesides(3, 1);"), FailureRaised);
  EXPECT_EQ(value("objectinwithdrawal(600)"), "0");
  EXPECT_EQ(value("objectinwithdrawal(650)"), "1");
}

// A brain takes its own unit off the battlefield while the lists update: for the rest of its
// run nothing finds the unit, its lance lets it go, and the lists delete it once their pass is
// over.
TEST_F(QelObjectRoutinesTest, ABrainMayTakeItsOwnUnitOffTheBattlefield) {
  TestMover* self = lanceUnit(600, vector_3d());
  TestMover* mate = lanceUnit(601, vector_3d(3.0f, 4.0f, 0.0f));
  self->setPilot(&pilots[0]);
  mate->setPilot(&pilots[1]);
  // The unit joins a list of the object lists, which owns it from now on.
  made.erase(std::remove(made.begin(), made.end(), self), made.end());
  auto* list = new ObjectQueueNode("QELGONE");
  objectList->addList(list);
  list->head = list->tail = self;
  CurObject = self;
  objectList->beginPass();
  // -1 is no part id here: the brain names its unit by its id.
  EXPECT_EQ(run("var real[3] p;",
                "objectsuicide(-1); print(objectexists(-1)); objectsuicide(getid); "
                "print(objectexists(-1)); print(objectexists(600)); "
                "print(getobjectposition(-1, p)); print(objectstatus(1)); "
                "print(distancetoobject(1, 601)); print(objectexists(1));"),
            (std::vector<std::string>{"1", "0", "0", "1", "0", "0.0000", "1"}));
  EXPECT_EQ(CurObject, nullptr);
  EXPECT_EQ(list->head, self); // still readable while the pass runs
  objectList->endPass();
  EXPECT_EQ(list->head, nullptr);
  EXPECT_EQ(value("objectexists(600)"), "0");
  EXPECT_EQ(value("objectexists(1)"), "1");
  objectList->removeList(list);
  delete list;
}

// The property routines on the world's structures and vehicles, found by part id.
class QelStructureRoutinesTest : public QelObjectRoutinesTest {
protected:
  void SetUp() override {
    QelObjectRoutinesTest::SetUp();
    ASSERT_EQ(LoadStringTable(
                  (testsupport::sampleDataFolder() / "data" / "strings.txt").string().c_str()),
              0);
    // Static parts outside the map's blocks are looked up in the first list: the objects go at
    // its head (the test owns them) and leave it again at the end.
    if (objectList->first() == nullptr) {
      ownList = new ObjectQueueNode("QELSTRUC");
      objectList->addList(ownList);
    }
    host = objectList->first();
    int32_t part = 5000;
    for (GameObject* object :
         {static_cast<GameObject*>(&building), static_cast<GameObject*>(&turret),
          static_cast<GameObject*>(&vehicle)})
      object->partId = part++;
    building.next = &turret;
    turret.next = &vehicle;
    vehicle.next = host->head;
    if (host->tail == nullptr)
      host->tail = &vehicle;
    host->head = &building;
    buildingType.numAnimStates = 3;
    appearance.building = &buildingType;
    building.appearance = &appearance;
  }
  void TearDown() override {
    building.appearance = nullptr;
    host->head = vehicle.next;
    if (host->tail == &vehicle)
      host->tail = nullptr;
    vehicle.next = turret.next = building.next = nullptr;
    if (ownList != nullptr) {
      objectList->removeList(ownList);
      delete ownList;
    }
    UnloadStringTable();
    QelObjectRoutinesTest::TearDown();
  }

  Building building;
  Turret turret;
  GroundVehicle vehicle;
  VFXBuildingAppearanceType buildingType;
  VFXBuildingAppearance appearance;
  ObjectQueueNode* ownList = nullptr;
  ObjectQueueNode* host = nullptr;
};

TEST_F(QelStructureRoutinesTest, SetAnimationPlaysABuildingStateFromItsFirstFrame) {
  ASSERT_EQ(value("objectclass(5000)"), "16");
  struct Case {
    int32_t animation;
    int32_t state;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, -1}, Case{-1, -1}}) {
    appearance.currentFrame = 7;
    run("", "setanimation(5000, " + std::to_string(c.animation) + ", 0);");
    EXPECT_EQ(appearance.animationState, c.state) << c.animation;
    EXPECT_EQ(appearance.currentFrame, 0);
  }
}

TEST_F(QelStructureRoutinesTest, CapturableFlagsOfVehiclesAndTurrets) {
  vehicle.setCaptured();
  EXPECT_EQ(run("", truth("wasevercapturable(5002)") + truth("wasevercapturable(5001)")),
            (std::vector<std::string>{"0", "0"}));
  run("", "setcaptureable(5002, true); setcaptureable(5001, true); setcaptureable(5000, true);");
  EXPECT_EQ(vehicle.captureable, 1);
  EXPECT_EQ(turret.captureable, 1);
  EXPECT_EQ(building.prison.captureable, 1);
  // Single play keeps the captured mark; the vehicle cannot be captured again.
  EXPECT_EQ(vehicle.isCaptured(), 1);
  EXPECT_EQ(run("", truth("wasevercapturable(5002)") + truth("iscapturable(5002)") +
                        truth("wasevercapturable(5001)")),
            (std::vector<std::string>{"1", "0", "1"}));
  run("", "setcaptureable(5002, false);");
  EXPECT_EQ(vehicle.captureable, 0);
}

TEST_F(QelStructureRoutinesTest, SetBuildingNameTakesTheTextOfTheLanguage) {
  for (int32_t text : {170, 171}) {
    char expected[255] = {};
    cLoadString(languageOffset + text, expected, sizeof(expected));
    ASSERT_NE(expected[0], '\0') << text;
    const std::string call = std::to_string(text);
    run("", "setbuildingname(5000, " + call + "); setbuildingname(5001, " + call +
                "); setbuildingname(5002, " + call + ");");
    ASSERT_NE(building.name, nullptr);
    EXPECT_STREQ(building.name, expected);
    ASSERT_NE(turret.name, nullptr);
    EXPECT_STREQ(turret.name, expected);
  }
}

} // namespace
