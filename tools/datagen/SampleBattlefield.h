#pragma once
// Where things stand on the sample map, shared by the battle files and the mission scenarios:
// tile centres in world units and the skirmish's train.

#include <cstdint>
#include <vector>

// Tiles of the sample map are 128 world units; the map is 120 tiles across, centred on 0.
inline constexpr double sampleTileSize = 128.0;
inline constexpr double sampleMapHalf = 60.0 * sampleTileSize;

inline double tileX(int32_t column) { return (column + 0.5) * sampleTileSize - sampleMapHalf; }
inline double tileY(int32_t row) { return sampleMapHalf - (row + 0.5) * sampleTileSize; }

// A train car part: no pilot, no profile, no group. The first car of a train gives the train its
// target speed ("Velocity", metres per second) and its track direction ("Rotation").
struct TrainCarPart {
  int32_t typeId;
  double x;
  double y;
  double rotation;
  double velocity;
};

// The skirmish's train: an engine pulling a freight car and a tanker east along tile row 71,
// over the river's bridge deck (column 104, rows 70-71), clear of the fighting. Rotation 45 is
// a track along the map's x axis, running east at a positive speed; the cars behind the engine
// stand 84 world units apart to the west.
std::vector<TrainCarPart> skirmishTrain();
