// The sound system's sample data in data\sound\: the configuration "sound.snd", the effects
// ("sound.pak", packet i the WAV image of bite i), the announcer's 38 lines ("Rerov.pak") and
// the radio's shared noises ("noise.pak": 0 the key click, 1 the squelch tail, 2 the static
// loop). Effects come from oscillators and seeded noise, each bite with its own recipe.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "OvtText.h"
#include "SoundSamples.h"
#include "SoundSynth.h"
#include "SpeechSynth.h"
#include "WaveWriter.h"
#include "core/PacketFile.h"

namespace {

constexpr int effectRate = 22050;
constexpr int speechRate = 11025;
constexpr int32_t announcerLines = 38;

enum class Kind { Blip, Chirp, Thud, Blast, Motor, Siren, Crackle, Static, Clank };

struct Recipe {
  Kind kind;
  double hertz; // the main pitch (the start of a sweep)
  double to;    // the end of a sweep, or a second parameter
  double seconds;
};

// The bites the program names have a recipe fitting their use; the others (weapons and spare
// numbers) take one of the impact sounds, pitched by their number.
Recipe recipeOf(int32_t bite) {
  switch (bite) {
  case 4:
    return {Kind::Thud, 90, 45, 0.5}; // machines colliding
  case 13:
    return {Kind::Blast, 300, 0.7, 0.9}; // jump jets
  case 14:
    return {Kind::Clank, 140, 0, 1.2}; // a tree falling
  case 15:
    return {Kind::Blip, 1000, 0, 0.15}; // order sent, start-up beep
  case 16:
    return {Kind::Blip, 2200, 0, 0.1}; // click
  case 17:
    return {Kind::Chirp, 600, 1200, 0.4}; // order done, start-up fanfare
  case 19:
    return {Kind::Clank, 900, 0, 0.35}; // component hit
  case 20:
    return {Kind::Blip, 1500, 0, 0.1}; // sensor blip
  case 22:
    return {Kind::Crackle, 0, 0, 1.0}; // the fire loop
  case 29:
    return {Kind::Thud, 60, 30, 1.0}; // a machine falling
  case 30:
    return {Kind::Thud, 160, 120, 0.3}; // infantry
  case 32:
    return {Kind::Static, 1800, 0, 0.5}; // start-up burst
  case 33:
    return {Kind::Static, 1100, 0, 1.5}; // start-up noise
  case 42:
    return {Kind::Motor, 90, 140, 1.2}; // gate opening
  case 45:
    return {Kind::Motor, 140, 90, 1.2}; // gate closing
  case 47:
    return {Kind::Chirp, 400, 800, 0.2}; // zoom
  case 48:
    return {Kind::Blip, 800, 0, 0.12}; // lance selected
  case 50:
    return {Kind::Chirp, 300, 900, 0.5}; // salvage
  case 51:
    return {Kind::Blip, 200, 1, 0.3}; // refused (a buzz)
  case 52:
    return {Kind::Chirp, 900, 500, 0.15}; // order mode off
  case 53:
    return {Kind::Chirp, 500, 900, 0.15}; // order mode on
  case 54:
    return {Kind::Blip, 1200, 0, 0.1}; // tab
  case 59:
    return {Kind::Static, 3000, 0, 0.3}; // slide
  case 60:
    return {Kind::Motor, 160, 50, 1.4}; // powering down
  case 61:
    return {Kind::Motor, 50, 160, 1.4}; // powering up
  case 62:
    return {Kind::Siren, 700, 2, 1.5}; // strike warning
  case 63:
    return {Kind::Siren, 500, 4, 1.5}; // the other side's strike warning
  case 64:
    return {Kind::Chirp, 300, 700, 0.25}; // palette open
  case 65:
    return {Kind::Chirp, 700, 300, 0.25}; // palette close
  case 66:
    return {Kind::Blip, 1800, 0, 0.1}; // points counting
  case 67:
    return {Kind::Chirp, 800, 1600, 0.3}; // points done
  case 68:
    return {Kind::Chirp, 500, 1000, 0.18}; // zoom in
  case 69:
    return {Kind::Chirp, 1000, 500, 0.18}; // zoom out
  case 70:
    return {Kind::Blip, 150, 1, 0.35}; // refused on the map
  case 71:
    return {Kind::Blip, 2600, 0, 0.1}; // data mode, count
  case 72:
    return {Kind::Blast, 900, 0.3, 1.0}; // a light wall breaking
  default:
    break;
  }
  const double pitch = 70 + 23.0 * bite;
  switch (bite % 4) {
  case 0:
    return {Kind::Blast, pitch * 2, 0.5, 0.6 + 0.01 * bite};
  case 1:
    return {Kind::Thud, pitch, pitch / 2, 0.4};
  case 2:
    return {Kind::Clank, pitch * 3, 0, 0.3};
  default:
    return {Kind::Chirp, pitch * 4, pitch * 2, 0.2};
  }
}

double envelope(int i, int length, double attack) {
  return std::min(1.0, i / (effectRate * attack)) * (1.0 - static_cast<double>(i) / length);
}

std::vector<double> synthesise(const Recipe& r, uint32_t seed) {
  const int length = static_cast<int>(effectRate * r.seconds);
  std::vector<double> out(static_cast<size_t>(length));
  Noise noise(seed);
  double phase = 0, low = 0;
  Resonator band;
  DataRandom pops(seed ^ 0x5A5Au);
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / length;
    double v = 0;
    switch (r.kind) {
    case Kind::Blip: { // a tone, squared up into a buzz when `to` is set
      phase += r.hertz / effectRate;
      const double s = std::sin(2 * synthPi * phase);
      v = (r.to > 0 ? (s > 0 ? 0.7 : -0.7) : s) * envelope(i, length, 0.003);
      break;
    }
    case Kind::Chirp:
      phase += r.hertz * std::pow(r.to / r.hertz, t) / effectRate;
      v = std::sin(2 * synthPi * phase) * envelope(i, length, 0.005);
      break;
    case Kind::Thud:
      phase += (r.to + (r.hertz - r.to) * std::exp(-6 * t)) / effectRate;
      low += (noise.next() - low) * 0.05;
      v = (std::sin(2 * synthPi * phase) + 2 * low) * std::exp(-5 * t);
      break;
    case Kind::Blast: {
      const double n = noise.next();
      low += (n - low) * (r.hertz / effectRate);
      v = (r.to * n + 3 * low) * std::exp(-4 * t) * std::min(1.0, i / (effectRate * 0.004));
      break;
    }
    case Kind::Motor:
      phase += (r.hertz + (r.to - r.hertz) * t) / effectRate;
      v = ((phase - std::floor(phase)) * 2 - 1 + 0.2 * noise.next()) *
          std::min({1.0, t * 8, (1 - t) * 8}) * 0.6;
      break;
    case Kind::Siren:
      phase += r.hertz * (1 + 0.3 * std::sin(2 * synthPi * r.to * i / effectRate)) / effectRate;
      v = std::sin(2 * synthPi * phase) * std::min({1.0, t * 20, (1 - t) * 20});
      break;
    case Kind::Crackle: // a roar with pops, steady from end to end so that it loops
      low += (noise.next() - low) * 0.03;
      v = 3 * low + (pops.below(600) == 0 ? 0.8 * noise.next() : 0.0);
      break;
    case Kind::Static:
      if (i == 0)
        band.tune(r.hertz, r.hertz, effectRate);
      v = band.next(noise.next()) * std::min({1.0, t * 30, (1 - t) * 10});
      break;
    case Kind::Clank: { // three inharmonic partials of struck metal
      const double a = 2 * synthPi * r.hertz * i / effectRate;
      v = (std::sin(a) + 0.6 * std::sin(a * 2.76) + 0.4 * std::sin(a * 5.4)) * std::exp(-7 * t) +
          (i < effectRate / 100 ? 0.5 * noise.next() : 0.0);
      break;
    }
    }
    out[static_cast<size_t>(i)] = v;
  }
  normalise(out, 0.9);
  return out;
}

