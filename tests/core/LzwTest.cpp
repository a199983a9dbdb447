#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/LzPacketBuffer.h"
#include "core/Lzw.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes compress(const Bytes& source) {
  Bytes out(LZCompressBound(source.size()));
  const int32_t written = LZCompress(out.data(), out.size(), source.data(), source.size());
  EXPECT_GE(written, 0);
  out.resize(written < 0 ? 0 : static_cast<size_t>(written));
  return out;
}

// Decodes into a buffer of exactly `capacity` bytes; the result holds the decoded bytes, or
// is empty with `status` holding the code.
Bytes decompress(const Bytes& stream, size_t capacity, int32_t* status = nullptr) {
  Bytes out(capacity);
  const int32_t result = LZDecomp(out.data(), out.size(), stream.data(), stream.size());
  if (status != nullptr) {
    *status = result;
  }
  out.resize(result < 0 ? 0 : static_cast<size_t>(result));
  return out;
}

Bytes randomBytes(size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  Bytes out(size);
  for (auto& byte : out) {
    byte = static_cast<uint8_t>(generator());
  }
  return out;
}

// An 8-bit palettised picture: gradients, flat runs and a little noise.
Bytes pictureBytes(size_t size) {
  std::mt19937 generator(7);
  Bytes out(size);
  const size_t width = 640;
  for (size_t i = 0; i < size; ++i) {
    const size_t x = i % width;
    const size_t y = i / width;
    uint8_t value = static_cast<uint8_t>(16 + (x / 8 + y / 16) % 64);
    if ((x / 64 + y / 48) % 3 == 0) {
      value = 0;
    }
    if (generator() % 23 == 0) {
      value = static_cast<uint8_t>(value + generator() % 4);
    }
    out[i] = value;
  }
  return out;
}

// Packs codes of chosen widths, least significant bit first, to craft streams by hand.
class CodeBuilder {
public:
  CodeBuilder& put(uint32_t code, uint32_t width) {
    for (uint32_t bit = 0; bit < width; ++bit, ++bits_) {
      if (bits_ % 8 == 0) {
        bytes_.push_back(0);
      }
      bytes_.back() |= static_cast<uint8_t>(((code >> bit) & 1) << (bits_ % 8));
    }
    return *this;
  }
  Bytes bytes() const { return bytes_; }

private:
  Bytes bytes_;
  size_t bits_ = 0;
};

// A plain dictionary decoder kept apart from the codec: it records every code with the
// width it was read at and rebuilds the bytes, so a test sees where widths change and
// that the stream stays in step.
struct ParsedCode {
  uint32_t code;
  uint32_t width;
};

struct ParsedStream {
  std::vector<ParsedCode> codes;
  Bytes data;
};

ParsedStream parseStream(const Bytes& stream) {
  ParsedStream parsed;
  std::vector<Bytes> strings(4096);
  uint32_t width = 9;
  uint32_t nextFree = 258;
  Bytes previous;
  size_t bit = 0;
  while (bit + width <= stream.size() * 8) {
    uint32_t code = 0;
    for (uint32_t i = 0; i < width; ++i, ++bit) {
      code |= ((stream[bit / 8] >> (bit % 8)) & 1u) << i;
    }
    parsed.codes.push_back({code, width});
    if (code == 257) {
      break;
    }
    if (code == 256) {
      width = 9;
      nextFree = 258;
      previous.clear();
      continue;
    }
    Bytes current;
    if (code < 256) {
      current = {static_cast<uint8_t>(code)};
    } else if (code < nextFree) {
      current = strings[code];
    } else {
      current = previous;
      current.push_back(previous.at(0));
    }
    if (!previous.empty()) {
      strings.at(nextFree) = previous;
      strings[nextFree].push_back(current[0]);
      ++nextFree;
      if (nextFree == (1u << width) && width < 12) {
        ++width;
      }
    }
    parsed.data.insert(parsed.data.end(), current.begin(), current.end());
    previous = current;
  }
  return parsed;
}

// Literal codes after a clear until the table is full: the first makes no entry, each
// later one makes the next entry, and the width follows the entries made.
CodeBuilder fillTableWithLiterals() {
  CodeBuilder builder;
  builder.put(256, 9).put('x', 9);
  uint32_t width = 9;
  for (uint32_t nextFree = 258; nextFree < 4096;) {
    builder.put('x', width);
    ++nextFree;
    if (nextFree == (1u << width) && width < 12) {
      ++width;
    }
  }
  return builder;
}

TEST(LzwTest, AbcIsFiveNineBitCodesInSixBytes) {
  const Bytes stream = compress(bytesOf("abc"));
  // 256, 97, 98, 99, 257 at 9 bits each: 45 bits, padded with zero bits to 6 bytes.
  EXPECT_EQ(stream, (Bytes{0x00, 0xC3, 0x88, 0x19, 0x13, 0x10}));
  EXPECT_EQ(decompress(stream, 3), bytesOf("abc"));
}

