#pragma once
// What the sound generators share: the bite count, the tune table and the packet files' writer.

#include <cstdint>
#include <string>
#include <vector>

// Bites 0 to 72: every number the program and the sample data ask for.
inline constexpr int32_t sampleBiteCount = 73;
// Slots of the tune table; the ones without a tune read "NONE".
inline constexpr int32_t sampleTuneSlots = 24;

// The tune numbers that have a file, and a tune's name ("tune05"; the file adds ".wav").
const std::vector<int32_t>& sampleTunes();
std::string sampleTuneName(int32_t tune);
// Tunes that loop: combat, the quiet battlefield and the logistics screens.
bool sampleTuneLoops(int32_t tune);

// A packet file of `images`, packet i holding images[i] raw.
void writeSoundPackets(const std::string& path, const std::vector<std::vector<uint8_t>>& images);
