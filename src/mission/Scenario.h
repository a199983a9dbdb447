#pragma once
// One mission's battlefield: built from the game-system file and the scenario file in a fixed
// order (init), run one frame at a time under its script (run), drawn through the camera list
// (render) and taken down again in a fixed order (destroy). The part records name the units
// and objects of the scenario file; the objective records are what the script, the tactical
// map and the results screen read and write. Main thread only; one scenario at a time
// (`scenario`).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Vector3d.h"
#include "mission/ScenarioFile.h"
#include "mission/ScenarioObjectives.h"

class BaseObject;
class GameObject;
class QelMission;
class ObjectQueue;
class Palette;
class QelModule;
class VornRider;
class viewWindow;
struct QelParam;

// One "Part%d" block and the object made for it.
struct PartRecord {
  BaseObject* object = nullptr; // null until made; null again once destroyed
  uint32_t objectNumber = 0;
  int32_t paintScheme = -1;
  int32_t active = 0;
  int32_t exists = 0;
  int32_t removed = 0;
  vector_3d position;
  float velocity = 0.0f;
  float rotation = 0.0f;
  uint32_t gesture = 0;
  int8_t side = 1;
  int8_t teamId = 0;
  int32_t commanderId = 0;
  int8_t iconIndex = 0;
  uint32_t controlType = 0, controlDataType = 0;
  std::string profileName;
  uint32_t pilotIndex = 0;
  int32_t captureable = 0;
  // The part id its group gave it (-1 none): a unit destroyed in the fight leaves the mover
  // roster under it, so the record's pointer is only followed while the roster still has it.
  int32_t partId = -1;
  // The object is a unit (a walking machine, vehicle or infantry).
  bool unit = false;
};

// A group mate held out of the world at the start, until the script creates it.
struct CreatedPartEntry {
  int32_t partId = 0;
  int32_t created = 0;
};

// How a scenario is started: the folder settings come from the system settings; a tool or a
// test may name its data folder and fix the frame length and the random seed.
struct ScenarioOptions {
  // Empty: the working folder (the running game).
  std::string folder;
  // Non-zero: every frame counts this many seconds, whatever the clock says (tools, tests).
  float fixedFrameLength = 0.0f;
  // Non-zero: the random generator is seeded with it at the start.
  uint32_t seed = 0;
};

// The loading picture's progress while `Scenario::init` works: the percentage done and the
// chance (percent) of static noise over it. The application fills it; null shows nothing.
extern void (*scenarioLoadingDisplay)(int32_t percent, int32_t staticChance);

class Scenario {
public:
  Scenario() = default;
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;
  ~Scenario();

  // Builds the battlefield from "<missions>/<fileName>.ovt", else from the temporary folder's
  // copy. `terrainName` non-null replaces the TerrainSystem block and skips the movement maps.
  // 0, missionNoSmokeManager, the smoke manager's own code or missionNoScriptModule; every
  // other failure is fatal inside.
  int32_t init(const char* fileName, const char* terrainName = nullptr,
               const ScenarioOptions& options = {});
  // The mission clock of one frame (inside run).
  int32_t update();
  // One frame in the scenario's order; the result (scenarioResult).
  int32_t run();
  // Draws every camera's view into the window once the second turn has begun.
  int32_t render(viewWindow* window);
  void destroy();
  void destroyWarriors();

  // Part numbers 1..numParts.
  void createPartObject(int32_t part);
  // The part's object while it is in the world: null for a bad number, a part not made, held
  // or removed, and a unit that has left the battlefield.
  BaseObject* partObject(int32_t part) const;
  void destroyPartObject(int32_t part);
  // Brings the held object with this part id (512..4095) into the world.
  void createScenarioObject(int32_t partId);

  ScenarioObjectives& objectivesTable() { return objectives; }
  // Resource points earned (see ScenarioObjectives::resourcePoints).
  int32_t getResourcePoints();
  void setupBonus();
  void handleMultiplayMessage(int32_t code, int32_t param);
  void checkAnyoneInCombat();
  int32_t objectInArea(GameObject* object, int32_t area);

  // Fields read by the mission controller, the results screen and the interface.
  std::string scenarioName;
  std::string paletteName;
  std::string terrainFileName;
  std::string tacMapGifName;
  int32_t scriptHandle = -1;
  QelModule* scenarioBrain = nullptr;
  int32_t handleMessageFunction = -1;
  Palette* oldPalette = nullptr;
  uint32_t numWarriors = 0;
  std::vector<VornRider*> warriors; // 1..numWarriors, slot 0 empty
  uint8_t captureChance = 2;
  uint32_t numParts = 0;
  std::vector<PartRecord> parts; // 1..numParts, record 0 empty
  ObjectQueue* heldObjects = nullptr;
  ScenarioObjectives objectives;
  uint32_t duration = 0;
  int32_t numLargeStrikes = 0, numSmallStrikes = 0, numSensorStrikes = 0, numCameraStrikes = 0;
  uint8_t scenarioTuneNum = 0;
  float maxVisualRange = 0.0f, fireVisualRange = 0.0f, maxWeaponRange = 0.0f,
        baseSensorRange = 0.0f;
  uint8_t alwaysRevealed = 0, godMode = 0, outputEnabled = 0;
  float cycleLength = 0.0f;
  int32_t timeLimit = -1;
  int32_t twoMinuteWarned = 0, thirtySecondWarned = 0;
  int32_t inStartDelay = 0, startCountdown = 0, startTurn = 0, startDelayTurns = 0;
  // The code of the first multiplayer roster that was full while the parts were created (0:
  // none); the start ends with it.
  int32_t rosterFailure = 0;

  ScenarioOptions options;

  // Added for the start and the run.
  // Everything the scenario file said (parts, groups, carriers, buses, objectives).
  ScenarioFile file;
  // The script's "handlemessage" function (null: none).
  struct _SymTableNode* handleMessage = nullptr;
  // The parameter block handed to the script.
  QelParam* brainParams = nullptr;
  // Packets 0-5 of the sensor contact shape file.
  std::vector<uint8_t> sensorShapes[6];
  // The loading picture, read whole at the start and freed at its end (empty: none).
  std::vector<uint8_t> connectShape;
  // The component list was loaded by this scenario (and goes with it).
  bool ownsComponentList = false;
  // Set once init has begun, cleared by destroy.
  bool started = false;
  bool scriptEngineStarted = false;
  bool spritesOpen = false;

private:
  void startScript(const std::string& missions);
  void startWarriors(const std::string& temp);
  void startParts();
  void startCarriersAndBuses();
  void startObjectives();
  void startGroups();
  void installHooks();
  void removeHooks();
  bool held(const BaseObject* object) const;

  // Owned while the scenario exists.
  QelMission* qelMission = nullptr;
  // The folder settings before a tool's data folder replaced them; given back by destroy.
  std::vector<std::string> savedFolders;
};

// The one scenario while it exists.
extern Scenario* scenario;
// 0 while the scenario runs; the script's result once it decides: above 3 won, 1 to 3 lost.
extern uint32_t scenarioResult;
// Wall seconds since the start delay ended, and the clock of time limits (runningTime in a
// multiplayer game, else scenarioTime).
extern float runningTime;
extern float actualTime;
// Milliseconds of the real-time clock when the start delay ended; 0 before.
extern uint32_t MissionStartTime;
// The longest frame that counts, in seconds.
extern float minFrameLength;
extern int32_t startMusic;
extern int32_t inCombat;
extern int32_t endingScenario;
// The turn the scenario ended at, -1 while it runs.
extern int32_t scenarioEndTurn;
extern std::vector<CreatedPartEntry> createdPartRoster;
