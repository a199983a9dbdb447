// The damage, health and repair routines against a small fake battlefield: the routines' own
// rules (capacities, health factors, hit splitting and clamping, repair order, the multiplayer
// rule) without a world behind them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "QelRoutineCall.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelRoutineFamilies.h"

namespace {

// The numbers qelDamageRoutine is asked for. The enum is unscoped so that a key converts to
// int32_t by itself when passed to call.
enum Key : int32_t {
  damageobject = 101,
  getarmorpts = 145,
  getmaxarmor = 146,
  getpilotwounds = 148,
  setpilotwounds = 149,
  getobjectdmgpts = 151,
  getobjectmaxdmg = 152,
  getobjectdamage = 153,
  setobjectdamage = 154,
  getunitstatus = 189,
  repair = 190,
  getrepairstate = 192,
};

// Stands in for both a unit and its pilot. The accessors index without a range check, so armor and
// maxArmor need equal lengths, and so do body, maxBody and state.
struct FakeObject {
  int32_t objectClass = 2;
  bool typed = true;
  bool building = false;
  bool disabled = false;
  bool destroyed = false;
  float damage = 0.0f;
  int32_t level = 0;
  int32_t kind = -1;
  int32_t kindLevel = 0;
  std::vector<float> armor;
  std::vector<int32_t> maxArmor;
  std::vector<float> body;
  std::vector<int32_t> maxBody;
  std::vector<int32_t> state;
  float weapons = 0.0f;
  float maxWeapons = 0.0f;
  bool piloted = false;
  float wounds = 0.0f;
};

// One recorded takeWeaponHit call. The weapon hit is stored by value, so it can be checked after
// the routine has returned.
struct Hit {
  GameObject* target;
  QelWeaponHit hit;
  int32_t send;
};

enum class Play { single, server, client };

// Turns the fake's address into an opaque engine pointer, and fake turns it back. No real
// GameObject is behind it, so code under test may reach it only through the interfaces below.
GameObject* handle(FakeObject& object) { return reinterpret_cast<GameObject*>(&object); }
FakeObject& fake(GameObject* object) { return *reinterpret_cast<FakeObject*>(object); }
FakeObject& fake(VornRider* pilot) { return *reinterpret_cast<FakeObject*>(pilot); }

// Objects by part id, lance 1 of commander 0, every hit handed out, and the kind of game.
class FakeBattlefield final : public QelObjects, public QelDamage, public QelMultiplayer {
public:
  // A std::map keeps its elements in place while others are added, so handles and references taken
  // from earlier objects stay valid.
  std::map<int32_t, FakeObject> parts;
  std::vector<GameObject*> lance;
  std::vector<Hit> hits;
  Play play = Play::single;

  GameObject* findObjectFromPart(int32_t id) override {
    auto found = parts.find(id);
    return found != parts.end() ? handle(found->second) : nullptr;
  }
  MoverGroup* commanderGroup(int32_t commander, int32_t index) override {
    // Commander 0 has one group, at index 0. The tests reach it with target id 1, while id 2 finds
    // no group.
    return commander == 0 && index == 0 ? reinterpret_cast<MoverGroup*>(&lance) : nullptr;
  }
  void groupUnits(MoverGroup* group, std::vector<GameObject*>& out) override {
    // Replaces the contents of out instead of appending to them.
    out = *reinterpret_cast<std::vector<GameObject*>*>(group);
  }
  int32_t objectClass(GameObject* object) override { return fake(object).objectClass; }
  bool hasType(GameObject* object) override { return fake(object).typed; }
  bool isDisabled(GameObject* object) override {
    // A destroyed object also counts as disabled, so a test needs to set just one of the flags.
    return fake(object).disabled || fake(object).destroyed;
  }
  bool isDestroyed(GameObject* object) override { return fake(object).destroyed; }
  VornRider* pilotOf(GameObject* object) override {
    // The pilot handle is the unit's own address, which is why the wounds are kept in FakeObject.
    // Without a pilot the routines get null.
    return fake(object).piloted ? reinterpret_cast<VornRider*>(object) : nullptr;
  }

