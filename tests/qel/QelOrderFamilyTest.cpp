// The order routines over a fake battlefield: which order (the pilot's or the lance's) each
// routine gives with which values, what it answers, and the repair-bay check of `getfixed`.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "QelRunFixture.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "support/FailureCapture.h"

namespace {

using Lines = std::vector<std::string>;

// One object of the fake battlefield; its handle is its address.
struct FakeObject {
  // The part id is also the key in FakeObjects::byPart. makeObjects fills this struct by position,
  // so moving or inserting a field shifts the values in its rows, often without a compile error.
  int32_t part = 0;
  // The classes used here are 2 for walking machines, 3 for ground vehicles, 4 for infantry, 16
  // for buildings and 27 for tree buildings.
  int32_t objectClass = 2;
  int32_t alignment = 1;
  int32_t pilot = 0; // 0 none, else the pilot's number
  // Repair bays and their users.
  int32_t bayKind = -1;
  float refitPoints = 0.0f;
  int32_t occupant = 0; // part id
  int32_t partner = 0;  // part id
  bool needsRefit = false;
};

// The cast is undone by fake, so a handle must point at a FakeObject that is still alive. Entries
// of a std::map keep their address while others are added, so the handles in the Cur pointers stay
// valid.
GameObject* handle(FakeObject* object) { return reinterpret_cast<GameObject*>(object); }
FakeObject* fake(GameObject* object) { return reinterpret_cast<FakeObject*>(object); }

// Pilots and the lance are bare tokens: the routines never look inside them.
int32_t pilotTokens[4];
VornRider* pilotHandle(int32_t number) {
  return reinterpret_cast<VornRider*>(&pilotTokens[number]);
}
// Recovers the number by pointer subtraction: pilotHandle(3) lies three elements past the start
// and gives 3. This holds only for pointers into pilotTokens, so a null pilot must not get this
// far.
int32_t pilotNumber(VornRider* pilot) {
  return static_cast<int32_t>(reinterpret_cast<int32_t*>(pilot) - pilotTokens);
}
int32_t lanceToken;
MoverGroup* lanceHandle() { return reinterpret_cast<MoverGroup*>(&lanceToken); }

class FakeObjects final : public QelObjects {
public:
  std::map<int32_t, FakeObject> byPart;

  // Uses find and not operator[], so asking for an unknown id such as 9999, 0 or -1 gives null and
  // does not add an object to the map.
  GameObject* findObjectFromPart(int32_t id) override {
    auto found = byPart.find(id);
    return found != byPart.end() ? handle(&found->second) : nullptr;
  }
  int32_t partId(GameObject* object) override { return fake(object)->part; }
  int32_t objectClass(GameObject* object) override { return fake(object)->objectClass; }
  int32_t alignment(GameObject* object) override { return fake(object)->alignment; }
  VornRider* pilotOf(GameObject* object) override {
    return fake(object)->pilot != 0 ? pilotHandle(fake(object)->pilot) : nullptr;
  }
};

// Writes down every order as a line and answers `answer`.
class FakeOrders final : public QelOrders {
public:
  explicit FakeOrders(FakeObjects& objects) : objects_(objects) {}

  // Lines are joined without a separator, so a routine that gave two orders would leave both texts
  // here and fail the comparison.
  std::string calls;
  // The 7 shows whether a routine passes the answer on: orderpowerup prints 7, while orderwithdraw
  // prints 0 although the same 7 came back.
  int32_t answer = 7;

