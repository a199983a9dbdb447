// The tunes in data\sound\ ("tune05.wav" and so on): loops of 8 to 12 seconds at 22,050 Hz,
// 16-bit mono, from a small sequencer: a chord progression under a bass line, a melody drawn
// from the scale and, for the tense tunes, drums. Each tune is seeded by its number and its
// use (combat, contact, losses, quiet, logistics) sets its tempo, mode and drums. Every note
// ends inside the loop, so a looping tune has no seam.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SoundSamples.h"
#include "SoundSynth.h"
#include "WaveWriter.h"

namespace {

constexpr int rate = 22050;

struct Style {
  double bpm;
  bool minor;
  bool drums;
  int notesPerBeat; // the melody's pace
};

Style styleOf(int32_t tune) {
  if (tune >= 14 && tune <= 19)
    return {136.0 + 4 * (tune - 14), true, true, 2}; // combat
  if (tune >= 5 && tune <= 7)
    return {112.0 + 6 * (tune - 5), true, true, 1}; // contact
  if (tune == 12)
    return {104, false, true, 2}; // an enemy destroyed
  if (tune == 13)
    return {76, true, false, 1}; // a friend lost
  if (tune == 21)
    return {66, false, false, 1}; // the quiet battlefield
  if (tune == 22 || tune == 23)
    return {88.0 + 8 * (tune - 22), false, false, 1}; // logistics
  return {96, tune % 2 == 0, tune != 8, 1};           // the opening, the demo's close
}

// One cycle of a timbre (harmonic levels), read at each note's pitch: a lookup a sample
// whatever the number of harmonics, which keeps the generator quick.
class Timbre {
public:
  explicit Timbre(const std::vector<double>& harmonics) {
    Oscillator partials[8];
    for (size_t h = 0; h < harmonics.size() && h < 8; ++h)
      partials[h].tune(static_cast<double>(h + 1), size);
    for (int i = 0; i < size; ++i) {
      double v = 0;
      for (size_t h = 0; h < harmonics.size() && h < 8; ++h)
        v += harmonics[h] * partials[h].next();
      table[i] = v;
    }
  }
  double at(uint32_t phase) const { return table[phase >> 22]; } // the top 10 bits

private:
  static constexpr int size = 1024;
  double table[size];
};

void addNote(std::vector<double>& out, size_t start, size_t length, double hertz, double level,
             const Timbre& timbre, double decay) {
  const size_t release = std::min<size_t>(length, rate / 50);
  const size_t attack = rate * 6 / 1000;
  const double fall = std::exp(-decay / rate); // the decay as a factor a sample
  const uint32_t step = static_cast<uint32_t>(hertz / rate * 4294967296.0);
  uint32_t phase = 0;
  double sustain = level;
  for (size_t i = 0; i < length && start + i < out.size(); ++i) {
    double envelope = sustain;
    sustain *= fall;
    if (i < attack)
      envelope *= static_cast<double>(i) / attack;
    if (i + release > length)
      envelope *= static_cast<double>(length - i) / static_cast<double>(release);
    out[start + i] += envelope * timbre.at(phase);
    phase += step;
  }
}

void addDrum(std::vector<double>& out, size_t start, int kind, Noise& noise) {
  const size_t length = kind == 0 ? rate / 6 : kind == 1 ? rate / 8 : rate / 30;
  double phase = 0;
  for (size_t i = 0; i < length && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(length);
    double v;
    if (kind == 0) { // kick: a falling sine
      phase += (50 + 90 * std::exp(-t * 12)) / rate;
      v = 0.9 * std::sin(2 * synthPi * phase);
    } else { // snare or hat: noise
      v = (kind == 1 ? 0.5 : 0.18) * noise.next();
    }
    out[start + i] += v * (1 - t) * (1 - t);
  }
}

std::vector<double> compose(int32_t tune) {
  const Style style = styleOf(tune);
  DataRandom random(0x7E5Eu + static_cast<uint32_t>(tune) * 7919u);
  Noise noise(0xD7u + static_cast<uint32_t>(tune));
  const double beatSeconds = 60.0 / style.bpm;
  // Whole bars of four beats, as many as come closest to eight and a half seconds (at least
  // eight).
  int bars = static_cast<int>(std::lround(8.5 / (4 * beatSeconds)));
  while (bars * 4 * beatSeconds < 8.0)
    ++bars;
  const size_t beat = static_cast<size_t>(std::lround(beatSeconds * rate));
  std::vector<double> out(beat * 4 * static_cast<size_t>(bars));

  static const int majorSteps[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int minorSteps[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* steps = style.minor ? minorSteps : majorSteps;
  const double key = 110.0 * std::pow(2.0, static_cast<double>(random.below(7)) / 12.0);
  auto pitch = [&](int degree, int octave) {
    const int d = ((degree % 7) + 7) % 7;
    const int o = octave + (degree - d) / 7;
    return key * std::pow(2.0, o + steps[d] / 12.0);
  };
  static const int progressions[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 6, 5, 4}, {0, 2, 5, 4}};
  const int* progression = progressions[random.below(4)];

  static const Timbre bassTone({1.0, 0.5, 0.25});
  static const Timbre padTone({0.6, 0.2});
  static const Timbre leadTone({1.0, 0.35, 0.2, 0.1});
  int degree = 7 + static_cast<int>(random.below(5));
  for (int bar = 0; bar < bars; ++bar) {
    const int root = progression[bar % 4];
    const size_t barStart = beat * 4 * static_cast<size_t>(bar);
    for (int b = 0; b < 4; ++b)
      addNote(out, barStart + beat * static_cast<size_t>(b), beat, pitch(root, -1), 0.35, bassTone,
              3.0);
    for (int third : {0, 2, 4})
      addNote(out, barStart, beat * 4, pitch(root + third, 1), 0.08, padTone, 0.6);
    const size_t step = beat / static_cast<size_t>(style.notesPerBeat);
    for (int n = 0; n < 4 * style.notesPerBeat; ++n) {
      // A walk through the scale, leaning to the chord's notes; now and then a rest.
      degree += static_cast<int>(random.below(5)) - 2;
      degree = std::max(5, std::min(14, degree));
      if (random.below(6) == 0)
        continue;
      addNote(out, barStart + step * static_cast<size_t>(n), step, pitch(degree, 0), 0.22, leadTone,
              4.0);
    }
    if (style.drums)
      for (int b = 0; b < 4; ++b) {
        addDrum(out, barStart + beat * static_cast<size_t>(b), b % 2 == 0 ? 0 : 1, noise);
        if (style.notesPerBeat == 2)
          addDrum(out, barStart + beat * static_cast<size_t>(b) + beat / 2, 2, noise);
      }
  }
  normalise(out, 0.85);
  return out;
}

} // namespace

const std::vector<int32_t>& sampleTunes() {
  // The battles' tune 1, the missions' opening tunes 2-4, and every tune the music chooses.
  static const std::vector<int32_t> tunes{1,  2,  3,  4,  5,  6,  7,  8,  12, 13,
                                          14, 15, 16, 17, 18, 19, 21, 22, 23};
  return tunes;
}

std::string sampleTuneName(int32_t tune) {
  char name[16];
  std::snprintf(name, sizeof name, "tune%02d", static_cast<int>(tune));
  return name;
}

bool sampleTuneLoops(int32_t tune) {
  return (tune >= 14 && tune <= 19) || tune == 21 || tune == 22 || tune == 23;
}

void writeTunes(const std::string& folder) {
  const std::string sound = folder + "/data/sound/";
  makeFolder(sound);
  for (int32_t tune : sampleTunes())
    writeWholeFile(sound + sampleTuneName(tune) + ".wav",
                   waveImage16(1, rate, toSamples16(compose(tune), 1.0)));
}
