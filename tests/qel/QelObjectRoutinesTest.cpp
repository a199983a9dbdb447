// The object routines' logic over a fake battlefield: how ids resolve (current object, part
// ids, lances, sides, nothing), the not-found answers, areas, distances, the activity walk,
// and what the property routines ask of each class of object.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QelRunFixture.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"

namespace {

// One object of the fake battlefield; its address is the opaque handle scripts' ids find.
struct FakeObject {
  int32_t part = 0;
  int32_t objectClass = 9;
  vector_3d position;
  int32_t status = 0;
  bool awake = true;
  bool disabled = false;
  bool gone = false;
  bool captured = false;
  bool capturableFlag = false;
  bool hasSensor = false;
  float sensorRange = 0.0f;
  int32_t animationStates = 0;
  // -99 is a value that no test passes to a routine. It keeps "never called" apart from -1, which
  // setanimation really stores for an unknown state.
  int32_t animation = -99;
  int32_t frameSet = 0;
  int32_t spriteState = -99;
  int32_t spriteSubState = -99;
  int32_t nameText = -1;
};

struct FakeGroup {
  std::vector<FakeObject*> units;
};

// A FakeObject is not a GameObject, so the handle may only be carried around and turned back by
// fake(); reading a GameObject member through it would be undefined.
GameObject* handle(FakeObject* object) { return reinterpret_cast<GameObject*>(object); }
FakeObject* fake(GameObject* object) { return reinterpret_cast<FakeObject*>(object); }

class FakeObjects : public QelObjects {
public:
  // Objects are held by unique_ptr, so their addresses stay the same while the vector grows. Tests
  // and CurObject keep these pointers.
  FakeObject* add(int32_t part, int32_t objectClass, vector_3d at = {}) {
    objects_.push_back(std::make_unique<FakeObject>());
    FakeObject* object = objects_.back().get();
    object->part = part;
    object->objectClass = objectClass;
    object->position = at;
    return object;
  }

  // Lance slots of commander 0 and 1 (script ids 1-32 and 165-196) and the sides' rosters;
  // the walk over side lists follows the same units.
  FakeGroup lances[2][32];
  std::vector<FakeObject*> sides[2];
  std::vector<int32_t> removed;

  // Skips objects that are gone, which is how a removed object stops being found by its part id
  // while its memory stays valid.
  GameObject* findObjectFromPart(int32_t part) override {
    for (auto& object : objects_)
      if (object->part == part && !object->gone)
        return handle(object.get());
    return nullptr;
  }
  // An empty lance answers null just as a missing one does. Only the commander is checked; index
  // must already be 0 to 31, as script ids 1 to 32 and 165 to 196 give after their base is taken
  // off.
  MoverGroup* commanderGroup(int32_t commander, int32_t index) override {
    if (commander < 0 || commander > 1 || lances[commander][index].units.empty())
      return nullptr;
    return reinterpret_cast<MoverGroup*>(&lances[commander][index]);
  }
  void groupUnits(MoverGroup* group, std::vector<GameObject*>& out) override {
    for (FakeObject* unit : reinterpret_cast<FakeGroup*>(group)->units)
      out.push_back(handle(unit));
  }
  // True means that the side exists, even with an empty roster; the caller has to look at out to
  // learn whether it has units.
  bool teamUnits(int32_t side, std::vector<GameObject*>& out) override {
    if (side < 0 || side > 1)
      return false;
    for (FakeObject* unit : sides[side])
      out.push_back(handle(unit));
    return true;
  }
  // Steps through a list one unit per call: null starts it, and each answer is passed in as the
  // next previous. It knows the lances of commander 0 and the two sides only.
  GameObject* findObjectInGroup(GameObject* previous, int32_t id) override {
    std::vector<GameObject*> units;
    if (MoverGroup* group = id >= 1 && id <= 32 ? commanderGroup(0, id - 1) : nullptr)
      groupUnits(group, units);
    else if (id == 500 || id == 501)
      teamUnits(id - 500, units);
    bool after = previous == nullptr;
    for (GameObject* unit : units) {
      if (after)
        return unit;
      // Set after the test above, so the unit following previous is returned and not previous
      // itself. With previous last or not in the list the loop ends and the answer is null.
      after = unit == previous;
    }
    return nullptr;
  }

