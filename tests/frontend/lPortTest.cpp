// The logistics port: its records and pixels on the logistics heap and back, and the art
// reader on good, missing, short and badly sized files.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "campaign/LogisticsError.h"
#include "core/UserHeap.h"
#include "frontend/lPort.h"
#include "support/FailureCapture.h"

namespace {

using fronttest::tgaBytes;
using fronttest::tgaFilled;

class LogisticsPort : public fronttest::FrontendFixture {};

// Checks the port and everything it holds. Null pixels are accepted because a port can be set up
// without any.
bool onLogisticsHeap(lPort* port) {
  UserHeap* heap = logisticsHeap();
  return heap->owns(port) && heap->owns(port->bitmap()) && heap->owns(port->frame()) &&
         (port->bits() == nullptr || heap->owns(port->bits()));
}

TEST_F(LogisticsPort, EveryInitKeepsObjectRecordsAndPixelsOnTheHeapAndGivesThemBack) {
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  writeArt("pic.tga", tgaFilled(5, 4, 9));
  {
    // One port goes through every way of sizing it, each replacing the records and pixels of the
    // one before. A block that any of them failed to free would show in the heap figure at the
    // end.
    lPort* port = new lPort;
    ASSERT_NE(port, nullptr);
    ASSERT_EQ(port->init(7, 3, true), 0);
    EXPECT_TRUE(onLogisticsHeap(port));
    // aPort's own sizing form must not take the GUI heap either.
    ASSERT_EQ(port->init(6, 2), 0);
    EXPECT_TRUE(onLogisticsHeap(port));
    ASSERT_EQ(port->init("pic.tga"), 0);
    EXPECT_TRUE(onLogisticsHeap(port));
    ASSERT_EQ(port->resize(11, 13), 0);
    EXPECT_TRUE(onLogisticsHeap(port));
    delete port;
  }
  EXPECT_EQ(logisticsHeap()->totalCoreLeft(), before);
}

// Bounds are stored as the last inclusive column and row, so 9 by 4 gives 8 and 3. Resize
// allocates pixels even when the port had none before.
TEST_F(LogisticsPort, InitWithoutPixelsAndResizeSetTheBounds) {
  lPort port;
  ASSERT_EQ(port.init(9, 4, false), 0);
  EXPECT_EQ(port.bits(), nullptr);
  EXPECT_EQ(port.bitmap()->wnd_x1, 8);
  EXPECT_EQ(port.bitmap()->wnd_y1, 3);
  ASSERT_EQ(port.resize(20, 10), 0);
  ASSERT_NE(port.bits(), nullptr);
  EXPECT_EQ(port.width(), 20);
  EXPECT_EQ(port.height(), 10);
  EXPECT_EQ(port.frame()->x1, 19);
  EXPECT_EQ(port.frame()->y1, 9);
  EXPECT_EQ(port.bitmap()->wnd_x1, 19);
  port.destroy();
  EXPECT_EQ(port.bitmap(), nullptr);
  EXPECT_EQ(port.frame(), nullptr);
}

TEST_F(LogisticsPort, ArtPixelsAreCopiedRowByRowAsStored) {
  // Six different values expose a flipped or shifted row. The rows must stay in file order.
  writeArt("rows.tga", tgaBytes(3, 2, {1, 2, 3, 4, 5, 6}));
  lPort port;
  ASSERT_EQ(port.init("rows.tga"), 0);
  ASSERT_EQ(port.width(), 3);
  ASSERT_EQ(port.height(), 2);
  EXPECT_EQ(std::vector<uint8_t>(port.bits(), port.bits() + 6),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LogisticsPort, AFileFoundOnlyWithoutTheArtPathStillLoads) {
  testsupport::TempFolder elsewhere;
  const std::string path = elsewhere.write("away.tga", tgaFilled(2, 2, 7)).string();
  lPort port;
  ASSERT_EQ(port.init(path.c_str()), 0);
  // The fourth pixel is the last of the 2 by 2 picture, so this also shows that the second row was
  // read.
  EXPECT_EQ(port.bits()[3], 7);
}

TEST_F(LogisticsPort, AFileFoundNowhereStopsWithItsCodeAndName) {
  lPort port;
  // Unlike damaged art, which returns a code, a missing file is raised as a failure, and that
  // reaches the test as an exception. The port must still be without pixels afterwards.
  try {
    port.init("nowhere.tga");
    FAIL() << "a missing art file must be reported";
  } catch (const FailureRaised& raised) {
    EXPECT_EQ(raised.code, uint32_t(lPortNoArt));
    EXPECT_NE(std::string(raised.what()).find("Error reading 'nowhere.tga'"), std::string::npos);
  }
  EXPECT_EQ(port.bits(), nullptr);
}

struct BadArt {
  const char* name;
  std::vector<uint8_t> bytes;
};

// Works on its own copy of the bytes and cuts the end off, leaving a header that promises more
// than the data holds.
std::vector<uint8_t> truncated(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

class LogisticsBadArt : public LogisticsPort, public ::testing::WithParamInterface<BadArt> {};

TEST_P(LogisticsBadArt, IsRefusedWithACodeAndLeavesThePortEmpty) {
  writeArt("bad.tga", GetParam().bytes);
  // Cleared first, so the code and text checked below can only come from this load.
  clearLogisticsError();
  lPort port;
  EXPECT_EQ(port.init("bad.tga"), lPortBadArt);
  EXPECT_EQ(logisticsErrorCode(), lPortBadArt);
  EXPECT_NE(std::string(logisticsErrorText()).find("bad.tga"), std::string::npos);
  EXPECT_EQ(port.bits(), nullptr);
  // The bytes on their own, as the fuzz target hands them.
  EXPECT_EQ(port.initFromArt(GetParam().bytes.data(), GetParam().bytes.size()), lPortBadArt);
}

// The pixels start at byte 786, after an 18-byte header and a palette of 256 three-byte entries. A
// 4 by 4 picture needs 16 more, so 786 + 15 is one byte short. The cuts at 15 and 700 end inside
// the header and the palette. The last three cases have sizes that must be refused before they are
// used to allocate or copy.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogisticsBadArt,
    ::testing::Values(BadArt{"ShortOfThePixels", truncated(tgaFilled(4, 4, 1), 786 + 15)},
                      BadArt{"ShortOfTheHeader", truncated(tgaFilled(4, 4, 1), 15)},
                      BadArt{"ShortOfThePalette", truncated(tgaFilled(1, 1, 1), 700)},
                      BadArt{"ZeroWidth", tgaBytes(0, 4, {})},
                      BadArt{"NegativeHeight", tgaBytes(4, -3, std::vector<uint8_t>(64, 1))},
                      BadArt{"OverThePortLimit", tgaBytes(32767, 32767, {})}),
    [](const ::testing::TestParamInfo<BadArt>& info) { return std::string(info.param.name); });

} // namespace
