#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GameMapFixture.h"
#include "core/File.h"
#include "render/RenderHooks.h"
#include "support/FailureCapture.h"
#include "support/TestFiles.h"
#include "world/BigGameObject.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

std::vector<_MapTile> openMap() { return std::vector<_MapTile>(mapSide * mapSide, openTile()); }

void putLong(std::vector<uint8_t>& out, uint32_t value) {
  for (int32_t i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> datBytes(int32_t rows, int32_t columns, int32_t base,
                              const std::vector<_MapTile>& tiles) {
  std::vector<uint8_t> out;
  putLong(out, static_cast<uint32_t>(rows));
  putLong(out, static_cast<uint32_t>(columns));
  putLong(out, static_cast<uint32_t>(base));
  for (const _MapTile& tile : tiles) {
    putLong(out, tile.word0);
    putLong(out, tile.word1);
  }
  return out;
}

using ScenarioMapTest = GameMapTest;

TEST_F(ScenarioMapTest, TheMovementGridFileIsReadOrRefused) {
  testsupport::TempFolder folder{"ironvale-gamemap-"};
  std::vector<_MapTile> tiles = openMap();
  tiles[9].word0 |= 58;              // the last tile type
  tiles[10].word1 = 74 | (3u << 11); // the last overlay, a mine state
  const std::vector<uint8_t> good = datBytes(mapSide, mapSide, 3, tiles);
  std::vector<_MapTile> badType = tiles, badOverlay = tiles;
  badType[5].word0 |= 59;
  badOverlay[5].word1 = 75;
  std::vector<uint8_t> longer = good, shorter = good;
  longer.push_back(0);
  shorter.pop_back();
  const std::vector<_MapTile> big(250 * 250, openTile());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t result;
  } cases[] = {
      {"the sample size", good, 0},
      {"a byte too many", longer, gameMapBadSize},
      {"a byte too few", shorter, gameMapBadSize},
      {"no header", {1, 0, 0}, gameMapBadSize},
      {"more rows than the terrain", datBytes(mapSide + 1, mapSide, 0, {}), gameMapBadSize},
      {"fewer columns than the terrain",
       datBytes(mapSide, mapSide - 1, 0,
                std::vector<_MapTile>(mapSide * (mapSide - 1), openTile())),
       gameMapBadSize},
      {"negative rows", datBytes(-mapSide, -mapSide, 0, {}), gameMapBadSize},
      {"past the tables", datBytes(250, 250, 0, big), gameMapBadSize},
      {"a tile type of 59", datBytes(mapSide, mapSide, 0, badType), gameMapBadTile},
      {"an overlay of 75", datBytes(mapSide, mapSide, 0, badOverlay), gameMapBadTile},
  };
  for (const Case& c : cases) {
    const std::string path = folder.write("map.dat", c.bytes).string();
    EXPECT_EQ(startScenarioMaps(path.c_str()), c.result) << c.what;
    EXPECT_EQ(GameMap != nullptr, c.result == 0) << c.what;
    if (GameMap != nullptr) {
      EXPECT_EQ(GameMap->baseLevel, 3);
      EXPECT_EQ(GameMap->getTile(1, 1).getTileType(), 58);
      EXPECT_EQ(GameMap->getTile(1, 2).getOverlay(), 74);
      EXPECT_EQ(GameMap->getAurelPactMine(1, 2, 0, 0), 0);
      EXPECT_EQ(GameMap->pathMap.size(), static_cast<size_t>(mapSide * mapSide));
      ASSERT_NE(renderHooks.gameMap, nullptr);
      const GameMapView* view = renderHooks.gameMap();
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->overlayKind(1, 2), 74);
      EXPECT_EQ(view->baseLevel, 3);
    }
    endScenarioMaps();
  }
  EXPECT_NE(startScenarioMaps((folder.path / "missing.dat").string().c_str()), 0);
}

