#pragma once
// Reading sounds out of packet files into a heap, and the check an image passes before the
// renderer is given it.

#include <cstdint>

class PacketFile;
class UserHeap;

// A new packet file object; null when there is no memory for one.
PacketFile* newPacketFile();
// Packet `packet` of `file` read whole into a new block of `heap` (an earlier `block` is freed
// first once the packet is found): the bytes read, 0 when the packet is missing, empty or
// damaged or finds no room (the block is then null, or untouched when the packet was not
// found).
uint32_t readPacketInto(PacketFile& file, int32_t packet, UserHeap& heap, uint8_t*& block);
// WaveDataOK, and a layout the renderer accepts: the renderer's refusal is fatal, and a
// damaged data file should silence its sound, not end the mission.
bool playableImage(const uint8_t* data, uint32_t size);
// A volume 0-127 as the renderer's level: v / 128.
inline float volumeLevel(uint8_t volume) { return static_cast<float>(volume) / 128.0f; }