  int32_t partId(GameObject* o) override { return fake(o)->part; }
  int32_t objectClass(GameObject* o) override { return fake(o)->objectClass; }
  int32_t status(GameObject* o) override { return fake(o)->status; }
  vector_3d position(GameObject* o) override { return fake(o)->position; }
  bool hasType(GameObject*) override { return true; }
  bool isAwake(GameObject* o) override { return fake(o)->awake; }
  bool existsAndAwake(GameObject* o) override { return fake(o)->awake; }
  bool isDisabled(GameObject* o) override { return fake(o)->disabled; }
  // Two metres per unit and not one, so that a distance routine which forgot the conversion would
  // print a wrong number.
  float metersPerWorldUnit() override { return 2.0f; }
  // Flat distance in world units; z is left out.
  float distanceFrom(GameObject* o, const vector_3d& point) override {
    const vector_3d at = fake(o)->position;
    return std::sqrt((at.x - point.x) * (at.x - point.x) + (at.y - point.y) * (at.y - point.y));
  }
  void setAwake(GameObject* o, bool awake) override { fake(o)->awake = awake; }
  // Ties the value to the part id, so a printed 6010 shows that object 601 was the one asked.
  int32_t combatValue(GameObject* o) override { return fake(o)->part * 10; }

  // Stores the range even when the object has no sensor, and then reports whether it has one.
  bool setSensorRange(GameObject* o, float range) override {
    fake(o)->sensorRange = range;
    return fake(o)->hasSensor;
  }
  void clearCaptured(GameObject* o) override { fake(o)->captured = false; }
  bool isCaptured(GameObject* o) override { return fake(o)->captured; }
  bool capturableFlag(GameObject* o) override { return fake(o)->capturableFlag; }
  void setCapturableFlag(GameObject* o, bool flag) override { fake(o)->capturableFlag = flag; }
  int32_t animationStateCount(GameObject* o) override { return fake(o)->animationStates; }
  void setAnimationState(GameObject* o, int32_t state) override {
    fake(o)->animation = state;
    // Counts the calls, since setting the same state twice would not show in animation.
    ++fake(o)->frameSet;
  }
  void setSpriteState(GameObject* o, int32_t state, uint8_t subState) override {
    fake(o)->spriteState = state;
    fake(o)->spriteSubState = subState;
  }
  void setNameFromText(GameObject* o, int32_t text) override { fake(o)->nameText = text; }
  // Only marks and records. The object stays allocated because tests still hold pointers to it,
  // and removed keeps the order of removal.
  void removeObject(GameObject* o) override {
    fake(o)->gone = true;
    removed.push_back(fake(o)->part);
  }

private:
  std::vector<std::unique_ptr<FakeObject>> objects_;
};

class FakeMultiplayer : public QelMultiplayer {
public:
  bool game = false;
  bool isGame() override { return game; }
};

class FakeMission : public QelMission {
public:
  std::vector<int32_t> activated;
  // Records each part id it is told of, so a test can check both which units were reported and in
  // what order.
  void activateVorn(int32_t part) override { activated.push_back(part); }
};

class QelObjectFamilyTest : public QelRunFixture {
protected:
  // Installs all three fakes for each test. Only the objects part of the battlefield is filled in,
  // and no current object is chosen here: a test that uses id -1 for one sets CurObject itself.
  void SetUp() override {
    QelRunFixture::SetUp();
    QelBattlefield battlefield;
    battlefield.objects = &objects;
    setQelBattlefield(battlefield);
    setQelMission(&mission);
    setQelMultiplayer(&multiplayer);
  }
  // The installed fakes are members of this fixture, and CurObject may hold a handle into objects,
  // so everything global is reset before they are destroyed.
  void TearDown() override {
    setQelBattlefield(QelBattlefield{});
    setQelMission(nullptr);
    setQelMultiplayer(nullptr);
    resetQelContext();
    QelRunFixture::TearDown();
  }