TEST_F(ScenarioMapTest, PositionsConvertToTilesAndCells) {
  startMap(openMap());
  struct Case {
    float x, y;
    int32_t tileRow, tileCol, cellRow, cellCol;
  } cases[] = {
      {-511.0f, 511.0f, 0, 0, 0, 0}, {0.0f, 0.0f, 4, 4, 0, 0},    {-1.0f, 1.0f, 3, 3, 2, 2},
      {511.0f, -511.0f, 7, 7, 2, 2}, {50.0f, -50.0f, 4, 4, 1, 1}, {-200.0f, 300.0f, 1, 2, 1, 1},
  };
  for (const Case& c : cases) {
    int32_t tr, tc, cr, cc;
    GameMap->worldToMapPos(vector_3d(c.x, c.y, 0.0f), tr, tc, cr, cc);
    EXPECT_EQ(tr, c.tileRow) << c.x << "," << c.y;
    EXPECT_EQ(tc, c.tileCol) << c.x << "," << c.y;
    EXPECT_EQ(cr, c.cellRow) << c.x << "," << c.y;
    EXPECT_EQ(cc, c.cellCol) << c.x << "," << c.y;
    int32_t fr, fc, fcr, fcc;
    worldCoordToMapCoord(vector_3d(c.x, c.y, 0.0f), fr, fc, fcr, fcc);
    EXPECT_EQ(fr * 100 + fc * 10 + fcr * 3 + fcc, tr * 100 + tc * 10 + cr * 3 + cc);
    int32_t absRow, absCol;
    worldCoordToMapCell(vector_3d(c.x, c.y, 0.0f), absRow, absCol);
    EXPECT_EQ(absRow, tr * 3 + cr);
    EXPECT_EQ(absCol, tc * 3 + cc);
  }
  // Every cell centre converts back to its own cell, in both forms.
  for (int32_t r = 0; r < mapSide * 3; ++r)
    for (int32_t c = 0; c < mapSide * 3; ++c) {
      vector_3d centre, absolute;
      mapTileCellToWorldPos(r / 3, c / 3, r % 3, c % 3, centre);
      mapCellToWorldPos(r, c, absolute);
      EXPECT_NEAR(centre.x, absolute.x, 1e-3f);
      EXPECT_NEAR(centre.y, absolute.y, 1e-3f);
      int32_t tr, tc, cr, cc;
      GameMap->worldToMapPos(centre, tr, tc, cr, cc);
      ASSERT_EQ(tr * 3 + cr, r);
      ASSERT_EQ(tc * 3 + cc, c);
    }
}

TEST_F(ScenarioMapTest, LookupsOffTheMapAnswerBlocked) {
  startMap(openMap());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const vector_3d& at :
       {vector_3d(-513.0f, 0.0f, 0.0f), vector_3d(0.0f, 513.0f, 0.0f),
        vector_3d(513.0f, 0.0f, 0.0f), vector_3d(0.0f, -513.0f, 0.0f), vector_3d(nan, 0.0f, 0.0f),
        vector_3d(0.0f, inf, 0.0f), vector_3d(1e30f, -1e30f, 0.0f)}) {
    EXPECT_EQ(GameMap->cellPassable(at), 0) << at.x << "," << at.y;
    EXPECT_EQ(GameMap->getLOS(at), 0) << at.x << "," << at.y;
  }
  EXPECT_EQ(GameMap->cellPassable(vector_3d(0.0f, 0.0f, 0.0f)), 1);
  EXPECT_EQ(GameMap->getCellPathLocked(-1, 0, 0, 0), 0);
  GameMap->setCellPathLocked(mapSide, 0, 0, 0, 1); // ignored
  GameMap->setCellPathLocked(2, 3, 1, 2, 1);
  EXPECT_EQ(GameMap->getCellPathLocked(2, 3, 1, 2), 1);
  EXPECT_EQ(GameMap->getTile(2, 3).word1, 1u << (15 + 5));
  EXPECT_THROW(GameMap->getTile(mapSide, 0), FailureRaised);
  // Heights off the map come from the nearest edge square, never from outside the tiles.
  EXPECT_TRUE(std::isfinite(GameMap->getTerrainElevation(vector_3d(1e30f, 1e30f, 0.0f))));
}

TEST_F(ScenarioMapTest, HeightsComeFromTheTriangleOfTheSquare) {
  // Square of vertices (0,0) NW, (0,1) NE, (1,1) SE, (1,0) SW; its NW corner is (-512, 512).
  std::vector<_MapTile> tiles = openMap();
  tiles[0] = openTile(0);
  tiles[1] = openTile(10);
  tiles[mapSide + 1] = openTile(4);
  tiles[mapSide] = openTile(2);
  startMap(tiles, 3);
  const float base = 3 * 8.0f;
  struct Case {
    float u, v; // east and south of the NW corner, in vertex spacings
    float metres;
  } cases[] = {
      {0.02f, 0.01f, 1.12f},  {0.75f, 0.25f, 48.0f}, // NW-NE-SE: 80u - 48v
      {0.25f, 0.75f, 16.0f},                         // NW-SW-SE: 16v + 16u
      {0.5f, 0.5f, 16.0f},                           // the diagonal
      {0.99f, 0.01f, 78.72f}, {0.01f, 0.99f, 16.0f},
  };
  for (const Case& c : cases) {
    const vector_3d at(-512.0f + c.u * vertexMeters, 512.0f - c.v * vertexMeters, 0.0f);
    EXPECT_NEAR(GameMap->getTerrainElevation(at), base + c.metres, 0.01f) << c.u << "," << c.v;
  }
  EXPECT_EQ(GameMap->getLOF(vector_3d(-500.0f, 500.0f, base - 1.0f)), 0);
  EXPECT_EQ(GameMap->getLOF(vector_3d(-500.0f, 500.0f, base + 50.0f)), 1);
}

