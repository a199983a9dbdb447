// The generated sample data folder reads back through the game's own readers: settings,
// the art package and the fast-file archives named in system.cfg.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FastFile.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "support/SampleData.h"

namespace {

namespace fs = std::filesystem;

// The folder is generated once and shared by the tests of a run, which only read it. Each test
// makes it the working directory, because the settings and the tests use relative paths such as
// "system.cfg" and "data\\art\\art.pak".
class SampleData : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // ctest runs each test in a process of its own, in parallel: each needs its own folder.
    std::string unique =
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    folder = new fs::path(fs::path(::testing::TempDir()) / ("ironvale-sample-data-" + unique));
    fs::remove_all(*folder);
    // The outcome is only recorded here; SetUp checks it, so that each test reports a failed
    // generator instead of a string of missing files.
    written = testsupport::writeSampleData(*folder) == 0;
  }
  // Runs after the last TearDown has moved the working directory back out of the folder that is
  // deleted here.
  static void TearDownTestSuite() {
    fs::remove_all(*folder);
    delete folder;
  }
  void SetUp() override {
    ASSERT_TRUE(written) << "the data generator failed";
    previous = fs::current_path();
    fs::current_path(*folder);
  }
  // The fast-file table is global, so it is shut down after every test, including those that never
  // set it up. TearDown also runs when SetUp stopped at its assertion; previous is then still
  // empty and there is no directory to go back to.
  void TearDown() override {
    FastFileFini();
    if (!previous.empty())
      fs::current_path(previous);
  }

  static fs::path* folder;
  static bool written;
  fs::path previous;
};

fs::path* SampleData::folder = nullptr;
bool SampleData::written = false;

TEST_F(SampleData, SystemSettingsHoldEveryRequiredKey) {
  VarEzaFile config;
  ASSERT_EQ(config.open("system.cfg"), 0);
  uint32_t number = 0;
  int32_t value = 0;
  char text[80];

  // Keys are looked up in the block sought last, so each seekBlock must succeed before its keys
  // are read. The readers return 0 for success.
  ASSERT_EQ(config.seekBlock("systemHeap"), 0);
  for (const char* key : {"systemHeapSize", "guiHeapSize", "logisticsHeapSize"}) {
    EXPECT_EQ(config.readIdULong(key, number), 0) << key;
    EXPECT_GT(number, 0u) << key;
  }
  EXPECT_EQ(config.seekBlock("UseSound"), 0);
  EXPECT_EQ(config.seekBlock("UseMusic"), 0);
  // This block must be absent. The seek of the next block also shows that a failed one does not
  // stop the file from being used.
  EXPECT_NE(config.seekBlock("DebugGameSystem"), 0);

  ASSERT_EQ(config.seekBlock("Qel"), 0);
  for (const char* key : {"SymbolTableHeapSize", "StackHeapSize", "CodeHeapSize",
                          "RunTimeStackSize", "MaxCodeBlockSize", "MaxRegisteredModules",
                          "MaxStaticVariables", "IncludeDebugInfo", "DebuggerEnabled"})
    EXPECT_EQ(config.readIdULong(key, number), 0) << key;
  EXPECT_EQ(config.readIdLong("MaxWatchesPerModule", value), 0);
  EXPECT_EQ(config.readIdLong("MaxBreakPointsPerModule", value), 0);

  ASSERT_EQ(config.seekBlock("systemPaths"), 0);
  for (const char* key :
       {"savePath",    "terrainPath",  "palettePath", "artPath",       "fontPath",    "soundPath",
        "spritePath",  "shapesPath",   "objectPath",  "missionPath",   "warriorPath", "profilePath",
        "cameraPath",  "tilePath",     "tile90Path",  "interfacePath", "moviePath",   "missionName",
        "CDsoundPath", "CDspritePath", "CDmoviePath"}) {
    // Stops at the first missing key, because text would otherwise still hold the path of the key
    // before it.
    ASSERT_EQ(config.readIdString(key, text, sizeof text), 0) << key;
    std::string path = text;
    // Every folder the settings name exists in the generated tree.
    if (!path.empty() && path.back() == '\\') {
      // Only values ending in a backslash count as folders; an empty value or a plain name is not
      // looked up. fileExists has to answer for a folder, trailing backslash included.
      EXPECT_TRUE(File::fileExists(path.c_str())) << key << " " << path;
    }
  }

  ASSERT_EQ(config.seekBlock("FastFiles"), 0);
  ASSERT_EQ(config.readIdLong("NumFastFiles", value), 0);
  // The same number of archives must later be registered by the test that opens them.
  EXPECT_EQ(value, 2);
}

