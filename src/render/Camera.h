#pragma once
// A view onto the mission's world: a position, an isometric projection of fixed angle at two
// zoom levels (100 full size, 1 half size), a screen window or the current pane, a terrain
// window caching the projected terrain around it, and a way of moving: fixed, scrolled by the
// player, or following a target with a swooping or scrolling motion.
//
// Projection of a world point w seen from position c, s = 0.5 at zoom 1 else 1:
//   X = s (w.x - c.x), Y = s (w.y - c.y), Z = s (w.z - c.z)
//   screen x = (X + Y) cos(angle) + half width, screen y = (X - Y) sin(angle) + half height - Z
// While a camera is updated or rendered `eye` points at it.
//
// Camera block keys (camera file): f PixelScalar, f ProjectionAngle (30: the only angle the
// terrain is drawn at), f PositionX/Y/Z, uc BackgroundColor, uc Ready, l HazeLevel, l HazeInc,
// l CameraScale, optional ul WindowLeft (then ul WindowTop, WindowRight, WindowBottom) and l
// MainWindow; an object camera also l ObjectClassId, l partNumber, and optional l SwoopyCamOff,
// l ScrollyCam, f DistanceThreshold, f MinScrollSpeed, f SpeedFactor, f CamDistance,
// f DistanceFactor, f CamSpeed, f JumpThreshold.

#include <cstdint>

#include "core/Vector3d.h"
#include "draw/Pane.h"

class BaseObject;
class TerrainWindow;
class VarEzaFile;
class viewWindow;
struct CamData;

// A camera window cannot be made.
inline constexpr int32_t cameraNoWindow = static_cast<int32_t>(0xFCFC0002u);
// The camera block asks for what this system cannot honour: a projection angle other than
// 30 degrees, or a JumpThreshold or DistanceFactor (which divide) not positive and finite.
inline constexpr int32_t cameraBadSettings = static_cast<int32_t>(0xFCFC0003u);

inline constexpr float cameraProjectionAngle = 30.0f;
inline constexpr int32_t cameraZoomedOut = 1;
inline constexpr int32_t cameraFullZoom = 100;

// The window rectangle of a camera block.
struct CameraWindowRect {
  uint32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The camera list and view windows supply these; null entries mean no windows exist.
struct CameraWindowHooks {
  // Makes the camera's view window (a pane of the main holder when mainWindow is set, else a
  // floating title window) and sets camera->window. 0 or an error.
  int32_t (*create)(class Camera* camera, const CameraWindowRect& rect, int32_t mainWindow,
                    int32_t ready) = nullptr;
  // The pane of a view window.
  _pane* (*pane)(viewWindow* window) = nullptr;
  // activate(): puts a held view window back on the screen and draws it.
  void (*show)(viewWindow* window) = nullptr;
};
extern CameraWindowHooks cameraWindowHooks;

class Camera {
public:
  Camera() { init(); }
  virtual ~Camera() = default;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  virtual int32_t init(CamData* data, int32_t objectCamera);
  // Reads the camera block the file is positioned at. 0, the reader's error, cameraBadSettings
  // or the window's error.
  virtual int32_t init(VarEzaFile* file, int32_t objectCamera, int32_t id);
  // Every field to its start value. Returns 0.
  virtual int32_t init();
  // 0, or -1 for a camera of neither class.
  virtual int32_t update();
  virtual void render();
  // The render pass without a screen: the terrain square placed on the camera's window size
  // (which fills the used-block list), the craters and the objects run into the draw list
  // (again after a sprite-cache flush) and the list dropped undrawn. What the simulation reads
  // of a pass (the blocks in view, the objects' render-pass state) comes out as render leaves
  // it on a pane of that size.
  void renderState();
  virtual int32_t activate();
  virtual void deactivate();
  virtual int32_t changeTarget(int32_t partNumber, int32_t typeId, int32_t jump);
  virtual int32_t changeTarget(BaseObject* target, int32_t jump);

  void scrollCamera(int32_t dx, int32_t dy);
  // Stores the position, clamped into the upright square inside the map.
  void setPosition(const vector_3d& position);
  int32_t vertexProject(int32_t block, int32_t vertex, vector_2d& out) const;
  int32_t inverseProject(const vector_2d& screen, vector_3d& world) const;
  void prepareBackground() {}

  // The projection above.
  vector_2d worldToScreen(const vector_3d& world) const;
  void setProjection(float width, float height);
  float scale() const { return zoom == cameraZoomedOut ? 0.5f : 1.0f; }

  float PixelScalar;
  float projectionAngle;
  float projectionSin;
  float projectionCos;
  float windowWidth;
  float windowHeight;
  float halfWidth;
  float halfHeight;
  vector_2d terrainAnchor100; // the position in the terrain's screen space, full size
  vector_2d terrainAnchor50;  // and half size
  vector_2d lastTerrainAnchor100;
  vector_2d lastTerrainAnchor50;
  int32_t cameraClass; // 0 plain, 1 following a target, -1 not initialised
  uint8_t backgroundColor;
  int32_t hazeLevel;
  int32_t hazeStep;
  int32_t mainWindow;
  BaseObject* target;
  int32_t partNumber;
  int32_t objectTypeId;
  vector_3d lookDirection;
  vector_3d scrollStart;
  int32_t jumped;
  float JumpThreshold;
  float CamSpeed;
  float CamDistance;
  int32_t targetChanged;
  int32_t terrainUpdate;
  float DistanceFactor;
  TerrainWindow* terrainWindow;
  vector_3d position;
  int32_t idNumber;
  uint8_t ready;
  int32_t active;
  viewWindow* window;
  int32_t zoom;
  int32_t swoop;
  int32_t swoopSettled;
  int32_t ScrollyCam;
  int32_t scrolling;
  float SpeedFactor;
  float DistanceThreshold;
  float MinScrollSpeed;

private:
  void moveWithTarget();
  void rebuildTerrainWindow();
  void drawPauseSign();
};

extern Camera* eye;
extern int32_t leaveSwoopyOff;
extern int32_t lastZoom;
extern float currentScaleFactor;
extern uint8_t* pauseShape;
extern uint8_t* askedShape;
// The pane and window the current camera draws into.
extern _pane* globalPane;
extern _window* globalWindow;
extern uint32_t pauseShapeLength;
extern uint32_t askedShapeLength;
// Frees the pause and asked shapes (read again on next need).
void freeCameraSigns();