  int32_t armorCount(GameObject* object) override {
    return static_cast<int32_t>(fake(object).armor.size());
  }
  float armor(GameObject* object, int32_t at) override { return fake(object).armor[at]; }
  int32_t maxArmor(GameObject* object, int32_t at) override { return fake(object).maxArmor[at]; }
  void setArmor(GameObject* object, int32_t at, float value) override {
    fake(object).armor[at] = value;
  }
  int32_t bodyCount(GameObject* object) override {
    return static_cast<int32_t>(fake(object).body.size());
  }
  float body(GameObject* object, int32_t at) override { return fake(object).body[at]; }
  int32_t maxBody(GameObject* object, int32_t at) override { return fake(object).maxBody[at]; }
  int32_t bodyState(GameObject* object, int32_t at) override { return fake(object).state[at]; }
  void setBody(GameObject* object, int32_t at, float value) override {
    fake(object).body[at] = value;
  }
  float weaponEffectiveness(GameObject* object) override { return fake(object).weapons; }
  float maxWeaponEffectiveness(GameObject* object) override { return fake(object).maxWeapons; }
  float pilotWounds(VornRider* pilot) override { return fake(pilot).wounds; }
  void setPilotWounds(VornRider* pilot, float wounds) override { fake(pilot).wounds = wounds; }
  float damage(GameObject* object) override { return fake(object).damage; }
  bool isBuilding(GameObject* object) override { return fake(object).building; }
  int32_t typeDamageLevel(GameObject* object) override { return fake(object).level; }
  int32_t miscKind(GameObject* object) override { return fake(object).kind; }
  int32_t kindDamageLevel(GameObject* object, int32_t kind) override {
    // Answers only for the object's own kind, so a routine that passes a different kind gets
    // capacity 0 and the expected numbers no longer match.
    return kind == fake(object).kind ? fake(object).kindLevel : 0;
  }
  void takeWeaponHit(GameObject* object, const QelWeaponHit& hit, int32_t send) override {
    // Only records the hit and leaves the object's damage alone. A routine that split its work by
    // rereading the damage after each hit would see no progress here.
    hits.push_back({object, hit, send});
  }

  // Server and client both count as a multiplayer game; isServer tells them apart.
  bool isGame() override { return play != Play::single; }
  bool isServer() override { return play == Play::server; }
};

StackItem integer(int32_t value) { return integerItem(value); }
StackItem real(float value) { return realItem(value); }
// The key needs a registered routine. The caller picks the integer or real field of the result,
// and has to pick the one that routine writes.
StackItem call(int32_t key, std::initializer_list<StackItem> arguments) {
  return callRoutine(qelDamageRoutine(key), arguments);
}

// A walking machine: 11 armour locations of 20 and 8 body locations of 10, all intact, with
// its weapons whole and an unhurt pilot.
FakeObject intactMachine() {
  FakeObject unit;
  unit.objectClass = 2;
  // In the tests below, armour 0 is the head, 1 the centre, 2 and 3 the sides, and 4 and 5 the
  // arms. Location 8 is the rear of 1, 9 lies over body 2, and 10 counts with the sides.
  unit.armor.assign(11, 20.0f);
  unit.maxArmor.assign(11, 20);
  unit.body.assign(8, 10.0f);
  unit.maxBody.assign(8, 10);
  unit.state.assign(8, 0);
  unit.weapons = 8.0f;
  unit.maxWeapons = 8.0f;
  unit.piloted = true;
  return unit;
}

// Here level is the damage capacity that typeDamageLevel reports, and damage is what has been
// taken so far. There are no armour or body locations.
FakeObject structure(int32_t objectClass, int32_t level, float damage, bool building = true) {
  FakeObject object;
  object.objectClass = objectClass;
  object.building = building;
  object.level = level;
  object.damage = damage;
  return object;
}

// The type level stays 0, so a capacity can come only from kindDamageLevel and not by accident
// from the type.
FakeObject miscObject(int32_t kind, int32_t kindLevel, float damage) {
  FakeObject object = structure(24, 0, damage);
  object.kind = kind;
  object.kindLevel = kindLevel;
  return object;
}

constexpr int32_t part = 600;
// No test places an object under this id, so looking it up gives null.
constexpr int32_t missing = 601;

class QelDamageFamilyTest : public ::testing::Test {
protected:
  // The same world object serves as the objects, the damage and the multiplayer interface, so a
  // routine's calls through each of them meet the same state.
  void SetUp() override {
    QelBattlefield battlefield;
    battlefield.objects = &world;
    battlefield.damage = &world;
    setQelBattlefield(battlefield);
    setQelMultiplayer(&world);
  }
  // The fixture's members are destroyed after TearDown, so the registered pointers to world are
  // withdrawn while it still exists.
  void TearDown() override {
    setQelBattlefield(QelBattlefield{});
    setQelMultiplayer(nullptr);
    resetQelContext();
  }