TEST_F(ScenarioMapTest, SightAndFireStopAtTheFirstClosedCell) {
  startMap(openMap());
  // A wall across tile column 4, cell column 0, in every tile row.
  for (int32_t r = 0; r < mapSide; ++r)
    for (int32_t cellRow = 0; cellRow < 3; ++cellRow)
      wall(r, 4, cellRow * 3);
  const vector_3d west = cellCentre(3, 2), east = cellCentre(3, 6), near = cellCentre(3, 3, 1, 2);
  struct Case {
    float scale; // the game's world units per metre
  } scales[] = {{1.0f}, {3.34f}};
  for (const Case& s : scales) {
    worldUnitsPerMeter = s.scale;
    metersPerWorldUnit = 1.0f / s.scale;
    EXPECT_EQ(GameMap->lineOfSight(west, east), 0) << s.scale;
    EXPECT_EQ(GameMap->lineOfSight(east, west), 0) << s.scale;
    EXPECT_EQ(GameMap->lineOfSight(west, near), 1) << s.scale;
    EXPECT_EQ(GameMap->lineOfFire(west, east), 0) << s.scale;
    EXPECT_EQ(GameMap->lineOfFire(west, near), 1) << s.scale;
    // The end itself is never tested: a target just inside the wall is seen.
    EXPECT_EQ(GameMap->lineOfSight(west, vector_3d(-512.0f + 4 * vertexMeters + 0.5f, west.y, 0)),
              1)
        << s.scale;
    // Closer than one step: no sample at all.
    EXPECT_EQ(GameMap->lineOfSight(cellCentre(3, 4, 1, 0),
                                   cellCentre(3, 4, 1, 0) + vector_3d(0.5f, 0.0f, 0.0f)),
              1);
  }
  // Fire ignores height: the same walk from high above is still blocked.
  EXPECT_EQ(GameMap->lineOfFire(west + vector_3d(0, 0, 500.0f), east), 0);
  // A gap in the wall lets both through.
  for (int32_t cellRow = 0; cellRow < 3; ++cellRow)
    tile(3, 4).setLOS(cellRow * 3, 1);
  EXPECT_EQ(GameMap->lineOfSight(west, east), 1);
  EXPECT_EQ(GameMap->lineOfFire(west, east), 1);
  // Off the map the ray is blocked.
  EXPECT_EQ(GameMap->lineOfSight(west, vector_3d(-900.0f, west.y, 0.0f)), 0);
}

TEST_F(ScenarioMapTest, SensorsCountTerrainAndBlockersPerTileCrossed) {
  std::vector<_MapTile> tiles = openMap();
  tiles[3 * mapSide + 4] = openTile(20); // a hill of 160 m on tile (3, 4)
  tiles[3 * mapSide + 5].word1 |= 1u << 24;
  startMap(tiles);
  int32_t terrain = -1, objects = -1;
  GameMap->lineOfSensor(cellCentre(3, 1, 1, 0), cellCentre(3, 1, 1, 2), terrain, objects);
  EXPECT_EQ(terrain, 0);
  EXPECT_EQ(objects, 0);
  BigGameObject tree, rock;
  tree.objectClass = TreeClass;
  tree.setPosition(cellCentre(3, 2));
  rock.setPosition(cellCentre(3, 2, 0, 0));
  GameObjectMap->addObject(&tree);
  GameObjectMap->addObject(&rock);
  GameMap->lineOfSensor(cellCentre(3, 0, 1, 1) + vector_3d(0, 0, 20.0f),
                        cellCentre(3, 7, 1, 1) + vector_3d(0, 0, 20.0f), terrain, objects);
  // The rock on tile 2 and the blocking feature of tile 5; the tree does not count.
  EXPECT_EQ(objects, 2);
  EXPECT_GE(terrain, 1);
  GameObjectMap->removeObject(&tree);
  GameObjectMap->removeObject(&rock);
}

