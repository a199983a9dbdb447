#pragma once
// The vehicle scene of the battle runner: the sample battle "vehicles" with every pilot on the
// standby brain, ordered about by the scene alone. A tracked tank drives a long route with its
// turret on a heavy machine; a mine sweeper drives through a Kesh minefield laid in its way; a
// mine layer lays a field of its own on the move; a Kesh jump squad hops along its path (its
// steps are jumps) through the wall's gap; a hover scout is destroyed under the camera and its
// crew leaves it. The run prints what each did (distances in metres) and the world hash, so
// two runs with one seed print the same lines.

#include <cstdint>
#include <cstdio>
#include <string>

struct VehicleSceneOptions {
  std::string folder;
  uint32_t seed = 1;
  long frames = 3000;
};

// 0 when the battle started and ran (the lines say how the units fared); the start's code
// (with a message on stderr) otherwise.
int32_t runVehicleScene(const VehicleSceneOptions& options, std::FILE* out);