  int32_t pilotWait(VornRider* pilot, int32_t unitOrder, int32_t origin, float seconds,
                    int32_t clearTarget) override {
    char text[40];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return order(who(pilot) + " wait " + n(unitOrder) + n(origin) + text + " " + n(clearTarget));
  }
  // Values are logged in parameter order: in "pilot1 moveTo 0 1 1 (4,5,6) -1 1 " they are
  // unitOrder 0, setOrder 1, origin 1, the point, path -1 and run 1.
  int32_t pilotMoveToPoint(VornRider* pilot, int32_t unitOrder, int32_t setOrder, int32_t origin,
                           const vector_3d& point, int32_t path, uint32_t run) override {
    return order(who(pilot) + " moveTo " + n(unitOrder) + n(setOrder) + n(origin) + at(point) +
                 n(path) + n(static_cast<int32_t>(run)));
  }
  int32_t pilotMoveToObject(VornRider* pilot, int32_t unitOrder, int32_t setOrder, int32_t origin,
                            GameObject* target, int32_t path, uint32_t run) override {
    return order(who(pilot) + " moveToObject " + n(unitOrder) + n(setOrder) + n(origin) +
                 part(target) + n(path) + n(static_cast<int32_t>(run)));
  }
  int32_t pilotPowerUp(VornRider* pilot, int32_t unitOrder, int32_t origin) override {
    return order(who(pilot) + " powerUp " + n(unitOrder) + n(origin));
  }
  int32_t pilotPowerDown(VornRider* pilot, int32_t unitOrder, int32_t origin) override {
    return order(who(pilot) + " powerDown " + n(unitOrder) + n(origin));
  }
  // The script's last argument arrives here as flags: true is expected as 16 and false as 0. The
  // script has no argument for aim, which is expected as -1.
  int32_t pilotAttackObject(VornRider* pilot, int32_t unitOrder, int32_t origin, GameObject* target,
                            int32_t type, int32_t method, int32_t range, int32_t aim,
                            uint32_t flags) override {
    return order(who(pilot) + " attack " + n(unitOrder) + n(origin) + part(target) + n(type) +
                 n(method) + n(range) + n(aim) + n(static_cast<int32_t>(flags)));
  }
  int32_t pilotWithdraw(VornRider* pilot, int32_t unitOrder, int32_t origin,
                        const vector_3d& location) override {
    return order(who(pilot) + " withdraw " + n(unitOrder) + n(origin) + at(location));
  }
  int32_t pilotRefit(VornRider* pilot, int32_t origin, GameObject* machine,
                     uint32_t flags) override {
    return order(who(pilot) + " refit " + n(origin) + part(machine) +
                 n(static_cast<int32_t>(flags)));
  }
  // The target may be null: ordercapture(9999, 3) still gives its order, logged with "none",
  // whereas orderrefit gives no order for an unknown part.
  int32_t pilotCapture(VornRider* pilot, int32_t origin, GameObject* target,
                       uint32_t flags) override {
    return order(who(pilot) + " capture " + n(origin) + part(target) +
                 n(static_cast<int32_t>(flags)));
  }
  int32_t pilotLoadIntoCarrier(VornRider* pilot, int32_t origin, GameObject* carrier,
                               uint32_t flags) override {
    return order(who(pilot) + " board " + n(origin) + part(carrier) +
                 n(static_cast<int32_t>(flags)));
  }
  int32_t pilotDeployInfantry(VornRider* pilot, int32_t origin, uint32_t flags) override {
    return order(who(pilot) + " deploy " + n(origin) + n(static_cast<int32_t>(flags)));
  }
  int32_t pilotGetFixed(VornRider* pilot, int32_t origin, GameObject* bay,
                        uint32_t flags) override {
    return order(who(pilot) + " getFixed " + n(origin) + part(bay) +
                 n(static_cast<int32_t>(flags)));
  }

