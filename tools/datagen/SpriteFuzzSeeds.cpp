// Seeds of the sprite fuzz targets, from the data folder written under seeds/game:
// SpriteType (kind byte, text length, a type text, then operation and argument pairs) and
// SpriteFiles (a selector byte, then a shape, part or shadow file).

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SpriteFiles.h"
#include "core/PacketFile.h"
#include "model/SampleTypes.h"

namespace {

std::vector<uint8_t> packetOf(PacketFile& file, int32_t index) {
  if (file.seekPacket(index) != 0 || file.getPacketSize() <= 0)
    generatorFailed("cannot read a packet for the sprite seeds", 0);
  std::vector<uint8_t> bytes(static_cast<size_t>(file.getPacketSize()));
  file.readPacket(-1, bytes.data());
  return bytes;
}

std::vector<uint8_t> typeSeed(uint32_t typeId, const std::vector<uint8_t>& text,
                              const std::vector<uint8_t>& script) {
  std::vector<uint8_t> seed = {static_cast<uint8_t>(typeId >> 24),
                               static_cast<uint8_t>(text.size()),
                               static_cast<uint8_t>(text.size() >> 8)};
  seed.insert(seed.end(), text.begin(), text.end());
  seed.insert(seed.end(), script.begin(), script.end());
  return seed;
}

std::vector<uint8_t> withSelector(uint8_t selector, const std::vector<uint8_t>& file) {
  std::vector<uint8_t> seed = {selector};
  seed.insert(seed.end(), file.begin(), file.end());
  return seed;
}

} // namespace

void writeSpriteFuzzSeeds(const std::string& seeds) {
  const std::string sprites = seeds + "/game/data/sprites/";
  PacketFile types;
  if (types.open((sprites + sampleTypePackage + ".pak").c_str()) != 0)
    generatorFailed("cannot open the sample type package", 0);
  // Walk, run, jump, turn, raise the pose, fall, wreck.
  const std::vector<uint8_t> script = {0, 3, 7, 0,   2, 30,  0, 4, 3, 1, 4, 9, 0, 7,
                                       0, 7, 2, 200, 5, 255, 7, 1, 0, 9, 6, 0, 2, 255};
  const std::string typeTarget = seeds + "/SpriteType";
  makeFolder(typeTarget);
  writeWholeFile(typeTarget + "/light.bin",
                 typeSeed(lightWalkerType, packetOf(types, lightWalkerType & 0xFFFFFF), script));
  writeWholeFile(typeTarget + "/tabled.bin",
                 typeSeed(tabledWalkerType, packetOf(types, tabledWalkerType & 0xFFFFFF), script));
  writeWholeFile(typeTarget + "/box.bin",
                 typeSeed(boxOnlyType, packetOf(types, boxOnlyType & 0xFFFFFF), {}));
  // Scenery: states and sub-states, damage levels, facings, zooms, marks, tiles, bars.
  const std::vector<uint8_t> scenery = {0,  2, 0, 0x31, 1,   3, 2,   30, 3, 1, 4,  17, 5,   19, 6,
                                        50, 7, 9, 1,    255, 2, 255, 3,  2, 4, 22, 6,  255, 0,  8};
  const struct {
    const char* name;
    uint32_t id;
  } sceneryTypes[] = {
      {"tree", coniferTreeType},   {"hideout", treeBuildingType},    {"lamp", lampType},
      {"blast", bigExplosionType}, {"searchlight", searchlightType}, {"bunker", bunkerType},
      {"tower", towerType}};
  for (const auto& type : sceneryTypes)
    writeWholeFile(
        typeTarget + "/" + type.name + ".bin",
        typeSeed(type.id, packetOf(types, static_cast<int32_t>(type.id & 0xFFFFFF)), scenery));
  // Vehicles (three and four states, a turret), pop-ups (six states) and infantry: turn,
  // change class and selection, change state or goal, jump or destroy, speed, damage, refit,
  // paint and zoom, with a few angles that are not numbers.
  const std::vector<uint8_t> unitScript = {1, 1,  0, 30,  2, 2,   9, 1,  0, 100, 3, 40, 5, 77,
                                           6, 33, 1, 5,   2, 3,   4, 60, 8, 2,   9, 0,  7, 0,
                                           1, 6,  0, 255, 0, 254, 2, 1,  3, 0,   9, 3,  2, 0};
  const struct {
    uint32_t id;
    const char* name;
  } units[] = {{tankType, "tank"},         {cargoTruckType, "truck"}, {droneType, "drone"},
               {trainCarType, "traincar"}, {gunTurretType, "turret"}, {popUpTurretType, "popup"},
               {gateType, "gate"},         {trooperType, "trooper"}};
  for (const auto& unit : units)
    writeWholeFile(typeTarget + "/" + unit.name + ".bin",
                   typeSeed(unit.id, packetOf(types, unit.id & 0xFFFFFF), unitScript));

  const std::string fileTarget = seeds + "/SpriteFiles";
  makeFolder(fileTarget);
  const std::vector<uint8_t> shadow = readWholeFile(sprites + "shadow.pak");
  writeWholeFile(fileTarget + "/shadow.bin", withSelector(3, shadow));
  // The shadow's table as the shapes of a type and of a legs part.
  PacketFile shadows;
  if (shadows.open((sprites + "shadow.pak").c_str()) != 0)
    generatorFailed("cannot open the sample shadows", 0);
  const std::vector<uint8_t> table = packetOf(shadows, 0);
  const std::string scratch = fileTarget + "/scratch.pak";
  const std::vector<uint8_t> nested = packetFileBytes(scratch, 3, {{0, table}, {2, table}});
  writeWholeFile(fileTarget + "/shapes.bin",
                 withSelector(0, packetFileBytes(scratch, 4, {{1, nested}, {3, nested}})));
  writeWholeFile(fileTarget + "/legs.bin",
                 withSelector(2, packetFileBytes(scratch, 1, {{0, nested}})));
}