  // Runs a statement list in a module of its own (module names are global symbols) and returns
  // what it printed.
  std::vector<std::string> runBody(const std::string& declarations, const std::string& body) {
    lines().clear();
    const std::string name = "probe" + std::to_string(++modules_);
    QelModule* module = load(
        "module " + name + "; " + declarations + " code " + body + " endmodule.", name + ".qel");
    module->execute(nullptr);
    return printed();
  }

  // The last line a statement list prints.
  std::string line(const std::string& declarations, const std::string& body) {
    const std::vector<std::string> out = runBody(declarations, body);
    return out.empty() ? std::string("(nothing)") : out.back();
  }

  FakeObjects objects;
  FakeMission mission;
  FakeMultiplayer multiplayer;

private:
  int32_t modules_ = 0;
};

// Prints 1 or 0 for a boolean routine.
std::string truth(const std::string& expression) {
  return "if " + expression + " then print(1); else print(0); endif;";
}

TEST_F(QelObjectFamilyTest, IdsResolveToTheCurrentObjectLancesSidesPartsOrNothing) {
  FakeObject* a = objects.add(600, 2);
  FakeObject* b = objects.add(601, 3);
  FakeObject* c = objects.add(602, 2);
  objects.lances[0][0].units = {a, b};
  objects.lances[0][31].units = {a};
  objects.lances[1][0].units = {c};
  objects.lances[1][31].units = {c};
  objects.sides[0] = {a, b};
  // Id -1 means b from here on: it exists and its value is 601 * 10 = 6010. objectclass takes part
  // ids only and answers -1 for it.
  CurObject = handle(b);
  struct Case {
    int32_t id;
    const char* exists;      // lists, else single (-1 the current object)
    const char* objectClass; // part ids only
    const char* combat;      // single only
  };
  // The ids sit on both sides of each border: 1 and 32, 165 and 196 are lances with units, while
  // 33, 164 and 197 belong to none. 501 is a side without units and so does not exist, and 600 is
  // the first id here that is read as a part.
  const Case cases[] = {
      {-1, "1", "-1", "6010"}, {0, "0", "-1", "-1"},    {1, "1", "-1", "-1"},
      {2, "0", "-1", "-1"},    {32, "1", "-1", "-1"},   {33, "0", "-1", "-1"},
      {164, "0", "-1", "-1"},  {165, "1", "-1", "-1"},  {196, "1", "-1", "-1"},
      {197, "0", "-1", "-1"},  {329, "0", "-1", "-1"},  {360, "0", "-1", "-1"},
      {500, "1", "-1", "-1"},  {501, "0", "-1", "-1"},  {502, "0", "-1", "-1"},
      {511, "0", "-1", "-1"},  {512, "0", "-1", "-1"},  {600, "1", "2", "6000"},
      {601, "1", "3", "6010"}, {9999, "0", "-1", "-1"},
  };
  for (const Case& c : cases) {
    const std::string id = std::to_string(c.id);
    EXPECT_EQ(line("", "print(objectexists(" + id + "));"), c.exists) << "id " << id;
    EXPECT_EQ(line("", "print(objectclass(" + id + "));"), c.objectClass) << "id " << id;
    EXPECT_EQ(line("", "print(getcurrentbrvalue(" + id + "));"), c.combat) << "id " << id;
  }
}

// No object is added, so 600 and 700 name nothing, and ids 5 and 7 are lances without units. The
// answers differ by routine, and some differ between a missing part and an empty lance:
// objectstatus gives -1 for 700 but 1 for 7.
TEST_F(QelObjectFamilyTest, EveryRoutineAnswersItsNotFoundValueForAnIdNamingNothing) {
  const char* const declarations = "var real[3] p; integer[9] counts; integer i;";
  struct Case {
    std::string body;
    const char* expected;
  };
  // Where a routine fills an array, a marker such as 7.0 is put in first; reading it back shows
  // that the array was left alone.
  const Case cases[] = {
      {"print(selectobject(700));", "-1"},
      {"print(selectunit(600));", "-1"},
      {"p[0] = 7.0; i = getobjectposition(700, p); print(p[0]);", "7.0000"},
      {"print(getobjectposition(700, p));", "1"},
      {"print(objectexists(700));", "0"},
      {"print(objectstatus(700));", "-1"},
      {"print(objectstatus(7));", "1"},
      {"counts[3] = 4; objectstatuscount(700, counts); print(counts[3]);", "4"},
      {"print(objectvisible(-1, 700));", "0"},
      {"print(objectclass(700));", "-1"},
      {"print(objectside(700));", "0"},
      {"print(objectcommander(700));", "-1"},
      {"print(objectcommander(5));", "-1"},
      {"print(objecttypeid(700));", "-1"},
      {"print(objectcreate(700));", "0"},
      {"print(setobjectactive(700, true));", "0"},
      {"print(getobjectactive(700));", "0"},
      {"print(objectinwithdrawal(700));", "1"},
      {"print(distancetoobject(700, -1));", "-1.0000"},
      {"print(distancetoposition(700, p));", "-1.0000"},
      {"print(distancetoposition(7, p));", "-1.0000"},
      {"p[0] = 7.0; getrelativepositiontoobject(700, 1.0, 1.0, 0, p); print(p[0]);", "7.0000"},
      {"print(getweaponammo(700, 0));", "-1"},
      {"print(getsensorsworking(700));", "-1"},
      {"print(getcurrentbrvalue(700));", "-1"},
      {"print(getpilotid(700));", "-1"},
      {"print(setpotentialcontact(700, 3));", "3"},
      {"print(setsensorrange(700, 5.0));", "0"},
      {"print(iscaptured(700));", "0"},
      {"print(iscaptured(7));", "0"},
      {truth("iscapturable(700)"), "0"},
      {truth("wasevercapturable(700)"), "0"},
      {"print(getvehiclepartid(1, 2));", "-1"},
      {"print(getterrainobjectpartid(2, 5));", "10536"},
  };
  // One module runs every case, each printing one line.
  std::string body;
  // Each body must print exactly one line, or every later answer would be compared with the wrong
  // case. Variables also carry over from one body to the next, so a body sets the elements it
  // reads.
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    body += c.body + " ";
    expected.push_back(c.expected);
  }
  const std::vector<std::string> out = runBody(declarations, body);
  // Stops here if the counts differ, since the loop below indexes both vectors by the same i.
  ASSERT_EQ(out.size(), expected.size());
  for (size_t i = 0; i < out.size(); ++i)
    EXPECT_EQ(out[i], expected[i]) << cases[i].body;
}

