/*
 * Exercises a port, a byte-per-pixel buffer described by a window record and a pane record, from
 * sizing through copying to picture loading. The sizing tests check that buffer, records and sizes
 * stay in step across init, resize and destroy, and which heap or owner each buffer belongs to.
 * Copies are compared with stored golden pictures. Loading is tried from TGA files, raw TGA and
 * GIF bytes, and packets of the art package. Several tests change process-wide state (screenPort,
 * guiHeap, artFile, artPath, the working folder), which has to be put back before the next test
 * runs.
 */
#include "gui/aPort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "core/Heaps.h"
#include "core/PacketFile.h"
#include "draw/KitPane.h"
#include "draw/KitTypes.h"
#include "draw/ShapeTable.h"
#include "gui/GuiGlobals.h"
#include "support/FailureCapture.h"
#include "support/GuiFixture.h"

namespace {

namespace fs = std::filesystem;
using guitest::TempFolder;

// Writes every byte of the buffer with base + i, wrapping at 256, so a buffer shorter than width
// times height is overrun here rather than unnoticed. The port must already have a buffer.
void fill(aPort& port, uint8_t base) {
  for (int32_t i = 0; i < port.width() * port.height(); ++i)
    port.bits()[i] = uint8_t(base + i);
}

// Port operations that must leave the records describing the buffer exactly.
void expectShape(const aPort& port, int32_t width, int32_t height) {
  // An ASSERT in a helper returns from the helper only; the calling test goes on. These two guard
  // the dereferences below.
  ASSERT_NE(port.bitmap(), nullptr);
  ASSERT_NE(port.frame(), nullptr);
  EXPECT_EQ(port.width(), width);
  EXPECT_EQ(port.height(), height);
  // The records hold the last column and row, not the size: a port 6 wide ends at 5.
  EXPECT_EQ(port.bitmap()->wnd_x1, width - 1);
  EXPECT_EQ(port.bitmap()->wnd_y1, height - 1);
  EXPECT_EQ(port.bitmap()->stencil, nullptr);
  EXPECT_EQ(port.bitmap()->shadow, nullptr);
  EXPECT_EQ(port.frame()->window, port.bitmap());
  EXPECT_EQ(port.frame()->x0, 0);
  EXPECT_EQ(port.frame()->y0, 0);
  EXPECT_EQ(port.frame()->x1, width - 1);
  EXPECT_EQ(port.frame()->y1, height - 1);
}

TEST(aPortSizing, InitSameSizeKeepsPixelsAndOtherSizeRebuilds) {
  aPort port;
  EXPECT_EQ(port.width(), -1);
  EXPECT_EQ(port.bits(), nullptr);
  ASSERT_EQ(port.init(6, 4), 0);
  expectShape(port, 6, 4);
  fill(port, 40);
  uint8_t* before = port.bits();
  ASSERT_EQ(port.init(6, 4), 0);
  // An init to the present size must keep both the buffer and its contents: byte 23, the last of 6
  // x 4, still holds 40 + 23 = 63.
  EXPECT_EQ(port.bits(), before);
  EXPECT_EQ(port.bits()[23], 63);
  ASSERT_EQ(port.init(3, 9), 0);
  expectShape(port, 3, 9);
  ASSERT_NE(port.bits(), nullptr);
}

TEST(aPortSizing, DestroyUnsizesAndDestroyTwiceIsHarmless) {
  aPort port;
  ASSERT_EQ(port.init(5, 5), 0);
  EXPECT_EQ(port.destroy(), 0);
  // A destroyed port reads -1 x -1, the same as one that was never sized, which tells it apart
  // from a port sized to 0.
  EXPECT_EQ(port.width(), -1);
  EXPECT_EQ(port.height(), -1);
  EXPECT_EQ(port.bits(), nullptr);
  EXPECT_EQ(port.bitmap(), nullptr);
  EXPECT_EQ(port.frame(), nullptr);
  EXPECT_EQ(port.destroy(), 0);
  // A destroyed port can be sized again.
  ASSERT_EQ(port.init(2, 2), 0);
  expectShape(port, 2, 2);
}

TEST(aPortSizing, ResizeKeepsRecordsAndTakesNewBuffer) {
  aPort port;
  ASSERT_EQ(port.init(4, 4), 0);
  // Both record addresses are kept from before the resize, because resize has to rewrite the
  // records in place: a pane pointer held by other code stays usable, while a saved bits() pointer
  // does not.
  _window* window = port.bitmap();
  _pane* pane = port.frame();
  ASSERT_EQ(port.resize(10, 7), 0);
  EXPECT_EQ(port.bitmap(), window);
  EXPECT_EQ(port.frame(), pane);
  expectShape(port, 10, 7);
  fill(port, 0); // the whole new buffer is writable (the sanitizer watches)
  EXPECT_EQ(VFX_pane_wipe(port.frame(), 9), 0);
}

TEST(aPortSizing, ZeroAndRefusedSizesLeaveNoBufferToDrawInto) {
  aPort port;
  ASSERT_EQ(port.init(40, 20), 0);
  // A snapped window whose height rounds to 0 resizes its port to 40 x 0.
  ASSERT_EQ(port.resize(40, 0), 0);
  EXPECT_EQ(port.width(), 40);
  EXPECT_EQ(port.height(), 0);
  // A zero height is an accepted size, so resize returns 0 and the width stays 40, but there is no
  // buffer and drawing through the pane is refused with kitNoPane.
  EXPECT_EQ(port.bits(), nullptr);
  EXPECT_EQ(VFX_pane_wipe(port.frame(), 1), kitNoPane);

  // A size the buffer cannot be had for keeps no size over a null buffer.
  EXPECT_EQ(port.resize(60000, 60000), portResizeFailed);
  // A failed resize falls back to 0 x 0 instead of keeping the old or the requested size. The
  // pane's last column then becomes 0 - 1 = -1, an empty range.
  EXPECT_EQ(port.width(), 0);
  EXPECT_EQ(port.height(), 0);
  EXPECT_EQ(port.bits(), nullptr);
  EXPECT_EQ(port.frame()->x1, -1);
  EXPECT_EQ(VFX_pane_wipe(port.frame(), 1), kitNoPane);

  aPort other;
  // Refusals by init carry portNoMemory, not resize's portResizeFailed. Negative sizes are refused
  // too, and 70000 x 70000 is 4,900,000,000, more than 32 bits can hold.
  EXPECT_EQ(other.init(-1, 5), portNoMemory);
  EXPECT_EQ(other.init(70000, 70000), portNoMemory);
  EXPECT_EQ(other.bits(), nullptr);
}

TEST(aPortSizing, ScreenPortNeverOwnsItsBuffer) {
  aPort* port = new aPort;
  // Must be set before init: that is how the port is known to be the screen's, so that init builds
  // the records but takes no buffer.
  screenPort = port;
  ASSERT_EQ(port->init(64, 48), 0);
  expectShape(*port, 64, 48);
  EXPECT_EQ(port->bits(), nullptr);
  // The display points the window at its surface; sizing and destroying leave it alone.
  std::vector<uint8_t> surface(80 * 60);
  // The surface has 80 x 60 bytes, matching the resize that follows, so the wipe through the pane
  // ends exactly on its last byte, 4799.
  port->bitmap()->buffer = surface.data();
  ASSERT_EQ(port->resize(80, 60), 0);
  EXPECT_EQ(port->bits(), surface.data());
  EXPECT_EQ(VFX_pane_wipe(port->frame(), 7), 0);
  EXPECT_EQ(surface[80 * 60 - 1], 7);
  delete port; // would free the surface vector's storage if the port claimed it
  // Cleared only after the delete, so the port still counts as the screen's while it is being
  // destroyed.
  screenPort = nullptr;
}

TEST(aPortSizing, BuffersComeFromTheirOwnHeaps) {
  UserHeap heap;
  ASSERT_EQ(heap.init(1 << 20, "GuiHeap"), 0);
  // Has to be in place before the first new, since the port object itself is expected to come from
  // this heap, along with its records and buffer.
  guiHeap = &heap;
  {
    aPort* port = new aPort;
    EXPECT_TRUE(heap.owns(port));
    ASSERT_EQ(port->init(32, 32), 0);
    EXPECT_TRUE(heap.owns(port->bits()));
    EXPECT_TRUE(heap.owns(port->bitmap()));
    EXPECT_TRUE(heap.owns(port->frame()));

    aScrollPort* scroll = new aScrollPort;
    ASSERT_EQ(scroll->init(32, 32), 0);
    // A scroll port splits its storage: the records lie in the GUI heap, the pixels outside it,
    // and a resize must keep to that split.
    EXPECT_FALSE(heap.owns(scroll->bits()));
    EXPECT_TRUE(heap.owns(scroll->frame()));
    ASSERT_EQ(scroll->resize(32, 64), 0);
    EXPECT_FALSE(heap.owns(scroll->bits()));

    // The scroll port keeps its sizes over destroy.
    EXPECT_EQ(scroll->destroy(), 0);
    EXPECT_EQ(scroll->width(), 32);
    EXPECT_EQ(scroll->height(), 64);
    EXPECT_EQ(scroll->bits(), nullptr);
    ASSERT_EQ(scroll->init(8, 8), 0);

    // Deleted through the base, each buffer still goes back where it came from.
    aPort* asBase = scroll;
    // Relies on virtual destruction: through an aPort pointer the scroll port's pixels must still
    // be released to where they were taken from, not to the GUI heap.
    delete asBase;
    delete port;
  }
  const uint32_t left = heap.coreLeft();
  guiHeap = nullptr;
  EXPECT_GT(left, 0u);
  // The heap goes last, after both ports living in it are deleted and guiHeap no longer points at
  // it.
  heap.destroy();
}

TEST(aPortSizing, ScrollPortInitAlwaysTakesANewBuffer) {
  aScrollPort port;
  ASSERT_EQ(port.init(4, 4), 0);
  fill(port, 1);
  // A plain port would keep its buffer here. Addresses are not compared, because an allocator may
  // hand the same block out again.
  ASSERT_EQ(port.init(4, 4), 0);
  expectShape(port, 4, 4);
  fill(port, 2); // the new buffer is whole and writable
}

// A 4 x 3 source with 255 in two places, copied onto an 8 x 6 target pane at various spots.
class aPortCopy : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(source.init(4, 3), 0);
    // Rows of four: 255 sits at column 2 of row 0 and column 1 of row 2. The 0 in row 1 shows that
    // zero is an ordinary colour in a transparent copy.
    const uint8_t pixels[12] = {1, 2, 255, 4, 0, 6, 7, 8, 9, 255, 11, 12};
    std::memcpy(source.bits(), pixels, 12);
    ASSERT_EQ(target.init(8, 6), 0);
    std::memset(target.bits(), 50, 48);
  }
  std::string targetText() const { return guitest::render(*target.bitmap()); }

  aPort source, target;
};

