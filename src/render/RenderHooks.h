#pragma once
// What the terrain and the cameras need from the layers above them (the scenario, the game
// map, the teams, the battlefield objects, the craters, the sprite cache). Those layers fill
// renderHooks at start-up; a null entry means the service is absent, and each reader says what
// it does then. Main thread only.

#include <cstdint>

#include "core/Vector3d.h"

class AppearanceOwner;
class BaseObject; // a battlefield object; the render only passes pointers on
class viewWindow;
struct aScrollState;

// One door of the global movement map (read by the movement-grid overlay only).
struct GameMapDoor {
  int16_t tileRow = 0;
  int16_t tileColumn = 0;
  uint8_t cellRow = 0;
  uint8_t cellColumn = 0;
  int8_t length = 0;     // in cells
  uint8_t direction = 0; // 1 along rows, 2 along columns
};

// The game map as the terrain reads it: rows x columns tiles of two 32-bit words, row by row
// (index row x tilesPerRow + column). Word 0: bits 0-6 terrain kind, 7-12 height class,
// 14 + 2k passable and 15 + 2k line of sight of cell k. Word 1: bits 0-6 overlay kind, 11-12
// the first side's mine state, 13-14 the second side's, 15 + k the path lock of cell k.
// Tile (row, column) lies under terrain vertex (row, column).
struct GameMapView {
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t baseLevel = 0;
  int32_t tilesPerRow = 0;
  const uint32_t* tiles = nullptr; // 2 x tilesPerRow x rows words
  int32_t doorCount = 0;
  const GameMapDoor* doors = nullptr;

  bool inside(int64_t row, int64_t column) const {
    return tiles != nullptr && row >= 0 && row < rows && column >= 0 && column < columns &&
           column < tilesPerRow;
  }
  uint32_t word(int32_t row, int32_t column, int32_t which) const {
    return tiles[(static_cast<int64_t>(row) * tilesPerRow + column) * 2 + which];
  }
  int32_t heightClass(int32_t row, int32_t column) const {
    return static_cast<int32_t>((word(row, column, 0) >> 7) & 0x3F);
  }
  int32_t overlayKind(int32_t row, int32_t column) const {
    return static_cast<int32_t>(word(row, column, 1) & 0x7F);
  }
};

// What a camera reads of the object it follows.
struct CameraTargetState {
  vector_3d position;
  frame_of_ref frame;
  vector_3d velocity;
  float torsoRotation = 0.0f; // degrees; 0 for anything but a walking machine
  int32_t revealed = 1;
};

struct RenderHooks {
  // The running scenario's game map, or null; without one the terrain answers from a stand-in
  // made from its elevation blocks (height class = vertex level, base level 0, no mines).
  const GameMapView* (*gameMap)() = nullptr;
  // The home team's side (1 the first side, -1 the second); null: the first side.
  int32_t (*homeSide)() = nullptr;
  // Whether the home team is the first side's team; null: yes.
  int32_t (*homeIsFirstTeam)() = nullptr;
  // The scenario options; null: off.
  int32_t (*alwaysRevealed)() = nullptr;
  int32_t (*godMode)() = nullptr;
  // The sight radius table by height class and its entry count; null: radius 0.
  const int32_t* (*visualRangeTable)(int32_t* count) = nullptr;
  // World units per metre; null: 1.
  float (*worldUnitsPerMeter)() = nullptr;
  // The running scenario's frame counter; null: 0.
  int32_t (*turn)() = nullptr;
  // Seconds of the last frame (the cameras move by it); null: 0.05.
  float (*frameLength)() = nullptr;
  // Whether a scenario runs (camera target lookups need one); null: no.
  int32_t (*scenarioExists)() = nullptr;

  // The static map objects of a terrain and the tactical map panel, made and destroyed with it.
  int32_t (*createObjectBlockManager)(const char* terrainName) = nullptr;
  void (*destroyObjectBlockManager)() = nullptr;
  void (*updateAllObjects)() = nullptr;
  int32_t (*createTacticalMap)() = nullptr;
  void (*destroyTacticalMap)() = nullptr;

  // Camera targets.
  BaseObject* (*findObjectFromPart)(int32_t part) = nullptr;
  BaseObject* (*findObjectId)(int32_t typeId) = nullptr;
  // Fills the state of a target; false when the object cannot be read.
  bool (*targetState)(BaseObject* target, CameraTargetState* state) = nullptr;

  // The camera's render pass: after the craters (craterManager), the objects add their
  // elements; dumpALL empties the sprite cache when the zoom level changes.
  void (*renderObjects)() = nullptr;
  void (*dumpALL)() = nullptr;

  // The view windows and the main holder.
  // The scenario's render of a view window (its cameras through the camera list's renderView,
  // then the interface); null: the window shows no scene.
  void (*scenarioRender)(viewWindow* window) = nullptr;
  // The turn the scenario ended at, or -1; null: -1.
  int32_t (*scenarioEndTurn)() = nullptr;
  // The mission's time limit in seconds (-1 none) and the mission time (`actualTime`); null: 0,
  // no clock.
  float (*timeLimit)() = nullptr;
  float (*actualTime)() = nullptr;
  // Hides the interface's floating tags (`HideTags`).
  void (*hideTags)() = nullptr;
  // The session layer's statistics line into a buffer of `size` bytes, when a multiplayer game
  // shows them; false otherwise.
  bool (*networkStats)(char* buffer, int32_t size) = nullptr;
  // The interface's scroll settings and keyboard direction for the main view's scrolling;
  // false (no scrolling) without the interface.
  bool (*scrollSettings)(aScrollState* state) = nullptr;
  // Only the small (45-pixel) sprites are in use (`only45Pixel`); null: no.
  bool (*smallSpritesOnly)() = nullptr;

  // What the appearances need.
  // The home team's alignment (the selection colour of the first side's objects); null: 1.
  int32_t (*homeAlignment)() = nullptr;
  // Whether the scenario runs frame by frame (`singleStepMode`); null: no.
  bool (*singleStepMode)() = nullptr;
  // In single-step mode, the step asked for since the last call: 1 next, -1 previous, 0 none
  // (reading it lowers the request); null: 0.
  int32_t (*takeSingleStep)() = nullptr;
  // Plays a sound bite at an object's place; null: silence.
  void (*playBite)(int32_t bite, AppearanceOwner* at) = nullptr;
};

extern RenderHooks renderHooks;

// Set by the sprite cache when it had to flush itself during a pass: the camera then runs
// the craters and the objects once more.
extern int32_t gRestartRender;

// The turn through the hook (0 without a scenario).
int32_t renderTurn();
// The frame length through the hook (0.05 s without one).
float frameSeconds();
