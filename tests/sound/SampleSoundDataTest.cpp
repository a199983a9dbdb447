// The sound data the generator writes: every bite the program or the data asks for has a WAV
// image, the sound heap holds them all at once, every voiced pilot has a packet for every line
// of the message table and a face movie for every movie letter, and every tune is there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "platform/MovieDecoder.h"
#include "sound/renderer/WaveFormat.h"
#include "support/SampleData.h"

namespace fs = std::filesystem;

namespace {

fs::path soundFolder() { return testsupport::sampleDataFolder() / "data" / "sound"; }

std::string wholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) {
    in.seekg(0, std::ios::end);
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  return bytes;
}

// Packet `index` of an open packet file, empty when it is missing.
std::vector<uint8_t> packet(PacketFile& file, int32_t index) {
  if (file.seekPacket(index) != 0 || file.getPacketSize() <= 0)
    return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(file.getPacketSize()));
  if (file.readPacket(index, bytes.data()) != file.getPacketSize())
    return {};
  return bytes;
}

// Empty when the bytes are a WAV image the renderer plays, else why not.
std::string waveProblem(const std::vector<uint8_t>& image) {
  if (image.empty())
    return "missing";
  WaveImageLayout layout;
  const char* refused = readWaveImage(image.data(), image.size(), &layout);
  return refused != nullptr ? refused : "";
}

class SoundConfig {
public:
  SoundConfig() {
    opened = file.open((soundFolder() / "sound.snd").c_str()) == 0;
    if (opened && file.seekBlock("SoundSetup") == 0)
      file.readIdULong("soundHeapSize", heapSize);
    if (opened && file.seekBlock("SoundBites") == 0)
      file.readIdULong("numBites", numBites);
    if (opened && file.seekBlock("DigitalMusic") == 0)
      file.readIdLong("NumDMS", numTunes);
  }
  // The tune's name, "NONE" for an empty slot, empty when the key is missing.
  std::string tuneName(int32_t tune) {
    char name[30] = {};
    if (file.seekBlock("DigitalMusic") != 0 ||
        file.readIdString(("DMS" + std::to_string(tune)).c_str(), name, sizeof name) != 0)
      return "";
    return name;
  }

  VarEzaFile file;
  bool opened = false;
  uint32_t heapSize = 0;
  uint32_t numBites = 0;
  int32_t numTunes = 0;
};

// Bites the program asks for by number: start-up, interface, world and unit sounds.
const uint32_t codeBites[] = {
    4,  13, 14, 15, 16, 17, 19, 20, 22, 29, 30, 32, 33, 42, 45, 47, 48, 50,
    51, 52, 53, 54, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72,
};

// Sound numbers the generated object types name (their keys' values, -1 meaning none). The
// types are Ovt texts, in the object package's packets or on their own.
std::set<int64_t> dataBites() {
  std::set<int64_t> found;
  const fs::path data = testsupport::sampleDataFolder() / "data";
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || entry.path().parent_path() == data / "sound" ||
        (ext != ".pak" && ext != ".ovt"))
      continue;
    const std::string bytes = wholeFile(entry.path());
    for (const std::string key : {"SoundEffectId=", "DamageEffectId="})
      for (size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
        const int64_t value = std::strtoll(bytes.c_str() + at + key.size(), nullptr, 10);
        if (value != -1 && value != 0xFFFFFFFFll)
          found.insert(value);
      }
  }
  return found;
}

TEST(SampleSoundData, EveryBiteTheProgramOrTheDataNamesHasARecordAndAWaveImage) {
  SoundConfig config;
  ASSERT_TRUE(config.opened);
  std::set<int64_t> named(std::begin(codeBites), std::end(codeBites));
  const std::set<int64_t> fromData = dataBites();
  ASSERT_FALSE(fromData.empty()) << "the object types' sound keys were not found";
  named.insert(fromData.begin(), fromData.end());

  PacketFile bites;
  ASSERT_EQ(bites.open((soundFolder() / "sound.pak").c_str()), 0);
  for (int64_t bite : named) {
    SCOPED_TRACE("bite " + std::to_string(bite));
    ASSERT_LT(bite, config.numBites);
    // Every key of the bite's record; "preload" is optional.
    ASSERT_EQ(config.file.seekBlock(("SoundBite" + std::to_string(bite)).c_str()), 0);
    uint32_t value = 0;
    float volume = 0;
    EXPECT_EQ(config.file.readIdULong("priority", value), 0);
    EXPECT_EQ(config.file.readIdULong("cache", value), 0);
    EXPECT_EQ(config.file.readIdULong("soundId", value), 0);
    EXPECT_EQ(config.file.readIdFloat("volume", volume), 0);
    EXPECT_GT(volume, 0.0f);
    EXPECT_EQ(waveProblem(packet(bites, static_cast<int32_t>(bite))), "");
  }
}

