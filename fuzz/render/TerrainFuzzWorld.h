#pragma once
// A small world for the terrain fuzz targets, written once per process into a folder of its
// own that becomes the terrain and tile folder: terrain "w" of 6 x 6 blocks (a square of 12
// vertices, one window) over the tile set "w" of 8000 numbers, of which the full-size and
// half-size tiles 0, the overlays 324 and the mine markers 3793 exist. The loaders answer
// with codes: any Fatal or Assert is a finding.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Failure.h"
#include "core/PacketFile.h"
#include "render/RenderFolders.h"

namespace terrain_fuzz {

inline int abortingSink(uint32_t, const char*) { std::abort(); }

inline const std::string& folder() {
  static const std::string path = "/tmp/ironvale-terrain-fuzz-" + std::to_string(getpid()) + "/";
  return path;
}

inline void putFile(const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen((folder() + name).c_str(), "wb");
  if (!out)
    std::abort();
  if (size != 0 && std::fwrite(data, 1, size, out) != size)
    std::abort();
  std::fclose(out);
}

inline void putText(const std::string& name, const std::string& text) {
  putFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// A diamond 16 wide and 9 high, hot spot on its top corner.
inline std::vector<uint8_t> diamondTile() {
  const int32_t width = 16, rows = 9;
  std::vector<uint8_t> data;
  std::vector<uint32_t> offsets;
  const uint32_t start = 4 + 4 * (rows + 1);
  for (int32_t y = 0; y < rows; ++y) {
    offsets.push_back(start + static_cast<uint32_t>(data.size()));
    const int32_t half = y <= rows / 2 ? 1 + 2 * y : 1 + 2 * (rows - 1 - y);
    data.push_back(static_cast<uint8_t>(width / 2 - half));
    for (int32_t x = 0; x < 2 * half; ++x)
      data.push_back(static_cast<uint8_t>(60 + x));
  }
  offsets.push_back(start + static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> tile = {width / 2, 0, rows, width};
  for (uint32_t offset : offsets)
    for (int i = 0; i < 4; ++i)
      tile.push_back(static_cast<uint8_t>(offset >> (8 * i)));
  tile.insert(tile.end(), data.begin(), data.end());
  return tile;
}

// A fast-shape table of one 4 x 2 shape.
inline std::vector<uint8_t> smallShape() {
  return {'D', 'N', 'A', 'H', 0, 0, 0,  0, 12, 0, 0, 0,  0,   0, 0, 0, 2, 0,
          1,   0,   2,   0,   3, 0, 16, 0, 18, 0, 4, 77, 132, 1, 2, 3, 4};
}

inline void writePackets(const std::string& name, int32_t count,
                         const std::vector<std::pair<int32_t, std::vector<uint8_t>>>& packets) {
  PacketFile file;
  if (file.create((folder() + name).c_str()) != 0 || file.reserve(count) != 0)
    std::abort();
  for (const auto& [index, bytes] : packets)
    if (file.writePacket(index, bytes.data(), static_cast<int32_t>(bytes.size()), 0) <= 0)
      std::abort();
  file.close();
}

inline std::string settings(int32_t blocks = 6, int32_t visible = 12) {
  return "VAReza\n[TerrainData]\nl VerticesBlockSide=20\nl BlocksMapSide=" +
         std::to_string(blocks) +
         "\nf MetersPerElevLevel=8.0\nf MetersPerVertex=128.0\nl VisibleVerticesPerSide=" +
         std::to_string(visible) +
         "\nl NumberOfWindows=1\nul TerrainHeapSize=100000\n[TileData]\n"
         "ul TerrainTileHeapSize=400000\nst TerrainTileFile=\"w\"\nOVTend\n";
}

// Elevation of a 6 x 6 map: gentle steps, tile 0 everywhere, a few overlays.
inline std::vector<std::pair<int32_t, std::vector<uint8_t>>> elevation() {
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> packets;
  for (int32_t b = 0; b <= 36; ++b) {
    std::vector<uint8_t> block;
    for (int32_t v = 0; v < 400; ++v) {
      const int16_t overlay = v % 37 == 0 ? 324 : -1;
      const uint8_t vertex[8] = {static_cast<uint8_t>((b + v / 20) % 3),
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 static_cast<uint8_t>(overlay & 0xFF),
                                 static_cast<uint8_t>((overlay >> 8) & 0xFF)};
      block.insert(block.end(), vertex, vertex + 8);
    }
    packets.emplace_back(b, std::move(block));
  }
  return packets;
}

// Writes the world and points the render folders at it (once).
inline void makeWorld() {
  static bool made = false;
  if (made)
    return;
  made = true;
  setFailureSink(abortingSink);
  std::system(("mkdir -p " + folder()).c_str());
  putText("w.ovt", settings());
  writePackets("w.elv", 37, elevation());
  // The same set under the sample's name, which the settings seeds name.
  for (const char* set : {"w", "sample"}) {
    writePackets(std::string(set) + ".pak", 8000,
                 {{4000, diamondTile()}, {4324, smallShape()}, {7793, smallShape()}});
    writePackets(std::string(set) + "90.pak", 4000,
                 {{0, diamondTile()}, {324, smallShape()}, {3793, smallShape()}});
  }
  const uint8_t preload[] = {0, 0, 0, 0, 0x44, 1, 0, 0};
  putFile("w.pre", preload, sizeof preload);
  terrainFolder = tileFolder = tile90Folder = cameraFolder = artFolder = folder();
}

} // namespace terrain_fuzz
