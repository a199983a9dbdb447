#pragma once
// The ground of the running mission: a square map of blocksMapSide x blocksMapSide map blocks
// of verticesBlockSide x verticesBlockSide vertices, each with an elevation level and a
// terrain and an overlay tile, drawn as isometric tiles. `land` is its one instance.
//
// World coordinates: x east, y north, z up, origin at the map centre. Vertex rows count from
// the north edge, columns from the west edge; vertex (row, column) lies at world
// (column x metersPerVertex - metersMapSide / 2, metersMapSide / 2 - row x metersPerVertex).
//
// The terrain owns its heap (screen position tables, block offsets, windows), the map block
// manager, the tile cache, the per-window vertex and quad lists, the terrain windows (one per
// camera) and the fog of war: per side a visible-now byte map and a seen-ever bit map, one cell
// per map vertex (the bit maps' columns padded to a multiple of 8).
//
// The scenario's object system and tactical map panel are made and destroyed with it through
// renderHooks; without a game map the terrain answers from a stand-in made from its blocks.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"
#include "render/RenderHooks.h"

class BitFlag;
class ByteFlag;
class Camera;
class MapBlockManager;
class TerrainTiles;
class TerrainWindow;
class UserHeap;
struct Vertex;
class TerrainBlock;
template <typename Record> class WindowArrays;

class Terrain {
public:
  Terrain() = default;
  ~Terrain() { destroy(); }
  Terrain(const Terrain&) = delete;
  Terrain& operator=(const Terrain&) = delete;

  // Clears the instance: part id -1, class 1, no windows. Returns 0.
  int32_t init();
  // Loads terrain `name`. 0, the settings reader's error, terrainBadSettings, terrainNoMemory,
  // the tile cache's, the elevation file's, the object system's or the tactical map's error.
  // What was made before a failure stays until destroy().
  int32_t init(const char* name);
  // Frees everything init made.
  void destroy();
  // Refreshes the window of every active camera; returns 1.
  int32_t update();

  // The first window without a camera that binds to it, or null.
  TerrainWindow* newWindow(Camera* camera);
  void killWindow(Camera* camera);
  TerrainWindow* getTerrainWindow(int32_t n) const;

  void render(int32_t haze, int32_t flag, Camera* camera);
  void renderHaze(int32_t haze, int32_t flag);
  void drawTopView();
  void drawVertices();
  void drawLines();

  float getTerrainElevation(const vector_3d& position) const;
  float getTerrainAngle(const vector_3d& position, vector_3d* normal) const;
  vector_3d getTerrainNormal(const vector_3d& position) const;
  int32_t getOverlayTile(int32_t block, int32_t vertex) const;
  void setOverlayTile(int32_t block, int32_t vertex, int32_t delta);

  // A world position in the map's screen space at full and at half scale (whole pixels).
  void projectTerrain(const vector_3d& position, vector_2d& screen100, vector_2d& screen50) const;

  // Sensors: nothing unless arc is exactly 360. Side 1 marks the first side's visible-now map,
  // any other the second side's.
  void markSeen(const vector_3d& position, int32_t unused, float arc, float unused2, uint8_t side);
  void markRadiusSeen(const vector_3d& position, int32_t unused, float arc, float radius,
                      uint8_t side);

  void updateAllObjects();
  void flipBuffers() {}
  void copyBuffers(int32_t, int32_t) {}

  // The game map through the hook, else the stand-in made from the blocks (null before init).
  static const GameMapView* gameMap();

  int32_t classNumber = 1;
  int32_t partId = -1;
  TerrainWindow* terrainWindows = nullptr;
  int32_t numberOfWindows = 0;
  uint32_t terrainHeapSize = 0;
  float projectionSin = 0.5f;
  float projectionCos = 0.8660254f;

  static int32_t verticesBlockSide;
  static int32_t blocksMapSide;
  static float metersPerElevLevel;
  static float metersPerVertex;
  static int32_t visibleVerticesPerSide;
  static int32_t totalBlocks;
  static int32_t totalVertices;
  static int32_t verticesMapSide; // half the vertices of a map side
  static float OneOvermetersPerVertex;
  static float OneOververticesBlockSide;
  static float metersBlockSide;
  static float metersPerVertexDivMAPCELL_DIM;
  static float metersMapSide;
  static vector_3d mapTopLeft3d100;
  static vector_3d mapTopLeft3d50;
  static vector_2d mapTopLeft2d100;
  static vector_2d mapTopLeft2d50;
  static UserHeap* terrainHeap;
  static char* terrainName;
  static int32_t* screenPosX;
  static int32_t* screenPosY;
  static int32_t* blockOffsets;
  static int32_t currentPass;
  static MapBlockManager* mapBlockManager;
  static WindowArrays<Vertex>* vertexManager;
  static WindowArrays<TerrainBlock>* terrainTileManager;
  static TerrainTiles* terrainTiles;
  static ByteFlag* terrainVisibleBits;
  static ByteFlag* KeshVisibleBits;
  static BitFlag* QySeenBits;
  static BitFlag* KeshSeenBits;
  // Set by the cameras when their view jumps; the render sets and clears it.
  static int32_t forceRedraw;

  // Vertices of a whole map side (blocksMapSide x verticesBlockSide).
  static int32_t mapVertexSide() { return blocksMapSide * verticesBlockSide; }

private:
  void makeStandInMap();

  bool objectsMade = false;
  bool tacticalMapMade = false;
  static std::vector<uint32_t> standInTiles;
  static GameMapView standInMap;
};

extern Terrain* land;

// The developer grid display (kept with the developer keys in the event router).
extern int32_t drawTerrainGrid;

// The blocks holding an on-screen vertex of the frame being drawn, and the blocks holding
// movers: block numbers up to the first -1.
inline constexpr int32_t blockListEntries = 324;
extern int32_t usedBlockList[blockListEntries];
extern int32_t moverBlockList[blockListEntries];
extern int32_t blockMemSize;
void addBlockToList(int32_t block);
void addMoverToList(int32_t block);
void clearList();
void clearMoverList();
// Marks everything around the world origin seen for the first side (developer key).
void RevealAll();
