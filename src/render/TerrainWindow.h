#pragma once
// The terrain as one camera sees it: the square of visibleVerticesPerSide² vertices around the
// camera, their screen positions, and the quads between them. The camera's update refreshes
// the square; its render draws every terrain tile straight onto the camera's pane, then every
// overlay tile and mine marker, before the draw list of the objects is drawn over them.
//
// Fog of war per quad: no corner seen by the player's side fills it with colour 16; some
// corners darken it through a haze table; all four draw it as stored.

#include <cstdint>

#include "core/Vector3d.h"

class Camera;
struct Vertex;
class TerrainBlock;

// Draw list depths of the terrain's groups.
inline constexpr int32_t terrainTileDepth = 50000000;
inline constexpr int32_t terrainOutlineDepth = 49990000;
inline constexpr int32_t terrainOverlayDepth = 10000000;
inline constexpr int32_t movementGridDepth = -78000000;
// The haze level that skips the fog count: every tile filled with colour 16, no overlays.
inline constexpr int32_t hazeAllUnseen = 32767;

class TerrainWindow {
public:
  TerrainWindow() = default;
  virtual ~TerrainWindow() = default;
  TerrainWindow(const TerrainWindow&) = delete;
  TerrainWindow& operator=(const TerrainWindow&) = delete;

  // Binds the camera and takes the lists of that window index. 0, terrainNoVertexList,
  // terrainNoQuadList, or update's result.
  int32_t init(Camera* camera, int32_t index);
  void destroy();
  // The bound camera's active flag; 0 without a camera.
  int32_t cameraActive() const;

  // Clears the first side's visible-now map (unless AlwaysRevealed; GodMode sets it and the
  // seen-ever map instead), then rebuilds the square around the camera. Returns 0.
  int32_t update(int32_t unused);
  virtual void render(int32_t haze, int32_t flag);
  // What render does before drawing: every vertex of the square placed on a view of the given
  // size (screen positions, off-screen flags) and each block with a vertex in view put on the
  // used-block list. Nothing without a bound camera or a square.
  void placeView(int32_t viewWidth, int32_t viewHeight);
  void drawLines();
  void renderHaze(int32_t haze, int32_t flag);
  void drawTopView();
  void drawVertices();
  float getTerrainElevation(const vector_3d& position) const;
  // 1 and the screen position of a map vertex in the square, else 0 and (-10000, -10000).
  int32_t getVertexScreenPos(int32_t block, int32_t vertex, vector_2d& out) const;
  void markSeen() {}
  // 1 when the camera is bound and active and the position lies over the square.
  int32_t cameraShowsPosition(const vector_3d& position) const;

  Camera* camera = nullptr;
  Vertex* vertexList = nullptr;
  TerrainBlock* quadList = nullptr;
  int32_t vertexCount = 0;
  int32_t quadCount = 0;
  int32_t windowIndex = -1;
  float topLeftX = 0.0f;
  float topLeftY = 0.0f;

private:
  void placeVertices(int32_t dx, int32_t dy, int32_t e, int32_t viewWidth, int32_t viewHeight);
  void drawMovementGrid();
};

// What the quads of the window being drawn read: the camera's haze step, the zoom offset of
// the tile numbers and the visible-now map of the player's side.
struct TerrainDrawState {
  int32_t hazeStep = 0;
  int32_t zoomOffset = 0;
  const class ByteFlag* visible = nullptr;
  int32_t homeIsFirstTeam = 1;
  int32_t godMode = 0;
};
extern TerrainDrawState terrainDrawState;
