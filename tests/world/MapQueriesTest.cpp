#include <gtest/gtest.h>

#include <vector>

#include "GameMapFixture.h"
#include "world/BigGameObject.h"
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
  EXPECT_GT(out.y, 512.0f - 6 * vertexMeters);
  EXPECT_LT(out.y, 512.0f - 6 * vertexMeters + cellMeters);
  EXPECT_EQ(unit.relativePosition(1.0f, 0.0f, 2).z, 0.0f);
}

} // namespace
} // namespace worldtest
