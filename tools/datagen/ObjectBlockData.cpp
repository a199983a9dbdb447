// The sample terrain's map objects: the ".obj" packets (one per terrain block of the 6 x 6
// blocks of 20 x 20 vertices, 11-byte records) and the ".bdg" records of its walls, bridge and
// forest edges, and their fuzz seeds.
//
// On the map (tile row and column = vertex row and column): the Aurel Pact's depot and the
// Kesh watch tower (both sensors) face each other across the wall (tile row 60) where the
// skirmish is fought, a stockade that holds prisoners north of it and barracks with marines
// south of it; a second, already destroyed depot and barracks stand in the west where the
// large battle's western lances meet. Guns (type 81) and pop-up guns (82) of both sides stand
// beside them. The ".bdg" lays the bridge on the river's deck tiles (column 104, rows 70-71),
// the three wall strengths on the wall's western tiles and forest edges on the rubble line.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "ObjectBlockPlacement.h"
#include "ObjectTypeBlocks.h"
#include "SpriteFiles.h"
#include "core/PacketFile.h"
#include "world/ObjectBlockManager.h"

namespace {

constexpr int32_t blocksSide = 6;
constexpr int32_t blockSide = 20;
constexpr int32_t mapSide = blocksSide * blockSide;
constexpr int32_t blockCount = blocksSide * blocksSide;
// Part ids hold 8 objects a vertex.
constexpr int32_t mostPerVertex = 8;

constexpr int32_t depotId = 30, watchTowerId = 31, stockadeId = 32, barracksId = 33;
constexpr int32_t gunId = 81, popUpGunId = 82;

// Flags: the low four bits mark a destroyed structure, the high four a building's tile variant.
constexpr int32_t destroyedFlag = 0x01;
int32_t tileVariant(int32_t tile) { return tile << 4; }

using Placed = PlacedObject;

// Where the structures stand (tile row, column).
const Placed structures[] = {
    // The skirmish: lances at rows 54-56 and 64-66 around columns 56-64, the wall between.
    {depotId, 51, 58, tileVariant(1)},
    {watchTowerId, 68, 60, tileVariant(2)},
    {stockadeId, 50, 64, tileVariant(0)},
    {barracksId, 69, 55, tileVariant(3)},
    {gunId, 52, 55, 0},
    {popUpGunId, 52, 63, 0},
    {gunId, 67, 57, 0},
    {popUpGunId, 67, 64, 0},
    // The large battle's western lances (rows 48 and 70 around columns 14-30).
    {depotId, 46, 30, destroyedFlag | tileVariant(2)},
    {barracksId, 73, 30, destroyedFlag | tileVariant(1)},
    {gunId, 50, 20, 0},
    {popUpGunId, 68, 20, 0},
    // The eastern lances across the river (rows 48 and 70, columns 96-114).
    {watchTowerId, 45, 110, tileVariant(0)},
    {gunId, 66, 100, 0},
    {popUpGunId, 52, 110, 0},
    // Two small buildings sharing one vertex, offset from its centre.
    {stockadeId, 40, 60, tileVariant(0), -30, 0},
    {depotId, 40, 60, tileVariant(1), 30, 0},
};

struct Breakable {
  int32_t row, column;
  int32_t kind; // 5 bridge, 6 forest edge, 7 wall, 8 medium wall, 9 light wall
  int32_t destroyed;
};

// The river's bridge: the deck tiles (overlay 39) at column 104, rows 70 and 71.
// The wall (row 60, columns 10-23 west of the gap): strong, medium and light sections; one
// light section already broken. Forest edges on the rubble line (row 35), whose tiles keep
// only their centre cell open.
const Breakable breakables[] = {
    {70, 104, 5, 0}, {71, 104, 5, 0}, {60, 10, 7, 0}, {60, 11, 7, 0},
    {60, 14, 8, 0},  {60, 15, 8, 0},  {60, 18, 9, 0}, {60, 19, 9, 1},
    {35, 31, 6, 0},  {35, 32, 6, 0},  {35, 33, 6, 0},
};

int32_t blockOf(int32_t row, int32_t column) {
  return (row / blockSide) * blocksSide + column / blockSide;
}

int32_t vertexOf(int32_t row, int32_t column) {
  return (row % blockSide) * blockSide + column % blockSide;
}

void checkOnMap(int32_t row, int32_t column) {
  if (row < 0 || column < 0 || row >= mapSide || column >= mapSide) {
    std::fprintf(stderr, "datagen: map object off the map at %d, %d\n", row, column);
    std::exit(1);
  }
}

void put(std::vector<uint8_t>& out, uint32_t value, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Checks the objects per vertex (part ids tell at most eight apart).
void countOnVertex(std::vector<int32_t>& counts, int32_t row, int32_t column) {
  if (++counts[static_cast<size_t>(row * mapSide + column)] > mostPerVertex) {
    std::fprintf(stderr, "datagen: more than %d map objects on vertex %d, %d\n", mostPerVertex, row,
                 column);
    std::exit(1);
  }
}

Packets objPackets(std::vector<int32_t>& counts) {
  std::vector<std::vector<uint8_t>> blocks(blockCount);
  std::vector<Placed> placed(std::begin(structures), std::end(structures));
  for (const std::vector<Placed>& kind :
       {treePlacements(), treeBuildingPlacements(), gatePlacements()})
    placed.insert(placed.end(), kind.begin(), kind.end());
  for (const Placed& p : placed) {
    checkOnMap(p.row, p.column);
    countOnVertex(counts, p.row, p.column);
    std::vector<uint8_t>& out = blocks[static_cast<size_t>(blockOf(p.row, p.column))];
    put(out, static_cast<uint32_t>(p.typeId), 2);
    put(out, static_cast<uint32_t>(p.x), 2);
    put(out, static_cast<uint32_t>(p.y), 2);
    put(out, static_cast<uint32_t>(vertexOf(p.row, p.column)), 2);
    put(out, static_cast<uint32_t>(blockOf(p.row, p.column)), 2);
    put(out, static_cast<uint32_t>(p.flags), 1);
  }
  Packets packets;
  for (int32_t b = 0; b < blockCount; ++b)
    if (!blocks[static_cast<size_t>(b)].empty())
      packets.emplace_back(b, blocks[static_cast<size_t>(b)]);
  return packets;
}

std::vector<uint8_t> bdgBytes(std::vector<int32_t>& counts) {
  std::vector<uint8_t> out;
  put(out, static_cast<uint32_t>(std::size(breakables)), 4);
  for (const Breakable& b : breakables) {
    checkOnMap(b.row, b.column);
    countOnVertex(counts, b.row, b.column);
    put(out, static_cast<uint32_t>(blockOf(b.row, b.column)), 4);
    put(out, static_cast<uint32_t>(vertexOf(b.row, b.column)), 4);
    put(out, static_cast<uint32_t>(b.kind), 4);
    put(out, static_cast<uint32_t>(b.destroyed), 4);
  }
  return out;
}

void writeFiles(const std::string& base) {
  std::vector<int32_t> counts(static_cast<size_t>(mapSide * mapSide), 0);
  // Raw packets: the loader reads each whole into its record buffer.
  writePacketFile(base + ".obj", blockCount, objPackets(counts), packetRaw);
  writeWholeFile(base + ".bdg", bdgBytes(counts));
}

} // namespace

int32_t firstMapObjectPartId(int32_t row, int32_t column) {
  return firstStaticPartId + blockOf(row, column) * staticPartIdsPerBlock +
         vertexOf(row, column) * staticPartIdsPerVertex;
}

void writeObjectBlockData(const std::string& folder) {
  makeFolder(folder + "/data/terrain");
  writeFiles(folder + "/data/terrain/sample");
}

void writeObjectBlockFuzzSeeds(const std::string& seeds) {
  // One input: the ".obj" file's length (4 bytes, little-endian), the ".obj" bytes, then the
  // ".bdg" bytes.
  const std::string target = seeds + "/ObjectBlocks";
  makeFolder(target);
  writeFiles(target + "/sample");
  const std::vector<uint8_t> obj = readWholeFile(target + "/sample.obj");
  const std::vector<uint8_t> bdg = readWholeFile(target + "/sample.bdg");
  std::remove((target + "/sample.obj").c_str());
  std::remove((target + "/sample.bdg").c_str());
  auto seed = [&](const std::string& name, const std::vector<uint8_t>& o,
                  const std::vector<uint8_t>& b) {
    std::vector<uint8_t> input;
    put(input, static_cast<uint32_t>(o.size()), 4);
    input.insert(input.end(), o.begin(), o.end());
    input.insert(input.end(), b.begin(), b.end());
    writeWholeFile(target + "/" + name, input);
  };
  seed("sample", obj, bdg);
  seed("no-bdg", obj, {});
  // A count that claims more records than follow, and a kind outside 5-9.
  std::vector<uint8_t> longCount = bdg;
  longCount[0] = 0x7F;
  seed("bdg-count", obj, longCount);
  std::vector<uint8_t> badKind = bdg;
  badKind[4 + 8] = 12;
  seed("bdg-kind", obj, badKind);
}