TEST(SampleSoundData, TheHeapHoldsEveryBiteTheLongestAnnouncerLineTheStaticAndTheTuneNames) {
  SoundConfig config;
  ASSERT_TRUE(config.opened);
  UserHeap heap;
  ASSERT_EQ(heap.init(config.heapSize, "sound"), 0);
  // The bite table at 32 bytes a record (ours are wider than 24 with 64-bit pointers).
  ASSERT_NE(heap.malloc(config.numBites * 32), nullptr);

  PacketFile bites, announcer, noise;
  ASSERT_EQ(bites.open((soundFolder() / "sound.pak").c_str()), 0);
  ASSERT_EQ(announcer.open((soundFolder() / "Rerov.pak").c_str()), 0);
  ASSERT_EQ(noise.open((soundFolder() / "noise.pak").c_str()), 0);
  for (uint32_t bite = 0; bite < config.numBites; ++bite) {
    const std::vector<uint8_t> image = packet(bites, static_cast<int32_t>(bite));
    ASSERT_EQ(waveProblem(image), "") << "bite " << bite;
    ASSERT_NE(heap.malloc(static_cast<uint32_t>(image.size())), nullptr) << "bite " << bite;
  }
  // All 38 announcer lines play; the buffer is sized to each in turn, so the longest counts.
  ASSERT_EQ(announcer.getNumPackets(), 38);
  size_t longest = 0;
  for (int32_t line = 0; line < 38; ++line) {
    const std::vector<uint8_t> image = packet(announcer, line);
    ASSERT_EQ(waveProblem(image), "") << "announcer line " << line;
    longest = std::max(longest, image.size());
  }
  ASSERT_NE(heap.malloc(static_cast<uint32_t>(longest)), nullptr);
  // Noise packets: 0 the click, 1 the squelch, 2 the static loop, which the heap holds.
  for (int32_t n = 0; n < 3; ++n)
    ASSERT_EQ(waveProblem(packet(noise, n)), "") << "noise packet " << n;
  ASSERT_NE(heap.malloc(static_cast<uint32_t>(packet(noise, 2).size())), nullptr);
  // The tune tables (8 bytes an entry) and a 30-byte buffer for each name.
  ASSERT_EQ(config.numTunes, 24);
  ASSERT_NE(heap.malloc(static_cast<uint32_t>(config.numTunes) * 8), nullptr);
  ASSERT_NE(heap.malloc(static_cast<uint32_t>(config.numTunes) * 8), nullptr);
  for (int32_t tune = 0; tune < config.numTunes; ++tune)
    ASSERT_NE(heap.malloc(30), nullptr) << "tune name " << tune;
}

struct RadioRow {
  int32_t priority = 4, variants = 1, basePacket = 0;
  char movie = 0;
  int32_t chance[3] = {};
};

// The table as the radio reads it: a header line, then one line per message type, fields
// split at commas with empty fields skipped.
std::vector<RadioRow> radioRows(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty())
        lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty())
    lines.push_back(line);
  std::vector<RadioRow> rows;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields;
    std::stringstream split(lines[i]);
    for (std::string field; std::getline(split, field, ',');)
      if (!field.empty())
        fields.push_back(field);
    RadioRow row;
    if (fields.size() >= 10) {
      row.priority = std::stoi(fields[1]);
      row.movie = fields[3][0];
      row.variants = std::stoi(fields[4]);
      for (int v = 0; v < 3; ++v)
        row.chance[v] = std::stoi(fields[5 + static_cast<size_t>(v)]);
      row.basePacket = std::stoi(fields[9]);
    }
    rows.push_back(row);
  }
  return rows;
}

// The voiced pilots' audio and video names, from every profile that has them.
std::map<std::string, std::string> voicedPilots() {
  std::map<std::string, std::string> voices;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(testsupport::sampleDataFolder() / "data" / "missions" / "warriors")) {
    VarEzaFile profile;
    char audio[64] = {}, video[64] = {};
    if (entry.path().extension() != ".ovt" || profile.open(entry.path().c_str()) != 0 ||
        profile.seekBlock("General") != 0 ||
        profile.readIdString("pilotAudio", audio, sizeof audio) != 0)
      continue;
    profile.readIdString("pilotVideo", video, sizeof video);
    voices[audio] = video;
  }
  return voices;
}