TEST(LzwTest, EmptySourceIsClearAndEnd) {
  const Bytes stream = compress({});
  EXPECT_EQ(stream, (Bytes{0x00, 0x03, 0x02}));
  int32_t status = -1;
  EXPECT_TRUE(decompress(stream, 0, &status).empty());
  EXPECT_EQ(status, 0);
}

TEST(LzwTest, RoundTripsTableOfInputs) {
  struct Case {
    const char* name;
    Bytes data;
  };
  std::vector<Case> cases = {
      {"one byte", {0x41}},
      {"two bytes", {0x00, 0xFF}},
      {"three equal bytes", {7, 7, 7}},
      {"short run", Bytes(300, 0x55)},
      // A long run makes every string from the one just made: each code equals the next
      // free entry when it arrives.
      {"long run", Bytes(200000, 0)},
      {"two-byte pattern", {}},
      {"random", randomBytes(100000, 1)},
      {"all byte values", {}},
      {"picture 1 MB", pictureBytes(1 << 20)},
  };
  for (int i = 0; i < 50000; ++i) {
    cases[5].data.push_back(static_cast<uint8_t>(i % 2 ? 0xAB : 0xCD));
  }
  for (int i = 0; i < 256 * 20; ++i) {
    cases[7].data.push_back(static_cast<uint8_t>(i * 37 + i / 256));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stream = compress(c.data);
    ASSERT_LE(stream.size(), LZCompressBound(c.data.size()));
    EXPECT_EQ(decompress(stream, c.data.size()), c.data);
    EXPECT_EQ(parseStream(stream).data, c.data);
  }
}

TEST(LzwTest, WidthGrowsRightAfterTheCodeThatMadeEntry512) {
  const Bytes source = randomBytes(4000, 2);
  const ParsedStream parsed = parseStream(compress(source));
  ASSERT_EQ(parsed.data, source);
  // Code 0 is the clear; data code k (from 1) is written in the step that makes entry
  // 257 + k, so data code 255 makes entry 512 and is the last one at 9 bits.
  ASSERT_GT(parsed.codes.size(), 800u);
  EXPECT_EQ(parsed.codes[255].width, 9u);
  EXPECT_EQ(parsed.codes[256].width, 10u);
  // The same at the later steps: entry 1024 with data code 767, entry 2048 with 1791.
  EXPECT_EQ(parsed.codes[767].width, 10u);
  EXPECT_EQ(parsed.codes[768].width, 11u);
  EXPECT_EQ(parsed.codes[1791].width, 11u);
  EXPECT_EQ(parsed.codes[1792].width, 12u);
}

TEST(LzwTest, FullTableIsClearedAtTwelveBitsAndDecodesAcross) {
  const Bytes source = randomBytes(30000, 3);
  const Bytes stream = compress(source);
  const ParsedStream parsed = parseStream(stream);
  ASSERT_EQ(parsed.data, source);

  std::vector<size_t> clears;
  for (size_t i = 1; i < parsed.codes.size(); ++i) {
    if (parsed.codes[i].code == 256) {
      clears.push_back(i);
    }
  }
  ASSERT_GE(clears.size(), 2u);
  // Entries 258..4095 come with data codes 1..3838; the code written when no entry is left
  // to make is data code 3839, and the clear follows it.
  EXPECT_EQ(clears[0], 3840u);
  EXPECT_EQ(parsed.codes[clears[0]].width, 12u);
  EXPECT_EQ(parsed.codes[clears[0] + 1].width, 9u);
  EXPECT_EQ(clears[1] - clears[0], 3840u);
  EXPECT_EQ(decompress(stream, source.size()), source);
}

// Data codes (neither clear nor end) in the stream of the first `length` bytes of `source`.
size_t dataCodes(const Bytes& source, size_t length, bool* cleared = nullptr) {
  const ParsedStream parsed = parseStream(compress(Bytes(source.begin(), source.begin() + length)));
  size_t count = 0;
  for (size_t i = 1; i < parsed.codes.size(); ++i) {
    const uint32_t code = parsed.codes[i].code;
    count += code != 256 && code != 257;
    if (cleared != nullptr && code == 256) {
      *cleared = true;
    }
  }
  return count;
}

