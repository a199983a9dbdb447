// A received strike word on a small world: the input is the 32-bit little-endian word, then
// the four strike counters of both commanders (one byte each) and the multiplayer role (0
// single play, 1 client, 2 server). The word is unpacked and called as a strike; the strikes
// made count down and end.

#include "WorldFuzz.h"
#include "app/MainLoop.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "render/Terrain.h"
#include "world/ArtilleryChunk.h"
#include "world/Commander.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"

namespace {

// A package whose strike type ids (and the drone's) hold a plain type each.
void writePackage(const std::string& path) {
  PacketFile file;
  if (file.create(path.c_str()) != 0 || file.reserve(520) != 0)
    std::abort();
  for (const int32_t id : {248, 249, 250, 507, 508, 509, 516, 517}) {
    const std::string text = "VAReza \r\n[ObjectClass]\r\nl ObjectTypeNum=12\r\n[ObjectType]\r\n"
                             "l Type=12\r\nl Appearance=0\r\nl ExplosionObject=-1\r\n"
                             "l DestroyedObject=-1\r\nf ExtentRadius=10.0\r\n";
    file.writePacket(id, reinterpret_cast<const uint8_t*>(text.data()),
                     static_cast<int32_t>(text.size()), packetRaw);
  }
  file.close();
}

Team sides[2];
Commander commanders[2];
int32_t role = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4)
    return 0;
  const uint32_t word = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                        static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
  const std::string& folder = world_fuzz::folder();
  static bool written = [&] {
    writePackage(folder + "chunkfuzz.pak");
    Terrain::verticesBlockSide = 8;
    Terrain::blocksMapSide = 1;
    Terrain::metersPerVertex = 128.0f;
    Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f * 0.33333334f;
    Terrain::metersMapSide = 128.0f * 8.0f;
    static ScenarioMap map;
    if (map.init(8, 8) != 0)
      std::abort();
    GameMap = &map;
    sides[0].alignment = 1;
    sides[1].alignment = -1;
    for (int32_t id = 0; id < 2; ++id) {
      commanders[id].setId(id);
      commanders[id].setTeam(&sides[id]);
      CommanderTable[id] = &commanders[id];
    }
    NumCommanders = 2;
    HomeCommander = &commanders[0];
    return true;
  }();
  (void)written;
  for (int32_t id = 0; id < 2; ++id) {
    int32_t counts[4] = {0, 0, 0, 0};
    for (int32_t kind = 0; kind < 4; ++kind) {
      const size_t at = 4 + static_cast<size_t>(id) * 4 + static_cast<size_t>(kind);
      counts[kind] = at < size ? data[at] % 4 : 1;
    }
    commanders[id].smallStrikes = counts[0];
    commanders[id].largeStrikes = counts[1];
    commanders[id].sensorStrikes = counts[2];
    commanders[id].cameraDrones = counts[3];
  }
  role = size > 12 ? data[12] % 3 : 0;
  worldHooks.multiplayer = [] { return role != 0 ? 1 : 0; };
  worldHooks.isServer = [] { return role == 2 ? 1 : 0; };
  worldHooks.addArtilleryChunk = [](int32_t, int32_t, const vector_3d&, int32_t) {};
  world_fuzz::registerTypes();
  objectPath = folder;
  frameLength = 0.25f;
  if (startObjects("chunkfuzz", 0x80000, 0x80000, 10) == 0) {
    try {
      callArtilleryFromWord(word);
      callArtilleryFromWord(word, static_cast<float>(static_cast<int32_t>(word) >> 12),
                            static_cast<float>(static_cast<int32_t>(word << 7) >> 15));
    } catch (const world_fuzz::Raised&) {
    }
  }
  endObjects();
  endObjectTypes();
  worldHooks = WorldHooks{};
  return 0;
}