  // Stores a copy, so changes made by a routine do not reach the caller's object. Placing again
  // under the same id overwrites the element at the same address and thereby resets it.
  FakeObject& place(const FakeObject& object, int32_t id = part) {
    return world.parts[id] = object;
  }

  FakeBattlefield world;
};

TEST_F(QelDamageFamilyTest, NamesThatFindNothingGiveTheNotFoundValues) {
  place(intactMachine());
  struct Case {
    Key key;
    std::vector<StackItem> arguments;
    int32_t integerResult;
  };
  // Ids that find nothing, and objects of the wrong kind for the routine.
  place(structure(16, 200, 50.0f), 700);
  // Alters the stored copy: 701 has a machine's full data but class 4, so the class alone makes
  // the routines turn it down.
  place(intactMachine(), 701).objectClass = 4;
  // For damageobject the first argument is the target and the second the attacker. A missing
  // attacker gives -1, a missing target -2, and target id 0 also counts as missing.
  const Case cases[] = {
      {getarmorpts, {integer(missing)}, 0},
      {getarmorpts, {integer(700)}, 0},
      {getmaxarmor, {integer(-1)}, 0},
      {getobjectdmgpts, {integer(part)}, 0},
      {getobjectmaxdmg, {integer(missing)}, 0},
      {getobjectdamage, {integer(0)}, 0},
      {getrepairstate, {integer(missing)}, 0},
      {getrepairstate, {integer(700)}, 0},
      {damageobject,
       {integer(part), integer(missing), integer(3), real(10.0f), integer(0), real(0.0f),
        real(0.0f)},
       -1},
      {damageobject,
       {integer(missing), integer(part), integer(3), real(10.0f), integer(0), real(0.0f),
        real(0.0f)},
       -2},
      {damageobject,
       {integer(0), integer(part), integer(3), real(10.0f), integer(0), real(0.0f), real(0.0f)},
       -2},
  };
  for (const Case& c : cases) {
    // The routine is run directly because the result starts at -12345: a routine that returned
    // without writing it would be noticed. The arguments are in a vector, which call cannot take
    // as an initializer list.
    QelRunArgs args{};
    for (StackItem argument : c.arguments)
      args.value[args.count++] = argument;
    StackItem result = integer(-12345);
    qelDamageRoutine(c.key)(args, result);
    EXPECT_EQ(result.integer, c.integerResult) << c.key << " " << c.arguments[0].integer;
  }
  // These two routines answer with a real number, so they are checked apart from the integer
  // table.
  EXPECT_EQ(call(getunitstatus, {integer(missing)}).real, 0.0f);
  EXPECT_EQ(call(getunitstatus, {integer(701)}).real, 0.0f);
  EXPECT_EQ(call(getpilotwounds, {integer(missing)}).real, 0.0f);
  EXPECT_EQ(call(getpilotwounds, {integer(700)}).real, 0.0f);
  // Neither call has a result to compare. The empty hit list shows that setobjectdamage, and the
  // damageobject cases above, struck nothing.
  call(repair, {integer(701), real(50.0f)});
  call(setobjectdamage, {integer(missing), integer(50)});
  EXPECT_TRUE(world.hits.empty());
}

// For a walking machine the status is a product of factors, so a single factor of 0 brings it to
// 0. Structures use the capacity that is left, and each case places its own object under the same
// id.
TEST_F(QelDamageFamilyTest, UnitStatusIsAHealthPercentagePerClass) {
  FakeObject damaged = intactMachine();
  damaged.armor[0] = 9.0f; // head 9 / 18
  damaged.maxArmor[0] = 18;
  damaged.armor[1] = 30.0f; // centre 30 / 40, but its rear (5 / 10) is weaker
  damaged.maxArmor[1] = 40;
  // The rear ratio 5 / 10 = 0.5 is below the front's 30 / 40 = 0.75, so the rear decides and the
  // centre factor becomes 0.75.
  damaged.armor[8] = 5.0f;
  damaged.maxArmor[8] = 10;
  damaged.armor[2] = 20.0f; // sides (20 + 10 + 5 + 5) / (20 + 20 + 10 + 10)
  damaged.armor[3] = 10.0f;
  damaged.armor[9] = 5.0f;
  damaged.maxArmor[9] = 10;
  damaged.armor[10] = 5.0f;
  damaged.maxArmor[10] = 10;
  damaged.armor[4] = 10.0f; // arms (10 + 0) / 40, squared
  // An arm at 0 does not bring the status to 0: the two arms are summed first, and 10 / 40 still
  // gives the factor 0.8125.
  damaged.armor[5] = 0.0f;
  damaged.weapons = 6.0f;
  damaged.wounds = 2.7f; // two whole wounds
  // 100 x weapons 0.75 x head 0.7 x centre 0.75 x sides 0.9167 x arms 0.8125^2 x wounds 0.85
  const float damagedStatus = 20.253387f;

  FakeObject destroyed = intactMachine();
  destroyed.destroyed = true;
  FakeObject disabled = intactMachine();
  disabled.disabled = true;
  FakeObject unpiloted = intactMachine();
  unpiloted.piloted = false;
  unpiloted.weapons = 0.0f;
  unpiloted.maxWeapons = 0.0f; // no weapons: counts as whole
  FakeObject deadPilot = intactMachine();
  deadPilot.wounds = 9.0f;
  FakeObject oddWounds = intactMachine();
  oddWounds.wounds = -3.0f;
  FakeObject frontWeaker = intactMachine();
  frontWeaker.armor[1] = 10.0f; // the front is the weaker face: the rear is not read
  frontWeaker.armor[8] = 15.0f;
  FakeObject noArmorMaxima = intactMachine();
  // With each maximum at 0 there is no ratio to form. Such locations count as whole, so the
  // expected status is 100 and not 0 or NaN.
  noArmorMaxima.maxArmor.assign(11, 0);

  // Class 3 has its own rule. Half the weapons, one wound and the worn locations 0 to 3 give 13.3,
  // and the turret's 0 of 10 must not change that.
  FakeObject vehicle;
  vehicle.objectClass = 3;
  vehicle.armor = {10.0f, 5.0f, 0.0f, 8.0f, 0.0f};
  vehicle.maxArmor = {10, 10, 10, 8, 10}; // location 4 (turret) is not read
  vehicle.weapons = 1.0f;
  vehicle.maxWeapons = 2.0f;
  vehicle.piloted = true;
  vehicle.wounds = 1.0f;
  FakeObject deadVehicle = vehicle;
  deadVehicle.destroyed = true;

  // A train car reports the share of damage taken, not the health left: 30 / 120 gives 25, and
  // damage past the capacity stops at 100.
  FakeObject trainCar = structure(29, 120, 30.0f, false);
  FakeObject infantry = intactMachine();
  // Holds intact armour, body and weapons, so the expected 0 comes from class 4 and not from
  // missing data.
  infantry.objectClass = 4;

  struct Case {
    const char* name;
    FakeObject object;
    float status;
  };
  // A building of 200 with 50 damage gives (200 - 50) / 200 = 75, and damage beyond the capacity
  // stops at 0. The wall gives 70 and not 69.3, because its damage of 30.7 counts as 30. A
  // capacity of 0 gives 0.
  const Case cases[] = {
      {"intact machine", intactMachine(), 100.0f},
      {"damaged machine", damaged, damagedStatus},
      {"destroyed machine", destroyed, 0.0f},
      {"disabled machine", disabled, 0.0f},
      {"no pilot, no weapons", unpiloted, 100.0f},
      {"wounds above 6", deadPilot, 0.0f},
      {"negative wounds", oddWounds, 100.0f},
      {"front torso weaker", frontWeaker, 100.0f * 0.75f},
      {"armour maxima 0", noArmorMaxima, 100.0f},
      {"vehicle", vehicle, 13.3f},
      {"destroyed vehicle", deadVehicle, 0.0f},
      {"building", structure(16, 200, 50.0f), 75.0f},
      {"building past its capacity", structure(16, 200, 250.0f), 0.0f},
      {"building without capacity", structure(16, 0, 10.0f), 0.0f},
      {"tree building", structure(27, 80, 20.0f), 75.0f},
      {"wall", miscObject(7, 100, 30.7f), 70.0f},
      {"broken bridge", miscObject(5, 100, 150.0f), 0.0f},
      {"misc kind without capacity", miscObject(4, 100, 0.0f), 0.0f},
      {"turret", structure(30, 80, 20.0f), 75.0f},
      {"gate", structure(31, 50, 10.0f), 80.0f},
      {"train car", trainCar, 25.0f},
      {"train car past its capacity", structure(29, 120, 500.0f, false), 100.0f},
      {"infantry", infantry, 0.0f},
  };
  for (const Case& c : cases) {
    place(c.object);
    EXPECT_NEAR(call(getunitstatus, {integer(part)}).real, c.status, 1e-3f) << c.name;
  }
}

// Three routines read the same object: points is the damage without its fraction, capacity the
// type's or kind's level, and percent the first over the second. Objects outside the family's
// structures give 0 for each.
TEST_F(QelDamageFamilyTest, CapacityRoutinesReadBuildingsAndTerrainObjects) {
  FakeObject typeless = structure(16, 200, 50.0f);
  // The capacity of 200 is still set, so the zeros expected for this object show that hasType is
  // asked first.
  typeless.typed = false;
  struct Case {
    const char* name;
    FakeObject object;
    int32_t points, capacity, percent;
  };
  // 33.3 of 200 is 16.65 percent and gives 16. Without a capacity the percentage uses the damage
  // with its fraction: 2.5 gives 250 although the points are 2. A value too large for an int32_t
  // becomes INT32_MAX.
  const Case cases[] = {
      {"building", structure(16, 200, 120.6f), 120, 200, 60},
      {"percent rounds down", structure(16, 200, 33.3f), 33, 200, 16},
      {"terrain object", structure(22, 50, 25.0f, false), 25, 50, 50},
      {"tree building", structure(27, 40, 30.0f), 30, 40, 75},
      {"turret", structure(30, 90, 45.0f), 45, 90, 50},
      {"forest edge", miscObject(6, 40, 10.0f), 10, 40, 25},
      // No capacity: the percentage is the damage times 100.
      {"misc kind outside 5-9", miscObject(3, 40, 2.5f), 2, 0, 250},
      {"gate", structure(31, 50, 3.5f), 3, 0, 350},
      {"huge damage saturates", structure(16, 0, 1e12f), INT32_MAX, 0, INT32_MAX},
      {"typeless building", typeless, 0, 0, 0},
      {"train car is no building", structure(29, 120, 30.0f, false), 0, 0, 0},
      {"walking machine", intactMachine(), 0, 0, 0},
  };
  for (const Case& c : cases) {
    place(c.object);
    EXPECT_EQ(call(getobjectdmgpts, {integer(part)}).integer, c.points) << c.name;
    EXPECT_EQ(call(getobjectmaxdmg, {integer(part)}).integer, c.capacity) << c.name;
    EXPECT_EQ(call(getobjectdamage, {integer(part)}).integer, c.percent) << c.name;
  }
}

// The amount to add is the percentage of the capacity minus the present damage: 50 percent of 200
// with 20 taken leaves 80. It is handed out in full hits of 255 and one remainder.
TEST_F(QelDamageFamilyTest, SetObjectDamageRaisesInHitsOfAtMost255) {
  struct Case {
    const char* name;
    FakeObject object;
    int32_t percent;
    Play play;
    std::vector<float> hits;
    int32_t send;
  };
  // 60 percent of 1000 is 600, so 255 + 255 + 90. At 510 the split ends after two hits without an
  // empty third. The gate has no capacity for this routine, and a client hands out nothing while
  // the server sends its hit on.
  const Case cases[] = {
      {"already past the percent", structure(16, 200, 120.0f), 50, Play::single, {}, 0},
      {"one hit", structure(16, 200, 20.0f), 50, Play::single, {80.0f}, 0},
      {"600 points", structure(16, 1000, 0.0f), 60, Play::single, {255.0f, 255.0f, 90.0f}, 0},
      {"exactly two full hits", structure(16, 510, 0.0f), 100, Play::single, {255.0f, 255.0f}, 0},
      {"percent capped at 100", structure(16, 200, 0.0f), 150, Play::single, {200.0f}, 0},
      {"percent 0", structure(16, 200, 0.0f), 0, Play::single, {}, 0},
      {"negative percent", structure(16, 200, 0.0f), -20, Play::single, {}, 0},
      {"no capacity", structure(31, 200, 0.0f), 50, Play::single, {}, 0},
      {"misc kind", miscObject(9, 60, 0.0f), 50, Play::single, {30.0f}, 0},
      {"not a structure", intactMachine(), 50, Play::single, {}, 0},
      {"multiplayer server", structure(16, 200, 0.0f), 10, Play::server, {20.0f}, 1},
      {"multiplayer client", structure(16, 200, 0.0f), 10, Play::client, {}, 0},
  };
  for (const Case& c : cases) {
    // The hit list grows over the whole test, so it is emptied before each case.
    world.hits.clear();
    world.play = c.play;
    GameObject* object = handle(place(c.object));
    call(setobjectdamage, {integer(part), integer(c.percent)});
    // An ASSERT, because the loop below indexes world.hits by the expected count and would read
    // past the end if hits were missing.
    ASSERT_EQ(world.hits.size(), c.hits.size()) << c.name;
    for (size_t i = 0; i < c.hits.size(); ++i) {
      const Hit& hit = world.hits[i];
      EXPECT_EQ(hit.target, object) << c.name;
      EXPECT_FLOAT_EQ(hit.hit.damage, c.hits[i]) << c.name;
      // Scripted damage has no attacker and names no weapon, so the remaining fields carry fixed
      // values.
      EXPECT_EQ(hit.hit.attacker, nullptr) << c.name;
      EXPECT_EQ(hit.hit.component, -1) << c.name;
      EXPECT_EQ(hit.hit.location, 0) << c.name;
      EXPECT_EQ(hit.hit.angle, 0.0f) << c.name;
      EXPECT_EQ(hit.send, c.send) << c.name;
    }
  }
}

// Unlike setobjectdamage, the amount is clamped to 0 to 255 and not split: 300 gives one hit of
// 255. The result counts the units addressed, so a client still returns 1 or 3 although it hands
// out no hit.
TEST_F(QelDamageFamilyTest, DamageObjectHitsOneTargetOrEveryUnitOfAList) {
  GameObject* attacker = handle(place(intactMachine(), 900));
  GameObject* target = handle(place(intactMachine()));
  // These units are not in world.parts, so a routine can find them only through the group. The
  // list holds their addresses, so the array has to live as long as the cases run.
  FakeObject lanceUnits[3] = {intactMachine(), intactMachine(), intactMachine()};
  for (FakeObject& unit : lanceUnits)
    world.lance.push_back(handle(unit));
  // Attacker id -1 stands for the current object. It is the same unit as id 900, so one expected
  // attacker fits each case.
  CurObject = attacker;

  struct Case {
    const char* name;
    int32_t target, attacker;
    float damage;
    Play play;
    int32_t result;
    size_t hits;
    float hitDamage;
    int32_t send;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Negative and NaN damage still produce a hit, with damage 0. The empty lance is no error: it
  // returns 0 and not one of the negative codes.
  const Case cases[] = {
      {"one target", part, 900, 10.0f, Play::single, 1, 1, 10.0f, 0},
      {"current object attacks", part, -1, 10.0f, Play::single, 1, 1, 10.0f, 0},
      {"damage above 255", part, 900, 300.0f, Play::single, 1, 1, 255.0f, 0},
      {"negative damage", part, 900, -5.0f, Play::single, 1, 1, 0.0f, 0},
      {"NaN damage", part, 900, nan, Play::single, 1, 1, 0.0f, 0},
      {"lance 1", 1, 900, 10.0f, Play::single, 3, 3, 10.0f, 0},
      {"empty lance", 2, 900, 10.0f, Play::single, 0, 0, 0.0f, 0},
      {"multiplayer server", part, 900, 10.0f, Play::server, 1, 1, 10.0f, 1},
      {"server, lance", 1, 900, 10.0f, Play::server, 3, 3, 10.0f, 1},
      {"multiplayer client", part, 900, 10.0f, Play::client, 1, 0, 0.0f, 0},
      {"client, lance", 1, 900, 10.0f, Play::client, 3, 0, 0.0f, 0},
  };
  for (const Case& c : cases) {
    world.hits.clear();
    world.play = c.play;
    // Component 77, location 4 and angle 90 differ from each other, so swapped arguments would
    // show in the recorded hit. The 123 has no field checked below.
    const StackItem result =
        call(damageobject, {integer(c.target), integer(c.attacker), integer(77), real(c.damage),
                            integer(4), real(123.0f), real(90.0f)});
    EXPECT_EQ(result.integer, c.result) << c.name;
    ASSERT_EQ(world.hits.size(), c.hits) << c.name;
    for (size_t i = 0; i < c.hits; ++i) {
      const Hit& hit = world.hits[i];
      // A lance has to be hit in list order, since hit i is compared with unit i.
      EXPECT_EQ(hit.target, c.target == part ? target : world.lance[i]) << c.name;
      EXPECT_EQ(hit.hit.attacker, attacker) << c.name;
      EXPECT_EQ(hit.hit.component, 77) << c.name;
      EXPECT_EQ(hit.hit.damage, c.hitDamage) << c.name;
      EXPECT_EQ(hit.hit.location, 4) << c.name;
      EXPECT_EQ(hit.hit.angle, 90.0f) << c.name;
      EXPECT_EQ(hit.send, c.send) << c.name;
    }
  }
}

// Points go to the body locations first, in index order, and what is left goes to the armour. A
// location takes no more than it lacks, and destroyed body locations are passed over together with
// their armour.
TEST_F(QelDamageFamilyTest, RepairSpendsPointsOnBodyThenArmour) {
  struct Case {
    const char* name;
    float points;
    std::vector<float> body;
    std::vector<float> armor;
  };
  // Body 0 destroyed (its armour 0 takes nothing), body 1 lacks 3, body 2 lacks 4; armour 1
  // lacks 2, its rear armour 8 lacks 5 and armour 9 (over body 2) lacks 1.
  FakeObject unit = intactMachine();
  // State 2 marks a destroyed location. Both body 0 and armour 0 have to stay at 0 however many
  // points are spent.
  unit.state[0] = 2;
  unit.body[0] = 0.0f;
  unit.body[1] = 7.0f;
  unit.body[2] = 6.0f;
  unit.armor[0] = 0.0f;
  unit.armor[1] = 18.0f;
  unit.armor[8] = 15.0f;
  unit.armor[9] = 19.0f;
  // With 5 points body 1 takes 3 and body 2 the other 2, reaching 8. With 12.5 the body uses 7,
  // armour 1 takes 2, and armour 8 gets the last 3.5 and reaches 18.5, so armour 9 gets nothing.
  // Zero, negative and NaN points change nothing.
  const Case cases[] = {
      {"5 points", 5.0f, {0, 10, 8}, {0, 18, 20, 15, 19}},
      {"enough for the body", 7.0f, {0, 10, 10}, {0, 18, 20, 15, 19}},
      {"into the armour", 12.5f, {0, 10, 10}, {0, 20, 20, 18.5f, 19}},
      {"all", 100.0f, {0, 10, 10}, {0, 20, 20, 20, 20}},
      {"no points", 0.0f, {0, 7, 6}, {0, 18, 20, 15, 19}},
      {"negative points", -4.0f, {0, 7, 6}, {0, 18, 20, 15, 19}},
      {"NaN points", std::numeric_limits<float>::quiet_NaN(), {0, 7, 6}, {0, 18, 20, 15, 19}},
  };
  for (const Case& c : cases) {
    // Puts the worn unit back for each case; otherwise repairs from the previous case would add
    // up.
    FakeObject& placed = place(unit);
    call(repair, {integer(part), real(c.points)});
    EXPECT_EQ(std::vector<float>(placed.body.begin(), placed.body.begin() + 3), c.body) << c.name;
    // Picks the locations the cases touch, so the five expected armour values are in the order 0,
    // 1, 2, 8, 9.
    const std::vector<float> armor = {placed.armor[0], placed.armor[1], placed.armor[2],
                                      placed.armor[8], placed.armor[9]};
    EXPECT_EQ(armor, c.armor) << c.name;
  }

  FakeObject vehicle = unit;
  vehicle.objectClass = 3;
  FakeObject& placed = place(vehicle);
  call(repair, {integer(part), real(100.0f)});
  EXPECT_EQ(placed.body[1], 7.0f) << "only walking machines take field repair";
}

// The state is what remains of the body and armour points as a percentage of their maxima, without
// the fraction. Destroyed body locations leave both sums, so they do not lower the result.
TEST_F(QelDamageFamilyTest, RepairStateCountsWhatStillStands) {
  FakeObject worn = intactMachine();
  worn.state[1] = 2; // body 1 and its armour 1 and 8 drop out
  worn.body[1] = 0.0f;
  worn.armor[1] = 0.0f;
  worn.armor[8] = 0.0f;
  worn.body[2] = 5.0f; // 7 bodies of 10 and 9 armours of 20: 250 points, 5 + 10 missing
  worn.armor[9] = 10.0f;
  // With both sums at 0 the result is 0. This differs from getunitstatus, where armour maxima of 0
  // count as whole.
  FakeObject empty = intactMachine();
  empty.maxArmor.assign(11, 0);
  empty.maxBody.assign(8, 0);
  // Has a machine's locations, so the maxima sum to 8 x 10 + 11 x 20 = 300. With 5 missing, 295 /
  // 300 is 98.3 and gives 98, so ground vehicles are counted although repair passes them over.
  FakeObject vehicle = intactMachine();
  vehicle.objectClass = 3;
  vehicle.body[0] = 5.0f;

  struct Case {
    const char* name;
    FakeObject object;
    int32_t state;
  };
  // For the worn machine 250 - 15 = 235 points are left of 250, which is 94 percent.
  const Case cases[] = {
      {"intact", intactMachine(), 100},
      {"worn", worn, 94},
      {"nothing counted", empty, 0},
      {"ground vehicle", vehicle, 98},
      {"building", structure(16, 100, 0.0f), 0},
  };
  for (const Case& c : cases) {
    place(c.object);
    EXPECT_EQ(call(getrepairstate, {integer(part)}).integer, c.state) << c.name;
  }
}

TEST_F(QelDamageFamilyTest, ArmourSumsAndPilotWounds) {
  FakeObject unit = intactMachine();
  unit.armor = {1.6f, 1.6f, 1.6f};
  unit.maxArmor = {20, 30, 40};
  // The reference goes to the stored object, so the checks below see what the routines write and
  // can change the unit between calls.
  FakeObject& placed = place(unit);
  // Each location joins a running sum cut to an integer: 1, 2, 3 rather than 4.8.
  EXPECT_EQ(call(getarmorpts, {integer(part)}).integer, 3);
  EXPECT_EQ(call(getmaxarmor, {integer(part)}).integer, 90);

  struct Case {
    int32_t set;
    float stored;
  };
  // Wounds are kept within 0 to 6: 9 is stored as 6 and -2 as 0.
  const Case cases[] = {{3, 3.0f}, {9, 6.0f}, {6, 6.0f}, {-2, 0.0f}, {0, 0.0f}};
  for (const Case& c : cases) {
    call(setpilotwounds, {integer(part), integer(c.set)});
    EXPECT_EQ(placed.wounds, c.stored) << c.set;
    EXPECT_EQ(call(getpilotwounds, {integer(part)}).real, c.stored) << c.set;
  }
  // The setter takes whole numbers, but the getter has to return a fraction that is already
  // stored.
  placed.wounds = 2.5f;
  EXPECT_EQ(call(getpilotwounds, {integer(part)}).real, 2.5f);
  // Without a pilot pilotOf gives null: the setter must leave the 2.5 in place, and the getter
  // answers 0 instead of reading it.
  placed.piloted = false;
  call(setpilotwounds, {integer(part), integer(4)});
  EXPECT_EQ(placed.wounds, 2.5f) << "a unit without a pilot keeps nothing";
  EXPECT_EQ(call(getpilotwounds, {integer(part)}).real, 0.0f);
}

// A plain TEST without the fixture: no battlefield is registered, because the routines are looked
// up and not run.
TEST(QelDamageFamilyEmptyWorld, EveryKeyOfTheFamilyHasARoutine) {
  // These are the twelve values of Key, written as plain numbers so that a changed enum value does
  // not change this check along with it.
  for (int32_t key : {101, 145, 146, 148, 149, 151, 152, 153, 154, 189, 190, 192})
    EXPECT_NE(qelDamageRoutine(key), nullptr) << key;
  // Numbers right beside the family's own, including the gaps inside its range, have to give null
  // and not a neighbour's routine.
  for (int32_t key : {100, 147, 150, 155, 188, 191, 193})
    EXPECT_EQ(qelDamageRoutine(key), nullptr) << key;
}

} // namespace
