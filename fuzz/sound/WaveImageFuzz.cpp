// Arbitrary bytes as a WAV image loaded whole: either refused with a text, or a layout whose
// samples lie inside the image in whole frames of a format the mixer plays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/AudioMixer.h"
#include "sound/renderer/WaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WaveImageLayout layout;
  if (readWaveImage(data, size, &layout) != nullptr)
    return 0;
  const uint32_t frame = layout.format.frameBytes();
  const PcmFormat pcm{48000, layout.format.channels, layout.format.bitsPerSample};
  if (frame == 0 || layout.dataSize % frame != 0 || !pcm.playable() ||
      layout.samplesOffset + layout.dataSize > size)
    std::abort();
  // Touch every sample byte, so a layout outside the image shows.
  volatile uint8_t sum = 0;
  for (uint32_t i = 0; i < layout.dataSize; ++i)
    sum = static_cast<uint8_t>(sum + data[layout.samplesOffset + i]);
  return 0;
}
