// The pilots' radio in the sample data: the message table "radio.csv" (data\sound\), a voice
// pack per voiced sample pilot ("voice_<callsign>.pak" there: packet p recorded line p,
// packets 9 and 10 the pilot's two static bursts) and the pilots' face movies
// ("face_<callsign><letter>.smk" in data\movies\), one per movie letter the table uses, sized
// for the tactical map panel's video pane.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SmackerWriter.h"
#include "SoundSamples.h"
#include "SoundSynth.h"
#include "SpeechSynth.h"
#include "WaveWriter.h"

namespace {

constexpr int speechRate = 11025;
constexpr int32_t firstBurst = 9;
constexpr int32_t secondBurst = 10;

struct MessageRow {
  const char* name;
  int priority;
  int seconds;
  char movie; // 'x': no face movie
  int variants;
  int chance[3];
  bool noise;
  bool flagged;
};

// One row per message type 0-39. Urgent lines (priority 1) are hits and losses; the chances
// of a row add up to 100, but for "Hit", whose 40/40 leaves a fifth of its rolls unsaid.
const MessageRow rows[40] = {
    {"Acknowledge", 3, 2, 'a', 3, {50, 30, 20}, false, false},
    {"Moving", 3, 2, 'a', 2, {60, 40, 0}, false, false},
    {"Attacking", 2, 2, 'b', 3, {40, 30, 30}, true, false},
    {"UnderFire", 2, 3, 'b', 2, {50, 50, 0}, true, true},
    {"Hit", 1, 2, 'b', 2, {40, 40, 0}, true, true},
    {"HeavyDamage", 1, 3, 'b', 2, {50, 50, 0}, true, true},
    {"Ejecting", 1, 3, 'b', 1, {100, 0, 0}, true, true},
    {"TargetDestroyed", 3, 2, 'c', 3, {34, 33, 33}, false, false},
    {"EnemySighted", 2, 2, 'a', 2, {70, 30, 0}, false, false},
    {"NoTarget", 4, 2, 'x', 1, {100, 0, 0}, false, false},
    {"OutOfRange", 4, 2, 'x', 1, {100, 0, 0}, false, false},
    {"AmmoLow", 3, 2, 'a', 1, {100, 0, 0}, false, false},
    {"AmmoOut", 2, 2, 'b', 1, {100, 0, 0}, true, false},
    {"Overheating", 2, 2, 'b', 2, {50, 50, 0}, true, false},
    {"Shutdown", 1, 2, 'b', 1, {100, 0, 0}, true, true},
    {"PoweringUp", 3, 2, 'a', 1, {100, 0, 0}, false, false},
    {"Jumping", 3, 1, 'x', 2, {50, 50, 0}, false, false},
    {"Retreating", 2, 2, 'b', 2, {50, 50, 0}, true, false},
    {"HoldingPosition", 4, 2, 'a', 1, {100, 0, 0}, false, false},
    {"InPosition", 4, 2, 'a', 2, {50, 50, 0}, false, false},
    {"FriendlyFire", 1, 2, 'b', 2, {60, 40, 0}, true, true},
    {"FriendDown", 2, 3, 'b', 2, {50, 50, 0}, true, true},
    {"LeaderDown", 1, 3, 'b', 1, {100, 0, 0}, true, true},
    {"ObjectiveDone", 3, 3, 'c', 2, {50, 50, 0}, false, false},
    {"ObjectiveFailed", 2, 3, 'b', 1, {100, 0, 0}, false, false},
    {"Reinforcements", 3, 2, 'a', 1, {100, 0, 0}, false, false},
    {"Salvage", 4, 2, 'c', 1, {100, 0, 0}, false, false},
    {"Captured", 3, 2, 'c', 1, {100, 0, 0}, false, false},
    {"SensorContact", 3, 2, 'a', 2, {70, 30, 0}, false, false},
    {"LostContact", 4, 2, 'x', 1, {100, 0, 0}, false, false},
    {"Legged", 1, 2, 'b', 1, {100, 0, 0}, true, true},
    {"ArmLost", 2, 2, 'b', 1, {100, 0, 0}, true, false},
    {"CriticalHit", 1, 2, 'b', 2, {50, 50, 0}, true, true},
    {"Taunt", 4, 2, 'c', 3, {40, 40, 20}, false, false},
    {"Victory", 3, 3, 'c', 2, {50, 50, 0}, false, false},
    {"Cornered", 2, 2, 'b', 1, {100, 0, 0}, true, false},
    {"NeedHelp", 2, 2, 'b', 2, {50, 50, 0}, true, true},
    {"Covering", 3, 2, 'a', 1, {100, 0, 0}, false, false},
    {"AllClear", 4, 2, 'a', 1, {100, 0, 0}, false, false},
    {"SignOff", 4, 2, 'x', 1, {100, 0, 0}, false, false},
};

// Base packets in row order, stepping over the bursts' packets 9 and 10.
std::vector<int32_t> basePackets() {
  std::vector<int32_t> bases;
  int32_t next = 0;
  for (const MessageRow& row : rows) {
    if (next <= secondBurst && next + row.variants > firstBurst)
      next = secondBurst + 1;
    bases.push_back(next);
    next += row.variants;
  }
  return bases;
}

int32_t voicePacketCount() {
  const std::vector<int32_t> bases = basePackets();
  return bases.back() + rows[39].variants;
}

struct VoicedPilot {
  const char* callsign;
  SpeakerVoice voice;
  int hair; // palette entry of the face movie's hair colour
};

// The voiced sample pilots (PilotData.cpp gives these four their "pilotAudio").
const VoicedPilot pilots[4] = {
    {"Kite", {190, 1.12, 1.05}, 0},
    {"Wisp", {232, 1.2, 1.1}, 1},
    {"Lark", {116, 1.0, 0.95}, 2},
    {"Flint", {98, 0.94, 1.0}, 3},
};

std::vector<uint8_t> burstImage(const VoicedPilot& pilot, int32_t packet) {
  Noise noise(0xB2B2u + static_cast<uint32_t>(packet) * 31u +
              static_cast<uint32_t>(pilot.voice.pitch));
  const int length = speechRate * (packet == firstBurst ? 25 : 50) / 100;
  std::vector<double> out;
  double gate = 1;
  DataRandom crackle(static_cast<uint32_t>(packet) * 77u + static_cast<uint32_t>(pilot.hair));
  for (int i = 0; i < length; ++i) {
    if (i % 220 == 0) // the static breaks up in short bursts
      gate = 0.3 + 0.7 * static_cast<double>(crackle.below(100)) / 100;
    out.push_back(gate * noise.next() * std::min(1.0, (length - i) / (speechRate * 0.03)));
  }
  radioBand(out, speechRate, static_cast<uint32_t>(packet));
  return waveImage(1, speechRate, 8, toBytes8(out, 0.9));
}

std::vector<uint8_t> lineImage(const VoicedPilot& pilot, int32_t packet) {
  std::vector<double> line =
      speakLine(0x11E0u + static_cast<uint32_t>(packet), pilot.voice, speechRate);
  radioBand(line, speechRate, static_cast<uint32_t>(packet) + pilot.callsign[0] * 1000u);
  return waveImage(1, speechRate, 8, toBytes8(line, 1.0));
}

std::vector<std::vector<uint8_t>> voicePack(const VoicedPilot& pilot, int32_t packets) {
  std::vector<std::vector<uint8_t>> images;
  for (int32_t p = 0; p < packets; ++p)
    images.push_back(p == firstBurst || p == secondBurst ? burstImage(pilot, p)
                                                         : lineImage(pilot, p));
  return images;
}

std::string radioTable() {
  const std::vector<int32_t> bases = basePackets();
  std::string text = "Message,Priority,Seconds,Movie,Variants,Chance1,Chance2,Chance3,Noise,"
                     "Packet,Note,Flag\r\n";
  for (size_t i = 0; i < 40; ++i) {
    const MessageRow& row = rows[i];
    text += std::string(row.name) + "," + std::to_string(row.priority) + "," +
            std::to_string(row.seconds) + "," + std::string(1, row.movie) + "," +
            std::to_string(row.variants) + "," + std::to_string(row.chance[0]) + "," +
            std::to_string(row.chance[1]) + "," + std::to_string(row.chance[2]) + "," +
            (row.noise ? "y" : "n") + "," + std::to_string(bases[i]) + "," + "line" +
            std::to_string(i) + "," + (row.flagged ? "x" : "-") + "\r\n";
  }
  return text;
}

// The face movie pane: 48 x 48 less the 11-pixel name strip above the picture, cut down to
// whole 4 x 4 cells.
constexpr int faceWidth = 48;
constexpr int faceHeight = 36;

// A face in 4 x 4 cells, the mouth opening and closing as the pilot talks; the background
// tells the mood: calm blue ('a'), alarm red ('b'), cheerful green ('c').
std::vector<uint8_t> faceMovie(const VoicedPilot& pilot, char letter) {
  constexpr int columns = faceWidth / 4, cellRows = faceHeight / 4;
  const int mood = letter == 'b' ? 1 : letter == 'c' ? 2 : 0;
  std::vector<SmackerFrame> frames;
  for (int f = 0; f < 6; ++f) {
    SmackerFrame frame;
    const int mouth = (f + mood) % 3; // closed, half, open
    for (int y = 0; y < cellRows; ++y)
      for (int x = 0; x < columns; ++x) {
        const double dx = (x - 5.5) / 3.6, dy = (y - 4.5) / 4.2;
        uint8_t colour = 0; // background
        if (dx * dx + dy * dy < 1.0)
          colour = y <= 2 ? 3 : 1; // hair above, skin below
        if (y == 4 && (x == 4 || x == 7))
          colour = 2; // eyes
        if (x >= 5 && x <= 6 && y >= 7 && y < 7 + mouth)
          colour = 2; // the mouth
        if (y == 7 && mouth == 0 && (x == 5 || x == 6))
          colour = 4; // closed lips
        frame.cells.push_back(colour);
      }
    if (f == 0) {
      const uint8_t backgrounds[3][3] = {{8, 14, 34}, {36, 6, 6}, {8, 30, 12}};
      const uint8_t hairs[4][3] = {{40, 26, 10}, {60, 56, 30}, {12, 10, 8}, {50, 20, 8}};
      const uint8_t fixed[3][3] = {{58, 44, 36}, {6, 4, 4}, {0, 0, 0}};
      for (int c = 0; c < 3; ++c)
        frame.palette.push_back(backgrounds[mood][c]);
      for (int c = 0; c < 3; ++c)
        frame.palette.push_back(fixed[0][c]);
      for (int c = 0; c < 3; ++c)
        frame.palette.push_back(fixed[1][c]);
      for (int c = 0; c < 3; ++c)
        frame.palette.push_back(hairs[pilot.hair][c]);
      frame.palette.insert(frame.palette.end(), {44, 22, 22});
      for (int e = 5; e < 16; ++e)
        frame.palette.insert(frame.palette.end(), 3, static_cast<uint8_t>(e * 4));
    }
    frames.push_back(std::move(frame));
  }
  // No sound track: the pilot's voice comes over the radio channel.
  return smackerMovie(faceWidth, faceHeight, 120, 0, frames);
}

} // namespace