TEST_F(aPortCopy, OpaqueAndTransparentCopiesWithClipping) {
  struct Case {
    const char* golden;
    int32_t x, y;
    int transparent;
  };
  // At -2, -1 only source columns 2 to 3 of rows 1 to 2 are left, the values 7, 8, 11 and 12. At
  // 6, 4 only 1, 2, 0 and 6 fit, so no 255 reaches the target there.
  const Case cases[] = {
      {"copy_opaque_inside", 1, 1, 0},
      {"copy_transparent_inside", 1, 1, 1},
      {"copy_opaque_clipped_top_left", -2, -1, 0},
      {"copy_transparent_clipped_bottom_right", 6, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // Refilled for each case, so one copy cannot show up in the next case's picture.
    std::memset(target.bits(), 50, 48);
    EXPECT_EQ(source.copyTo(target.frame(), c.x, c.y, c.transparent), 0);
    EXPECT_TRUE(guitest::matchesGolden(c.golden, targetText()));
  }
}

TEST_F(aPortCopy, CopyIntoASubPaneStaysInsideIt) {
  // Corners are inclusive: columns 2 to 5 and rows 1 to 3 make 4 x 3, the source's own size, so a
  // copy placed at 1, 1 cannot fit whole and has to be clipped.
  _pane inner{target.bitmap(), 2, 1, 5, 3};
  EXPECT_EQ(source.copyTo(&inner, 1, 1, 1), 0);
  EXPECT_TRUE(guitest::matchesGolden("copy_transparent_sub_pane", targetText()));
  aPort empty;
  // A port that was never sized has no records, and copying from it reports kitNoPane.
  EXPECT_EQ(empty.copyTo(target.frame(), 0, 0, 0), kitNoPane);
}

// Builds a colour-mapped TGA with width and height stored low byte first. The pixel count is a
// separate argument, so a caller can make a file whose header promises more than it holds; a width
// of -3 is stored as the bytes 253 and 255.
std::vector<uint8_t> tgaBytes(int16_t width, int16_t height, size_t pixelBytes, uint8_t base) {
  std::vector<uint8_t> out(portTgaPixelOffset, 0);
  out[2] = 1;
  out[12] = uint8_t(width);
  out[13] = uint8_t(uint16_t(width) >> 8);
  out[14] = uint8_t(height);
  out[15] = uint8_t(uint16_t(height) >> 8);
  for (size_t i = 0; i < pixelBytes; ++i)
    out.push_back(uint8_t(base + i));
  return out;
}

class aPortTga : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    fs::create_directory(folder.path / "art");
    savedArtPath = artPath;
    std::string prefix = (folder.path / "art").string() + "/";
    // strcpy does not check lengths, so the prefix is measured first; the strict comparison leaves
    // a place for the terminator.
    ASSERT_LT(prefix.size(), guiPathSize);
    std::strcpy(artPath, prefix.c_str());
    previous = fs::current_path();
    fs::current_path(folder.path);
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the process has already left the
    // temporary folder when that object goes.
    fs::current_path(previous);
    std::strcpy(artPath, savedArtPath.c_str());
  }

  TempFolder folder;
  std::string savedArtPath;
  fs::path previous;
};

