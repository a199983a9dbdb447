// The window layout file: what is written reads back, the old file survives a failed write,
// and a missing or foreign file leaves the layout alone.

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TestFiles.h"
#include "mission/WindowStatusFile.h"

namespace {

// Every test gets a folder of its own and passes layouts through writeWindowStatus and
// readWindowStatus, taking their boolean result as success or refusal. The comparison defined here
// covers four flags, so one changed flag is enough to fail a test.
bool operator==(const WindowStatus& a, const WindowStatus& b) {
  return a.hasMainZoom == b.hasMainZoom && a.mainZoomed == b.mainZoomed &&
         a.tacticalMapHidden == b.tacticalMapHidden && a.showPalette == b.showPalette;
}

TEST(WindowStatus, WhatIsWrittenReadsBack) {
  testsupport::TempFolder folder;
  const WindowStatus cases[] = {
      {false, false, false, true},
      {true, true, false, false},
      {true, false, true, true},
  };
  for (const WindowStatus& written : cases) {
    ASSERT_TRUE(writeWindowStatus(folder.path.string(), written));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "windows.tmp"));
    // Starts all false, so a flag that comes back true must have come from the file.
    WindowStatus read{false, false, false, false};
    ASSERT_TRUE(readWindowStatus(folder.path.string(), read));
    // The zoom flag counts only together with hasMainZoom; without it, false is expected back. The
    // first case takes this path.
    WindowStatus expected = written;
    if (!written.hasMainZoom)
      expected.mainZoomed = false;
    EXPECT_EQ(read.hasMainZoom, expected.hasMainZoom);
    EXPECT_TRUE(read == expected);
  }
  // The folder still holds the last case, which has hasMainZoom set, so its zoom key must be in
  // the text.
  const std::string text = testsupport::readFile(folder.path / "windows.ovt");
  EXPECT_NE(text.find("[Info]"), std::string::npos);
  EXPECT_NE(text.find("MainZoomed"), std::string::npos);
}

TEST(WindowStatus, AFailedWriteLeavesTheOldFile) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(writeWindowStatus(folder.path.string(), {true, true, true, false}));
  const std::string before = testsupport::readFile(folder.path / "windows.ovt");
  // The temporary file's name is taken by a folder: it cannot be created.
  std::filesystem::create_directory(folder.path / "windows.tmp");
  // Differs from the stored layout in all four flags, so even a partial overwrite would change the
  // file.
  EXPECT_FALSE(writeWindowStatus(folder.path.string(), {false, false, false, true}));
  EXPECT_EQ(testsupport::readFile(folder.path / "windows.ovt"), before);
}

TEST(WindowStatus, AMissingOrForeignFileLeavesTheLayoutAlone) {
  testsupport::TempFolder folder;
  // showPalette starts false while the file below sets it under [Other]: a reader that ignored
  // block names would flip it.
  const WindowStatus start{true, true, true, false};
  WindowStatus status = start;
  EXPECT_FALSE(readWindowStatus(folder.path.string(), status));
  EXPECT_TRUE(status == start);
  folder.writeText("windows.ovt", "VAReza\r\n[Other]\r\nb ShowPalette=TRUE\r\n");
  EXPECT_FALSE(readWindowStatus(folder.path.string(), status));
  EXPECT_TRUE(status == start);
  // Keys that are missing keep their values.
  folder.writeText("windows.ovt", "VAReza\r\n[Info]\r\nb ShowPalette=TRUE\r\n");
  // One known key in the right block is enough for success; tacticalMapHidden is still true from
  // the start value.
  EXPECT_TRUE(readWindowStatus(folder.path.string(), status));
  EXPECT_TRUE(status.showPalette);
  EXPECT_TRUE(status.tacticalMapHidden);
}

} // namespace
