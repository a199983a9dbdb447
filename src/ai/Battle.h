#pragma once
// A battle on a data folder without mission play around it: the scenario start in the
// mission's order (rules, sides, objects, collisions, components, sprites, maps, pathfinding,
// pilots with their brains, parts, groups and rosters, cameras), then frames in the scenario
// frame's order at a fixed frame length, ending with the scenario script when the battle file
// names one, each followed by camera 1's render pass, until one side has no working unit. The
// battle tool, the tests and the benchmark share it; mission play replaces it. One battle runs at a
// time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/BattleFile.h"
#include "ai/BattleObjectives.h"
#include "ai/BattleQelTimers.h"
#include "ai/BattleView.h"
#include "qel/QelEngine.h"
#include "qel/QelMission.h"
#include "render/SpriteManager.h"

class GameObject;
class Pilot;
class QelModule;

struct BattleOptions {
  std::string folder;
  // Base name of the battle file in the data folder's missions folder.
  std::string file;
  uint32_t seed = 1;
  float frameLength = 1.0f / 15.0f;
  // Non-null: the scripts run under the script debugger, which prints through this.
  QelPrintCallback scriptDebugger = nullptr;
};

// Who is left: both sides have a working unit, one side has, or neither.
enum BattleOutcome : int32_t {
  battleGoesOn = -1,
  aurelPactWins = 0,
  keshWins = 1,
  nobodyWins = 2,
};

class Battle {
public:
  Battle() = default;
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;
  ~Battle() { end(); }

  // 0, or the failing step's code with `failure` saying which step.
  int32_t start(const BattleOptions& options, std::string& failure);
  // One frame.
  void step();
  BattleOutcome outcome() const;
  // A 64-bit hash of fixed-width fields of every unit and pilot and of the random generator:
  // equal runs give equal hashes.
  uint64_t hash() const;
  void end();

  int32_t frame() const { return frames; }
  // A part's object while it is on the battlefield, found by its part id (a destroyed unit
  // leaves the lists and its memory); null for a part that was not made, is held back or has
  // left.
  GameObject* part(int32_t number) const;

  // Parts with "Exists" 0 are made at the start but held back from the world; the group mates
  // among them get a creator-roster entry. Brings the held part with this part id into the
  // world: 1, or 0 when no held part has it.
  int32_t createScenarioObject(int32_t partId);
  // The created flag of the first creator-roster entry with the part id (0 still held, 1
  // created), -1 when no entry has it.
  int32_t createdFlag(int32_t partId) const;
  int32_t numParts() const { return static_cast<int32_t>(partIds.size()) - 1; }

  // The pilots 1..count (slot 0 empty) and the parts' part ids 1..count (slot 0 empty; -1 for a
  // part that was not made or has none).
  std::vector<Pilot*> warriors;
  std::vector<int32_t> partIds;
  BattleFile file;
  // Camera 1's render pass runs after every frame's update (headless unless given a painter).
  BattleView view;
  // The game-system file's "MaxWeaponRange" in metres.
  float maxWeaponRange = 0.0f;
  // The scenario's objectives and the scenario script's timers.
  BattleObjectives objectives;
  BattleQelTimers qelTimers;
  // The scenario script's instance ("Scenario"), null when the battle file names none, and
  // what its last run returned (the mission result).
  QelModule* scenarioScript = nullptr;
  int32_t scenarioResult = 0;

private:
  int32_t startRules(std::string& failure);
  int32_t startScenarioFile(std::string& failure);
  int32_t startWorld(std::string& failure);
  int32_t startPilots(std::string& failure);
  int32_t startParts(std::string& failure);
  // Joins the train cars among the parts into the battle file's trains.
  int32_t startBattleTrains(std::string& failure);
  int32_t createPartObject(int32_t part, std::string& failure);
  int32_t startGroups(std::string& failure);
  // Compiles the battle file's scenario script and makes its instance.
  int32_t startScenarioScript(std::string& failure);
  // One run of the scenario script, for no pilot and no received message.
  void runScenarioScript();

  bool isHeld(const GameObject* object) const;

  // The objects made by the start, by part number; only the start reads them.
  std::vector<GameObject*> made;
  // The parts held back (owned here until they enter the world), and the part ids of the
  // creator roster in start order.
  std::vector<GameObject*> held;
  std::vector<int32_t> creatorRoster;
  BattleOptions options;
  SpriteManager sprites;
  bool spritesOpen = false;
  bool qelStarted = false;
  // What the game routines ask of the mission, answered while the battle runs.
  std::unique_ptr<QelMission> qelMission;
  bool started = false;
  int32_t frames = 0;
  // The simulation's frame length before the battle set its own; given back at the end.
  float outerFrameLength = 0.0f;
};

// Names the outcome as the battle tool prints it.
const char* battleOutcomeName(BattleOutcome outcome);
