#pragma once
// Whole frames against golden pictures: 8-bit TGA files through the game palette under
// tests/render/golden. IRONVALE_UPDATE_GOLDEN=1 writes the current frames as the new goldens; a
// frame that differs is written beside the test's temporary files for a look.

#include <gtest/gtest.h>

#include <string>

#include "TerrainTestSupport.h"

::testing::AssertionResult matchesGoldenFrame(const terrain_test::Scene& scene,
                                              const std::string& name);