TEST_F(aPortTga, LoadsRowsTopToBottomAndPrefersTheArtFolder) {
  // The two files named pic.tga differ in size, so the 3 x 2 shape alone tells that the one in the
  // art folder was taken.
  folder.write("art/pic.tga", tgaBytes(3, 2, 6, 10));
  folder.write("pic.tga", tgaBytes(2, 2, 4, 90));
  folder.write("here.tga", tgaBytes(2, 1, 2, 70));
  aPort port;
  ASSERT_EQ(port.init("pic.tga"), 0);
  expectShape(port, 3, 2);
  EXPECT_EQ(guitest::render(port.bits(), 3, 2, 3), "abc\ndef\n");
  // Only in the working folder: found there.
  ASSERT_EQ(port.init("here.tga"), 0);
  expectShape(port, 2, 1);
  EXPECT_EQ(port.bits()[1], 71);
}

TEST_F(aPortTga, MissingEmptyShortOrBadFilesEndInTheGeneralMessage) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // short.tga has 15 of its 16 pixels. huge.tga promises 32767 x 32767 = 1,073,676,289 pixels,
  // which still fits an int32_t, so only comparing with the file's real length can refuse it.
  const Case cases[] = {
      {"empty.tga", {}},
      {"header.tga", std::vector<uint8_t>(18, 0)},
      {"short.tga", tgaBytes(4, 4, 15, 0)},
      {"negative.tga", tgaBytes(-3, 2, 6, 0)},
      {"huge.tga", tgaBytes(32767, 32767, 10, 0)},
  };
  for (const Case& c : cases)
    folder.write(std::string("art/") + c.name, c.bytes);
  for (const char* name :
       {"missing.tga", "empty.tga", "header.tga", "short.tga", "negative.tga", "huge.tga"}) {
    SCOPED_TRACE(name);
    aPort port;
    try {
      port.init(name);
      // Reached only if init returns normally; a load failure is expected to arrive as a
      // FailureRaised exception.
      ADD_FAILURE() << "no failure report";
    } catch (const FailureRaised& failure) {
      EXPECT_EQ(failure.code, 0xFFFFFFFFu);
      EXPECT_NE(std::string(failure.what()).find(std::string("Error reading '")),
                std::string::npos);
      EXPECT_NE(std::string(failure.what()).find(name), std::string::npos);
    }
    // The failed load leaves the port unsized, not half set up.
    EXPECT_EQ(port.width(), -1);
  }
}

