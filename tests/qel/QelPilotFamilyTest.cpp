// The pilot, contact and weapon routines over a small fake battlefield: how they resolve ids,
// cut what they write to the script's arrays, guard the pilot's memory and weapon indexes, and
// answer where nothing is found.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QelRunFixture.h"
#include "core/Failure.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"

namespace {

using Lines = std::vector<std::string>;

// One object of the fake battlefield. Handles given to the routines point at these records.
struct FakeObject {
  int32_t part = 0;
  int32_t objectClass = 2; // a walking machine
  int32_t side = 0;
  int32_t alignment = 0;
  int32_t pilot = 0; // pilot table number, 0 none
  int32_t lance = 0; // 1 the one lance, 0 none
  vector_3d position;
};

// Pilots of the fake table. The handles point at these records.
struct FakePilot {
  int32_t status = 0;
  std::map<int32_t, uint32_t> memory;
  int32_t lastTarget = 0;
};

// The game types are never used as such here: a handle is the record's own address under the
// game's pointer type, and record() casts it back. A handle stays good as long as its record does
// not move, which holds for the nodes of the object map and for the fixed pilot array.
GameObject* handle(FakeObject& object) { return reinterpret_cast<GameObject*>(&object); }
FakeObject& record(GameObject* object) { return *reinterpret_cast<FakeObject*>(object); }
VornRider* handle(FakePilot& pilot) { return reinterpret_cast<VornRider*>(&pilot); }
FakePilot& record(VornRider* pilot) { return *reinterpret_cast<FakePilot*>(pilot); }
// Nothing here dereferences this address; it just has to be non-null and the same on each call.
// groupUnits ignores its group argument and picks units by their lance field instead.
MoverGroup* theLance() { return reinterpret_cast<MoverGroup*>(static_cast<uintptr_t>(0x1000)); }

// One object implements all three interfaces, so a script's calls reach the same records whichever
// way they come in. Several answers are fixed numbers that can be told apart in the printed lines.
// The vectors at the end keep arguments as the routines passed them on, which shows what was cut
// or refused before the call.
class FakeBattlefield final : public QelObjects, public QelPilots, public QelMission {
public:
  FakeBattlefield() {
    // 600 and 601 form the lance (600 its point), 602 is a pilotless unit, 700 an enemy unit,
    // 800 a building of the enemy.
    add(600, 2, 0, 1, 1);
    add(601, 2, 0, 2, 1);
    add(602, 3, 0, 0, 1);
    add(603, 2, 0, 0, 1);
    add(700, 2, 1, 0, 0);
    add(800, 16, 1, 0, 0).alignment = -1;
    // Unit 600 stays at its default position, so distanceTo gives sqrt(30 * 30 + 40 * 40) = 50 for
    // this unit, the distance expected in the contact test.
    objects[700].position = vector_3d(30.0f, 40.0f, 0.0f);
    pilots[0].lastTarget = 700;
  }

  // The returned reference stays valid while more objects are added, because std::map does not
  // move its nodes. Adding the same part twice overwrites the fields set here in the one record.
  FakeObject& add(int32_t part, int32_t objectClass, int32_t side, int32_t pilot, int32_t lance) {
    FakeObject& object = objects[part];
    object.part = part;
    object.objectClass = objectClass;
    object.side = side;
    object.pilot = pilot;
    object.lance = lance;
    return object;
  }
  // at() throws for a part that was not added, so a wrong number in a test shows at once, whereas
  // findObjectFromPart answers null.
  GameObject* object(int32_t part) { return handle(objects.at(part)); }
  // Pilot numbers start at 1 and 0 means none, so 0 must be sorted out before coming here; pilotOf
  // and pilot() both do that.
  FakePilot& pilotRecord(int32_t number) { return pilots[number - 1]; }

  // QelObjects.
  GameObject* findObjectFromPart(int32_t id) override {
    // operator[] would add a blank record for an unknown id and make the next lookup succeed,
    // hence find().
    auto found = objects.find(id);
    return found != objects.end() ? handle(found->second) : nullptr;
  }
  void groupUnits(MoverGroup*, std::vector<GameObject*>& out) override {
    for (auto& [part, object] : objects)
      if (object.lance == 1)
        out.push_back(handle(object));
  }
  int32_t partId(GameObject* object) override { return record(object).part; }
  int32_t objectClass(GameObject* object) override { return record(object).objectClass; }
  int32_t alignment(GameObject* object) override { return record(object).alignment; }
  vector_3d position(GameObject* object) override { return record(object).position; }
  VornRider* pilotOf(GameObject* object) override {
    const int32_t number = record(object).pilot;
    return number != 0 ? handle(pilotRecord(number)) : nullptr;
  }
  MoverGroup* groupOf(GameObject* object) override {
    return record(object).lance != 0 ? theLance() : nullptr;
  }
  int32_t pilotStatus(VornRider* pilot) override { return record(pilot).status; }