// The shortest prefix of `source` whose stream holds `wanted` data codes; the count grows
// by at most one per source byte, so a binary search finds it.
size_t prefixWithDataCodes(const Bytes& source, size_t wanted) {
  size_t low = 1;
  size_t high = source.size();
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (dataCodes(source, middle) < wanted) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

TEST(LzwTest, SourcesEndingAtATableStepReadBack) {
  const Bytes source = randomBytes(6000, 4);
  // 255 data codes: the decoder makes entry 511 from the last one and widens before the end
  // code, which the compressor wrote at 9 bits. 3839 data codes: the table is full when
  // the end code comes, and no clear was needed.
  for (size_t wanted : {size_t{255}, size_t{767}, size_t{3839}}) {
    SCOPED_TRACE(wanted);
    const size_t length = prefixWithDataCodes(source, wanted);
    bool cleared = false;
    ASSERT_EQ(dataCodes(source, length, &cleared), wanted);
    EXPECT_FALSE(cleared);
    const Bytes prefix(source.begin(), source.begin() + length);
    Bytes stream = compress(prefix);
    EXPECT_EQ(decompress(stream, prefix.size()), prefix);
    stream.insert(stream.end(), 4, 0xFF);
    EXPECT_EQ(decompress(stream, prefix.size()), prefix);
  }
}

TEST(LzwTest, EndCodeOnAByteBoundaryBeforeAWidthStepIgnoresWhatFollows) {
  // Three clear-and-literal pairs shift the stream so that an end code written at 10 bits,
  // right after the code that makes entry 1023, ends exactly at a byte boundary; the
  // decoder reads it at 11 bits, taking one bit of the bytes that follow.
  CodeBuilder builder;
  Bytes expected;
  for (int i = 0; i < 3; ++i) {
    builder.put(256, 9).put('a', 9);
    expected.push_back('a');
  }
  builder.put(256, 9).put('b', 9);
  expected.push_back('b');
  uint32_t width = 9;
  for (uint32_t nextFree = 258; nextFree < 1024;) {
    builder.put('c', width);
    expected.push_back('c');
    ++nextFree;
    if (nextFree == (1u << width)) {
      ++width;
    }
  }
  builder.put(257, 10);
  Bytes stream = builder.bytes();
  ASSERT_EQ(stream.size(), 936u);
  EXPECT_EQ(decompress(stream, expected.size()), expected);
  for (uint8_t padding : {0x00, 0x01, 0xFF}) {
    SCOPED_TRACE(padding);
    Bytes padded = stream;
    padded.insert(padded.end(), 3, padding);
    EXPECT_EQ(decompress(padded, expected.size()), expected);
  }
}

TEST(LzwTest, DecoderStopsAtEndCodeBeforePadding) {
  const Bytes source = pictureBytes(50000);
  const Bytes stream = compress(source);
  for (uint8_t padding : {0x00, 0x5A, 0xFF}) {
    SCOPED_TRACE(padding);
    Bytes padded = stream;
    padded.insert(padded.end(), 64, padding);
    // Room for more than the source, so only the end code can stop it at the right size.
    EXPECT_EQ(decompress(padded, source.size() + 1000), source);
  }
}

TEST(LzwTest, StreamWithoutEndCodeReturnsWhatItDecoded) {
  const Bytes stream = CodeBuilder().put(256, 9).put('a', 9).put('b', 9).put(258, 9).bytes();
  EXPECT_EQ(decompress(stream, 100), bytesOf("abab"));
  EXPECT_TRUE(decompress({}, 100).empty());
}

TEST(LzwTest, FullTableAcceptsOnlyClearOrEnd) {
  const Bytes run(3839, 'x');

  EXPECT_EQ(decompress(CodeBuilder(fillTableWithLiterals()).put(257, 12).bytes(), 5000), run);

  Bytes afterClear = run;
  afterClear.push_back('y');
  afterClear.push_back('y');
  EXPECT_EQ(decompress(CodeBuilder(fillTableWithLiterals())
                           .put(256, 12)
                           .put('y', 9)
                           .put('y', 9)
                           .put(257, 9)
                           .bytes(),
                       5000),
            afterClear);
}

TEST(LzwTest, DecoderRejectsBadStreams) {
  struct Case {
    const char* name;
    Bytes stream;
    int32_t expected;
  };
  const Case cases[] = {
      {"first code a byte", CodeBuilder().put('a', 9).put(257, 9).bytes(), LZErrorNoLeadingClear},
      {"first code end", CodeBuilder().put(257, 9).bytes(), LZErrorNoLeadingClear},
      {"code above next free", CodeBuilder().put(256, 9).put('a', 9).put(259, 9).bytes(),
       LZErrorBadCode},
      {"far above next free", CodeBuilder().put(256, 9).put('a', 9).put(511, 9).bytes(),
       LZErrorBadCode},
      {"entry code right after clear", CodeBuilder().put(256, 9).put(258, 9).bytes(),
       LZErrorBadCode},
      {"entry code after a later clear",
       CodeBuilder().put(256, 9).put('a', 9).put('b', 9).put(256, 9).put(258, 9).bytes(),
       LZErrorBadCode},
      {"table full without clear", fillTableWithLiterals().put('x', 12).put(257, 12).bytes(),
       LZErrorTableFull},
      {"table full then an entry code", fillTableWithLiterals().put(300, 12).bytes(),
       LZErrorTableFull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t status = 0;
    decompress(c.stream, 10000, &status);
    EXPECT_EQ(status, c.expected);
  }
}

TEST(LzwTest, CapacityExactlyTheSizeFitsAndOneLessFails) {
  const std::vector<Bytes> sources = {bytesOf("abc"), Bytes(5000, 9), randomBytes(3000, 5),
                                      pictureBytes(100000)};
  for (const auto& source : sources) {
    SCOPED_TRACE(source.size());
    const Bytes stream = compress(source);

    int32_t status = 0;
    EXPECT_EQ(decompress(stream, source.size(), &status), source);
    decompress(stream, source.size() - 1, &status);
    EXPECT_EQ(status, LZErrorOutputFull);

    Bytes packed(stream.size());
    EXPECT_EQ(LZCompress(packed.data(), packed.size(), source.data(), source.size()),
              static_cast<int32_t>(stream.size()));
    EXPECT_EQ(packed, stream);
    EXPECT_EQ(LZCompress(packed.data(), packed.size() - 1, source.data(), source.size()),
              LZErrorOutputRoom);
  }
}

TEST(LzwTest, CompressorNeverWritesPastItsCapacity) {
  // The bound holds for the worst inputs: one code per byte at 12 bits.
  for (size_t size : {0, 1, 2, 3, 4, 17}) {
    SCOPED_TRACE(size);
    const Bytes source = randomBytes(size, 6);
    const size_t bound = LZCompressBound(size);
    Bytes out(bound + 16, 0xEE);
    const int32_t written = LZCompress(out.data(), bound, source.data(), source.size());
    ASSERT_GE(written, 0);
    EXPECT_LE(static_cast<size_t>(written), bound);
    for (size_t i = static_cast<size_t>(written); i < out.size(); ++i) {
      ASSERT_EQ(out[i], 0xEE) << i;
    }
    for (size_t capacity = 0; capacity < static_cast<size_t>(written); ++capacity) {
      Bytes small(capacity + 16, 0xEE);
      EXPECT_EQ(LZCompress(small.data(), capacity, source.data(), source.size()),
                LZErrorOutputRoom);
      for (size_t i = capacity; i < small.size(); ++i) {
        ASSERT_EQ(small[i], 0xEE) << capacity;
      }
    }
  }
}

TEST(LzwTest, EncodersAndDecodersRunAtOnce) {
  std::vector<std::thread> threads;
  std::vector<int> matched(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &matched] {
      const Bytes source = t % 2 ? randomBytes(40000, 10 + t) : pictureBytes(200000 + t);
      int ok = 1;
      for (int round = 0; round < 5; ++round) {
        Bytes stream(LZCompressBound(source.size()));
        const int32_t written =
            LZCompress(stream.data(), stream.size(), source.data(), source.size());
        Bytes back(source.size());
        ok &= written > 0 &&
              LZDecomp(back.data(), back.size(), stream.data(), static_cast<size_t>(written)) ==
                  static_cast<int32_t>(source.size());
        ok &= back == source;
      }
      matched[t] = ok;
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(matched, std::vector<int>(4, 1));
}

class LzPacketBufferTest : public ::testing::Test {
protected:
  void TearDown() override { LZPacketBufferFree(); }
};

TEST_F(LzPacketBufferTest, GrowsOnDemandAndKeepsItsBlockWhenBigEnough) {
  LZPacketBufferFree();
  EXPECT_EQ(LZPacketBuffer, nullptr);
  EXPECT_EQ(LZPacketBufferSize, 512000u);

  uint8_t* first = LZPacketBufferReserve(10);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, LZPacketBuffer);
  EXPECT_EQ(LZPacketBufferSize, 512000u);
  first[511999] = 1;
  EXPECT_EQ(LZPacketBufferReserve(512000), first);

  uint8_t* grown = LZPacketBufferReserve(700001);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(LZPacketBufferSize, 700001u);
  grown[700000] = 1;
  EXPECT_EQ(LZPacketBufferReserve(600000), grown);
  EXPECT_EQ(LZPacketBufferSize, 700001u);

  LZPacketBufferFree();
  EXPECT_EQ(LZPacketBuffer, nullptr);
  EXPECT_EQ(LZPacketBufferSize, 512000u);
}

TEST_F(LzPacketBufferTest, RefusesSizesOverTheCapAndKeepsTheBuffer) {
  uint8_t* buffer = LZPacketBufferReserve(0);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(LZPacketBufferReserve(LZPacketBufferMaximumSize + 1), nullptr);
  EXPECT_EQ(LZPacketBufferReserve(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(LZPacketBuffer, buffer);
  EXPECT_EQ(LZPacketBufferSize, 512000u);
}

} // namespace
