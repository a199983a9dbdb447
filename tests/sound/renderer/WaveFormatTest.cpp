/*
 * Checks the two WAV readers, the one for whole images in memory and the one for the headers of
 * streamed files, against tables of good and bent images. Each case is built with WaveBuilder and
 * names either the expected error text or the sizes to be found. The samples have known values, so
 * the reported offsets can be checked by reading the byte they lead to.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "sound/renderer/WaveFixture.h"
#include "sound/renderer/WaveFormat.h"

TEST(WaveImage, LayoutTable) {
  // These are six whole frames as 8-bit mono, but only one whole 4-byte frame as 16-bit stereo,
  // which cuts the size to 4.
  const std::vector<uint8_t> samples{1, 2, 3, 4, 5, 6};
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
    // Null means that the image must be accepted.
    const char* error;
    uint32_t dataSize;
  } cases[] = {
      {"mono 16-bit", WaveBuilder().fmt(1, 11025, 16).data(samples).build(), nullptr, 6},
      {"stereo 16-bit cut to whole frames", WaveBuilder().fmt(2, 22050, 16).data(samples).build(),
       nullptr, 4},
      {"odd chunk padded", WaveBuilder().chunk("LIST", {9, 9, 9}).fmt(1, 8000, 8).data({7}).build(),
       nullptr, 1},
      {"fmt of 18 bytes", WaveBuilder().fmt(1, 8000, 8, 1, 18).data(samples).build(), nullptr, 6},
      // The RIFF size claims more than the image holds: the walk ends with the bytes.
      {"RIFF size past the end", WaveBuilder().fmt(1, 8000, 8).data(samples).build(100000), nullptr,
       6},
      {"no RIFF",
       [&] {
         auto b = WaveBuilder().fmt(1, 8000, 8).data(samples).build();
         // The builder writes a proper header, so the tag is spoiled afterwards.
         b[0] = 'X';
         return b;
       }(),
       waveUnknownFormat, 0},
      {"no WAVE",
       [&] {
         auto b = WaveBuilder().fmt(1, 8000, 8).data(samples).build();
         b[8] = 'X';
         return b;
       }(),
       waveUnknownFormat, 0},
      {"too short", {'R', 'I', 'F', 'F'}, waveUnknownFormat, 0},
      {"fmt under 16 bytes", WaveBuilder().fmt(1, 8000, 8, 1, 14).data(samples).build(), waveNoFmt,
       0},
      {"no fmt", WaveBuilder().data(samples).build(), waveNoFmt, 0},
      {"not PCM", WaveBuilder().fmt(1, 8000, 8, 2).data(samples).build(), waveUnknownFormat, 0},
      {"24-bit", WaveBuilder().fmt(2, 8000, 24).data(samples).build(), waveUnknownFormat, 0},
      {"three channels", WaveBuilder().fmt(3, 8000, 8).data(samples).build(), waveUnknownFormat, 0},
      {"no data", WaveBuilder().fmt(1, 8000, 8).build(), waveUnknownFormat, 0},
      {"data past the end", WaveBuilder().fmt(1, 8000, 8).data(samples, 7).build(),
       waveUnknownFormat, 0},
  };
  for (const Case& c : cases) {
    WaveImageLayout layout;
    const char* error = readWaveImage(c.image.data(), c.image.size(), &layout);
    if (c.error == nullptr) {
      EXPECT_EQ(error, nullptr) << c.name;
      EXPECT_EQ(layout.dataSize, c.dataSize) << c.name;
      // The 'o' picks out the padded case, whose single sample is 7; the other accepted images
      // start with 1.
      EXPECT_EQ(c.image[layout.samplesOffset], c.name[0] == 'o' ? 7 : 1) << c.name;
    } else {
      ASSERT_NE(error, nullptr) << c.name;
      EXPECT_STREQ(error, c.error) << c.name;
    }
  }
}

// Unlike the image reader, this one takes 24-bit samples, and it cuts an oversized data chunk to
// the 1000 bytes present instead of refusing it.
TEST(WaveStream, HeaderTable) {
  const std::vector<uint8_t> samples(1000, 0x55);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::string error;
    uint32_t length;
    // Stream length over bytes per second: 16-bit stereo at 1000 Hz is 4000 bytes a second, so
    // 1000 bytes last 250 ms. With a zero byte rate in the header the format still gives 1000 /
    // 500 s = 2000 ms.
    uint32_t durationMs;
  } cases[] = {
      {"16-bit stereo", WaveBuilder().fmt(2, 1000, 16).data(samples).build(), "", 1000, 250},
      // 24-bit stereo frames are 6 bytes: 1000 = 166 x 6 + 4.
      {"24-bit stereo", WaveBuilder().fmt(2, 1000, 24).data(samples).build(), "", 996, 166},
      {"zero byte rate", WaveBuilder().fmt(1, 500, 8, 1, 16, 0).data(samples).build(), "", 1000,
       2000},
      {"data size past the file", WaveBuilder().fmt(1, 1000, 8).data(samples, 5000).build(), "",
       1000, 1000},
      {"chunks skipped",
       WaveBuilder()
           .chunk("junk", {1, 2, 3})
           .fmt(1, 1000, 8, 1, 20)
           .chunk("LIST", {4})
           .data(samples)
           .build(),
       "", 1000, 1000},
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0}, "Music File m.wav Not a RIFF file", 0, 0},
      {"not WAVE",
       {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '},
       "Music File m.wav Not a WAVE file",
       0,
       0},
      {"no fmt", WaveBuilder().data(samples).build(), "Music File m.wav Has No FMT Chunk ", 0, 0},
      {"not PCM", WaveBuilder().fmt(1, 1000, 8, 3).data(samples).build(),
       "Music File m.wav Not Microsoft Format", 0, 0},
      {"no data", WaveBuilder().fmt(1, 1000, 8).build(), "Music File m.wav Has No DATA Chunk ", 0,
       0},
  };
  for (const Case& c : cases) {
    MemoryWaveReader reader(c.file.data(), c.file.size());
    WaveStreamHeader header;
    // The name passed in becomes part of the error text, and an empty text means success.
    EXPECT_EQ(readWaveStreamHeader(reader, "m.wav", &header), c.error) << c.name;
    if (!c.error.empty())
      continue;
    EXPECT_EQ(header.streamLength, c.length) << c.name;
    EXPECT_EQ(header.durationMs, c.durationMs) << c.name;
    // The reader must be left on the first sample, ready to stream from there.
    EXPECT_EQ(reader.position(), header.dataOffset) << c.name;
    EXPECT_EQ(c.file[header.dataOffset], 0x55) << c.name;
  }
}
