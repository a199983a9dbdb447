/*
 * Checks the answers objects get when they query the map: lines of sight and fire, a passable
 * point near a unit, the unit that blocks a capture, and the cost of an overlay. Each test hands
 * its tiles to startMap first, then changes cells or units so that one cause explains the changed
 * answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameMapFixture.h"
#include "TestMover.h"
#include "world/BigGameObject.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

using MapQueriesTest = GameMapTest;

TEST_F(MapQueriesTest, ObjectsSeeAndFireThroughTheMapAndKeepTheirUseMe) {
  startMap(std::vector<_MapTile>(mapSide * mapSide, openTile()));
  BigGameObject shooter, target;
  shooter.setPosition(cellCentre(4, 1));
  target.setPosition(cellCentre(4, 6));
  EXPECT_EQ(shooter.lineOfSight(&target), 1);
  EXPECT_EQ(shooter.lineOfFire(&target), 1);
  for (int32_t cell = 0; cell < 9; ++cell)
    wall(4, 3, cell);
  EXPECT_EQ(shooter.lineOfSight(&target), 0);
  EXPECT_EQ(shooter.lineOfFire(&target), 0);
  EXPECT_EQ(shooter.lineOfSight(target.getPosition()), 0);
  EXPECT_EQ(shooter.getUseMe(), 1);
  EXPECT_EQ(target.getUseMe(), 1);
  // A structure opens its own tile for the shot and closes it again.
  BigGameObject building;
  building.setPosition(cellCentre(4, 3));
  // The centre cell is opened beforehand so that the nine cells start out mixed. Restoring must
  // bring back each cell's earlier value; closing all nine would fail the last loop.
  tile(4, 3).setLOS(4, 1);
  building.clearLineOfFire();
  EXPECT_EQ(shooter.lineOfFire(&target), 1);
  building.restoreLineOfFire();
  EXPECT_EQ(shooter.lineOfFire(&target), 0);
  for (int32_t cell = 0; cell < 9; ++cell)
    EXPECT_EQ(tile(4, 3).getLOS(cell), cell == 4 ? 1 : 0) << cell;
}

TEST_F(MapQueriesTest, RelativePositionWalksToPassableGround) {
  std::vector<_MapTile> tiles(mapSide * mapSide, openTile(2));
  startMap(tiles);
  BigGameObject unit;
  // The height of 99 differs from the ground's 16, so a result that merely copied the unit's z
  // would show.
  const vector_3d at = cellCentre(4, 4) + vector_3d(0, 0, 99.0f);
  unit.setPosition(at);
  // Standing on a closed cell with flag 2: its own x and y with the ground height there.
  wall(4, 4, 4);
  vector_3d out = unit.relativePosition(0.0f, 200.0f, 2);
  EXPECT_EQ(out.x, at.x);
  EXPECT_EQ(out.y, at.y);
  EXPECT_FLOAT_EQ(out.z, 16.0f);
  // Southward (angle 0 points south) until the closed row of tile 6.
  tile(4, 4) = openTile(2);
  for (int32_t col = 0; col < mapSide; ++col)
    for (int32_t cell = 0; cell < 9; ++cell)
      wall(6, col, cell);
  out = unit.relativePosition(0.0f, 600.0f / worldUnitsPerMeter, 2);
  EXPECT_NEAR(out.x, at.x, 0.01f);
  // y falls as tile rows rise, so 512 - 6 * vertexMeters is the north edge of the closed row. The
  // walk must end in the last open cell before it.
  EXPECT_GT(out.y, 512.0f - 6 * vertexMeters);
  EXPECT_LT(out.y, 512.0f - 6 * vertexMeters + cellMeters);
  // A distance of zero yields z 0, not the ground height of 16.
  EXPECT_EQ(unit.relativePosition(1.0f, 0.0f, 2).z, 0.0f);
}

TEST_F(MapQueriesTest, TheFirstArmedAwakeUnitInRangeBlocksACapture) {
  startMap(std::vector<_MapTile>(mapSide * mapSide, openTile()));
  BlockCaptureRange = 150.0f;
  BigGameObject prison;
  TestMover unarmed, far, disabled, marine, armed;
  for (TestMover* unit : {&unarmed, &far, &disabled, &marine, &armed}) {
    unit->objectClass = BattleVornClass;
    unit->numWeapons = 2;
    unit->setPosition(vector_3d(100.0f, 0.0f, 0.0f)); // 30 m away at the game scale
  }
  unarmed.numWeapons = 0;
  far.setPosition(vector_3d(600.0f, 0.0f, 0.0f));
  disabled.status = 1;
  // The side's machine list, linked by hand: the test owns the units.
  ObjectQueueNode list("QYVORN");
  // The armed unit comes last, so the search must pass over one without weapons, one out of range
  // and one with status 1.
  BaseObject* order[] = {&unarmed, &far, &disabled, &armed};
  list.head = order[0];
  for (int32_t k = 0; k + 1 < 4; ++k)
    order[k]->next = order[k + 1];
  aurelPactVornList = &list;
  EXPECT_EQ(prison.getCaptureBlocker(-1), &armed);
  armed.setAwake(0);
  EXPECT_EQ(prison.getCaptureBlocker(-1), nullptr);
  EXPECT_EQ(prison.getCaptureBlocker(1), nullptr); // no list for the other side
  // The global has to let go of the list before this local goes out of scope.
  aurelPactVornList = nullptr;
  for (BaseObject* unit : order)
    unit->next = nullptr;
  list.head = nullptr;
}

TEST_F(MapQueriesTest, AUnitPaysTheOverlayOfItsSideAndWeightClass) {
  // Index and table hold plain offsets, so the returned cost tells which table entry was read.
  for (int32_t t = 0; t < overlayTypeCount; ++t)
    OverlayWeightIndex[t] = 9 * t;
  for (int32_t i = 0; i < overlayCostCount; ++i)
    OverlayWeightTable[i] = i;
  std::vector<_MapTile> tiles(mapSide * mapSide, openTile());
  tiles[0].setOverlay(70);
  startMap(tiles);
  TestMover unit;
  unit.alignment = -1;
  unit.setOverlayWeightClass(3);
  // Entry 2697: weight class 3 starts at 2025, overlay 70 counts as 74 for alignment -1 and adds
  // 666, and cell row 2, column 0 adds 2 * 3 + 0 = 6.
  EXPECT_EQ(GameMap->getOverlayWeight(0, 0, 2, 0, &unit), 3 * 675 + 74 * 9 + 6);
  BigGameObject structure;
  EXPECT_EQ(GameMap->getOverlayWeight(0, 0, 2, 0, &structure), closedOverlayCost);
}

} // namespace
} // namespace worldtest