TEST_F(QelObjectFamilyTest, PositionOfALanceIdIsZeroAndOfAnObjectItsPoint) {
  objects.add(600, 2, vector_3d(3.0f, 4.0f, 5.0f));
  const char* const declarations = "var real[3] p; integer r;";
  // A lance id answers success and zeroes x and y, but the third element keeps its 9.0. The sum 0
  // covers the first two elements in one line.
  runBody(declarations, "p[0] = 9.0; p[1] = 9.0; p[2] = 9.0; r = getobjectposition(5, p); "
                        "print(r); print(p[0] + p[1]); print(p[2]);");
  EXPECT_EQ(printed(), (std::vector<std::string>{"0", "0.0000", "9.0000"}));
  lines().clear();
  runBody(declarations, "r = getobjectposition(600, p); print(r); print(p[0]); print(p[2]);");
  EXPECT_EQ(printed(), (std::vector<std::string>{"0", "3.0000", "5.0000"}));
}

// The fourth argument of inarea sets the rule: a positive n asks for at least n fighting units
// inside, -1 asks for every fighting unit, and 0 depends on whether the id names one object or a
// list. A unit fights when it is awake and not disabled. p is never assigned and reads as the
// origin.
TEST_F(QelObjectFamilyTest, InAreaForOneObjectAndForLists) {
  FakeObject* near = objects.add(600, 2, vector_3d(1.0f, 0.0f, 0.0f));
  FakeObject* far = objects.add(601, 2, vector_3d(50.0f, 0.0f, 0.0f));
  FakeObject* asleep = objects.add(602, 2, vector_3d(60.0f, 0.0f, 0.0f));
  asleep->awake = false;
  objects.lances[0][0].units = {near, far, asleep};
  objects.lances[0][1].units = {near, asleep};
  objects.lances[0][2].units = {far};
  far->disabled = true;
  objects.lances[0][3].units = {far};
  // The current object is the disabled one, so the -1 cases differ only in n: with 0 nothing about
  // it is looked at, with 1 it fails.
  CurObject = handle(far);
  struct Case {
    const char* call;
    const char* expected;
  };
  const Case cases[] = {
      {"inarea(-1, p, 10.0, 0)", "1"},  // one object, no unit asked for: at once
      {"inarea(700, p, 10.0, 0)", "1"}, // even an object that is not there
      {"inarea(600, p, 10.0, 1)", "1"}, // awake, standing, inside
      {"inarea(-1, p, 10.0, 1)", "0"},  // disabled
      {"inarea(700, p, 10.0, 1)", "0"}, // not found
      {"inarea(1, p, 10.0, 0)", "0"},   // a list with n 0
      {"inarea(1, p, 10.0, 1)", "1"},   // one is enough
      {"inarea(1, p, 10.0, 2)", "0"},   // the asleep one does not count
      {"inarea(1, p, 100.0, 2)", "0"},  // the disabled one does not either
      {"inarea(2, p, 10.0, -1)", "1"},  // every awake fighter inside, the asleep one ignored
      {"inarea(1, p, 10.0, -1)", "1"},  // the disabled one outside is out of the fight
      {"inarea(4, p, 10.0, -1)", "0"},  // nobody fighting
      {"inarea(5, p, 10.0, -1)", "0"},  // an empty lance
      {"inarea(600, p, 0.5, 1)", "0"},  // outside the radius
  };
  for (const Case& c : cases)
    EXPECT_EQ(line("var real[3] p;", truth(c.call)), c.expected) << c.call;
  // A fighting unit outside ends the test.
  far->disabled = false;
  EXPECT_EQ(line("var real[3] p;", truth("inarea(3, p, 10.0, -1)")), "0");
}

