#pragma once
// A battlefield with the sides started, on the test movers' package: a 16 x 16 tile map (10 m
// tiles) with both sides' visible-now maps written directly, the teams (with or without the allied
// side), the commanders and the contact and sensor managers, and frames of a fixed length that run
// the list update and the sides' passes.

#include <array>
#include <memory>
#include <string>

#include "TestMover.h"
#include "WorldFixture.h"
#include "core/ByteFlag.h"
#include "world/MasterComponent.h"
#include "world/SensorSystem.h"
#include "world/Team.h"

namespace worldtest {

inline constexpr int32_t sidesMapTiles = 16;
inline constexpr float sidesTileMeters = 10.0f;
inline constexpr float sidesFrameLength = 1.0f / 15.0f;
// Component ids of the fixture's small component list: a sensor, and a probe reaching half
// the sensor's range.
inline constexpr int32_t sensorComponent = 1;
inline constexpr int32_t probeComponent = 2;

// The scenario blocks the sides read.
std::string sidesScenarioText(int32_t allied, int32_t maxContacts);

class SidesTest : public MoverTest {
protected:
  void SetUp() override { startSides(0, 300); }
  void TearDown() override;

  // Objects, map, visible maps and sides; a failure of the scenario blocks is a test failure.
  void startSides(int32_t allied, int32_t maxContacts);
  // The sides again, from the scenario blocks of these values.
  void openSides(int32_t allied, int32_t maxContacts);
  // A live object of a side at a position, a potential contact of that kind (0: none).
  TestObject* place(Team* side, vector_3d position, int32_t kind = 1);
  // A test mover of a side at a position, a potential contact of kind 1, with a part id.
  TestMover* placeMover(Team* side, vector_3d position, int32_t partId);
  // A unit with a sensor component (and a probe when asked) and a sensor of that range.
  TestMover* sensingUnit(Team* side, vector_3d at, int32_t partId, float range, bool probe);
  // A sensor of range r on the object, working for its team.
  SensorSystem* giveSensor(BigGameObject* owner, float range);
  // The centre of a tile.
  static vector_3d tileCentre(int32_t row, int32_t column);
  // Marks the tile's north-west vertex seen by the side of that alignment, which is enough
  // for the side to see the whole tile.
  void see(int32_t alignment, int32_t row, int32_t column);
  void runFrame();

  std::unique_ptr<ByteFlag> firstSideSeen;
  std::unique_ptr<ByteFlag> secondSideSeen;
  std::vector<TestObject*> placed;
  std::array<MasterComponent, 4> rows{};

private:
  void saveTerrain();
  void restoreTerrain();
  int32_t savedBlocks = 0, savedVertices = 0;
  float savedPerVertex = 0.0f, savedPerCell = 0.0f, savedMapSide = 0.0f;
  MasterComponent* savedList = nullptr;
  int32_t savedCount = 0;
};

} // namespace worldtest
