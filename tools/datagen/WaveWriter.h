#pragma once
// WAV images: a RIFF header, a "fmt " chunk of 16 bytes and the samples.

#include <cstdint>
#include <vector>

std::vector<uint8_t> waveImage(int channels, int rate, int bits,
                               const std::vector<uint8_t>& samples);
std::vector<uint8_t> waveImage16(int channels, int rate, const std::vector<int16_t>& samples);