  // QelPilots.
  float scenarioTime() override { return 10.0f; }
  uint32_t memoryCell(VornRider* pilot, int32_t cell) override {
    // The routine has to check the cell before it calls. Passing -1 or 64 on fails the test here
    // even if the script goes on to print the expected value.
    EXPECT_TRUE(cell >= 0 && cell < qelPilotMemoryCells) << cell;
    // operator[] stores a zero for a cell that was not there, so even a read leaves an entry. The
    // memory test compares whole maps and so notices a stray read as well as a stray write.
    return record(pilot).memory[cell];
  }
  void setMemoryCell(VornRider* pilot, int32_t cell, uint32_t word) override {
    EXPECT_TRUE(cell >= 0 && cell < qelPilotMemoryCells) << cell;
    record(pilot).memory[cell] = word;
  }
  void alarmTriggers(VornRider*, int32_t, std::vector<int32_t>& parts) override {
    parts = {701, 702, 703, 704, 705, 706, 707, 708, 709, 710};
  }
  void attackers(VornRider*, float, std::vector<int32_t>& parts) override {
    parts = {700, 701, 702, 703, 704};
  }
  bool lastAttackTime(VornRider*, int32_t part, float& time) override {
    // With the scenario at 10.0, an attack at 4.0 is 6.0 old, which is what getattackerinfo(700)
    // must print. Asking about part 5 would give the same 6.0 in place of the expected 1000000.0.
    time = 4.0f;
    return part == 700 || part == 5; // 5 is a lance id: the routine must not ask for it
  }
  int32_t tacOrder(VornRider*, bool last, float& time, int32_t* data) override {
    // The last order is code 3 at 1.5, the other is code 16 at 2.5. The expected 7.5 of
    // gettimewithoutorders is 10.0 - 2.5, so it has to ask with last false. A caller that wants no
    // order data may pass null for it.
    time = last ? 1.5f : 2.5f;
    for (int32_t i = 0; data != nullptr && i < qelOrderDataWords; ++i)
      data[i] = 100 + i;
    return last ? 3 : 16;
  }
  bool hasRadio(VornRider*) override { return true; }
  void radioMessage(VornRider*, int32_t message) override { speech.push_back(message); }
  GameObject* lastTarget(VornRider* pilot) override {
    return findObjectFromPart(record(pilot).lastTarget);
  }
  bool unitHasPilot(GameObject* object) override { return record(object).pilot != 0; }
  // The unit must have a pilot: pilotOf gives null for 602, and lastTarget reads the record behind
  // the pointer. unitHasPilot answers that question beforehand.
  GameObject* unitLastTarget(GameObject* object) override { return lastTarget(pilotOf(object)); }
  GameObject* pointLastTarget(MoverGroup*) override { return pointTarget; }
  int32_t sideOf(GameObject* object) override { return record(object).side; }
  // Side 0 counts 10 and side 1 counts 11, so the printed number tells which side was asked about.
  int32_t enemyContactCount(int32_t side) override { return side == 2 ? -1 : 10 + side; }
  int32_t contacts(int32_t, GameObject*, int32_t, int32_t, int32_t,
                   std::vector<int32_t>& parts) override {
    // More than any room asked for: the routine still writes only what the array holds.
    parts = {700, 800, 701, 702};
    return 4;
  }
  int32_t contactType(int32_t, GameObject* object) override {
    return record(object).side == 1 ? 1 : 0;
  }
  float distanceTo(GameObject* from, const vector_3d& at) override {
    const vector_3d d = at - record(from).position;
    return std::sqrt(d.x * d.x + d.y * d.y);
  }
  float relativeFacing(GameObject*, const vector_3d&) override { return 45.0f; }
  void weaponIndexes(GameObject*, std::vector<int32_t>& indexes) override { indexes = {3, 4, 5}; }
  // Keeps every weapon but index 4.
  int32_t weaponsReady(GameObject*, int32_t* list, int32_t n) override {
    // The count is kept as the routine passed it, so a test can see whether it was cut to the
    // array's size.
    filterCounts.push_back(n);
    const std::vector<int32_t> all = {3, 4, 5};
    // A negative n stands for the unit's own three weapons; list is then output alone and needs
    // room for the two that are kept.
    const int32_t count = n < 0 ? 3 : n;
    int32_t kept = 0;
    // Filtering in place works because kept never runs ahead of k, so an entry is read before its
    // slot can be overwritten. For {4, 5, 4} with n = 3 the 5 moves to slot 0 and the result is 1.
    for (int32_t k = 0; k < count; ++k) {
      const int32_t weapon = n < 0 ? all[static_cast<size_t>(k)] : list[k];
      if (weapon != 4)
        list[kept++] = weapon;
    }
    return kept;
  }
  int32_t weaponsLocked(GameObject*, int32_t*, int32_t) override { return -3; }
  int32_t weaponShots(GameObject*, int32_t weapon) override {
    shotsAsked.push_back(weapon);
    return 7;
  }
  int32_t sortWeapons(GameObject*, int32_t* list, int32_t*, int32_t n, int32_t) override {
    sortCounts.push_back(n);
    // Reversing makes the count visible in the result: with n = 50 entry 0 changes places with
    // entry 49, while with n = 60 it would go to entry 59.
    for (int32_t i = 0; i < n / 2; ++i)
      std::swap(list[i], list[n - 1 - i]);
    return 0;
  }

