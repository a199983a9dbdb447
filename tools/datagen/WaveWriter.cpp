/*
 * Builds a whole WAV file in memory, with every number written low byte first. Sixteen-bit samples
 * are split into bytes and then take the same path as ready-made bytes, so one function lays out
 * the header and data.
 */
#include "WaveWriter.h"

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

void putId(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

} // namespace

std::vector<uint8_t> waveImage(int channels, int rate, int bits,
                               const std::vector<uint8_t>& samples) {
  std::vector<uint8_t> out;
  // Bytes for one sample across all channels: 2 channels of 16 bits give 4.
  const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
  putId(out, "RIFF");
  // Counts what follows this field, padding included: 3 sample bytes give 4 + 8 + 16 + 8 + 3 + 1 =
  // 40.
  put32(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + samples.size() + (samples.size() & 1)));
  putId(out, "WAVE");
  putId(out, "fmt ");
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<uint32_t>(channels));
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate) * block);
  put16(out, block);
  put16(out, static_cast<uint32_t>(bits));
  putId(out, "data");
  put32(out, static_cast<uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  // RIFF chunks are padded to an even length; the data size above leaves the pad byte out.
  if (samples.size() & 1)
    out.push_back(0);
  return out;
}

std::vector<uint8_t> waveImage16(int channels, int rate, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  uint8_t* out = bytes.data();
  for (int16_t sample : samples) {
    *out++ = static_cast<uint8_t>(sample);
    *out++ = static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8);
  }
  return waveImage(channels, rate, 16, bytes);
}