TEST_F(ScenarioMapTest, GatesAndWeightClassesPriceTheOverlay) {
  resetMoverRules();
  for (int32_t t = 0; t < overlayTypeCount; ++t)
    OverlayWeightIndex[t] = 9 * t;
  for (int32_t i = 0; i < overlayCostCount; ++i)
    OverlayWeightTable[i] = i; // each entry its own index
  std::vector<_MapTile> tiles = openMap();
  tiles[0].setOverlay(68); // a closed gate of alignment -1
  tiles[1].setOverlay(72); // a closed gate of alignment 1
  tiles[2].setOverlay(12);
  startMap(tiles);
  auto entry = [](int32_t weightClass, int32_t overlay, int32_t cellRow, int32_t cellCol) {
    return weightClass * 675 + overlay * 9 + cellRow * 3 + cellCol;
  };
  struct Case {
    int32_t col, alignment, weightClass, cost;
  } cases[] = {
      {0, 1, 2, entry(2, 68, 1, 2)},  // row 2 of the gate table: the gate as it is
      {0, -1, 2, entry(2, 72, 1, 2)}, // row 0 swaps the sides' gates
      {1, -1, 0, entry(0, 68, 1, 2)},
      {1, 1, 4, entry(4, 72, 1, 2)},
      {0, 0, 2, closedOverlayCost}, // a side of its own finds every gate closed
      {0, 5, 2, closedOverlayCost}, // an alignment the table has no row for
      {0, -7, 2, closedOverlayCost},
      {2, 1, -1, closedOverlayCost}, // weight classes outside 0-4
      {2, 1, 5, closedOverlayCost},
      {2, 1, 4, entry(4, 12, 1, 2)},
      {3, 0, 9, 0}, // no overlay: free, whoever asks
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameMap->overlayWeight(0, c.col, 1, 2, c.alignment, c.weightClass), c.cost)
        << c.col << " " << c.alignment << " " << c.weightClass;
  EXPECT_EQ(GameMap->overlayWeight(0, 0, 1, 2, 1, 2), entry(2, 68, 1, 2));
  EXPECT_EQ(GameMap->overlayWeight(-1, 0, 0, 0, 1, 0), closedOverlayCost);
}

int32_t closedCellsOf(const std::vector<_MapTile>& tiles) {
  int32_t closed = 0;
  for (const _MapTile& tile : tiles)
    for (int32_t cell = 0; cell < 9; ++cell)
      closed += tile.getPassable(cell) == 0 ? 1 : 0;
  return closed;
}

int32_t closedCells() { return closedCellsOf(GameMap->tiles); }

TEST_F(ScenarioMapTest, UnitsCloseTheCellsTheyCover) {
  startMap(openMap());
  // The closing measures a radius in cells of MetersPerCell x metersPerWorldUnit; at the game
  // scale of 3.34.
  worldUnitsPerMeter = 3.34f;
  metersPerWorldUnit = 1.0f / 3.34f;
  const float cellUnits = cellMeters * metersPerWorldUnit;
  struct Case {
    float cells;
    int32_t closed;
  } cases[] = {{0.4f, 0}, {0.5f, 0}, {0.6f, 1}, {1.0f, 1}, {1.9f, 1}, {2.5f, 9}, {3.0f, 25}};
  for (const Case& c : cases) {
    GameMap->placeObject(cellCentre(4, 4), c.cells * cellUnits);
    EXPECT_EQ(closedCells(), c.closed) << c.cells;
    EXPECT_EQ(GameMap->numPreserved, 0);
    for (_MapTile& tile : GameMap->tiles)
      tile = openTile();
  }
  // A depth far past the map closes the map in one pass instead of 8^depth calls.
  GameMap->spreadState(0, 0, 1 << 30);
  EXPECT_EQ(closedCells(), mapSide * mapSide * 9);
  for (_MapTile& tile : GameMap->tiles)
    tile = openTile();
  GameMap->spreadState(-1, 0, 3);
  GameMap->spreadState(0, mapSide * 3, 3);
  GameMap->placeObject(vector_3d(std::numeric_limits<float>::quiet_NaN(), 0, 0), 1e30f);
  EXPECT_EQ(closedCells(), 0);
  // At the corner the square is clipped to the map.
  GameMap->spreadState(0, 0, 2);
  EXPECT_EQ(closedCells(), 4);
}