TEST(SampleSoundData, EveryVoicedPilotHasEveryLineOfTheTableItsBurstsAndItsFaces) {
  const std::string table = wholeFile(soundFolder() / "radio.csv");
  ASSERT_NE(table.find("\r\n"), std::string::npos) << "lines end with CR LF";
  const std::vector<RadioRow> rows = radioRows(table);
  ASSERT_EQ(rows.size(), 40u);
  std::set<int32_t> packets{9, 10};
  std::set<char> letters;
  bool refusingRow = false;
  for (const RadioRow& row : rows) {
    EXPECT_GE(row.priority, 1);
    EXPECT_LE(row.priority, 4);
    ASSERT_GE(row.variants, 1);
    ASSERT_LE(row.variants, 3);
    int32_t total = 0;
    for (int32_t v = 0; v < 3; ++v)
      total += row.chance[v];
    // Each row's chances cover every roll, but for rows that leave some rolls unsaid.
    EXPECT_LE(total, 100);
    refusingRow |= total < 100;
    for (int32_t v = 0; v < row.variants; ++v) {
      const int32_t p = row.basePacket + v;
      EXPECT_TRUE(p != 9 && p != 10) << "packets 9 and 10 are the bursts";
      packets.insert(p);
    }
    if (row.movie != 'x')
      letters.insert(row.movie);
  }
  EXPECT_TRUE(refusingRow);
  ASSERT_FALSE(letters.empty());

  const std::map<std::string, std::string> voices = voicedPilots();
  ASSERT_GE(voices.size(), 4u);
  for (const auto& [audio, video] : voices) {
    SCOPED_TRACE(audio);
    PacketFile pack;
    ASSERT_EQ(pack.open((soundFolder() / (audio + ".pak")).c_str()), 0);
    for (int32_t p : packets)
      EXPECT_EQ(waveProblem(packet(pack, p)), "") << "packet " << p;
    ASSERT_FALSE(video.empty());
    for (char letter : letters) {
      const fs::path movie =
          testsupport::sampleDataFolder() / "data" / "movies" / (video + letter + ".smk");
      int32_t status = -1;
      std::unique_ptr<MovieDecoder> face = MovieDecoder::openFile(movie.string(), false, &status);
      ASSERT_NE(face, nullptr) << movie << " " << std::hex << status;
      // The panel's video pane (TacticalMap::GetVideoRect): 48 x 37 below the name strip.
      EXPECT_LE(face->width(), 48);
      EXPECT_LE(face->height(), 37);
      EXPECT_EQ(face->width() % 4, 0);
      EXPECT_EQ(face->height() % 4, 0);
      EXPECT_TRUE(face->decode());
    }
  }
}

TEST(SampleSoundData, EveryTuneThePlayNamesIsAMonoSixteenBitLoopOf22050Hz) {
  SoundConfig config;
  ASSERT_TRUE(config.opened);
  // The automatic choice's and the logistics screens' tunes, and sample mission 1's opening.
  std::vector<int32_t> wanted{5, 6, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23};
  VarEzaFile mission;
  ASSERT_EQ(
      mission.open((testsupport::sampleDataFolder() / "data" / "missions" / "sample1.ovt").c_str()),
      0);
  uint8_t opening = 0;
  ASSERT_EQ(mission.seekBlock("Music"), 0);
  ASSERT_EQ(mission.readIdUChar("scenarioTuneNum", opening), 0);
  wanted.push_back(opening);

  std::set<int32_t> present;
  for (int32_t tune = 0; tune < config.numTunes; ++tune) {
    SCOPED_TRACE("tune " + std::to_string(tune));
    const std::string name = config.tuneName(tune);
    ASSERT_FALSE(name.empty());
    if (name.rfind("NONE", 0) == 0)
      continue;
    const std::string bytes = wholeFile(soundFolder() / (name + ".wav"));
    MemoryWaveReader reader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    WaveStreamHeader header;
    ASSERT_EQ(readWaveStreamHeader(reader, name.c_str(), &header), "");
    EXPECT_EQ(header.format.samplesPerSec, 22050u);
    EXPECT_EQ(header.format.bitsPerSample, 16);
    EXPECT_EQ(header.format.channels, 1);
    EXPECT_GE(header.durationMs, 8000u);
    EXPECT_LE(header.durationMs, 15000u);
    present.insert(tune);
  }
  for (int32_t tune : wanted)
    EXPECT_TRUE(present.count(tune)) << "tune " << tune << " has no file";
  EXPECT_LT(present.size(), static_cast<size_t>(config.numTunes)) << "some slots read NONE";
}

} // namespace