  // QelMission.
  int32_t pilotCount() override { return 2; }
  VornRider* pilot(int32_t index) override {
    return index >= 1 && index <= 2 ? handle(pilotRecord(index)) : nullptr;
  }

  std::map<int32_t, FakeObject> objects;
  FakePilot pilots[2];
  GameObject* pointTarget = nullptr;
  std::vector<int32_t> speech;
  std::vector<int32_t> filterCounts;
  std::vector<int32_t> shotsAsked;
  std::vector<int32_t> sortCounts;
};

struct Case {
  const char* declarations;
  const char* body;
  Lines expected;
};

class QelPilotFamilyTest : public QelRunFixture {
protected:
  void SetUp() override {
    QelRunFixture::SetUp();
    QelBattlefield battlefield;
    battlefield.objects = &world;
    battlefield.pilots = &world;
    setQelBattlefield(battlefield);
    setQelMission(&world);
  }
  // The battlefield and mission settings point into world, which dies with the fixture, so they
  // are cleared before the base class shuts down.
  void TearDown() override {
    setQelMission(nullptr);
    setQelBattlefield(QelBattlefield{});
    resetQelContext();
    QelRunFixture::TearDown();
  }

  // Runs a body on a fresh engine with pilot 1 in unit 600 as the current pilot and unit, in
  // unit-order mode for the lance when asked; the printed lines.
  Lines run(const std::string& declarations, const std::string& body, bool unitOrder = false) {
    // Naming the base class versions leaves the fake battlefield installed, so world keeps its
    // state between cases. Pilot memory, recorded counts and speech add up over a whole test, and
    // the checks after runCases rely on that.
    QelRunFixture::TearDown();
    QelRunFixture::SetUp();
    lines().clear();
    // Each run sets these again because a body may change them, as selectwarrior(0) does when it
    // leaves no current pilot.
    CurWarrior = world.pilot(1);
    CurObject = world.object(600);
    if (unitOrder) {
      IsUnitOrder = 1;
      CurGroup = theLance();
    }
    return runBody(declarations, body);
  }

  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases)
      EXPECT_EQ(run(c.declarations, c.body), c.expected) << c.body;
  }

  FakeBattlefield world;
};

