// Reading system.cfg and prefs.cfg: every required block and key ends the start-up with its
// own text when missing, the sound switches, the archives of the "FastFiles" block, the
// temporary save folder, and the rules applied to the preferences.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "AppTestFolder.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/FastFile.h"
#include "gui/GuiGlobals.h"
#include "support/FailureCapture.h"
#include "support/SampleData.h"

namespace {

namespace fs = std::filesystem;

// An empty archive: a member count of 0.
void writeEmptyArchive(const std::string& path) {
  // The length is given because a C string would end at the first zero byte. The temporary stream
  // closes with the statement, so the archive is complete on return.
  std::ofstream(path, std::ios::binary).write("\0\0\0\0", 4);
}

// Writes small configuration files into its own folder, runs the readers on them and turns a
// raised failure into its text, so that tests can compare strings. The settings land in globals,
// which is why defaults are restored before and after a test.
class ConfigTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    setConfigurationDefaults();
  }
  void TearDown() override { setConfigurationDefaults(); }

  // A complete system.cfg whose save folder lies in the test's folder; `extra` lines go to
  // the end of the "FastFiles" block.
  std::vector<std::string> systemLines(const std::vector<std::string>& fastFiles = {}) const {
    // The list is complete, so a test can drop or replace one line and know what caused the
    // failure. [UseSound] and [UseMusic] have no keys because their presence is the switch.
    // [FastFiles] must stay last, since the extra lines are appended to it.
    std::vector<std::string> lines = {
        "VAReza",
        "[systemHeap]",
        "ul systemHeapSize=2097152",
        "ul guiHeapSize=3145728",
        "ul logisticsHeapSize=4194304",
        "[UseSound]",
        "[UseMusic]",
        "[Qel]",
        "ul SymbolTableHeapSize=11",
        "ul StackHeapSize=12",
        "ul CodeHeapSize=13",
        "ul RunTimeStackSize=14",
        "ul MaxCodeBlockSize=15",
        "ul MaxRegisteredModules=16",
        "ul MaxStaticVariables=17",
        "ul IncludeDebugInfo=1",
        "ul DebuggerEnabled=1",
        "l MaxWatchesPerModule=-5",
        "l MaxBreakPointsPerModule=21",
        "[systemPaths]",
        "st savePath=\"" + folder.path + "/save\\\"",
        "st terrainPath=\"t\\\"",
        "st palettePath=\"p\\\"",
        "st artPath=\"myart\\\"",
        "st fontPath=\"myfonts\\\"",
        "st soundPath=\"s\\\"",
        "st spritePath=\"sp\\\"",
        "st shapesPath=\"sh\\\"",
        "st objectPath=\"o\\\"",
        "st missionPath=\"m\\\"",
        "st warriorPath=\"w\\\"",
        "st profilePath=\"pr\\\"",
        "st cameraPath=\"c\\\"",
        "st tilePath=\"ti\\\"",
        "st tile90Path=\"t90\\\"",
        "st interfacePath=\"i\\\"",
        "st moviePath=\"mv\\\"",
        "st missionName=\"Other.ovt\"",
        "st CDsoundPath=\"cds\\\"",
        "st CDspritePath=\"cdsp\\\"",
        "st CDmoviePath=\"cdm\\\"",
        "[FastFiles]",
    };
    lines.insert(lines.end(), fastFiles.begin(), fastFiles.end());
    return lines;
  }

  std::string writeLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& line : lines)
      text += line + "\r\n";
    // As the writer ends a file: a block header on the last line would not count.
    return folder.write(name, text + "OVTend \r\n");
  }

  // Reads a system.cfg made of `lines`; returns the failure line, or "" when none.
  std::string readSystem(const std::vector<std::string>& lines, uint32_t* code = nullptr) {
    std::string path = writeLines("system.cfg", lines);
    // The save folder must exist so that the temporary one can be made inside it. On a repeated
    // call create_directory accepts the existing folder.
    fs::create_directory(folder.path + "/save");
    try {
      readSystemConfig(path.c_str());
    } catch (const FailureRaised& failure) {
      if (code)
        *code = failure.code;
      return failure.what();
    }
    return "";
  }

  template <typename Run> static std::string failureOf(Run run) {
    try {
      run();
    } catch (const FailureRaised& failure) {
      return failure.what();
    }
    return "";
  }

  // The keys go into the [Ironvale] block. An empty list still writes the block, so defaults are
  // tested apart from the failure for a missing block.
  std::string readPrefs(const std::vector<std::string>& keys) {
    std::vector<std::string> lines = {"VAReza", "[Ironvale]"};
    lines.insert(lines.end(), keys.begin(), keys.end());
    std::string path = writeLines("prefs.cfg", lines);
    try {
      readPreferences(path.c_str());
    } catch (const FailureRaised& failure) {
      return failure.what();
    }
    return "";
  }

  AppTestFolder folder;
};

