// The sprite system's settings (data/sprites.ovt: the blocks "SpriteSystem" and
// "SpriteManager" a mission starts its sprite manager and appearance type list from), and the
// whole-object shape files when no other writer has made them.

#include <filesystem>
#include <string>

#include "DataFolder.h"
#include "Generators.h"
#include "SpriteFiles.h"
#include "core/VarEzaFile.h"
#include "model/SampleTypes.h"

namespace {

void check(int32_t written, const char* what) {
  if (written <= 0)
    generatorFailed(std::string("cannot write ") + what + " of the sprite settings", written);
}

// The whole-object shape files are named by "ShapeFileName".
constexpr const char* shapeFileName = "shapes";

} // namespace

void writeSpriteSettings(const std::string& folder) {
  const std::string name = folder + "/data/sprites.ovt";
  VarEzaFile file;
  if (int32_t result = file.create(name.c_str()); result != 0)
    generatorFailed("cannot create " + name, result);
  // Sizes for the sample's handful of machines at both zooms, with room to spare.
  check(file.writeBlock("SpriteSystem"), "SpriteSystem");
  check(file.writeIdULong("SpriteHeapSize", 1u << 20), "SpriteHeapSize");
  check(file.writeIdULong("SpriteManagerHeapSize", 2u << 20), "SpriteManagerHeapSize");
  check(file.writeIdULong("SpriteDataHeapSize", 1u << 20), "SpriteDataHeapSize");
  check(file.writeIdString("SpriteFileName", sampleTypePackage), "SpriteFileName");
  check(file.writeIdString("ShapeFileName", shapeFileName), "ShapeFileName");
  check(file.writeBlock("SpriteManager"), "SpriteManager");
  check(file.writeIdULong("LegHeapSize", 2u << 20), "LegHeapSize");
  check(file.writeIdULong("TorsoHeapSize", 2u << 20), "TorsoHeapSize");
  check(file.writeIdULong("RightArmHeapSize", 1u << 20), "RightArmHeapSize");
  check(file.writeIdULong("LeftArmHeapSize", 1u << 20), "LeftArmHeapSize");
  check(file.writeIdULong("TotalVorns", 8), "TotalVorns");
  file.close();

  // The sprite manager opens the shape file pair whether or not any type draws from it.
  for (const char* suffix : {".pak", "90.pak"}) {
    const std::string shapes = folder + "/data/sprites/" + shapeFileName + suffix;
    if (!std::filesystem::exists(shapes))
      writePacketFile(shapes, 1, {});
  }
}
