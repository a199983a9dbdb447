/*
 * Builds WAV files in memory for the sound tests and writes them to disk. Chunks are appended in
 * call order after a 12-byte RIFF header, and build returns a copy with the RIFF size filled in.
 * Optional arguments put false sizes in place of the computed ones.
 */
#pragma once
// Small WAV images built in the test, chunk by chunk, so each case can bend one part.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sound/renderer/WaveFormat.h"

struct WaveBuilder {
  std::vector<uint8_t> bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};

  // Low byte first, as WAV requires; bits above the sixteenth are dropped.
  static void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  static void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
  }
  // The size field leaves out the pad byte: a 3-byte body is written as size 3 but takes 4 bytes.
  // A negative sizeField means the real size.
  WaveBuilder& chunk(const char* id, const std::vector<uint8_t>& body, int64_t sizeField = -1) {
    bytes.insert(bytes.end(), id, id + 4);
    put32(bytes,
          sizeField >= 0 ? static_cast<uint32_t>(sizeField) : static_cast<uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
      bytes.push_back(0);
    return *this;
  }
  WaveBuilder& fmt(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1,
                   size_t size = 16, int64_t avgBytes = -1) {
    std::vector<uint8_t> body;
    put16(body, tag);
    put16(body, channels);
    put32(body, rate);
    put32(body, avgBytes >= 0 ? static_cast<uint32_t>(avgBytes) : rate * channels * bits / 8);
    put16(body, channels * bits / 8);
    put16(body, bits);
    // A size of 14 cuts off the bit depth; sizes over 16 add zeros.
    body.resize(size);
    return chunk("fmt ", body);
  }
  WaveBuilder& data(const std::vector<uint8_t>& samples, int64_t sizeField = -1) {
    return chunk("data", samples, sizeField);
  }
  // Sets the RIFF size (the rest of the image after the first 8 bytes, unless given).
  std::vector<uint8_t> build(int64_t riffSize = -1) {
    // Working on a copy leaves the builder free for more chunks.
    std::vector<uint8_t> out = bytes;
    const uint32_t size =
        riffSize >= 0 ? static_cast<uint32_t>(riffSize) : static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
      out[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    return out;
  }
};

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
}