TEST(aPortBytes, TgaAndGifBytesAreCheckedBeforeSizing) {
  aPort port;
  const std::vector<uint8_t> zero = tgaBytes(0, 5, 0, 0);
  // A width of 0 is valid and needs no pixel bytes; the port then reads 0, not -1, and has no
  // buffer.
  EXPECT_EQ(port.initFromTga(zero.data(), zero.size()), 0);
  EXPECT_EQ(port.width(), 0);
  EXPECT_EQ(port.bits(), nullptr);
  const std::vector<uint8_t> shortFile = tgaBytes(2, 2, 3, 0);
  EXPECT_EQ(port.initFromTga(shortFile.data(), shortFile.size()), portNoFile);
  EXPECT_EQ(port.initFromTga(shortFile.data(), 100), portNoFile);
  // Eight bytes hold the signature but not a complete GIF header, so the decoder has to check the
  // length before reading sizes.
  const uint8_t notGif[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  EXPECT_EQ(port.initFromGif(notGif, sizeof notGif), portNoFile);
  EXPECT_EQ(port.initFromGif(nullptr, 0), portNoFile);
}

TEST(aPortBytes, GifPicturesDecodeToTheirIndices) {
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "plain");
    std::vector<uint8_t> pixels(64 * 32);
    // The factor 11 gives each of the 32 rows a different first byte, so an interlaced row put in
    // the wrong place cannot go unseen.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x)
        pixels[y * 64 + x] = uint8_t((x * 3 + y * 11) & 255);
    const std::vector<uint8_t> gif = guitest::encodeGif(64, 32, pixels, interlaced);
    aPort port;
    ASSERT_EQ(port.initFromGif(gif.data(), gif.size()), 0);
    expectShape(port, 64, 32);
    EXPECT_EQ(std::memcmp(port.bits(), pixels.data(), pixels.size()), 0);
  }
}