bool sixteenBit(Kind kind) {
  return kind == Kind::Thud || kind == Kind::Blast || kind == Kind::Crackle || kind == Kind::Clank;
}

std::vector<uint8_t> biteImage(int32_t bite) {
  const Recipe recipe = recipeOf(bite);
  const std::vector<double> signal = synthesise(recipe, 0xB17E0000u + static_cast<uint32_t>(bite));
  if (sixteenBit(recipe.kind))
    return waveImage16(1, effectRate, toSamples16(signal, 1.0));
  return waveImage(1, effectRate, 8, toBytes8(signal, 1.0));
}

// The announcer: a level, unhurried voice, a little brighter than a pilot's and clean.
std::vector<uint8_t> announcerImage(int32_t line) {
  const SpeakerVoice voice{135, 1.05, 0.85};
  const std::vector<double> signal =
      speakLine(0xA770u + static_cast<uint32_t>(line), voice, speechRate);
  return waveImage(1, speechRate, 8, toBytes8(signal, 1.0));
}

std::vector<uint8_t> noiseImage(int32_t packet) {
  Noise noise(0x5747u + static_cast<uint32_t>(packet));
  Resonator band;
  std::vector<double> out;
  if (packet == 0) { // the key click: a sharp edge and a few milliseconds of hiss
    for (int i = 0; i < speechRate / 25; ++i)
      out.push_back((i < 20 ? 1.0 : 0.3 * noise.next()) * std::exp(-i / 90.0));
  } else if (packet == 1) { // the squelch tail: a short tone sinking into hiss
    for (int i = 0; i < speechRate * 15 / 100; ++i)
      out.push_back(0.6 * std::sin(2 * synthPi * 1250 * i / speechRate) * std::exp(-i / 500.0) +
                    0.3 * noise.next() * std::exp(-i / 900.0));
  } else { // the static loop: seeded noise through the radio's band, steady throughout
    band.tune(1600, 1400, speechRate);
    for (int i = 0; i < speechRate * 3 / 2; ++i)
      out.push_back(band.next(noise.next()));
  }
  normalise(out, 0.9);
  return waveImage(1, speechRate, 8, toBytes8(out, 1.0));
}

