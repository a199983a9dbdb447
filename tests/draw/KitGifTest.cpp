/*
 * Builds GIF files in memory with giflib's encoder and feeds them to the decoder and to the calls
 * that draw an image or report its size. encode() writes known indices from picture(), so a
 * decoded image can be compared value for value, and descriptorOnly() makes files whose stated
 * size is the point of interest. The remaining tests cut files short or damage them, and check the
 * status code and that the pane is untouched.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstring>
#include <vector>

#include "KitFixture.h"
#include "draw/KitGif.h"
#include "draw/KitTypes.h"
#include "platform/GifDecoder.h"

namespace {

int appendBytes(GifFileType* gif, const GifByteType* data, int count) {
  // UserData is the vector handed to EGifOpen. giflib takes a returned count other than the one
  // requested as a failed write, so the full count goes back.
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

// Encodes one image of raw indices; an interlaced image is handed over in pass order.
std::vector<uint8_t> encode(int width, int height, const std::vector<uint8_t>& pixels,
                            bool interlace, bool withComment = false) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendBytes, &error);
  EXPECT_NE(gif, nullptr);
  // No colours are supplied because the tests look at indices alone; the 256 entries let each byte
  // value be a pixel.
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, map), GIF_OK);
  if (withComment) {
    EXPECT_EQ(EGifPutComment(gif, "skip me"), GIF_OK);
  }
  EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, interlace, nullptr), GIF_OK);
  std::vector<int> order;
  if (interlace) {
    // The four GIF passes: for 9 rows the order is 0 8, then 4, then 2 6, then 1 3 5 7. With 2
    // rows the second and third passes are empty.
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int row = start[pass]; row < height; row += step[pass])
        order.push_back(row);
  } else {
    for (int row = 0; row < height; ++row)
      order.push_back(row);
  }
  for (int row : order) {
    // EGifPutLine wants a line it may modify, so each row is copied out of the const picture.
    std::vector<GifPixelType> line(pixels.begin() + row * width,
                                   pixels.begin() + (row + 1) * width);
    EXPECT_EQ(EGifPutLine(gif, line.data(), width), GIF_OK);
  }
  // Closing writes the trailer byte, so the vector is a complete file only after this call.
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(map);
  return out;
}

std::vector<uint8_t> picture(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((x * 7 + y * 13) % 256);
  return pixels;
}

// A header and an image descriptor with the given size, then a code size and one empty block.
std::vector<uint8_t> descriptorOnly(uint16_t width, uint16_t height) {
  std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  // The two sizes are stored low byte first: a width of 4097 becomes 1, 16.
  const uint8_t descriptor[] = {',',
                                0,
                                0,
                                0,
                                0,
                                uint8_t(width & 0xFF),
                                uint8_t(width >> 8),
                                uint8_t(height & 0xFF),
                                uint8_t(height >> 8),
                                0,
                                8,
                                0};
  gif.insert(gif.end(), std::begin(descriptor), std::end(descriptor));
  return gif;
}

} // namespace

TEST(KitGifTest, PlainAndInterlacedImagesDecodeToTheirExactIndices) {
  // Heights chosen so every interlace pass has rows, and one where the later passes are empty.
  const int sizes[][2] = {{20, 17}, {32, 32}, {5, 1}, {3, 2}, {64, 9}};
  for (auto& s : sizes)
    for (bool interlace : {false, true}) {
      const auto pixels = picture(s[0], s[1]);
      // The interlace flag also asks for a comment block, so the interlaced files make the decoder
      // skip an extension before the image.
      const auto gif = encode(s[0], s[1], pixels, interlace, interlace);
      // The width sits in the upper 16 bits and the height in the lower: 20 x 17 is 20 * 65536 +
      // 17 = 1310737.
      EXPECT_EQ(VFX_GIF_resolution(gif.data(), gif.size()), uint32_t(s[0]) << 16 | s[1]);
      GifPicture decoded;
      ASSERT_EQ(gifDecodeFirstImage(gif.data(), gif.size(), decoded), 0);
      EXPECT_EQ(decoded.width, s[0]);
      EXPECT_EQ(decoded.height, s[1]);
      EXPECT_EQ(decoded.pixels, pixels) << s[0] << "x" << s[1] << " interlaced " << interlace;
    }
}

TEST(KitGifTest, DrawPutsTheImageAtThePaneCornerCutToThePane) {
  // Larger than the pane both ways: the top-left 32 x 32 shows, nothing beyond.
  const auto big = picture(45, 40);
  const auto gif = encode(45, 40, big, true);
  GuardedPane p;
  ASSERT_EQ(VFX_GIF_draw(&p.pane, gif.data(), gif.size()), 0);
  // The source index uses the image's own width of 45, so a draw that stepped by the pane's width
  // would fail from the second row on.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(p.at(x, y), big[static_cast<size_t>(y) * 45 + x]);
  EXPECT_TRUE(p.guardIntact());

  // Smaller: the rest of the pane stays as it was.
  const auto small = picture(5, 3);
  const auto smallGif = encode(5, 3, small, false);
  // The small picture's largest value is 4 * 7 + 2 * 13 = 54, so 250 can only be background.
  GuardedPane q(32, 32, 4, 250);
  ASSERT_EQ(VFX_GIF_draw(&q.pane, smallGif.data(), smallGif.size()), 0);
  // Element 14 is 2 * 5 + 4, the image's last pixel; the next two checks sit just right of it and
  // just below the image.
  EXPECT_EQ(q.at(4, 2), small[14]);
  EXPECT_EQ(q.at(5, 2), 250);
  EXPECT_EQ(q.at(0, 3), 250);
  EXPECT_TRUE(q.guardIntact());
}

TEST(KitGifTest, EveryTruncationIsRefusedAndDrawsNothing) {
  const auto gif = encode(12, 10, picture(12, 10), true);
  // The longest length tried is two bytes short of the file, which loses the trailer and one byte
  // before it.
  for (size_t length = 0; length < gif.size() - 1; ++length) {
    GuardedPane p(32, 32, 4, 250);
    const int32_t status = VFX_GIF_draw(&p.pane, gif.data(), length);
    // Which code comes back depends on where the cut falls, so either is accepted, but the pane
    // must not show a partly decoded image.
    ASSERT_TRUE(status == gifNotReadable || status == gifBadData) << length << ": " << status;
    ASSERT_EQ(p.image(), GuardedPane(32, 32, 4, 250).image()) << length;
  }
  // The trailer byte is not needed to have the image.
  GuardedPane p;
  EXPECT_EQ(VFX_GIF_draw(&p.pane, gif.data(), gif.size() - 1), 0);
}

TEST(KitGifTest, UnreadableEmptyAndOversizedDataAreRefusedWithTheirCodes) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    int32_t status;
  };
  std::vector<uint8_t> noImage = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
  // The oversized entries have no pixel data, yet must give gifTooLarge rather than gifBadData, so
  // the size has to be judged before decoding. 4097 x 4096 is 16781312 pixels.
  const Case cases[] = {
      {"not a gif", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, gifNotReadable},
      {"empty", {}, gifNotReadable},
      {"no image before the trailer", noImage, gifBadData},
      {"zero width", descriptorOnly(0, 5), gifBadData},
      {"65535 x 65535", descriptorOnly(0xFFFF, 0xFFFF), gifTooLarge},
      {"just over the pixel cap", descriptorOnly(4097, 4096), gifTooLarge},
  };
  for (const Case& c : cases) {
    GuardedPane p;
    EXPECT_EQ(VFX_GIF_draw(&p.pane, c.data.data(), c.data.size()), c.status) << c.what;
    // The size query has no status code; 0 stands for each refusal.
    EXPECT_EQ(VFX_GIF_resolution(c.data.data(), c.data.size()), 0u) << c.what;
    EXPECT_EQ(p.image(), GuardedPane().image()) << c.what;
  }
  EXPECT_EQ(VFX_GIF_resolution(nullptr, 10), 0u);
  const auto gif = encode(4, 4, picture(4, 4), false);
  EXPECT_EQ(VFX_GIF_draw(nullptr, gif.data(), gif.size()), kitNoPane);
}
