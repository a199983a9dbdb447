#pragma once
// Small building blocks of the synthesised sounds: a sine by rotation, a two-pole resonator (a
// formant or a band-pass), seeded noise, and the conversion of a signal to WAV sample bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "DataFolder.h"

inline constexpr double synthPi = 3.14159265358979323846;

// A sine by rotation: one complex multiply a sample instead of a call to sin, so that the
// generator (run by many tests) stays quick.
class Oscillator {
public:
  void tune(double hertz, int rate) {
    stepCos = std::cos(2 * synthPi * hertz / rate);
    stepSin = std::sin(2 * synthPi * hertz / rate);
  }
  double next() {
    const double value = s;
    const double nextC = c * stepCos - s * stepSin;
    s = s * stepCos + c * stepSin;
    c = nextC;
    return value;
  }

private:
  double c = 1, s = 0, stepCos = 1, stepSin = 0;
};

// A two-pole resonator at `hertz` with `width` Hz of bandwidth, scaled to about unit gain at
// its peak: a vowel's formant, or (wide) a radio's band-pass.
class Resonator {
public:
  void tune(double hertz, double width, int rate) {
    const double r = std::exp(-synthPi * width / rate);
    b1 = 2 * r * std::cos(2 * synthPi * hertz / rate);
    b2 = -r * r;
    gain = 1 - r;
  }
  double next(double x) {
    const double y = gain * x + b1 * y1 + b2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }

private:
  double b1 = 0, b2 = 0, gain = 0, y1 = 0, y2 = 0;
};

// Seeded white noise, -1 to 1.
class Noise {
public:
  explicit Noise(uint32_t seed) : random(seed) {}
  double next() { return static_cast<double>(random.below(65536)) / 32768.0 - 1.0; }

private:
  DataRandom random;
};

// The signal (about -1 to 1) scaled by `level` to 8-bit unsigned or 16-bit signed samples.
inline std::vector<uint8_t> toBytes8(const std::vector<double>& signal, double level) {
  std::vector<uint8_t> out(signal.size());
  for (size_t i = 0; i < signal.size(); ++i)
    out[i] = static_cast<uint8_t>(
        std::clamp(0x80 + std::lround(127 * level * signal[i]), long{0}, long{255}));
  return out;
}

inline std::vector<int16_t> toSamples16(const std::vector<double>& signal, double level) {
  std::vector<int16_t> out(signal.size());
  for (size_t i = 0; i < signal.size(); ++i)
    out[i] = static_cast<int16_t>(
        std::clamp(std::lround(32767 * level * signal[i]), long{-32767}, long{32767}));
  return out;
}

// Scales the signal so that its loudest sample is `peak`.
inline void normalise(std::vector<double>& signal, double peak) {
  double loudest = 0;
  for (double v : signal)
    loudest = std::max(loudest, std::abs(v));
  if (loudest > 0)
    for (double& v : signal)
      v *= peak / loudest;
}
