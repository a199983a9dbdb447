#pragma once
// What the structure tests (buildings, tree buildings) set up round their structures on the
// effects' battlefield: the teams and the sensor pool, the scenario's pilots behind the world
// hooks, and the marines' infantry type with its profile in a scratch folder.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "FakePilot.h"
#include "TestMover.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"

namespace worldtest {

// The marines' type number in the tests' type table.
inline constexpr int32_t marineTypeNum = 14;

class StructureTest : public EffectsTest {
protected:
  // Teams without the allied one, the marines' type, the pilot hooks and the marine profile in
  // `profileFolder` (the profiles are read from there until endStructureSides).
  void startStructureSides(const std::filesystem::path& profileFolder);
  // Undoes startStructureSides; the structures must be gone first (they give their sensors
  // back to the pool).
  void endStructureSides();
  // Three teams (the allied one only with `allied`) and a fresh sensor pool.
  void startTeams(bool allied);
  void endTeams();
  // A pilot of a side; with a unit of that status when the status is 0 or more.
  FakePilot* pilotOf(int32_t side, int32_t unitStatus = -1);
  // Leaves the scenario without pilots.
  static void clearScenarioPilots();
  // The marines in a unit list.
  static std::vector<Mover*> marinesIn(ObjectQueueNode* list);

  std::unique_ptr<Team> teams[maxTeams];
  std::vector<std::unique_ptr<FakePilot>> pilots;
  std::vector<TestMover*> units;

private:
  std::string savedProfilePath;
};

} // namespace worldtest