TEST_F(QelObjectFamilyTest, DistancesTakeTheNearestAwakeUnitInMetres) {
  FakeObject* self = objects.add(600, 2, vector_3d(0.0f, 0.0f, 0.0f));
  FakeObject* closeButAsleep = objects.add(601, 2, vector_3d(1.0f, 0.0f, 0.0f));
  FakeObject* three = objects.add(602, 2, vector_3d(0.0f, 3.0f, 7.0f));
  FakeObject* five = objects.add(603, 2, vector_3d(3.0f, 4.0f, 0.0f));
  closeButAsleep->awake = false;
  // The nearest awake unit is listed last and a nearer one is asleep, so neither taking the first
  // unit nor ignoring sleep would give the right answer.
  objects.lances[0][0].units = {five, closeButAsleep, three};
  CurObject = handle(self);
  // Two metres a world unit; height does not count.
  EXPECT_EQ(line("", "print(distancetoobject(1, -1));"), "6.0000");
  EXPECT_EQ(line("", "print(distancetoobject(2, -1));"), "-1.0000");
  // sqrt(3 * 3 + 4 * 4) = 5 units, or 10 metres, and the same with the two ids exchanged.
  EXPECT_EQ(line("", "print(distancetoobject(603, -1));"), "10.0000");
  EXPECT_EQ(line("", "print(distancetoobject(-1, 603));"), "10.0000");
  // From (3, 3) the nearest awake unit is now five at (3, 4), 1 unit or 2 metres away, so the
  // choice depends on the point given.
  EXPECT_EQ(line("var real[3] p;", "p[0] = 3.0; p[1] = 3.0; print(distancetoposition(1, p));"),
            "2.0000");
}