  // Group orders carry neither unitOrder nor path, so the lance's line for the same script call
  // has two numbers fewer than the pilot's.
  int32_t groupMoveToPoint(MoverGroup* group, int32_t setOrder, int32_t origin,
                           const vector_3d& point, uint32_t run) override {
    return order(lance(group) + " moveTo " + n(setOrder) + n(origin) + at(point) +
                 n(static_cast<int32_t>(run)));
  }
  int32_t groupMoveToObject(MoverGroup* group, int32_t setOrder, int32_t origin, GameObject* target,
                            uint32_t run) override {
    return order(lance(group) + " moveToObject " + n(setOrder) + n(origin) + part(target) +
                 n(static_cast<int32_t>(run)));
  }
  int32_t groupPowerUp(MoverGroup* group, int32_t origin) override {
    return order(lance(group) + " powerUp " + n(origin));
  }
  int32_t groupPowerDown(MoverGroup* group, int32_t origin) override {
    return order(lance(group) + " powerDown " + n(origin));
  }
  int32_t groupAttackObject(MoverGroup* group, int32_t origin, GameObject* target, int32_t type,
                            int32_t method, int32_t range, int32_t aim, uint32_t flags) override {
    return order(lance(group) + " attack " + n(origin) + part(target) + n(type) + n(method) +
                 n(range) + n(aim) + n(static_cast<int32_t>(flags)));
  }
  int32_t groupWithdraw(MoverGroup* group, int32_t origin, const vector_3d& location) override {
    return order(lance(group) + " withdraw " + n(origin) + at(location));
  }

  int32_t repairBayKind(GameObject* object) override { return fake(object)->bayKind; }
  float refitPoints(GameObject* object) override { return fake(object)->refitPoints; }
  // An occupant of 0 gives null because no object has part 0, and that is how a free bay looks to
  // getfixed.
  GameObject* bayOccupant(GameObject* object) override {
    return objects_.findObjectFromPart(fake(object)->occupant);
  }
  // This link is stored on the unit's side: 604 names bay 900 while 900 has no occupant, so
  // getfixed(604, 900, 0) passes the occupant check and is stopped by the partner check.
  GameObject* servicePartner(GameObject* object) override {
    return objects_.findObjectFromPart(fake(object)->partner);
  }
  bool needsRefit(GameObject* object) override { return fake(object)->needsRefit; }

private:
  int32_t order(const std::string& line) {
    calls += line;
    return answer;
  }
  // The space after each number is part of the format, which is why expected lines end in a space.
  static std::string n(int32_t value) { return std::to_string(value) + " "; }
  static std::string who(VornRider* pilot) { return "pilot" + std::to_string(pilotNumber(pilot)); }
  // A question mark in the log means that a routine passed some other group, null included.
  static std::string lance(MoverGroup* group) { return group == lanceHandle() ? "lance" : "?"; }
  static std::string part(GameObject* object) {
    return object != nullptr ? n(fake(object)->part) : "none ";
  }
  // %g drops trailing zeros, so a coordinate of 4.0 is logged as 4.
  static std::string at(const vector_3d& point) {
    char text[48];
    std::snprintf(text, sizeof text, "(%g,%g,%g) ", static_cast<double>(point.x),
                  static_cast<double>(point.y), static_cast<double>(point.z));
    return text;
  }

  FakeObjects& objects_;
};

constexpr int32_t noPart = 0;

class QelOrderFamilyTest : public QelRunFixture {
protected:
  void SetUp() override {
    QelRunFixture::SetUp();
    QelBattlefield battlefield;
    battlefield.objects = &objects;
    battlefield.orders = &orders;
    setQelBattlefield(battlefield);
    // The current pilot 1 drives walking machine 600; 700 is its contact.
    CurWarrior = pilotHandle(1);
    CurGroup = lanceHandle();
    CurObject = objects.findObjectFromPart(600);
    CurContact = objects.findObjectFromPart(700);
  }
  // Undoes SetUp in reverse: the battlefield's pointers to this fixture's members are withdrawn
  // before those members are destroyed.
  void TearDown() override {
    setQelBattlefield(QelBattlefield{});
    resetQelContext();
    QelRunFixture::TearDown();
  }

  // Runs the statements on a fresh engine with the context kept, in unit-order mode or not.
  Lines run(const std::string& body, bool unitOrder, int32_t current = 600) {
    // Saved across the engine restart because a test may have set these pointers, even to null, on
    // purpose. CurObject is left out, as it is looked up anew from the part id in current.
    VornRider* pilot = CurWarrior;
    MoverGroup* group = CurGroup;
    GameObject* contact = CurContact;
    // The calls are qualified to reach only the base versions. The overrides in this class would
    // also take the battlefield away and put the default pilot, lance and contact back.
    QelRunFixture::TearDown();
    QelRunFixture::SetUp();
    lines().clear();
    CurWarrior = pilot;
    CurGroup = group;
    CurContact = contact;
    CurObject = objects.findObjectFromPart(current);
    IsUnitOrder = unitOrder ? 1 : 0;
    orders.calls.clear();
    return runBody("var real[3] p; real r; integer k;",
                   "p[0] = 4.0; p[1] = 5.0; p[2] = 6.0; " + body);
  }