TEST_F(ConfigTest, ACompleteSystemConfigSetsEverySetting) {
  ASSERT_EQ(readSystem(systemLines({"l NumFastFiles=0"})), "");
  EXPECT_EQ(systemHeapSize, 2097152u);
  EXPECT_EQ(guiHeapSize, 3145728u);
  EXPECT_EQ(LogisticsHeapSize, 4194304u);
  EXPECT_EQ(useSound, 1);
  EXPECT_EQ(useMusic, 1);
  EXPECT_EQ(DebugGameSystem, 0);
  const uint32_t qel[] = {QelSymbolTableHeapSize, QelStackHeapSize,    QelCodeHeapSize,
                          QelRunTimeStackSize,    QelMaxCodeBlockSize, QelMaxRegisteredModules,
                          QelMaxStaticVariables,  QelIncludeDebugInfo, QelDebuggerEnabled};
  // The sizes run from 11 to 17 so that two settings stored in each other's place would show.
  const uint32_t expected[] = {11, 12, 13, 14, 15, 16, 17, 1, 1};
  for (size_t i = 0; i < std::size(qel); ++i)
    EXPECT_EQ(qel[i], expected[i]) << "Qel setting " << i;
  EXPECT_EQ(MaxWatchesPerModule, -5);
  EXPECT_EQ(MaxBreakPointsPerModule, 21);

  EXPECT_EQ(savePath, folder.path + "/save\\");
  EXPECT_EQ(saveTempPath, folder.path + "/save\\temp\\");
  EXPECT_TRUE(fs::is_directory(folder.path + "/save/temp"));
  EXPECT_STREQ(artPath, "myart\\");
  EXPECT_STREQ(fontPath, "myfonts\\");
  EXPECT_EQ(terrainPath, "t\\");
  EXPECT_EQ(tile90Path, "t90\\");
  EXPECT_EQ(missionName, "Other.ovt");
  EXPECT_EQ(CDmoviePath, "cdm\\");
  EXPECT_EQ(maxFastFiles, 0);
}