// The ids fail in different ways: 5 is a lance id, 999 belongs to nothing, 800 is a building and
// 603 is a unit without a pilot. The answer depends on the routine: 0 where an id or a count of
// mates is expected, -1 for a status or an enemy count. A failed gettacorder must also leave the
// caller's time alone, so t still prints 9.0.
TEST_F(QelPilotFamilyTest, IdsThatNameNoUnitOrPilotGiveTheNotFoundValue) {
  runCases({
      {"", "print(getwarriorstatus(0)); print(getwarriorstatus(3));", {"-1", "-1"}},
      {"", "print(gettarget(5)); print(gettarget(999)); print(gettarget(800));", {"0", "0", "0"}},
      {"", "print(getchallenger(5)); print(getchallenger(800));", {"0", "0"}},
      {"", "print(setchallenger(600, 5)); print(setchallenger(800, 700));", {"-1", "-2"}},
      {"", "print(getvisualrange(5)); print(getvisualrange(800));", {"-1.0000", "-1.0000"}},
      {"var integer[4] l;",
       "print(getunitmates(800, l)); print(getunitmates(999, l));",
       {"0", "0"}},
      {"var real t; integer[14] d;",
       "t = 9.0; print(gettacorder(5, t, d)); print(t);",
       {"0", "9.0000"}},
      {"var real t; integer[14] d;", "print(getlasttacorder(603, t, d));", {"0"}},
      {"",
       "print(getenemycount(7)); print(getenemycount(999)); print(getenemycount(502));",
       {"-1", "-1", "-1"}},
      {"var real[3] r;",
       "getweaponranges(5, r); print(r[0]); print(r[1]); print(r[2]);",
       {"0.0000", "0.0000", "0.0000"}},
  });
}

// The list routines answer the number written, not the number found: five attackers give 2 in an
// array of two and 5 in an array of ten. The order routines answer the order code instead, so 16
// comes back although just four data words fit, the last being 100 + 3 = 103. A negative answer
// from the battlefield, -3 here, passes through unchanged.
TEST_F(QelPilotFamilyTest, ARoutineWritesNoFurtherThanTheScriptsArrayAndCountsWhatItWrote) {
  runCases({
      {"var integer[2] l;", "print(getattackers(l, 10.0)); print(l[1]);", {"2", "701"}},
      {"var integer[10] l;", "print(getattackers(l, 10.0)); print(l[4]);", {"5", "704"}},
      {"var integer[3] l;", "print(getalarmtriggers(l)); print(l[2]);", {"3", "703"}},
      {"var integer[2] l;", "print(getcontacts(l, 0, 0)); print(l[1]);", {"2", "800"}},
      {"var integer[2] l;", "print(getunitmates(-1, l)); print(l[1]);", {"2", "601"}},
      {"var integer[12] l;", "print(getunitmates(1, l));", {"0"}}, // lance id, empty here
      {"var real t; integer[4] d;",
       "print(gettacorder(600, t, d)); print(t); print(d[3]);",
       {"16", "2.5000", "103"}},
      {"var real t; integer[1] d;",
       "print(getlasttacorder(-1, t, d)); print(t); print(d[0]);",
       {"3", "1.5000", "100"}},
      {"var integer[1] l;", "print(getweaponsready(l, -1)); print(l[0]);", {"1", "3"}},
      {"var integer[8] l;", "print(getweaponsready(l, -1)); print(l[1]);", {"2", "5"}},
      {"var integer[8] l;", "print(getweaponslocked(l, -1));", {"-3"}},
  });
}

TEST_F(QelPilotFamilyTest, WeaponListsFromTheScriptAreFilteredAndSortedInPlaceWithinTheirRoom) {
  runCases({
      // n beyond the array filters only what the array holds.
      {"var integer[3] l;",
       "l[0] = 4; l[1] = 5; l[2] = 4; print(getweaponsready(l, 9)); print(l[0]);",
       {"1", "5"}},
      {"var integer[4] l;",
       "l[0] = 5; l[1] = 3; l[2] = 4; print(getweaponsready(l, 2)); print(l[1]);",
       {"2", "3"}},
      {"var integer[60] l;",
       "l[0] = 1; l[49] = 2; sortweapons(l, 60, 0); print(l[0]); print(l[49]);",
       {"2", "1"}},
      {"var integer[2] l;", "sortweapons(l, -1, 0); print(l[0]); print(l[1]);", {"4", "3"}},
  });
  // The first script asked for 9 entries with an array of three, so 3 went to the battlefield; the
  // second asked for 2 of four and kept that.
  EXPECT_EQ(world.filterCounts, (std::vector<int32_t>{3, 2}));
  // The request for 60 is cut to the sort limit although the array holds 60. For -1 the unit's own
  // weapons are loaded first, cut to 3 and 4 by the array of two, and come back reversed.
  EXPECT_EQ(world.sortCounts, (std::vector<int32_t>{qelWeaponSortEntries, 2}));
}

TEST_F(QelPilotFamilyTest, OnlyTheUnitsOwnWeaponIndexesReachTheUnit) {
  runCases({
      {"", "print(getweaponshots(4));", {"7"}},
      {"",
       "print(getweaponshots(-1)); print(getweaponshots(2)); print(getweaponshots(200));",
       {"-1", "-1", "-1"}},
  });
  // The printed -1 alone would not show that the refused indexes stopped early; this proves that
  // weapon 4 was the one index passed on.
  EXPECT_EQ(world.shotsAsked, (std::vector<int32_t>{4}));
}

