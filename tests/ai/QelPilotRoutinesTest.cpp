// The pilot, contact, weapon and order routines: what they answer without a pilot, a contact
// or a lance, the targets and contacts they read, and the orders a lance is given in unit-order
// mode.

#include "QelRoutinesFixture.h"
#include "support/FailureCapture.h"
#include "world/BigGameObject.h"
#include "world/Commander.h"
#include "world/FakePilot.h"
#include "world/MoverGroup.h"

namespace {

using worldtest::FakePilot;
using worldtest::TestMover;

// Lance units here are placed awake at the origin with a fake pilot each, which records the orders
// and targets the routines hand over. The tests set the script context (CurObject, CurGroup,
// CurContact, IsUnitOrder) directly and then run small brains against it.
class QelPilotRoutinesTest : public QelRoutinesTest {
protected:
  // `pilot` indexes the three fake pilots, so it must be 0 to 2, and two units of one test need
  // different ones to keep their orders apart.
  TestMover* lanceUnit(int32_t part, int32_t pilot) {
    TestMover* unit = placeMover(aurelPactTeam, vector_3d(), part);
    unit->setAwake(1);
    unit->setPilot(&pilots[pilot]);
    lance()->add(unit);
    return unit;
  }
  // Group 0 of commander 0, which scripts name by the id 1.
  MoverGroup* lance() { return CommanderTable[0]->getGroup(0); }