// The walk changes units in list order and stops at the first one already in the wanted state,
// answering how many it changed. Here a is woken, b is awake already and ends the walk, and c
// stays asleep.
TEST_F(QelObjectFamilyTest, SetObjectActiveWalksUntilAUnitAlreadyInTheStateAndTellsEachChange) {
  FakeObject* a = objects.add(600, 2);
  FakeObject* b = objects.add(601, 2);
  FakeObject* c = objects.add(602, 2);
  a->awake = false;
  c->awake = false;
  objects.lances[0][0].units = {a, b, c};
  EXPECT_EQ(line("", "print(setobjectactive(1, true));"), "1");
  EXPECT_TRUE(a->awake);
  EXPECT_FALSE(c->awake);
  EXPECT_EQ(mission.activated, std::vector<int32_t>{600});
  // The first unit is awake already: nothing changes.
  EXPECT_EQ(line("", "print(setobjectactive(1, true));"), "0");
  EXPECT_EQ(line("", "print(getobjectactive(1));"), "2");
  // With a and b awake and c asleep, switching off changes the first two and stops at c, so the
  // answer is 2. Units are reported in both directions, which is why 600 appears twice.
  EXPECT_EQ(line("", "print(setobjectactive(1, false));"), "2");
  EXPECT_EQ(mission.activated, (std::vector<int32_t>{600, 600, 601}));
  EXPECT_EQ(line("", "print(getobjectactive(1));"), "0");
}

TEST_F(QelObjectFamilyTest, SetAnimationPlaysAKnownBuildingStateOrNone) {
  FakeObject* building = objects.add(600, 16);
  // Three states mean 0, 1 and 2 are known; 3 and any negative number become -1.
  building->animationStates = 3;
  FakeObject* tree = objects.add(601, 27);
  FakeObject* other = objects.add(602, 2);
  struct Case {
    int32_t animation;
    int32_t state;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, -1}, Case{-1, -1}, Case{-7, -1}}) {
    // Reset before each case, so that a stored -1 comes from this call and not from the one
    // before.
    building->animation = -99;
    runBody("", "setanimation(600, " + std::to_string(c.animation) + ", 1);");
    EXPECT_EQ(building->animation, c.state) << c.animation;
  }
  // All five calls reached the building, including the three that chose -1.
  EXPECT_EQ(building->frameSet, 5);
  // An object of class 27 takes the sprite path: state 4 is passed on although it has no animation
  // states, together with the sub-state. Class 2 takes neither path and keeps its -99 marks.
  runBody("", "setanimation(601, 4, 2);");
  EXPECT_EQ(tree->spriteState, 4);
  EXPECT_EQ(tree->spriteSubState, 2);
  runBody("", "setanimation(602, 1, 1);");
  EXPECT_EQ(other->animation, -99);
  EXPECT_EQ(other->spriteState, -99);
}

TEST_F(QelObjectFamilyTest, CapturableFlagsBelongToVehiclesAndStructures) {
  struct Case {
    int32_t objectClass;
    const char* kept;
  };
  // Classes 3, 16, 27 and 30 store the flag; 2 and 31 ignore the call, and wasevercapturable then
  // still answers 0.
  const Case cases[] = {{3, "1"}, {16, "1"}, {27, "1"}, {30, "1"}, {2, "0"}, {31, "0"}};
  int32_t part = 600;
  for (const Case& c : cases) {
    FakeObject* object = objects.add(part, c.objectClass);
    object->captured = true;
    // The part id moves on after each case; otherwise the lookup by part would keep finding the
    // first object.
    const std::string id = std::to_string(part++);
    runBody("", "setcaptureable(" + id + ", true);");
    EXPECT_EQ(line("", truth("wasevercapturable(" + id + ")")), c.kept) << c.objectClass;
    // Single play keeps the captured mark.
    EXPECT_TRUE(object->captured);
  }
  // In a multiplayer game setcaptureable also clears the captured mark, which the cases above
  // kept. The flag is cleared as well because false was passed.
  multiplayer.game = true;
  FakeObject* vehicle = objects.add(700, 3);
  vehicle->captured = true;
  vehicle->capturableFlag = true;
  runBody("", "setcaptureable(700, false);");
  EXPECT_FALSE(vehicle->captured);
  EXPECT_FALSE(vehicle->capturableFlag);
}