  static FakeObjects makeObjects() {
    FakeObjects made;
    // Rows may stop early, and fields left out keep their defaults: {700, 2, -1, 0} has bay kind
    // -1 and no refit points. A part id used twice would replace the earlier row.
    auto add = [&made](FakeObject object) { made.byPart[object.part] = object; };
    add({600, 2, 1, 1, -1, 0.0f, noPart, noPart, true}); // the current machine, needs a refit
    add({601, 2, 1, 2});                                 // a lance mate, in bay 906
    add({602, 3, 1, 3, -1, 0.0f, noPart, noPart, true}); // a ground vehicle that needs a refit
    add({603, 4, 1, 3});                                 // infantry
    add({604, 2, 1, 2, -1, 0.0f, noPart, 900, true});    // being repaired at bay 900
    add({605, 2, 1, 2});                                 // needs no refit
    // 606 matches 600 except for the missing pilot, so getfixed(606, 900, 0) passes the other
    // checks and answers -1 for that reason alone.
    add({606, 2, 1, 0, -1, 0.0f, noPart, noPart, true}); // without a pilot
    add({700, 2, -1, 0});                                // the enemy contact
    add({800, 16, 1, 0});                                // a building to capture
    // Repair bays (tree buildings, class 27).
    add({900, 27, 1, 0, 1, 50.0f});      // for walking machines
    // From here on each bay differs from 900 in one field besides its part id, so a different
    // answer from getfixed can be traced to that field.
    add({901, 27, 1, 0, 0, 50.0f});      // for ground vehicles
    add({902, 27, 1, 0, -1, 50.0f});     // a tree building that is no bay
    add({903, 16, 1, 0, 1, 50.0f});      // a building, whatever it says of bays
    add({904, 27, 1, 0, 1, 0.0f});       // spent
    add({905, 27, -1, 0, 1, 50.0f});     // of the other side
    add({906, 27, 1, 0, 1, 50.0f, 601}); // serving 601
    return made;
  }