  FakePilot pilots[3];
};

TEST_F(QelPilotRoutinesTest, WithoutPilotContactOrUnitEachRoutineGivesItsNotFoundValue) {
  struct Case {
    const char* declarations;
    const char* body;
    std::vector<std::string> expected;
  };
  // No unit is placed and no context is set, so ids such as 700 find nothing. The answer differs
  // by routine and by what is absent: orderattackobject gives 1 for the unknown target 7, but -2
  // for target 0, where only the pilot is lacking. Output arguments are written even then: s goes
  // from 5 to 0, and d becomes -1.
  const Case cases[] = {
      {"", "print(selectwarrior(0));", {"0"}},
      {"", "print(selectwarrior(3));", {"0"}},
      {"", "print(getwarriorstatus(1));", {"-1"}},
      {"", "if hasmovegoal or hasmovepath then print(1); else print(0); endif;", {"0"}},
      {"", "print(getcontactid);", {"0"}},
      {"var integer s;", "s = 5; print(getcontactstatus(s)); print(s);", {"0", "0"}},
      {"var real d, f;",
       "print(getcontactrelativeposition(d, f)); print(d); print(f);",
       {"1", "-1.0000", "0.0000"}},
      {"var integer[10] l;", "print(getcontacts(l, 0, 0));", {"-1"}},
      {"", "print(selectcontact(0, 600));", {"-1"}},
      {"", "print(iscontact(600, 0, true));", {"-1"}},
      {"var integer[10] l;", "print(getweaponsready(l, 4));", {"-1"}},
      {"var integer[10] l;", "print(getweaponsinrange(l, 4));", {"-1"}},
      {"", "print(getweaponshots(0));", {"-1"}},
      {"", "print(getenemycount(502));", {"-1"}},
      {"", "print(getenemycount(7));", {"-1"}},
      {"", "print(gettarget(5));", {"0"}},
      {"", "print(getchallenger(700));", {"0"}},
      {"", "print(setchallenger(700, 3));", {"-1"}},
      {"", "print(setchallenger(700, 701));", {"-2"}},
      {"", "print(getvisualrange(3));", {"-1.0000"}},
      {"var integer[12] l;", "print(getunitmates(700, l));", {"0"}},
      {"var real[4] r;",
       "getweaponranges(700, r); print(r[0]); print(r[2]);",
       {"0.0000", "0.0000"}},
      {"var real[3] p;", "print(ordermoveto(p, true));", {"-2"}},
      {"", "print(ordermovetoobject(5, true));", {"1"}},
      {"", "print(ordermovetoobject(700, true));", {"1"}},
      {"", "print(ordermovetocontact(false));", {"-1"}},
      {"", "print(orderattackobject(7, 0, 0, 0, false));", {"1"}},
      {"", "print(orderattackobject(0, 0, 0, 0, false));", {"-2"}},
      {"", "print(orderattackcontact(0, 0, 0, false));", {"-2"}},
      {"", "print(orderpowerup); print(orderpowerdown); print(orderwithdraw);", {"-2", "-2", "-2"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(c.declarations, c.body), c.expected) << c.body;
}

TEST_F(QelPilotRoutinesTest, TargetsComeFromTheUnitsPilotOrTheLancesPoint) {
  TestMover* leader = lanceUnit(600, 0);
  TestMover* wing = lanceUnit(601, 1);
  TestMover* enemy = placeMover(keshTeam, vector_3d(), 700);
  // In unit-order mode the point's pilot answers for the whole lance, so the leader must be the
  // point before that part of the test.
  lance()->setPoint(leader);
  pilots[1].lastTarget = enemy;
  EXPECT_EQ(value("gettarget(601)"), "700");
  EXPECT_EQ(value("gettarget(600)"), "0");
  pilots[0].lastTarget = wing;
  // The wing's pilot still targets 700, yet the answer below is 601, the target of the leader's
  // pilot.
  IsUnitOrder = 1;
  CurGroup = lance();
  EXPECT_EQ(value("gettarget(601)"), "601"); // the point pilot's target, whichever unit
  // Back to single-unit mode, where -1 stands for the current object. The list of unit mates
  // includes the asking unit itself: 600 and 601, so n is 2.
  IsUnitOrder = 0;
  CurGroup = nullptr;
  CurObject = wing;
  EXPECT_EQ(run("var integer[12] l; integer n;",
                "n = getunitmates(-1, l); print(n); print(l[0]); print(l[1]);"),
            (std::vector<std::string>{"2", "600", "601"}));
  EXPECT_EQ(value("setchallenger(601, 700)"), "0");
  EXPECT_EQ(wing->getChallenger(), enemy);
  // Read through the current object, which is still the wing, so it returns the challenger just
  // stored under id 601.
  EXPECT_EQ(value("getchallenger(-1)"), "700");
}

// Unlike an id that names no unit, which gives 0, a unit that exists but has no pilot raises a
// failure.
TEST_F(QelPilotRoutinesTest, AUnitWithoutAPilotFailsGetTarget) {
  placeMover(aurelPactTeam, vector_3d(), 600);
  EXPECT_THROW(run("", "print(gettarget(600));"), FailureRaised);
}

TEST_F(QelPilotRoutinesTest, ContactsAreWhatTheCurrentUnitsSideSees) {
  TestMover* me = lanceUnit(600, 0);
  TestMover* seen = placeMover(keshTeam, vector_3d(), 700);
  placeMover(keshTeam, vector_3d(), 701);
  CurObject = me;
  // Contact data is kept per observing team, so it is set at the index of the current unit's side.
  // Unit 701 gets none and therefore stays unseen.
  seen->getPotentialContact()->contactType[aurelPactTeam->teamIndex] = 1;
  seen->getPotentialContact()->tagged[aurelPactTeam->teamIndex] = 1;
  // A refused selection returns 1 and leaves no current contact, so getcontactid gives 0.
  EXPECT_EQ(run("", "print(selectcontact(0, 701)); print(getcontactid);"),
            (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(run("var integer s;", "print(selectcontact(0, 700)); print(getcontactid); "
                                  "print(getcontactstatus(s)); print(s);"),
            (std::vector<std::string>{"0", "700", "1", "1"}));
  EXPECT_EQ(CurContact, seen);
  // Emptied so the next run shows what the last argument of iscontact does: with false it returns
  // 700 and selects nothing, with true it also makes 700 the current contact.
  CurContact = nullptr;
  EXPECT_EQ(run("", "print(iscontact(700, 1, false)); print(getcontactid); "
                    "print(iscontact(700, 1, true)); print(getcontactid); "
                    "print(iscontact(701, 0, true));"),
            (std::vector<std::string>{"700", "0", "700", "700", "0"}));
}

TEST_F(QelPilotRoutinesTest, UnitOrdersGoToEveryPilotOfTheLance) {
  lanceUnit(600, 0);
  lanceUnit(601, 1);
  TestMover* enemy = placeMover(keshTeam, vector_3d(), 700);
  // With unit orders on, the orders go to the pilots of CurGroup, so no current object is needed.
  IsUnitOrder = 1;
  CurGroup = lance();
  EXPECT_EQ(run("var real[3] p;", "p[0] = 4.0; p[1] = 5.0; print(ordermoveto(p, true));"),
            (std::vector<std::string>{"0"}));
  EXPECT_EQ(run("", "print(orderattackobject(700, 1, 0, -1, true));"),
            (std::vector<std::string>{"0"}));
  // Target 0 is accepted here and returns 0, whereas without a lance or pilot the same call gives
  // -2.
  EXPECT_EQ(run("", "print(orderattackobject(0, 0, 0, 0, false));"),
            (std::vector<std::string>{"0"}));
  EXPECT_EQ(run("", "print(orderwithdraw);"), (std::vector<std::string>{"0"}));
  for (FakePilot* pilot : {&pilots[0], &pilots[1]}) {
    // One entry for each call above: the move, two attacks and the withdrawal. The last goal no
    // longer holds the move's x of 4.0, because the withdrawal came later and replaced it.
    ASSERT_EQ(pilot->orders.size(), 4u);
    EXPECT_EQ(pilot->orders[0], 2);
    EXPECT_EQ(pilot->lastGoal.x, 0.0f); // the withdrawal's location
    EXPECT_EQ(pilot->orders[3], withdrawOrderCode);
  }
  EXPECT_EQ(pilots[0].orderTarget, nullptr); // the last attack order had no target
  (void)enemy;
  // Unit-order mode switched off: the order then goes to the pilot, and there is none.
  EXPECT_EQ(run("", "print(setordermode(1)); print(setordermode(1)); print(orderpowerup);"),
            (std::vector<std::string>{"1", "0", "-2"}));
  // Unit orders without a lance: orderwithdraw answers -1, distinct from the -2 for a missing
  // pilot, while orderwait raises a failure instead of returning a code.
  IsUnitOrder = 1;
  CurGroup = nullptr;
  EXPECT_EQ(value("orderwithdraw"), "-1");
  EXPECT_THROW(run("", "print(orderwait(2.5, false));"), FailureRaised);
}

} // namespace
