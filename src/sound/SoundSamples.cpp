/*
 * Checks WAV images and copies packets from a packet file into heap blocks, reporting failure by
 * null, false or 0.
 */
#include "sound/SoundSamples.h"

#include <cstring>
#include <new>

#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "sound/SoundSystem.h"
#include "sound/renderer/WaveFormat.h"

bool WaveDataOK(const uint8_t* data, uint32_t size) {
  return data != nullptr && size >= 12 && std::memcmp(data, "RIFF", 4) == 0 &&
         std::memcmp(data + 8, "WAVE", 4) == 0;
}

PacketFile* newPacketFile() {
  try {
    return new PacketFile;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool playableImage(const uint8_t* data, uint32_t size) {
  WaveImageLayout layout;
  // The header test runs first, so the layout reader sees only images of at least 12 bytes.
  return WaveDataOK(data, size) && readWaveImage(data, size, &layout) == nullptr;
}

uint32_t readPacketInto(PacketFile& file, int32_t packet, UserHeap& heap, uint8_t*& block) {
  if (file.seekPacket(packet) != 0)
    return 0;
  const int32_t size = file.getPacketSize();
  if (size <= 0)
    return 0;
  // Freed before the new allocation, so the old bytes are lost even if that allocation or the read
  // then fails.
  if (block != nullptr)
    heap.free(block);
  block = static_cast<uint8_t*>(heap.malloc(static_cast<uint32_t>(size)));
  if (block == nullptr)
    return 0;
  const int32_t read = file.readPacket(packet, block);
  if (read <= 0) {
    // Clearing the caller's pointer keeps a later call from freeing this block twice.
    heap.free(block);
    block = nullptr;
    return 0;
  }
  return static_cast<uint32_t>(read);
}
