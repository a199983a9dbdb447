// The interface's settings file: each key read, the defaults of missing keys, the least values
// its users can work with, and the errors of a file or block that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/TestFiles.h"
#include "core/VarEzaFile.h"
#include "mission/InterfaceObject.h"

namespace {

struct Settings {
  int16_t drag;
  int16_t scroll;
  int16_t tacScroll;
  int16_t start;
  int16_t shuffle;
};

Settings settingsOf(const InterfaceObject& iface) {
  return {iface.dragDistance, iface.scrollSpeed, iface.tacScrollSpeed, iface.scrollStart,
          iface.shuffleFrames};
}

class InterfaceSettingsTest : public ::testing::Test {
protected:
  // Writes "iface.ovt" with the lines as block "Parameters" (or the whole body as given).
  std::string write(const std::string& body) {
    const std::filesystem::path path = folder.path / "iface.ovt";
    std::ofstream(path, std::ios::binary) << "VAReza \r\n" << body << "OVTend \r\n";
    return path.string();
  }

  testsupport::TempFolder folder;
};

TEST_F(InterfaceSettingsTest, KeysDefaultsAndLeastValues) {
  struct Case {
    const char* name;
    std::string lines;
    Settings want;
  };
  const Case cases[] = {
      {"all five",
       "s Drag Distance=6\r\ns Scroll Speed=9\r\ns Tac Scroll Speed=3\r\ns Scroll Start=250\r\n"
       "s Shuffle Frames=20\r\n",
       {6, 9, 3, 250, 20}},
      {"none", "", {4, 4, 1, 500, 15}},
      {"at the least",
       "s Drag Distance=1\r\ns Scroll Start=0\r\ns Shuffle Frames=1\r\n",
       {1, 4, 1, 0, 1}},
      {"below the least",
       "s Drag Distance=0\r\ns Scroll Start=-5\r\ns Shuffle Frames=0\r\n",
       {1, 4, 1, 0, 1}},
      {"negative", "s Drag Distance=-3\r\ns Shuffle Frames=-32768\r\n", {1, 4, 1, 500, 1}},
      {"wrapped below 0", "s Scroll Start=40000\r\n", {4, 4, 1, 0, 15}},
      {"wrong kind is missing", "l Drag Distance=9\r\n", {4, 4, 1, 500, 15}},
  };
  for (const Case& c : cases) {
    InterfaceObject iface;
    ASSERT_EQ(iface.readSettings(write("[Parameters]\r\n" + c.lines).c_str()), 0) << c.name;
    const Settings got = settingsOf(iface);
    EXPECT_EQ(got.drag, c.want.drag) << c.name;
    EXPECT_EQ(got.scroll, c.want.scroll) << c.name;
    EXPECT_EQ(got.tacScroll, c.want.tacScroll) << c.name;
    EXPECT_EQ(got.start, c.want.start) << c.name;
    EXPECT_EQ(got.shuffle, c.want.shuffle) << c.name;
  }
}

TEST_F(InterfaceSettingsTest, AMissingFileOrBlockIsReturnedAndChangesNothing) {
  InterfaceObject iface;
  const Settings before = settingsOf(iface);
  EXPECT_NE(iface.readSettings((folder.path / "none.ovt").string().c_str()), 0);
  EXPECT_EQ(iface.readSettings(write("[Qel Window]\r\nul X=3\r\n").c_str()), ovtNoBlock);
  const Settings after = settingsOf(iface);
  EXPECT_EQ(after.drag, before.drag);
  EXPECT_EQ(after.scroll, before.scroll);
  EXPECT_EQ(after.start, before.start);
  EXPECT_EQ(after.shuffle, before.shuffle);
  // The constructor's drag distance, not the file's default for a missing key.
  EXPECT_EQ(after.drag, 10);
}

} // namespace