TEST_F(QelObjectFamilyTest, SensorRangeAndNamesByClass) {
  FakeObject* unit = objects.add(600, 3);
  FakeObject* strike = objects.add(601, 7);
  FakeObject* bare = objects.add(602, 16);
  // Two objects of class 16 differ only in hasSensor: the one without answers -1, the one with it
  // answers 0.
  FakeObject* building = objects.add(603, 16);
  building->hasSensor = true;
  FakeObject* gate = objects.add(604, 31);
  FakeObject* turret = objects.add(605, 30);
  EXPECT_EQ(line("", "print(setsensorrange(600, 5.0));"), "0");
  EXPECT_EQ(line("", "print(setsensorrange(601, 6.0));"), "0");
  EXPECT_EQ(line("", "print(setsensorrange(602, 7.0));"), "-1");
  EXPECT_EQ(line("", "print(setsensorrange(603, 8.0));"), "0");
  // Class 31 answers 0 but is left alone, so the 0 alone does not prove that a range was set; the
  // stored value is checked further down.
  EXPECT_EQ(line("", "print(setsensorrange(604, 9.0));"), "0");
  // With a current object set, a lance id must not fall back to it: the unit keeps its 5.0 and
  // does not take the 9.0.
  CurObject = handle(unit);
  EXPECT_EQ(line("", "print(setsensorrange(5, 9.0));"), "0");
  EXPECT_EQ(unit->sensorRange, 5.0f);
  EXPECT_EQ(strike->sensorRange, 6.0f);
  EXPECT_EQ(building->sensorRange, 8.0f);
  EXPECT_EQ(gate->sensorRange, 0.0f);
  // Only classes 16 and 30 take a name; for classes 31 and 3 the call does nothing and nameText
  // stays -1.
  runBody("", "setbuildingname(603, 40); setbuildingname(605, 41); setbuildingname(604, 42); "
              "setbuildingname(600, 43);");
  EXPECT_EQ(building->nameText, 40);
  EXPECT_EQ(turret->nameText, 41);
  EXPECT_EQ(gate->nameText, -1);
  EXPECT_EQ(unit->nameText, -1);
  (void)bare;
}

// Suicide names objects by part id (or a list): -1 is no part id. Once gone, an object is found
// by nothing, not even as the current object.
TEST_F(QelObjectFamilyTest, ASuicidedObjectIsFoundByNothingLaterInTheRun) {
  FakeObject* self = objects.add(600, 2);
  FakeObject* mate = objects.add(601, 2);
  objects.lances[0][0].units = {mate};
  CurObject = handle(self);
  // The first call changes nothing, so -1 still exists and prints 1. After 600 is removed, both -1
  // and 600 give 0 and the value is -1. Id 1 then removes the whole lance, which is the mate.
  runBody("", "objectsuicide(-1); print(objectexists(-1)); objectsuicide(600); "
              "print(objectexists(-1)); print(objectexists(600)); print(getcurrentbrvalue(-1)); "
              "objectsuicide(1); print(objectexists(601));");
  EXPECT_EQ(printed(), (std::vector<std::string>{"1", "0", "0", "-1", "0"}));
  EXPECT_EQ(objects.removed, (std::vector<int32_t>{600, 601}));
  // The fake hides a removed object only from the lookup by part id. objectexists(-1) can answer 0
  // only because the routine also clears the current object.
  EXPECT_EQ(CurObject, nullptr);
}

// Ids 5 and 511 are below the part ids and raise a failure, which the test harness turns into an
// exception. A part id is accepted whether or not an object has it, so 700 passes quietly.
TEST_F(QelObjectFamilyTest, ChangingSidesOfALanceIsFatal) {
  objects.add(600, 2);
  EXPECT_THROW(runBody("", "objectchangesides(5, 1);"), FailureRaised);
  EXPECT_THROW(runBody("", "objectchangesides(511, 1);"), FailureRaised);
  EXPECT_NO_THROW(runBody("", "objectchangesides(600, 1); objectchangesides(700, 1);"));
}

} // namespace