TEST_F(SampleData, PreferencesReadWithTheirTypes) {
  VarEzaFile prefs;
  ASSERT_EQ(prefs.open("prefs.cfg"), 0);
  ASSERT_EQ(prefs.seekBlock("Ironvale"), 0);
  // Booleans and longs have readers of their own, so a key written with the wrong type fails here
  // although it is present.
  int32_t flag = -1, value = -1;
  for (const char* key :
       {"PaletteCycle", "Use90Pixel", "Force45Pixel", "Force32Mb", "Force16Mb", "DirectDraw"})
    EXPECT_EQ(prefs.readIdBoolean(key, flag), 0) << key;
  for (const char* key : {"Gamma", "Resolution", "Language", "Difficulty", "Brightness",
                          "MusicVolume", "RadioVolume", "SFXVolume"})
    EXPECT_EQ(prefs.readIdLong(key, value), 0) << key;
}

// The multiplayer settings: prefs.cfg's update intervals (each within the 0 to 5 seconds the
// game takes), the game-system warp factor, and every key the network start's info file needs.
TEST_F(SampleData, MultiplayerSettingsReadWithTheirTypes) {
  VarEzaFile prefs;
  ASSERT_EQ(prefs.open("prefs.cfg"), 0);
  ASSERT_EQ(prefs.seekBlock("Multiplayer"), 0);
  for (const char* key :
       {"MoverUpdateFrequency", "TurretUpdateFrequency", "WorldStateUpdateFrequency"}) {
    // Reset for each key, so that a failed read leaves -1 and cannot pass on the value of the key
    // before. An interval of exactly 0 is refused too.
    float seconds = -1.0f;
    EXPECT_EQ(prefs.readIdFloat(key, seconds), 0) << key;
    EXPECT_GT(seconds, 0.0f) << key;
    EXPECT_LE(seconds, 5.0f) << key;
  }

  VarEzaFile system;
  ASSERT_EQ(system.open("data\\missions\\gamesys.ovt"), 0);
  ASSERT_EQ(system.seekBlock("Multiplayer"), 0);
  float warp = 0.0f;
  EXPECT_EQ(system.readIdFloat("WarpFactor", warp), 0);
  EXPECT_GT(warp, 0.0f);

  VarEzaFile info;
  ASSERT_EQ(info.open("data\\missions\\netgame.ovt"), 0);
  ASSERT_EQ(info.seekBlock("Multiplayer"), 0);
  int32_t flag = -1, value = -1;
  EXPECT_EQ(info.readIdBoolean("Server", flag), 0);
  for (const char* key : {"NumPlayers", "CheckInId", "HomeTeam"})
    EXPECT_EQ(info.readIdLong(key, value), 0) << key;
  float seconds = 0.0f;
  for (const char* key : {"MoverUpdateFrequency", "WorldStateUpdateFrequency"})
    EXPECT_EQ(info.readIdFloat(key, seconds), 0) << key;
  uint32_t protocol = 0;
  EXPECT_EQ(info.readIdULong("Protocol", protocol), 0);
  char name[80] = {};
  for (const char* key : {"SessionName", "PlayerName"})
    EXPECT_EQ(info.readIdString(key, name, sizeof name), 0) << key;
}

