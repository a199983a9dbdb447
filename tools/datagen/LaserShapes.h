#pragma once
// The sample particle cannon's effect strip: a shape file in data\sprites that its type names.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* sampleParticleCannonShape = "pcbolt";

// The whole shape file: six frames of 96 x 12 pixels, colour 255 transparent.
std::vector<uint8_t> particleCannonShapeFile();
// Writes it under folder/data/sprites.
void writeLaserShapes(const std::string& folder);

// The shape name the laser-type fuzz target writes its shape bytes under.
inline constexpr const char* laserFuzzShapeName = "fuzzshape";
// Seeds of that target: per sample laser and bolt type, its text and the effect strip.
void writeLaserFuzzSeeds(const std::string& seeds);
