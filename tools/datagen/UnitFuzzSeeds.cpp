// Fuzz seeds from the unit kinds' sample data (read from seeds/game): a type text of each
// kind for the Ovt reader, a nested shape file for the packet reader and a shape table for
// the shape blitters.

#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SpriteFiles.h"
#include "model/SampleTypes.h"

void writeUnitFuzzSeeds(const std::string& seeds) {
  const std::string sprites = seeds + "/game/data/sprites/";
  const std::vector<std::vector<uint8_t>> types =
      readPacketFile(sprites + sampleTypePackage + ".pak");
  const std::vector<std::vector<uint8_t>> shapes =
      readPacketFile(sprites + sampleShapeFile + "90.pak");
  auto packet = [](const std::vector<std::vector<uint8_t>>& file, uint32_t id) {
    const size_t index = id & 0xFFFFFF;
    if (index >= file.size() || file[index].empty())
      generatorFailed("no unit packet for the fuzz seeds", static_cast<int32_t>(index));
    return file[index];
  };
  makeFolder(seeds + "/VarEzaFile");
  for (const uint32_t id : {tankType, hoverScoutType, missileType, trooperType})
    writeWholeFile(seeds + "/VarEzaFile/unit-" + std::to_string(id >> 24) + ".ovt",
                   packet(types, id));
  const std::vector<uint8_t> tracer = packet(shapes, tracerType);
  makeFolder(seeds + "/PacketFile");
  writeWholeFile(seeds + "/PacketFile/tracer-shapes.pak", tracer);
  const std::string scratch = seeds + "/tracer.scratch";
  writeWholeFile(scratch, tracer);
  const std::vector<std::vector<uint8_t>> tables = readPacketFile(scratch);
  std::remove(scratch.c_str());
  if (tables.empty() || tables[0].empty())
    generatorFailed("no tracer shape table for the fuzz seeds", 0);
  makeFolder(seeds + "/Shape");
  writeWholeFile(seeds + "/Shape/tracer.shp", tables[0]);
}
