#pragma once
// The battle scene: a scenario file started and run by the mission's scenario (no interface,
// no sound) until one side is left (or a frame limit), printing the hash of the world every few
// frames and the winner last, so two runs can be compared line by line.
// Headless or in a window, a run prints the same lines: the window only draws and presents
// camera 1's render pass, which the headless run also makes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class Camera;

// A support strike the run calls before the given frame: commander, strike type (0-7), target
// in world units (x, y; the height is the terrain's), seconds to impact (below 3: the strike's
// own time).
struct SceneStrike {
  int32_t commander = 0;
  int32_t strikeType = 0;
  float x = 0.0f;
  float y = 0.0f;
  int32_t seconds = 0;
  long frame = 0;
};

// Reads "C,T,X,Y,S@F"; false for a malformed text.
bool parseSceneStrike(const char* text, SceneStrike& strike);

struct BattleSceneOptions {
  std::string folder;
  std::string file;
  uint32_t seed = 1;
  long frames = 3000;
  // Print "frame N hash H" every N frames (0: never).
  long hashEvery = 0;
  // Show the run in a window (BattleWindow.h).
  bool window = false;
  // Run camera 1's pass a second time each frame, as a second view over the same ground.
  bool secondView = false;
  // The command line asked for the vehicle scene, and named a frame count.
  bool vehicles = false;
  bool framesGiven = false;
  // Non-empty: the run is a campaign mission (a launch's bridge) and ends as the game ends
  // one, writing its results file under this scenario list entry (--results).
  std::string results;
  // Strikes to call (--strike); the commanders' strike counts then come from the scenario file.
  std::vector<SceneStrike> strikes;
};

// 0 when the battle started and ran; the start's code (with a message on stderr) otherwise.
int32_t runBattleScene(const BattleSceneOptions& options, std::FILE* out);

// The run itself: `painter` draws camera 1's pass (null: headless); `goOn`, asked before every
// frame with the frames run so far, may end the run early (null: never).
int32_t playBattleScene(const BattleSceneOptions& options, std::FILE* out,
                        void (*painter)(Camera& camera), bool (*goOn)(long framesRun));
