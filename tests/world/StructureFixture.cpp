/*
 * Builds the sides of a structure test and takes them down again. The start call puts teams and a
 * sensor pool into the world's globals, registers the marine type and points the world hooks at a
 * file-wide pilot list, which pilotOf fills and the hooks read at call time. The end call runs
 * after the structures are gone and frees the teams before the pilots' units.
 */
#include "StructureFixture.h"

#include <fstream>

#include "app/SystemConfig.h"
#include "world/ObjectMap.h"
#include "world/ObjectTypeManager.h"
#include "world/SensorSystem.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The marines' type: a test mover of the infantry class, whose profile read accepts anything.
class MarineType : public TestMoverType {
public:
  // TestMover::init takes its class from the static nextClass, so it is set just for this one
  // creation. Left set, later test movers would come out as marines too.
  BaseObject* createInstance() override {
    TestMover::nextClass = ZozazudidClass;
    BaseObject* made = makeInstance<TestMover>();
    TestMover::nextClass = MoverClass;
    return made;
  }
};

// The scenario's pilots, as the world hooks hand them out.
std::vector<Pilot*> scenarioPilots;

} // namespace

void StructureTest::startStructureSides(const std::filesystem::path& profileFolder) {
  startTeams(false);
  registerObjectTypeClass(marineTypeNum, [] { return static_cast<ObjectType*>(new MarineType); });
  scenarioPilots.clear();
  // Marines leave the object map when the lists end, before the map goes.
  worldHooks.removeFromObjectMap = [](BigGameObject* object) {
    if (GameObjectMap != nullptr)
      GameObjectMap->removeObject(object);
  };
  worldHooks.pilotCount = [] { return static_cast<int32_t>(scenarioPilots.size()); };
  // Pilot numbers start at 1: number 1 reads scenarioPilots[0], while 0 or size + 1 gives null.
  worldHooks.pilot = [](int32_t number) {
    return number >= 1 && number <= static_cast<int32_t>(scenarioPilots.size())
               ? scenarioPilots[static_cast<size_t>(number - 1)]
               : nullptr;
  };
  // The old path is kept before it is overwritten, since endStructureSides puts it back.
  savedProfilePath = profilePath;
  profilePath = profileFolder.string() + "/";
  std::ofstream(profileFolder / "PEM00001.ovt", std::ios::binary)
      << "VAReza \r\n[General]\r\nl Status=0\r\nOVTend \r\n";
}

void StructureTest::endStructureSides() {
  endTeams();
  registerObjectTypeClass(marineTypeNum, nullptr);
  profilePath = savedProfilePath;
  // The pilots' units live in the object heap, which the lists' end takes down.
  for (TestMover* unit : units)
    delete unit;
  units.clear();
}

void StructureTest::startTeams(bool allied) {
  static constexpr int32_t sides[maxTeams] = {1, -1, 1};
  for (int32_t i = 0; i < maxTeams; ++i) {
    teams[i] = std::make_unique<Team>();
    teams[i]->init(i, maxSensors);
    teams[i]->alignment = sides[i];
  }
  TeamTable[0] = aurelPactTeam = teams[0].get();
  TeamTable[1] = keshTeam = teams[1].get();
  // The third team is built either way, but without `allied` its table slot and alliedTeam stay
  // null.
  TeamTable[2] = alliedTeam = allied ? teams[2].get() : nullptr;
  homeTeam = aurelPactTeam;
  sensorSystemManager = new SensorSystemManager;
  ASSERT_EQ(sensorSystemManager->init(), 0);
}

void StructureTest::endTeams() {
  delete sensorSystemManager;
  sensorSystemManager = nullptr;
  // The globals are cleared before the teams are freed, so none is left pointing at a dead team.
  for (Team*& entry : TeamTable)
    entry = nullptr;
  aurelPactTeam = keshTeam = alliedTeam = homeTeam = nullptr;
  for (auto& team : teams)
    team.reset();
}

FakePilot* StructureTest::pilotOf(int32_t side, int32_t unitStatus) {
  // `pilots` owns the pilot; the scenario list and the caller hold bare pointers to it.
  pilots.push_back(std::make_unique<FakePilot>());
  FakePilot* pilot = pilots.back().get();
  pilot->side = side;
  if (unitStatus >= 0) {
    units.push_back(new TestMover);
    units.back()->status = unitStatus;
    pilot->vehicle = units.back();
  }
  scenarioPilots.push_back(pilot);
  return pilot;
}

void StructureTest::clearScenarioPilots() { scenarioPilots.clear(); }

std::vector<Mover*> StructureTest::marinesIn(ObjectQueueNode* list) {
  std::vector<Mover*> found;
  for (BaseObject* object = list->head; object != nullptr; object = object->next)
    if (object->objectClass == ZozazudidClass)
      found.push_back(static_cast<Mover*>(object));
  return found;
}

} // namespace worldtest
