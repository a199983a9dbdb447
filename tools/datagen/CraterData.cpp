// The crater shape file data/sprites/craters.pak: 16 packets, mark kinds 0-7 at full size and
// then the same kinds at half size, each a "1.10" table of 16 rotations. Kinds 0-5 are
// footprints of growing size, 6 a crater and 7 a scorch blended through AlphaPal.ini's shadow
// row, rendered by the model renderer. And the seeds of the crater and camera list fuzz targets.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "core/PacketFile.h"
#include "model/CraterArt.h"
#include "model/ShapeCut.h"

namespace {

std::vector<uint8_t> markTable(int32_t kind, double scale) {
  std::vector<std::vector<uint8_t>> frames;
  for (int32_t r = 0; r < craterRotations; ++r)
    frames.push_back(craterMark(kind, r, scale));
  return shapeTable(frames);
}

void writeCraterFile(const std::string& path) {
  PacketFile file;
  int32_t result = file.create(path.c_str());
  if (result == 0)
    result = file.reserve(craterKinds * 2);
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  for (int32_t p = 0; p < craterKinds * 2; ++p) {
    const std::vector<uint8_t> table = markTable(p % craterKinds, p < craterKinds ? 1.0 : 0.5);
    if (file.writePacket(p, table.data(), static_cast<int32_t>(table.size()), packetEmpty) <= 0)
      generatorFailed("cannot write a packet of " + path, p);
  }
  file.close();
}

} // namespace

void writeCraterData(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  writeCraterFile(folder + "/data/sprites/craters.pak");
}

void writeCraterFuzzSeeds(const std::string& seeds) {
  makeFolder(seeds + "/Craters");
  writeWholeFile(seeds + "/Craters/craters.pak",
                 readWholeFile(seeds + "/game/data/sprites/craters.pak"));
  makeFolder(seeds + "/CameraList");
  writeWholeFile(seeds + "/CameraList/sample.ovt",
                 readWholeFile(seeds + "/game/data/cameras/sample.ovt"));
}
