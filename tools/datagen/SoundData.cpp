// The sample sounds, in data\sound\: a click (8-bit mono, 11,025 Hz), an explosion (16-bit
// noise dying away), a hum that loops without a seam (16-bit stereo) and a 20-second music
// stream (44,100 Hz stereo) for the streaming channels. All procedural and deterministic.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SoundSynth.h"
#include "WaveWriter.h"

namespace {

constexpr double pi = 3.14159265358979323846;

std::vector<uint8_t> click() {
  constexpr int rate = 11025;
  std::vector<uint8_t> samples;
  for (int i = 0; i < rate / 20; ++i) {
    const double decay = std::exp(-i / 60.0);
    const double wave = std::sin(2 * pi * 1800 * i / rate);
    samples.push_back(static_cast<uint8_t>(0x80 + std::lround(110 * decay * wave)));
  }
  return waveImage(1, rate, 8, samples);
}

std::vector<uint8_t> explosion() {
  constexpr int rate = 22050;
  DataRandom random(0xB00Bu);
  std::vector<int16_t> samples;
  double low = 0;
  for (int i = 0; i < rate * 3 / 2; ++i) {
    const double noise = static_cast<double>(random.below(65536)) / 32768.0 - 1.0;
    low += (noise - low) * 0.08; // a rumble under the crack
    const double decay = std::exp(-i / (rate * 0.35));
    samples.push_back(
        static_cast<int16_t>(std::lround(26000 * decay * (0.35 * noise + 1.4 * low))));
  }
  return waveImage16(1, rate, samples);
}

std::vector<uint8_t> hum() {
  // One second holds whole periods of both tones, so the loop has no seam.
  constexpr int rate = 22050;
  std::vector<int16_t> samples;
  for (int i = 0; i < rate; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double base = std::sin(2 * pi * 60 * t) * 0.5 + std::sin(2 * pi * 120 * t) * 0.25;
    const double beat = 0.8 + 0.2 * std::sin(2 * pi * 2 * t);
    samples.push_back(static_cast<int16_t>(std::lround(9000 * base * beat)));
    samples.push_back(static_cast<int16_t>(std::lround(9000 * base * (1.8 - beat))));
  }
  return waveImage16(2, rate, samples);
}

std::vector<uint8_t> music() {
  // A slow march of chords, one every half second, each note with a soft attack.
  constexpr int rate = 44100;
  constexpr int seconds = 20;
  constexpr int beatSamples = rate / 2;
  const double roots[] = {220.0, 174.61, 196.0, 164.81};
  std::vector<double> envelope(beatSamples);
  for (int i = 0; i < beatSamples; ++i) {
    const double inBeat = static_cast<double>(i) / beatSamples;
    envelope[i] = std::min(1.0, inBeat * 20) * std::exp(-inBeat * 2.5);
  }
  Oscillator root, third, fifth, sway;
  sway.tune(0.1, rate);
  std::vector<int16_t> samples(static_cast<size_t>(rate) * seconds * 2);
  int16_t* out = samples.data();
  for (int i = 0; i < rate * seconds; ++i) {
    const int beat = i / beatSamples;
    if (i % (4 * beatSamples) == 0) {
      const double hertz = roots[(beat / 4) % 4];
      root.tune(hertz, rate);
      third.tune(hertz * 1.25, rate);
      fifth.tune(hertz * 1.5, rate);
    }
    const double chord = (root.next() + 0.6 * third.next() + 0.5 * fifth.next()) *
                         envelope[static_cast<size_t>(i % beatSamples)];
    const double side = 0.4 * sway.next();
    *out++ = static_cast<int16_t>(8000 * chord * (0.6 + side));
    *out++ = static_cast<int16_t>(8000 * chord * (0.6 - side));
  }
  return waveImage16(2, rate, samples);
}

} // namespace

void writeSounds(const std::string& folder) {
  const std::string sound = folder + "/data/sound";
  makeFolder(sound);
  writeWholeFile(sound + "/click.wav", click());
  writeWholeFile(sound + "/explosion.wav", explosion());
  writeWholeFile(sound + "/hum.wav", hum());
  writeWholeFile(sound + "/music.wav", music());
}

void writeSoundFuzzSeeds(const std::string& seeds) {
  const std::string game = seeds + "/game/data/sound/";
  for (const char* target : {"WaveImage", "WaveStream"}) {
    const std::string out = seeds + "/" + target;
    makeFolder(out);
    for (const char* name : {"click.wav", "explosion.wav", "hum.wav"})
      writeWholeFile(out + "/" + name, readWholeFile(game + name));
    // The stream's first second is enough to reach every part of its header.
    std::vector<uint8_t> head = readWholeFile(game + "music.wav");
    head.resize(4096);
    writeWholeFile(out + "/music-head.wav", head);
  }
}
