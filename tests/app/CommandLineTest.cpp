// The command line: game segments, the "-load" file, word splitting and its limit, and the
// network test option (which starts anything only in developer builds).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "app/CommandLine.h"
#include "app/SystemConfig.h"

#ifdef IRONVALE_DEVELOPER
#include "core/VarEzaFile.h"
#endif

namespace {

// ParseCommandLine leaves its results in process-wide variables, so both are cleared before and
// after a test; without that, one test's segment or pak name would show up in the next.
class CommandLine : public ::testing::Test {
protected:
  void SetUp() override {
    globalGameSegment = 0;
    startupPakFile.clear();
  }
  void TearDown() override { SetUp(); }

  // Hands the parser a writable, null-terminated copy, because it cuts the words apart inside the
  // buffer it is given. The copy is gone when parse returns.
  static void parse(const std::string& text) {
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    ParseCommandLine(line.data());
  }
};

TEST_F(CommandLine, OptionsSetTheSegmentAndTheLoadFile) {
  struct Case {
    const char* line;
    int32_t segment;
    const char* load;
  };
  const Case cases[] = {
      {"-MISSION 5", 5, ""},
      {"-mission 99", 99, ""},
      {"-mission 100", 0, ""},
      {"-mission 0", 0, ""},
      {"-mission abc", 0, ""},
      {"-mission 99999999999999999999", 0, ""},
      {"+ 50", 50, ""},
      {"+ 51", 0, ""},
      {"+5", 0, ""}, // "+" must stand alone
      {" -mission 7", 7, ""},
      {"x   -Mission    8   ", 8, ""},
      {"-mission 5 + 7", 7, ""},
      {"-mission -load a.pak", 0, ""}, // the value is taken whatever it is
      {"-load game.pak", 0, "game.pak"},
      {"-LOAD Game.PAK -mission 3", 3, "Game.PAK"},
      // A file name only: anything that could reach another folder is ignored.
      {"-load ../secret", 0, ""},
      {"-load ..", 0, ""},
      {"-load data\\x.pak", 0, ""},
      {"-load /etc/passwd", 0, ""},
      {"-load c:x.pak", 0, ""},
      {"unknown words only", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    // Rejected options leave the variables as they were, so without this reset a row expecting 0
    // would see the segment of the row before it.
    SetUp();
    parse(c.line);
    EXPECT_EQ(globalGameSegment, c.segment) << '"' << c.line << '"';
    EXPECT_EQ(startupPakFile, c.load) << '"' << c.line << '"';
  }
}

TEST_F(CommandLine, AnOptionAsTheLastWordChangesNothing) {
  // Values other than the defaults show the difference between an option that is ignored and one
  // that resets its variable.
  globalGameSegment = 4;
  startupPakFile = "kept";
  parse("-load");
  parse("-mission");
  parse("x +");
  EXPECT_EQ(globalGameSegment, 4);
  EXPECT_EQ(startupPakFile, "kept");
}

TEST_F(CommandLine, OnlyTheFirstThirtyWordsCount) {
  std::string filler;
  // With 28 fillers, "-mission" is word 29 and its value word 30, the last that counts. One more
  // "w" below moves the value to word 31, so the option has no value left and the segment stays 6.
  for (int i = 0; i < 28; ++i)
    filler += "w ";
  parse(filler + "-mission 6 more words follow here");
  EXPECT_EQ(globalGameSegment, 6); // words 29 and 30

  parse(filler + "w -mission 9"); // the value is word 31
  EXPECT_EQ(globalGameSegment, 6);
}

TEST_F(CommandLine, BlanksBecomeTerminatorsInPlace) {
  char line[] = " -mission  12";
  ParseCommandLine(line);
  EXPECT_EQ(globalGameSegment, 12);
  // The comparison covers the final terminator too. The literal is in two pieces because "\012"
  // written together would be a single octal escape, not a terminator followed by the digits 12.
  EXPECT_EQ(std::memcmp(line,
                        "\0-mission\0\0"
                        "12",
                        sizeof line),
            0);
  ParseCommandLine(nullptr);
}

#ifdef IRONVALE_DEVELOPER

std::vector<std::string> runnerCalls;

// Notes the file name and the player count, so the expected entry ending in ":3" proves both that
// the right file was opened and that its Multiplayer values can be read without further seeking.
int32_t recordingRunner(VarEzaFile& info) {
  int32_t players = 0;
  info.readIdLong("Players", players);
  runnerCalls.push_back(std::string(info.getFilename()) + ":" + std::to_string(players));
  return 0;
}

TEST_F(CommandLine, NetworkTestStartsFromAnInfoFileOfTheMissionFolder) {
  AppTestFolder folder;
  ASSERT_FALSE(folder.path.empty());
  folder.write("net.ovt", "VAReza\r\n[Multiplayer]\r\nl Players=3\r\n");
  folder.write("plain.ovt", "VAReza\r\n[Other]\r\n");
  missionPath = folder.path + "/";
  runnerCalls.clear();

  networkTestRunner = nullptr;
  parse("-network net.ovt -mission 4"); // no multiplayer layer: a normal start
  EXPECT_EQ(globalGameSegment, 4);

  networkTestRunner = recordingRunner;
  parse("-NETWORK net.ovt");
  parse("-network plain.ovt");   // no block "Multiplayer"
  parse("-network missing.ovt"); // not a file of the mission folder
  parse("-network ../net.ovt");  // not a plain name
  networkTestRunner = nullptr;
  setConfigurationDefaults();

  ASSERT_EQ(runnerCalls.size(), 1u);
  EXPECT_EQ(runnerCalls[0], folder.path + "/net.ovt:3");
}

TEST(NetworkTestMessage, HasTheSessionHeaderFrameAndIndex) {
  uint8_t message[networkTestMessageSize];
  // The 0xEE fill makes a byte the encoder leaves unwritten differ from an expected zero. The
  // number 0x01020304 must come out lowest byte first, as 4, 3, 2, 1, followed by the index 1 in
  // the same order.
  std::memset(message, 0xEE, sizeof message);
  encodeNetworkTestMessage(0x01020304, 1, message);
  const uint8_t expected[] = {0x64, 0x10, 0, 0, 0, 0, 0, 0, 4, 3, 2, 1, 1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(message, expected, sizeof expected), 0);
}

#else

// The option must not swallow the rest of the line: "-mission 4" after it still takes effect.
TEST_F(CommandLine, NetworkOptionIsSkippedOutsideDeveloperBuilds) {
  parse("-network net.ovt -mission 4");
  EXPECT_EQ(globalGameSegment, 4);
}

#endif

} // namespace