// Room in the sound heap for a block of `size` bytes: its tag and the alignment.
uint32_t heapBlock(size_t size) { return static_cast<uint32_t>((size + 8 + 7) / 8 * 8 + 16); }

std::vector<uint8_t> configText(uint32_t heapSize) {
  OvtText ovt;
  ovt.block("SoundSetup");
  ovt.unsignedWhole("sampleRate", 22050);
  ovt.unsignedWhole("bitDepth", 16);
  ovt.unsignedWhole("channels", 2);
  ovt.unsignedWhole("DirectSound", 1);
  ovt.unsignedWhole("soundHeapSize", heapSize);
  ovt.real("MaxSoundDistance", 1200.0);
  ovt.unsignedWhole("wcSampleRate", 22050);
  ovt.unsignedWhole("wcBitDepth", 8);
  ovt.unsignedWhole("wcChannels", 1);
  ovt.block("SoundBites");
  ovt.unsignedWhole("numBites", sampleBiteCount);
  for (int32_t i = 0; i < sampleBiteCount; ++i) {
    ovt.block("SoundBite" + std::to_string(i));
    const Kind kind = recipeOf(i).kind;
    ovt.unsignedWhole("priority", 1 + i % 4);
    ovt.unsignedWhole("cache", kind == Kind::Blip || kind == Kind::Chirp ? 1 : 0);
    ovt.unsignedWhole("soundId", i);
    // The interface's clicks and beeps are wanted at once: load them at the start.
    if (kind == Kind::Blip)
      ovt.unsignedWhole("preload", 1);
    ovt.real("volume", kind == Kind::Blip ? 0.7 : kind == Kind::Crackle ? 0.6 : 1.0);
  }
  ovt.block("DigitalMusic");
  ovt.whole("NumDMS", sampleTuneSlots);
  ovt.real("StreamFadeDownTime", 2.0);
  ovt.unsignedWhole("StreamBitDepth", 16);
  ovt.unsignedWhole("StreamChannels", 1);
  ovt.unsignedWhole("DigitalStreamBufferSize", 65536);
  const std::vector<int32_t>& tunes = sampleTunes();
  for (int32_t i = 0; i < sampleTuneSlots; ++i) {
    const bool present = std::find(tunes.begin(), tunes.end(), i) != tunes.end();
    ovt.string("DMS" + std::to_string(i), present ? sampleTuneName(i) : "NONE");
    ovt.flag("DMSLoop" + std::to_string(i), present && sampleTuneLoops(i));
  }
  return ovt.finish();
}

} // namespace