  // Must stay declared before orders: members are initialized in order of declaration, and orders
  // keeps a reference to this one.
  FakeObjects objects = makeObjects();
  FakeOrders orders{objects};
};

struct OrderCase {
  bool unitOrder;
  const char* body;
  const char* printed;
  const char* calls; // "" none
  int32_t current = 600;
};

// Runs each row by itself and compares both effects of a routine: the number the script prints and
// the order that reached the fake. With an empty log, the printed answer came from the routine
// itself.
TEST_F(QelOrderFamilyTest, EachRoutineGivesItsOrderWithItsValues) {
  // Object arguments differ by routine. For ordermovetoobject, -1 is the current object 600 and an
  // unknown part answers 1 without an order. orderattackobject takes 0 and -1 as no target and
  // still gives the order, while the unknown part 7 answers 1. Refit, capture, boarding and
  // deploying go to the pilot of the current object: with 606 as current no refit is ordered
  // although CurWarrior is still pilot 1, and with 603 it is pilot 3 who boards. Their print(0)
  // only shows that the program went on.
  const OrderCase cases[] = {
      // The pilot: unit-order flag 0, set-order 1, origin 1, no path; the pilot's answer.
      {false, "print(ordermoveto(p, true));", "7", "pilot1 moveTo 0 1 1 (4,5,6) -1 1 "},
      {false, "print(ordermovetoobject(700, false));", "7", "pilot1 moveToObject 0 1 1 700 -1 0 "},
      {false, "print(ordermovetoobject(-1, true));", "7", "pilot1 moveToObject 0 1 1 600 -1 1 "},
      {false, "print(ordermovetoobject(5, true));", "1", ""},
      {false, "print(ordermovetoobject(9999, true));", "1", ""},
      {false, "print(ordermovetocontact(true));", "7", "pilot1 moveToObject 0 1 1 700 -1 1 "},
      {false, "print(orderpowerup);", "7", "pilot1 powerUp 0 1 "},
      {false, "print(orderpowerdown);", "7", "pilot1 powerDown 0 1 "},
      {false, "print(orderattackobject(700, 1, 2, 3, true));", "7",
       "pilot1 attack 0 1 700 1 2 3 -1 16 "},
      {false, "print(orderattackobject(0, 0, 0, 0, false));", "7",
       "pilot1 attack 0 1 none 0 0 0 -1 0 "},
      {false, "print(orderattackobject(-1, 0, 0, 0, false));", "7",
       "pilot1 attack 0 1 none 0 0 0 -1 0 "},
      {false, "print(orderattackobject(7, 0, 0, 0, false));", "1", ""},
      {false, "print(orderattackcontact(1, 2, 3, false));", "7",
       "pilot1 attack 0 1 700 1 2 3 -1 0 "},
      {false, "print(orderwithdraw);", "0", "pilot1 withdraw 0 1 (0,0,0) "},
      {false, "print(orderwait(2.0, true));", "7", "pilot1 wait 0 1 2.0 1 "},
      // The lance: its own argument lists; a lance always runs to an object.
      {true, "print(ordermoveto(p, false));", "7", "lance moveTo 1 1 (4,5,6) 0 "},
      {true, "print(ordermovetoobject(700, false));", "7", "lance moveToObject 1 1 700 1 "},
      {true, "print(ordermovetoobject(165, true));", "1", ""},
      {true, "print(ordermovetocontact(false));", "7", "lance moveToObject 1 1 700 1 "},
      {true, "print(orderpowerup);", "7", "lance powerUp 1 "},
      {true, "print(orderpowerdown);", "7", "lance powerDown 1 "},
      {true, "print(orderattackobject(700, 1, 2, 3, true));", "7",
       "lance attack 1 700 1 2 3 -1 16 "},
      {true, "print(orderattackobject(500, 1, 2, 3, true));", "1", ""},
      {true, "print(orderwithdraw);", "0", "lance withdraw 1 (0,0,0) "},
      // Always the pilot, whatever the mode.
      {true, "print(orderattackcontact(1, 2, 3, true));", "7",
       "pilot1 attack 0 1 700 1 2 3 -1 16 "},
      {true, "orderrefit(601, 5); print(0);", "0", "pilot1 refit 1 601 5 "},
      {true, "ordercapture(800, 3); print(0);", "0", "pilot1 capture 1 800 3 "},
      // The pilot's own orders for the current unit.
      {false, "orderrefit(602, 5); print(0);", "0", ""},
      {false, "orderrefit(9999, 5); print(0);", "0", ""},
      {false, "orderrefit(601, 5); print(0);", "0", "", 606},
      {false, "ordercapture(9999, 3); print(0);", "0", "pilot1 capture 1 none 3 "},
      {false, "ordercapture(800, 3); print(0);", "0", "", 800},
      {false, "orderloadzozazudids(602); print(0);", "0", "pilot3 board 1 602 0 ", 603},
      {false, "orderloadzozazudids(601); print(0);", "0", "", 603},
      {false, "orderloadzozazudids(602); print(0);", "0", ""},
      {false, "orderdeployzozazudids(2); print(0);", "0", "pilot3 deploy 1 2 ", 602},
      {false, "orderdeployzozazudids(2); print(0);", "0", ""},
      // No order at all.
      {false, "print(ordertest(42));", "42", ""},
      {true, "print(ordertest(-3));", "-3", ""},
      {false,
       "ordertraversepath; orderpatrolpath; attackclosesttarget; attackperorders; retreat; "
       "fireuponenemyfireonly; print(1);",
       "1", ""},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(std::string(c.unitOrder ? "unit order: " : "pilot order: ") + c.body);
    // Must come before the log is read, as run empties the log and then fills it.
    EXPECT_EQ(run(c.body, c.unitOrder, c.current), Lines{c.printed});
    EXPECT_EQ(orders.calls, c.calls);
  }
}

// A missing pilot answers -2 and a missing lance -1. The last row is in unit-order mode and still
// expects -2, because orderattackcontact goes to the pilot in both modes.
TEST_F(QelOrderFamilyTest, WithoutAPilotOrALanceNoOrderIsGiven) {
  const OrderCase cases[] = {
      {false, "print(ordermoveto(p, true));", "-2", ""},
      {false, "print(ordermovetoobject(700, true));", "-2", ""},
      {false, "print(orderattackobject(0, 0, 0, 0, false));", "-2", ""},
      {false, "print(orderpowerup);", "-2", ""},
      {false, "print(orderwithdraw);", "-2", ""},
      {false, "print(orderwait(1.0, false));", "-2", ""},
      {true, "print(ordermoveto(p, true));", "-1", ""},
      {true, "print(ordermovetocontact(true));", "-1", ""},
      {true, "print(orderattackobject(700, 0, 0, 0, false));", "-1", ""},
      {true, "print(orderpowerdown);", "-1", ""},
      {true, "print(orderwithdraw);", "-1", ""},
      {true, "print(orderattackcontact(0, 0, 0, false));", "-2", ""},
  };
  CurWarrior = nullptr;
  CurGroup = nullptr;
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(std::string(c.unitOrder ? "unit order: " : "pilot order: ") + c.body);
    EXPECT_EQ(run(c.body, c.unitOrder), Lines{c.printed});
    EXPECT_EQ(orders.calls, c.calls);
  }
  // No contact: the contact orders give none either.
  CurWarrior = pilotHandle(1);
  // With the pilot back and pilot mode on, only the missing contact can cause the answers: -1 from
  // ordermovetocontact and -2 from orderattackcontact.
  CurContact = nullptr;
  EXPECT_EQ(
      run("print(ordermovetocontact(true)); print(orderattackcontact(0, 0, 0, false));", false),
      (Lines{"-1", "-2"}));
  EXPECT_EQ(orders.calls, "");
}