TEST_F(QelPilotFamilyTest, MemoryCellsOutsideTheTableOrWithoutAPilotReadZeroAndKeepNothing) {
  runCases({
      {"", "setintegermemory(63, 12); print(getintegermemory(63));", {"12"}},
      {"",
       "setrealmemory(2, 1.5); print(getrealmemory(2)); print(getintegermemory(2));",
       {"1.5000", "1069547520"}},
      {"", "setintegermemory(-1, 5); print(getintegermemory(-1));", {"0"}},
      {"", "setintegermemory(64, 5); print(getintegermemory(64));", {"0"}},
      {"", "setrealmemory(100000, 5.0); print(getrealmemory(100000));", {"0.0000"}},
      {"",
       "print(selectwarrior(0)); setintegermemory(1, 9); print(getintegermemory(1));",
       {"1", "0"}},
  });
  // A cell holds raw bits, not a converted number: 1.5 as a float is 0x3FC00000, which reads back
  // as the integer 1069547520. Cell 1 is absent because its write came after selectwarrior(0),
  // when no pilot was current.
  const std::map<int32_t, uint32_t> stored = {{2, 0x3FC00000u}, {63, 12u}};
  EXPECT_EQ(world.pilotRecord(1).memory, stored);
  EXPECT_TRUE(world.pilotRecord(2).memory.empty());
}

TEST_F(QelPilotFamilyTest, SelectionAttackersAndContactsAtTheirEdges) {
  runCases({
      // selectwarrior answers the previous pilot's number and leaves none for index 0.
      {"",
       "print(selectwarrior(0)); print(selectwarrior(2)); print(selectwarrior(1));",
       {"1", "0", "2"}},
      {"",
       "print(getattackerinfo(0)); print(getattackerinfo(5)); print(getattackerinfo(700));",
       {"1000000.0000", "1000000.0000", "6.0000"}},
      {"var real d, f;",
       "d = 3.0; f = 3.0; print(getcontactrelativeposition(d, f)); print(d); print(f);",
       {"1", "-1.0000", "0.0000"}},
      {"var real d, f;",
       "print(selectcontact(0, 700)); print(getcontactrelativeposition(d, f)); print(d); print(f);",
       {"0", "0", "50.0000", "45.0000"}},
      {"", "print(selectcontact(0, 601)); print(getcontactid);", {"1", "0"}},
      {"",
       "print(getenemycount(500)); print(getenemycount(-1)); print(getenemycount(800));",
       {"10", "10", "11"}},
      {"", "print(gettimewithoutorders);", {"7.5000"}},
      {"",
       "print(playspeech(-1, 40)); print(playspeech(-1, -1)); print(playspeech(2, 39));",
       {"0", "0", "0"}},
  });
  // playspeech prints 0 in all three cases, so the recorded messages are what tells them apart: 40
  // and -1 were dropped and 39 was sent.
  EXPECT_EQ(world.speech, (std::vector<int32_t>{39}));
}

int countedAssertions = 0;
// Returning, instead of throwing as the usual sink does, lets the script run on to its print after
// a failed assertion.
int countAssertion(uint32_t, const char*) {
  ++countedAssertions;
  return 0;
}

TEST_F(QelPilotFamilyTest, GetTargetGivesZeroForAPilotlessUnitAndALanceWithoutPointTarget) {
  FailureSink previous = setFailureSink(countAssertion);
  countedAssertions = 0;
  runCases({
      {"", "print(gettarget(602));", {"0"}},
      {"", "print(gettarget(600));", {"700"}},
  });
  setFailureSink(previous);
  // Unit 602 has no pilot and accounts for the one assertion; 600 must add none. With the former
  // sink back in place, the same call for 602 raises.
  EXPECT_EQ(countedAssertions, 1);
  EXPECT_THROW(run("", "print(gettarget(602));"), FailureRaised);

  // In unit-order mode the lance's point answers, whichever unit is named.
  EXPECT_EQ(run("", "print(gettarget(602));", true), Lines{"0"});
  // The same script now gives 700 and raises nothing, although 602 still has no pilot, because the
  // answer comes from the point's target.
  world.pointTarget = world.object(700);
  EXPECT_EQ(run("", "print(gettarget(602));", true), Lines{"700"});
}

} // namespace
