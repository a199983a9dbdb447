#pragma once
// The sample game map for a test: the sample terrain's measures and game scale set, its map
// loaded, and everything put back when the scope ends.

#include <gtest/gtest.h>

#include "VornFixture.h"
#include "render/Terrain.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace unitstest {

class SampleMapScope {
public:
  // Loads the sample map at the game scale (world units per metre); `started()` says whether it
  // loaded.
  explicit SampleMapScope(float gameScale) {
    // The sample terrain: 6 x 6 blocks of 20 vertices, 128 apart, its centre at the origin.
    Terrain::verticesBlockSide = 20;
    Terrain::blocksMapSide = 6;
    Terrain::verticesMapSide = 60;
    Terrain::metersPerVertex = 128.0f;
    Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f * 0.33333334f;
    Terrain::metersMapSide = 128.0f * 120.0f;
    worldUnitsPerMeter = gameScale;
    metersPerWorldUnit = 1.0f / gameScale;
    started_ = startScenarioMaps(samplePath("data/terrain/sample.dat").c_str()) == 0;
  }
  ~SampleMapScope() {
    if (started_)
      endScenarioMaps();
    Terrain::verticesBlockSide = verticesBlockSide_;
    Terrain::blocksMapSide = blocksMapSide_;
    Terrain::verticesMapSide = verticesMapSide_;
    Terrain::metersPerVertex = metersPerVertex_;
    Terrain::metersPerVertexDivMAPCELL_DIM = metersPerCell_;
    Terrain::metersMapSide = metersMapSide_;
    Terrain::metersPerElevLevel = metersPerElevLevel_;
    worldUnitsPerMeter = worldUnitsPerMeter_;
    metersPerWorldUnit = metersPerWorldUnit_;
  }
  SampleMapScope(const SampleMapScope&) = delete;
  SampleMapScope& operator=(const SampleMapScope&) = delete;

  bool started() const { return started_; }

private:
  bool started_ = false;
  int32_t verticesBlockSide_ = Terrain::verticesBlockSide;
  int32_t blocksMapSide_ = Terrain::blocksMapSide;
  int32_t verticesMapSide_ = Terrain::verticesMapSide;
  float metersPerVertex_ = Terrain::metersPerVertex;
  float metersPerCell_ = Terrain::metersPerVertexDivMAPCELL_DIM;
  float metersMapSide_ = Terrain::metersMapSide;
  float metersPerElevLevel_ = Terrain::metersPerElevLevel;
  float worldUnitsPerMeter_ = worldUnitsPerMeter;
  float metersPerWorldUnit_ = metersPerWorldUnit;
};

} // namespace unitstest