// The art package as the data generator writes it, opened as start-up opens it.
class aPortArt : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(guitest::openSampleArt(file), 0); }
  void TearDown() override {
    // The global is cleared before the package closes, so it never points at a closed file.
    artFile = nullptr;
    file.close();
  }
  PacketFile file;
};

TEST_F(aPortArt, GuiPicturesHaveTheSizesTheWidgetsTake) {
  struct Case {
    int32_t packet, width, height;
  };
  const Case cases[] = {{12, 10, 10}, {13, 10, 10}, {37, 10, 10}, {38, 10, 10}, {14, 16, 16},
                        {15, 16, 16}, {16, 60, 20}, {17, 60, 20}, {18, 13, 13}, {19, 13, 13},
                        {20, 13, 13}, {21, 13, 13}, {22, 13, 13}, {23, 13, 13}, {24, 13, 13},
                        {25, 13, 13}, {39, 16, 8},  {40, 16, 8},  {41, 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packet);
    aPort port;
    ASSERT_EQ(port.init(c.packet), 0);
    expectShape(port, c.width, c.height);
    // Pictures are drawn in real colours; 255 would be see-through on a transparent copy.
    for (int32_t i = 0; i < c.width * c.height; ++i)
      ASSERT_NE(port.bits()[i], 255) << "pixel " << i;
  }
}

TEST_F(aPortArt, PackedRawAndInterlacedPacketsAllLoad) {
  aPort port;
  ASSERT_EQ(port.init(0), 0); // always packed
  EXPECT_EQ(port.width(), 160);
  EXPECT_EQ(port.height(), 120);
  ASSERT_EQ(port.init(1), 0); // always raw
  EXPECT_GT(port.width(), 0);
  // Up and pressed faces of the close box differ; the interlaced combo arrows (14) decode to a
  // picture whose bevel corners differ like the plain spinner arrows' (12).
  aPort up, down, interlaced, plain;
  ASSERT_EQ(up.init(18), 0);
  ASSERT_EQ(down.init(19), 0);
  EXPECT_NE(std::memcmp(up.bits(), down.bits(), 13 * 13), 0);
  ASSERT_EQ(interlaced.init(14), 0);
  ASSERT_EQ(plain.init(12), 0);
  EXPECT_EQ(interlaced.bits()[0], plain.bits()[0]);
  // Compares the last pixels, index 255 of 16 x 16 and 99 of 10 x 10. The check below makes sure
  // the two corners differ, as otherwise a flat picture could pass.
  EXPECT_EQ(interlaced.bits()[16 * 16 - 1], plain.bits()[10 * 10 - 1]);
  EXPECT_NE(interlaced.bits()[0], interlaced.bits()[16 * 16 - 1]);
}

TEST_F(aPortArt, StartupShapePacketsAreShapeTables) {
  const int32_t expected[3] = {1, 1, 2};
  for (int32_t packet = 45; packet <= 47; ++packet) {
    SCOPED_TRACE(packet);
    // Seeking first makes getPacketSize answer for this packet, so the buffer has the right length
    // before the read fills it.
    ASSERT_EQ(file.seekPacket(packet), 0);
    std::vector<uint8_t> bytes(size_t(file.getPacketSize()));
    ASSERT_EQ(file.readPacket(packet, bytes.data()), int32_t(bytes.size()));
    EXPECT_EQ(VFX_shape_count(bytes.data(), bytes.size()), expected[packet - 45]);
  }
}

TEST_F(aPortArt, MissingPacketOrPackageIsFatal) {
  aPort port;
  try {
    port.init(int32_t(500));
    ADD_FAILURE() << "no failure report";
  } catch (const FailureRaised& failure) {
    // A missing packet is reported with code 0, unlike the 0xFFFFFFFF of an unreadable picture
    // file.
    EXPECT_EQ(failure.code, 0u);
    EXPECT_NE(std::string(failure.what()).find("Art packet not found"), std::string::npos);
  }
  artFile = nullptr;
  EXPECT_THROW(port.init(int32_t(0)), FailureRaised);
  EXPECT_EQ(port.width(), -1);
}

} // namespace