TEST_F(ScenarioMapTest, PreservedTilesAreSavedOnceAndRestored) {
  std::vector<_MapTile> tiles = openMap();
  tiles[2 * mapSide + 2].word1 = 5; // word 1 is never touched
  startMap(tiles);
  const std::vector<_MapTile> before = GameMap->tiles;
  PreserveMapTiles = 1;
  GameMap->placeObject(cellCentre(2, 2, 1, 1), 0.8f * cellMeters * metersPerWorldUnit);
  GameMap->placeObject(cellCentre(2, 2, 0, 0), 0.8f * cellMeters * metersPerWorldUnit);
  EXPECT_EQ(GameMap->numPreserved, 1);
  EXPECT_TRUE(GameMap->getTile(2, 2).getPreserved());
  // More tiles than the old fixed list held: the list grows.
  GameMap->spreadState(0, 0, 1 << 20);
  EXPECT_EQ(GameMap->numPreserved, mapSide * mapSide);
  PreserveMapTiles = 0;
  GameMap->restorePreservedMap();
  EXPECT_EQ(GameMap->numPreserved, 0);
  for (size_t t = 0; t < before.size(); ++t) {
    EXPECT_EQ(GameMap->tiles[t].word0, before[t].word0) << t;
    EXPECT_EQ(GameMap->tiles[t].word1, before[t].word1) << t;
  }
}

TEST_F(ScenarioMapTest, TheSidesUnitsAreClosedAroundALineTestAndRestored) {
  startMap(openMap());
  worldUnitsPerMeter = 3.34f;
  metersPerWorldUnit = 1.0f / 3.34f;
  ObjectType type; // a cell and a half across: each unit closes its own cell
  type.ExtentRadius = 1.5f * cellMeters * metersPerWorldUnit;
  BigGameObject first, second, resting, untyped;
  first.setPosition(cellCentre(2, 2, 1, 1));
  second.setPosition(cellCentre(2, 2, 1, 2));
  resting.setPosition(cellCentre(5, 5));
  resting.setUseMe(0);
  untyped.setPosition(cellCentre(6, 6));
  for (BigGameObject* unit : {&first, &second, &resting})
    unit->type = &type;
  ObjectQueueNode ours("QYVORN"), theirs("KESHVOR");
  ours.head = &first;
  first.next = &second;
  theirs.head = &resting;
  resting.next = &untyped;
  aurelPactVornList = &ours;
  keshVornList = &theirs;
  const std::vector<_MapTile> before = GameMap->tiles;
  GameMap->updateMovingObjects();
  EXPECT_EQ(PreserveMapTiles, 0);
  EXPECT_EQ(GameMap->numPreserved, 1); // both units stand on tile (2, 2)
  EXPECT_EQ(closedCellsOf(GameMap->tiles), 2);
  GameMap->restorePreservedMap();
  EXPECT_EQ(closedCellsOf(GameMap->tiles), 0);
  for (size_t t = 0; t < before.size(); ++t)
    EXPECT_EQ(GameMap->tiles[t].word0, before[t].word0) << t;
  aurelPactVornList = keshVornList = nullptr;
  ours.head = theirs.head = nullptr;
  first.next = resting.next = nullptr;
  for (BigGameObject* unit : {&first, &second, &resting})
    unit->type = nullptr;
}

TEST_F(ScenarioMapTest, APointAtADistanceStopsAtPassableGround) {
  startMap(openMap());
  // Tile column 5 closed from top to bottom.
  for (int32_t r = 0; r < mapSide; ++r)
    for (int32_t cell = 0; cell < 9; ++cell)
      wall(r, 5, cell);
  const vector_3d start = cellCentre(3, 2);
  // Angle -90 points east: P = (x + D, y).
  const float towardWall = 700.0f / worldUnitsPerMeter;
  vector_3d out = relativePositionToPoint(start, -90.0f, towardWall, 2);
  EXPECT_LT(out.x, -512.0f + 5 * vertexMeters);
  EXPECT_GT(out.x, -512.0f + 5 * vertexMeters - cellMeters);
  EXPECT_NEAR(out.y, start.y, 0.01f);
  // Walking back from inside the wall: the last closed sample.
  vector_3d in =
      relativePositionToPoint(cellCentre(3, 7), 90.0f, 2.0f * vertexMeters / worldUnitsPerMeter, 0);
  EXPECT_GE(in.x, -512.0f + 5 * vertexMeters);
  EXPECT_LT(in.x, -512.0f + 6 * vertexMeters);
  // Distance 0: the position itself at z 0.
  const vector_3d same = relativePositionToPoint(vector_3d(10.0f, 20.0f, 30.0f), 45.0f, 0.0f, 2);
  EXPECT_EQ(same.x, 10.0f);
  EXPECT_EQ(same.y, 20.0f);
  EXPECT_EQ(same.z, 0.0f);
  // Far off the map: clamped inside the outermost tiles.
  const vector_3d far = relativePositionToPoint(start, 0.0f, 1e7f, 0);
  EXPECT_GE(far.y, -512.0f + vertexMeters - 0.01f);
}

} // namespace
} // namespace worldtest