void writeVoiceData(const std::string& folder) {
  const std::string sound = folder + "/data/sound/";
  const std::string movies = folder + "/data/movies/";
  makeFolder(sound);
  makeFolder(movies);
  const std::string table = radioTable();
  writeWholeFile(sound + "radio.csv", std::vector<uint8_t>(table.begin(), table.end()));
  const int32_t packets = voicePacketCount();
  for (const VoicedPilot& pilot : pilots) {
    writeSoundPackets(sound + "voice_" + pilot.callsign + ".pak", voicePack(pilot, packets));
    for (char letter : {'a', 'b', 'c'})
      writeWholeFile(movies + "face_" + pilot.callsign + letter + ".smk", faceMovie(pilot, letter));
  }
}

void writeVoiceFuzzSeeds(const std::string& seeds) {
  const std::string table = seeds + "/RadioTable/";
  makeFolder(table);
  writeWholeFile(table + "radio.csv", readWholeFile(seeds + "/game/data/sound/radio.csv"));
  // A short pack: the first lines and both bursts, enough for the fuzzer to reach every path.
  const std::string pack = seeds + "/VoicePack/";
  makeFolder(pack);
  writeSoundPackets(pack + "voice_Kite.pak", voicePack(pilots[0], secondBurst + 2));
}
