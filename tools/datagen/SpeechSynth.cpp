#include "SpeechSynth.h"

#include <algorithm>
#include <cmath>

#include "DataFolder.h"
#include "SoundSynth.h"

namespace {

struct Vowel {
  double f1, f2, f3;
};

const Vowel vowels[5] = {
    {730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010}, {570, 840, 2410}, {300, 870, 2240}};

// Hiss of a fricative or a stop's release, shaped by one resonance.
void consonant(std::vector<double>& out, Noise& noise, double hertz, int samples, int rate) {
  Resonator shape;
  shape.tune(std::min(hertz, rate * 0.4), hertz * 0.5, rate);
  std::vector<double> hiss(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i)
    hiss[static_cast<size_t>(i)] = std::sin(synthPi * i / samples) * shape.next(noise.next());
  normalise(hiss, 0.35); // softer than the vowels
  out.insert(out.end(), hiss.begin(), hiss.end());
}

} // namespace

std::vector<double> speakLine(uint32_t lineSeed, const SpeakerVoice& voice, int rate) {
  DataRandom random(lineSeed * 2654435761u + 17u);
  Noise noise(lineSeed + 99u);
  std::vector<double> out;
  out.reserve(static_cast<size_t>(rate));
  const int syllables = 2 + static_cast<int>(random.below(4));
  double phase = 0;
  for (int s = 0; s < syllables; ++s) {
    const double pitch = voice.pitch * (1.08 - 0.3 * s / syllables) *
                         (0.92 + 0.16 * static_cast<double>(random.below(100)) / 100);
    switch (random.below(4)) {
    case 1: // a hiss: "s", "sh", "f"
      consonant(out, noise, 2000 + 500.0 * random.below(5), rate * 6 / 100, rate);
      break;
    case 2: // a stop: silence, then a short release
      out.insert(out.end(), static_cast<size_t>(rate * 3 / 100), 0.0);
      consonant(out, noise, 1200 + 600.0 * random.below(4), rate * 2 / 100, rate);
      break;
    default: // straight into the vowel
      break;
    }
    const Vowel& v = vowels[random.below(5)];
    Resonator f1, f2, f3;
    f1.tune(v.f1 * voice.formantScale, 90, rate);
    f2.tune(v.f2 * voice.formantScale, 120, rate);
    f3.tune(std::min(v.f3 * voice.formantScale, rate * 0.42), 170, rate);
    const int length =
        static_cast<int>(rate * (0.09 + 0.01 * random.below(10)) / std::max(voice.pace, 0.25));
    // Each vowel at the same loudness: the formants alone would make some far quieter.
    std::vector<double> vowel(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
      const double glide = pitch * (1.0 - 0.08 * i / length);
      phase += glide / rate;
      phase -= std::floor(phase);
      const double buzz = 1.0 - 2.0 * phase; // a sawtooth, rich in harmonics
      const double envelope = std::min({1.0, i / (rate * 0.012), (length - i) / (rate * 0.02)});
      vowel[static_cast<size_t>(i)] =
          envelope * (f1.next(buzz) * 4 + f2.next(buzz) * 3 + f3.next(buzz) * 1.5);
    }
    normalise(vowel, 1.0);
    out.insert(out.end(), vowel.begin(), vowel.end());
    if (random.below(3) == 0) // a pause between words
      out.insert(out.end(), static_cast<size_t>(rate * 5 / 100), 0.0);
  }
  normalise(out, 0.9);
  return out;
}

void radioBand(std::vector<double>& signal, int rate, uint32_t hissSeed) {
  Resonator band;
  band.tune(1400, 1800, rate);
  Noise hiss(hissSeed);
  double low = 0;
  for (double& v : signal) {
    low += (v - low) * 0.05; // take away the rumble below the radio's band
    // Clipped softly, as a driven transmitter does (a cheap curve in place of tanh).
    const double driven = 5 * band.next(v - low);
    v = driven / (1 + std::abs(driven)) + 0.03 * hiss.next();
  }
  normalise(signal, 0.95);
}