TEST_F(SampleData, ArtPackageHoldsAPictureInEveryPacket) {
  PacketFile art;
  ASSERT_EQ(art.open("data\\art\\art.pak"), 0);
  // A floor and not an exact count, so packets can be added; the loop takes its end from the
  // package.
  ASSERT_GE(art.getNumPackets(), 42);
  bool sawRaw = false, sawPacked = false;
  for (int32_t i = 0; i < art.getNumPackets(); ++i) {
    // Storage type and packet size describe the packet sought last, so the seek comes first.
    ASSERT_EQ(art.seekPacket(i), 0) << i;
    sawRaw |= art.getStorageType() == packetRaw;
    sawPacked |= art.getStorageType() == packetLzw;
    // This is the unpacked size: readPacket fills that many bytes and returns the same number, for
    // packed packets as well.
    std::vector<uint8_t> picture(static_cast<size_t>(art.getPacketSize()));
    ASSERT_EQ(art.readPacket(i, picture.data()), art.getPacketSize()) << i;
    // Guards the comparison below, which reads up to four bytes from the start of the picture.
    ASSERT_GE(picture.size(), 6u);
    // The start-up sequence's pictures (45 to 47) are run-length shape tables; the rest GIFs.
    const char* kind = i >= 45 && i <= 47 ? "1.10" : "GIF";
    EXPECT_EQ(std::string(picture.begin(), picture.begin() + std::strlen(kind)), kind) << i;

    // The same packet opened as a child file holds the same bytes.
    ASSERT_EQ(art.seekPacket(i), 0);
    // The child starts at the packet the parent has just sought. It is closed at the end of each
    // round, before the parent moves on.
    File child;
    ASSERT_EQ(child.open(&art, art.getPacketSize(), -1), 0);
    std::vector<uint8_t> again(picture.size());
    EXPECT_EQ(child.read(again.data(), static_cast<int32_t>(again.size())),
              static_cast<int32_t>(again.size()));
    EXPECT_EQ(again, picture) << i;
  }
  // Without these two checks the loop would still pass if every packet were stored the same way,
  // leaving the other way of reading untried.
  EXPECT_TRUE(sawRaw);
  EXPECT_TRUE(sawPacked);
}

TEST_F(SampleData, ArchivesNamedInTheSettingsServeTheirMembers) {
  VarEzaFile config;
  ASSERT_EQ(config.open("system.cfg"), 0);
  ASSERT_EQ(config.seekBlock("FastFiles"), 0);
  int32_t count = 0;
  ASSERT_EQ(config.readIdLong("NumFastFiles", count), 0);
  // The table is sized from the settings before any archive is registered in it.
  ASSERT_TRUE(FastFileTableInit(count));
  char name[100];
  // Names are read as File0, File1 and so on until a key is missing, so a gap in the numbering
  // would end the list early; the count below would catch that. FastFileInit returns 1 for
  // success, where the open calls return 0.
  for (int i = 0; config.readIdString(("File" + std::to_string(i)).c_str(), name, 99) == 0; ++i)
    EXPECT_EQ(FastFileInit(name), 1) << name;
  EXPECT_EQ(numFastFiles, 2);

  struct Member {
    const char* path;
    const char* starts;
  };
  // The first path is in mixed case and the same member is opened in lower case further down, so
  // the lookup must ignore case.
  for (const Member& member : {Member{"DATA\\IFACE\\iface.ovt", "VAReza"},
                               Member{"data\\iface\\credits.txt", "Ironvale sample data"},
                               Member{"data\\missions\\readme.txt", "Missions"},
                               Member{"data\\missions\\history.log", "mission log"}}) {
    // The member must not lie on disk as a loose file; otherwise the open below would prove
    // nothing about the archives.
    EXPECT_FALSE(File::fileExists(member.path)) << member.path;
    File file;
    ASSERT_EQ(file.open(member.path), 0) << member.path;
    // Sized to the expected opening, so only that many bytes of the member are read.
    std::string start(std::strlen(member.starts), '\0');
    EXPECT_EQ(file.read(start.data(), static_cast<int32_t>(start.size())),
              static_cast<int32_t>(start.size()));
    EXPECT_EQ(start, member.starts);
  }

  // The settings reader must find archive members as well, not just plain files.
  VarEzaFile iface;
  ASSERT_EQ(iface.open("data\\iface\\iface.ovt"), 0);
  ASSERT_EQ(iface.seekBlock("Qel Window"), 0);
  uint32_t y = 0;
  EXPECT_EQ(iface.readIdULong("Y", y), 0);
  EXPECT_EQ(y, 400u);
}

} // namespace