void writeSoundPackets(const std::string& path, const std::vector<std::vector<uint8_t>>& images) {
  PacketFile file;
  int32_t result = file.create(path.c_str());
  if (result == 0)
    result = file.reserve(static_cast<int32_t>(images.size()));
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  for (size_t i = 0; i < images.size(); ++i)
    if (file.writePacket(static_cast<int32_t>(i), images[i].data(),
                         static_cast<int32_t>(images[i].size()), packetRaw) <= 0)
      generatorFailed("cannot write " + path, static_cast<int32_t>(i));
  file.close();
}

void writeSoundSystemData(const std::string& folder) {
  const std::string sound = folder + "/data/sound/";
  makeFolder(sound);
  std::vector<std::vector<uint8_t>> bites, announcer, noises;
  for (int32_t i = 0; i < sampleBiteCount; ++i)
    bites.push_back(biteImage(i));
  for (int32_t i = 0; i < announcerLines; ++i)
    announcer.push_back(announcerImage(i));
  for (int32_t i = 0; i < 3; ++i)
    noises.push_back(noiseImage(i));
  writeSoundPackets(sound + "sound.pak", bites);
  writeSoundPackets(sound + "Rerov.pak", announcer);
  writeSoundPackets(sound + "noise.pak", noises);

  // The heap holds at once the bite table, every bite, the longest announcer line, the static
  // loop and the tune names (30 bytes each, with a table of names and one of loop flags,
  // sized for 64-bit entries), and a quarter more besides.
  uint64_t need = heapBlock(static_cast<size_t>(sampleBiteCount) * 24) + 16;
  for (const std::vector<uint8_t>& bite : bites)
    need += heapBlock(bite.size());
  size_t longest = 0;
  for (const std::vector<uint8_t>& line : announcer)
    longest = std::max(longest, line.size());
  need += heapBlock(longest) + heapBlock(noises[2].size());
  need += 2 * heapBlock(sampleTuneSlots * 8) + sampleTuneSlots * heapBlock(30);
  const uint32_t heapSize = static_cast<uint32_t>((need + need / 4 + 65535) / 65536 * 65536);
  writeWholeFile(sound + "sound.snd", configText(heapSize));
}

void writeSoundSystemFuzzSeeds(const std::string& seeds) {
  const std::string game = seeds + "/game/data/sound/";
  const std::string config = seeds + "/SoundConfig/";
  makeFolder(config);
  writeWholeFile(config + "sound.snd", readWholeFile(game + "sound.snd"));
  // A bite of each sample format and two announcer lines, as the effect path reads them.
  const std::string bites = seeds + "/SoundBites/";
  makeFolder(bites);
  for (int32_t bite : {16, 22, 42})
    writeWholeFile(bites + "bite" + std::to_string(bite) + ".wav", biteImage(bite));
  for (int32_t line : {5, 19})
    writeWholeFile(bites + "announcer" + std::to_string(line) + ".wav", announcerImage(line));
}
