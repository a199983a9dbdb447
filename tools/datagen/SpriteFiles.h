#pragma once
// Writing sprite shape files: packet files of shape tables, nested packet files, and where a
// rotation's picture sits among the facings.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/PacketFile.h"
#include "model/SpriteRender.h"

using Packets = std::vector<std::pair<int32_t, std::vector<uint8_t>>>;

// The canvases the sprites are cut from, full and half size.
inline constexpr SpriteFrame fullFrame{200, 200, 100, 150, 1.0};
inline constexpr SpriteFrame halfFrame{100, 100, 50, 75, 0.5};

// A packet file of `count` packets holding `packets` stored as `kind` (raw by default: the sprite
// manager opens nested files straight over them); the others stay empty.
void writePacketFile(const std::string& path, int32_t count, const Packets& packets,
                     int32_t kind = packetRaw);
// The same file's bytes, for nesting inside another packet file; `scratch` is a temporary path.
std::vector<uint8_t> packetFileBytes(const std::string& scratch, int32_t count,
                                     const Packets& packets);
// The facing drawn for rotation r of `perCircle`: the middle of the facings it stands for, and
// exactly 180 for the rotation facing away.
double facingOf(int32_t rotation, int32_t perCircle);
// The facing a scenery picture is drawn for: 45 degrees for a single picture (its axes run
// along the tile grid), else that of its rotation.
double sceneryFacing(int32_t rotation, int32_t rotations);
// Every packet of `path` (empty when there is no such file); packet i at index i.
std::vector<std::vector<uint8_t>> readPacketFile(const std::string& path);
// Adds the non-empty packets of the packet file `from` to the packet file `into`, keeping the
// packets `into` already has (several writers fill one shape file, each its own packets).
void mergePacketFile(const std::string& from, const std::string& into);
// Removes the whole-object shape files of an earlier run from the data folder, so the writers
// that fill them (each its own packets, through mergePacketFile) start from nothing.
void clearShapeFiles(const std::string& folder);