// setordermode answers the mode that was on before the call. Starting in unit-order mode, the
// first call prints 1 and the second 0, since the first has already switched it off; the power-up
// then goes to the pilot.
TEST_F(QelOrderFamilyTest, SetOrderModeSwitchesUnitOrdersOffWhateverItsArgument) {
  EXPECT_EQ(run("print(setordermode(1)); print(orderpowerup);", false), (Lines{"0", "7"}));
  EXPECT_EQ(orders.calls, "pilot1 powerUp 0 1 ");
  EXPECT_EQ(IsUnitOrder, 0);
  EXPECT_EQ(run("print(setordermode(1)); print(setordermode(0)); print(orderpowerup);", true),
            (Lines{"1", "0", "7"}));
  EXPECT_EQ(orders.calls, "pilot1 powerUp 0 1 ");
  EXPECT_EQ(IsUnitOrder, 0);
}

// Ties go to the even neighbour: 2.5 waits 2 and 3.5 waits 4. An infinite wait stops at the limits
// of a 32-bit integer; the upper one is logged as 2147483648.0 because 2147483647 has no exact
// float and rounds up to it. NaN becomes 0.
TEST_F(QelOrderFamilyTest, WaitsAreWholeSecondsRoundedHalfToEven) {
  struct Case {
    const char* seconds;
    const char* waited;
  };
  // r is infinite (1e40 does not fit a real); infinity less itself is NaN.
  const Case cases[] = {
      {"2.5", "2.0"}, {"3.5", "4.0"},        {"-2.5", "-2.0"},        {"2.4999", "2.0"},
      {"7.0", "7.0"}, {"r", "2147483648.0"}, {"-r", "-2147483648.0"}, {"r - r", "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The row's text is pasted into the call, so r is made infinite beforehand: the products go
    // 1e20, 1e30 and then past the largest float, about 3.4e38.
    EXPECT_EQ(
        run(std::string("r = 1e10; r = r * r * r * r; print(orderwait(") + c.seconds + ", false));",
            false),
        Lines{"7"});
    EXPECT_EQ(orders.calls, std::string("pilot1 wait 0 1 ") + c.waited + " 0 ");
  }
}

// In unit-order mode orderwait raises a failure and returns no answer, so the test expects the
// exception and an empty log: neither the lance nor the pilot may be told to wait first.
TEST_F(QelOrderFamilyTest, AWaitForTheWholeLanceEndsTheProgram) {
  try {
    run("print(orderwait(2.0, false));", true);
    // Reached only when run returns normally; without this line a missing failure would go
    // unnoticed.
    ADD_FAILURE() << "no failure raised";
  } catch (const FailureRaised& failure) {
    EXPECT_NE(std::string(failure.what()).find(" Team orderwait needs support "), std::string::npos)
        << failure.what();
  }
  EXPECT_EQ(orders.calls, "");
}

// Where a case fails two checks, its number shows which comes first. Unit and bay both unknown
// give 8, and an unknown unit at a spent bay gives 1. Unit 601, which occupies bay 906 but needs
// no refit, gives 3 and not 6. Vehicle 602 at the occupied bay for walking machines gives 4 and
// not 2.
TEST_F(QelOrderFamilyTest, GetFixedChecksTheBayAndTheUnitInOrder) {
  struct Case {
    const char* call;
    int32_t answer; // what the pilot answers the order
    const char* printed;
    const char* calls;
  };
  // An order is logged only in the cases where the bay and the unit pass. The pilot's 0 is printed
  // as 0, but his 1 comes out as -1, the same number as for a unit without a pilot; only the log
  // tells those two apart.
  const Case cases[] = {
      {"getfixed(600, 900, 4)", 0, "0", "pilot1 getFixed 1 900 4 "},
      {"getfixed(602, 901, 0)", 0, "0", "pilot3 getFixed 1 901 0 "},
      {"getfixed(600, 900, 4)", 1, "-1", "pilot1 getFixed 1 900 4 "},
      {"getfixed(606, 900, 0)", 0, "-1", ""},
      // Not a repair bay: no tree building, or one without the flag, or nothing.
      {"getfixed(600, 902, 0)", 0, "8", ""},
      {"getfixed(600, 903, 0)", 0, "8", ""},
      {"getfixed(600, 9999, 0)", 0, "8", ""},
      {"getfixed(600, 5, 0)", 0, "8", ""},
      {"getfixed(9999, 9999, 0)", 0, "8", ""},
      // A spent bay, before anything is asked of the unit.
      {"getfixed(600, 904, 0)", 0, "1", ""},
      {"getfixed(9999, 904, 0)", 0, "1", ""},
      // No walking machine or ground vehicle; -1 is no current object here.
      {"getfixed(603, 900, 0)", 0, "7", ""},
      {"getfixed(9999, 900, 0)", 0, "7", ""},
      {"getfixed(-1, 900, 0)", 0, "7", ""},
      {"getfixed(700, 900, 0)", 0, "9", ""},
      {"getfixed(600, 905, 0)", 0, "9", ""},
      // The bay's occupant comes before the kind of bay.
      {"getfixed(601, 906, 0)", 0, "3", ""},
      {"getfixed(600, 906, 0)", 0, "4", ""},
      {"getfixed(602, 906, 0)", 0, "4", ""},
      {"getfixed(602, 900, 0)", 0, "2", ""},
      {"getfixed(600, 901, 0)", 0, "2", ""},
      {"getfixed(604, 900, 0)", 0, "5", ""},
      {"getfixed(605, 900, 0)", 0, "6", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    orders.answer = c.answer;
    EXPECT_EQ(run(std::string("print(") + c.call + ");", false), Lines{c.printed});
    EXPECT_EQ(orders.calls, c.calls);
  }
}

} // namespace