// Drops one line at a time from a complete file. A missing block gives FADA0000 and a missing key
// FADA0009, except for [Qel], which is reported with code 0.
TEST_F(ConfigTest, MissingBlocksAndKeysStopWithTheirOwnText) {
  struct Case {
    const char* drop; // the line left out (or, starting with '=', replaced; see below)
    uint32_t code;
    const char* text;
  };
  const Case cases[] = {
      {"[systemHeap]", 0xFADA0000u, "Could not find systemHeap.  Using Defaults."},
      {"ul systemHeapSize=2097152", 0xFADA0009u, "Could not find systemHeapSize.  Using Default."},
      {"ul guiHeapSize=3145728", 0xFADA0009u, "Could not find guiHeapSize.  Using Default."},
      {"ul logisticsHeapSize=4194304", 0xFADA0009u,
       "Could not find logisticsHeapSize.  Using Default."},
      {"[Qel]", 0u, " Unable to find Qel settings. "},
      {"ul SymbolTableHeapSize=11", 0xFADA0009u, "Could not find Qel SymbolTableHeapSize. "},
      {"ul DebuggerEnabled=1", 0xFADA0009u, "Could not find Qel DebuggerEnabled. "},
      {"l MaxWatchesPerModule=-5", 0xFADA0009u, "Could not find Qel MaxWatchesPerModule. "},
      {"l MaxBreakPointsPerModule=21", 0xFADA0009u, "Could not find Qel MaxBreakPointsPerModule. "},
      {"[systemPaths]", 0xFADA0000u, "Could not find systemPaths.  Using Defaults."},
      {"st terrainPath=\"t\\\"", 0xFADA0009u, " Could not find terrain path "},
      {"st tile90Path=\"t90\\\"", 0xFADA0009u, " Could not find tile90 path "},
      {"st missionName=\"Other.ovt\"", 0xFADA0009u, " Could not find Mission File Name "},
      {"st CDmoviePath=\"cdm\\\"", 0xFADA0009u, " Could not find CD movie path "},
      {"[FastFiles]", 0xFADA0000u, "Could not find FastFiles."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = systemLines();
    std::erase(lines, std::string(c.drop));
    // Proves that exactly one line went. A misspelled entry would leave the file complete and make
    // the reader look at fault.
    ASSERT_EQ(lines.size() + 1, systemLines().size()) << c.drop;
    // No case expects 1, so a read that raises nothing cannot pass for the [Qel] case with its
    // code 0.
    uint32_t code = 1;
    char expected[300];
    // Some texts begin with a blank of their own, so the [Qel] line reads "00000000 -  Unable to
    // find Qel settings. " with two blanks after the dash.
    std::snprintf(expected, sizeof expected, "%08X - %s", c.code, c.text);
    EXPECT_EQ(readSystem(lines, &code), expected) << "without " << c.drop;
    EXPECT_EQ(code, c.code) << "without " << c.drop;
  }
}

TEST_F(ConfigTest, AMissingFileOrAnOverlongPathIsFatal) {
  EXPECT_EQ(failureOf([this] { readSystemConfig((folder.path + "/none.cfg").c_str()); }),
            "00000002 - Could not open system.cfg.  Using Defaults.");
  EXPECT_EQ(failureOf([this] { readPreferences((folder.path + "/none.cfg").c_str()); }),
            "00000002 - Could not open prefs.cfg.");
  std::string path = writeLines("prefs.cfg", {"VAReza", "[Prefs]"});
  EXPECT_EQ(failureOf([&path] { readPreferences(path.c_str()); }),
            "FADA0000 - Could not find Ironvale Prefs.");

  // A path setting holds at most 79 characters; a longer one is refused, not cut.
  std::vector<std::string> lines = systemLines();
  // 80 characters are one more than fits, the shortest length that must be refused.
  for (std::string& line : lines)
    if (line.rfind("st objectPath=", 0) == 0)
      line = "st objectPath=\"" + std::string(80, 'o') + "\"";
  // The text is that of a missing key, but the code is FADA0003 instead of FADA0009, which keeps
  // the two causes apart.
  EXPECT_EQ(readSystem(lines), "FADA0003 -  Could not find object path ");
  // The refused value must not reach the global, which still holds its default from SetUp.
  EXPECT_EQ(objectPath, "data\\objects\\");
}

// If either block is missing, both useSound and useMusic become 0. [DebugGameSystem] sets its flag
// independently of them.
TEST_F(ConfigTest, SoundNeedsBothSwitchBlocks) {
  struct Case {
    bool soundBlock, musicBlock, debugBlock;
    int32_t sound, music, debug;
  };
  const Case cases[] = {
      {true, true, false, 1, 1, 0},
      {true, false, false, 0, 0, 0}, // no music block silences sound too
      {false, true, true, 0, 0, 1},  // no sound means no music
      {false, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = systemLines();
    if (!c.soundBlock)
      std::erase(lines, std::string("[UseSound]"));
    if (!c.musicBlock)
      std::erase(lines, std::string("[UseMusic]"));
    // Position 1 is just after the first line, so the header forms an empty block in front of
    // [systemHeap] and takes no keys from a neighbour.
    if (c.debugBlock)
      lines.insert(lines.begin() + 1, "[DebugGameSystem]");
    // Without the reset, the DebugGameSystem of 1 from the third case could still stand in the
    // fourth, which expects 0.
    setConfigurationDefaults();
    ASSERT_EQ(readSystem(lines), "");
    EXPECT_EQ(useSound, c.sound) << c.soundBlock << c.musicBlock;
    EXPECT_EQ(useMusic, c.music) << c.soundBlock << c.musicBlock;
    EXPECT_EQ(DebugGameSystem, c.debug);
  }
}

TEST_F(ConfigTest, FastFilesOpenUpToTheirCountAndStopAtTheFirstGap) {
  for (const char* name : {"a.ff", "b.ff", "c.ff"})
    writeEmptyArchive(folder.path + "/" + name);
  // Builds one key line: key(0, "a.ff") gives st File0= and the quoted full path. The caller picks
  // the number, so it can leave gaps.
  auto key = [this](int number, const char* name) {
    return "st File" + std::to_string(number) + "=\"" + folder.path + "/" + name + "\"";
  };

  ASSERT_EQ(
      readSystem(systemLines({"l NumFastFiles=2", key(0, "a.ff"), key(1, "b.ff"), key(2, "c.ff")})),
      "");
  EXPECT_EQ(maxFastFiles, 2);
  EXPECT_EQ(numFastFiles, 2);
  EXPECT_EQ(ffLastError, -1); // the third was refused
  ASSERT_NE(fastFiles, nullptr);
  EXPECT_EQ(std::string(fastFiles[1]->archiveName()), folder.path + "/b.ff");

  // File1 is absent, so the reader stops after File0 and does not reach File2, although three
  // slots were announced. The count falls from 2 to 1: a new read replaces the earlier archives
  // instead of adding to them.
  ASSERT_EQ(readSystem(systemLines({"l NumFastFiles=3", key(0, "a.ff"), key(2, "c.ff")})), "");
  EXPECT_EQ(numFastFiles, 1);

  // An archive that cannot be opened keeps its slot without stopping anything.
  ASSERT_EQ(readSystem(systemLines({"l NumFastFiles=3", key(0, "gone.ff"), key(1, "a.ff")})), "");
  EXPECT_EQ(numFastFiles, 2);
  // The failed archive reports no members, and a.ff sits at index 1, so slots keep matching the
  // File numbers.
  EXPECT_EQ(fastFiles[0]->memberCount(), 0);
  EXPECT_TRUE(fastFiles[1]->isOpen());

  // Without NumFastFiles the limit is 0 and the table pointer is null, so File0 has no effect.
  ASSERT_EQ(readSystem(systemLines({key(0, "a.ff")})), "");
  EXPECT_EQ(maxFastFiles, 0);
  EXPECT_EQ(fastFiles, nullptr);

  // The count is the file's word: a huge one gets a table of bounded size.
  ASSERT_EQ(readSystem(systemLines({"l NumFastFiles=2000000000", key(0, "a.ff")})), "");
  EXPECT_EQ(maxFastFiles, fastFileSlotLimit);
  EXPECT_EQ(numFastFiles, 1);
  ASSERT_EQ(readSystem(systemLines({"l NumFastFiles=-3", key(0, "a.ff")})), "");
  EXPECT_EQ(numFastFiles, 0);
}

TEST_F(ConfigTest, ATemporarySaveFolderThatCannotBeMadeIsReported) {
  std::vector<std::string> lines = systemLines({"l NumFastFiles=0"});
  // A file where the save folder should be: nothing can be made inside it.
  folder.write("blocked", "x");
  for (std::string& line : lines)
    if (line.rfind("st savePath=", 0) == 0)
      line = "st savePath=\"" + folder.path + "/blocked\\\"";
  std::string failure = readSystem(lines);
  EXPECT_NE(failure.find(" Could not create the temporary save folder "), std::string::npos)
      << failure;
  // The message spells the folder as the settings do, with backslashes, not in the form used on
  // disk.
  EXPECT_NE(failure.find("blocked\\temp\\"), std::string::npos) << failure;

  // An existing folder is fine.
  fs::create_directories(folder.path + "/save/temp");
  EXPECT_EQ(readSystem(systemLines({"l NumFastFiles=0"})), "");
}

// Some settings depend on each other. While only45Pixel is 1, its value without a key,
// use90PixelSprite stays 0, and Force16Mb beats Force32Mb. The gamma level is taken from
// Brightness, so Gamma=5 with Brightness=3 gives 3. Resolution 3 selects 1280x1024, while 4 falls
// back to mode 0 at 640x480.
TEST_F(ConfigTest, PreferencesFollowTheirRules) {
  struct Case {
    std::vector<std::string> keys;
    int32_t use90, only45, force32, force16, gamma, mode, width, height;
  };
  const Case cases[] = {
      {{}, 0, 1, 0, 0, 0, 0, 640, 480},
      {{"b Use90Pixel=TRUE", "b Force45Pixel=TRUE"}, 0, 1, 0, 0, 0, 0, 640, 480},
      {{"b Use90Pixel=TRUE", "b Force45Pixel=FALSE"}, 1, 0, 0, 0, 0, 0, 640, 480},
      {{"b Force32Mb=1", "b Force16Mb=1"}, 0, 1, 0, 1, 0, 0, 640, 480},
      {{"b Force32Mb=1"}, 0, 1, 1, 0, 0, 0, 640, 480},
      {{"l Gamma=5"}, 0, 1, 0, 0, 0, 0, 640, 480}, // no Brightness: level 0
      {{"l Gamma=5", "l Brightness=3"}, 0, 1, 0, 0, 3, 0, 640, 480},
      {{"l Resolution=1"}, 0, 1, 0, 0, 0, 1, 800, 600},
      {{"l Resolution=3"}, 0, 1, 0, 0, 0, 3, 1280, 1024},
      {{"l Resolution=4"}, 0, 1, 0, 0, 0, 0, 640, 480},
      {{"l Resolution=0"}, 0, 1, 0, 0, 0, 0, 640, 480},
  };
  for (const Case& c : cases) {
    // A case names only the keys it tests, so the other settings must not carry over from the case
    // before.
    setConfigurationDefaults();
    ASSERT_EQ(readPrefs(c.keys), "");
    std::string what = c.keys.empty() ? "(none)" : c.keys.front();
    EXPECT_EQ(use90PixelSprite, c.use90) << what;
    EXPECT_EQ(only45Pixel, c.only45) << what;
    EXPECT_EQ(force32MB, c.force32) << what;
    EXPECT_EQ(force16MB, c.force16) << what;
    EXPECT_EQ(prefsGammaLevel, c.gamma) << what;
    EXPECT_EQ(displayMode, c.mode) << what;
    EXPECT_EQ(displayWidth, c.width) << what;
    EXPECT_EQ(displayHeight, c.height) << what;
  }
}

TEST_F(ConfigTest, PreferencesTakeTheirValuesOrDefaults) {
  ASSERT_EQ(readPrefs({}), "");
  EXPECT_EQ(prefsPaletteCycle, 0);
  EXPECT_EQ(gFullScreen, 0);
  EXPECT_EQ(languageOffset, 0);
  EXPECT_EQ(GameDifficulty, 1);
  EXPECT_EQ(MusicVolume, 64);
  EXPECT_EQ(RadioVolume, 64);
  EXPECT_EQ(SFXVolume, 64);

  // Each value differs from its default, so an ignored key would show. Difficulty=0 proves that a
  // stored zero is not taken for a missing key, and DirectDraw=7 that the flag is reduced to 1.
  ASSERT_EQ(readPrefs({"b PaletteCycle=TRUE", "b DirectDraw=7", "l Language=1000", "l Difficulty=0",
                       "l MusicVolume=1", "l RadioVolume=2", "l SFXVolume=3"}),
            "");
  EXPECT_EQ(prefsPaletteCycle, 1);
  EXPECT_EQ(gFullScreen, 1);
  EXPECT_EQ(languageOffset, 1000);
  EXPECT_EQ(GameDifficulty, 0);
  EXPECT_EQ(MusicVolume, 1);
  EXPECT_EQ(RadioVolume, 2);
  EXPECT_EQ(SFXVolume, 3);
}

// The generated sample data folder starts cleanly: its settings and string table are what
// the start-up reads from the working folder.
TEST_F(ConfigTest, TheSampleDataFolderReadsWithoutFailure) {
  std::string game = folder.path + "/game";
  ASSERT_EQ(testsupport::writeSampleData(game), 0);
  // The working folder belongs to the whole process. It is remembered here and restored before the
  // checks, and a failure is only noted meanwhile, so that the test cannot end inside the sample
  // folder.
  fs::path previous = fs::current_path();
  fs::current_path(game);
  std::string failure;
  try {
    _systemInit();
  } catch (const FailureRaised& raised) {
    failure = raised.what();
  }
  // Called without a path, it reads from the working folder, so it must run before the old folder
  // is restored.
  int32_t strings = LoadStringTable();
  char version[99], title[255], memory[354];
  cLoadString(642, version, sizeof version);
  cLoadString(643, title, sizeof title);
  cLoadString(853, memory, sizeof memory);
  UnloadStringTable();
  fs::current_path(previous);

  EXPECT_EQ(failure, "");
  EXPECT_EQ(numFastFiles, 2);
  EXPECT_TRUE(fs::is_directory(game + "/data/save/temp"));
  EXPECT_EQ(strings, 0);
  EXPECT_STREQ(version, "RC2 P18");
  // cLoadString returns the pattern as stored; filling the placeholders is the separate work of
  // formatTableText.
  EXPECT_STREQ(title, "%s Release  Version: %s.%s Build %s");
  // Looks for real newline characters, so the line breaks of the table entry must have been
  // converted on loading.
  EXPECT_NE(std::string(memory).find("to run.\nYour Swapspace is only %d Mb\nSee"),
            std::string::npos);
}

} // namespace
