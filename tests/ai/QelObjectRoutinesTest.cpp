// The object routines on a small battlefield: how ids resolve (current object, part ids, lances
// and sides), the not-found values, and the lance and side answers.

#include <cstdio>

#include "QelRoutinesFixture.h"
#include "support/FailureCapture.h"
#include "world/Commander.h"
#include "world/FakePilot.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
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

} // namespace
