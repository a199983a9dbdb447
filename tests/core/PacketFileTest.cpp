/*
 * Builds packet files, byte by byte or through a PacketFile writer, then opens them and compares
 * result codes, sizes and contents. The layout is a 32-bit magic or checksum, the offset where the
 * data starts, one word per packet, then the packet bytes. A writer goes through create, reserve,
 * writePacket in rising index order and close; a reader opens, seeks, asks for the size and reads
 * into a buffer of that size. Damage to the table shows at open, damage to one packet at seek or
 * read. The fixture gives each of its tests a fresh folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/File.h"
#include "core/Lzw.h"
#include "core/PacketFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the low byte first and grows the buffer with zero bytes when `at + 4` runs past its end,
// so a header can be built on an empty vector. Existing bytes are overwritten, which is how tests
// swap the magic of a finished image.
void putLe32(Bytes& bytes, size_t at, uint32_t value) {
  if (bytes.size() < at + 4)
    bytes.resize(at + 4);
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Each byte is widened before its shift: a plain uint8_t would be promoted to int, and a top byte
// of 0x80 or more would reach the sign bit. The caller must make sure that four bytes exist at
// `at`.
uint32_t getLe32(const Bytes& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The type fills the top three bits and the offset the 29 below, so word(7, 57) is 0xE0000039. An
// offset of 2^29 or more would spill into the type.
uint32_t word(uint32_t type, uint32_t offset) { return type << 29 | offset; }

// Depends on its arguments alone, so a failure can be repeated. The bytes hardly repeat, which the
// compression tests count on.
Bytes pattern(size_t size, uint32_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Bits 16 to 23 are used because the lowest bits of such a generator repeat after very few
    // steps.
    bytes[i] = static_cast<uint8_t>(seed >> 16);
  }
  return bytes;
}

// A header with `words` as the table, followed by `data`; word 1 is `first` when given.
Bytes image(const std::vector<uint32_t>& words, const Bytes& data, int64_t first = -1) {
  Bytes bytes;
  putLe32(bytes, 0, packetFileMagic);
  // The default is the header size, 12 for one word and 20 for three. The 64-bit parameter keeps
  // -1 apart from real 32-bit values, 0 included, and a given value goes in unchecked so that
  // broken headers can be made.
  putLe32(bytes, 4,
          first >= 0 ? static_cast<uint32_t>(first) : 8 + 4 * static_cast<uint32_t>(words.size()));
  for (size_t i = 0; i < words.size(); ++i)
    putLe32(bytes, 8 + 4 * i, words[i]);
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// Gives the bare stream without the size word that stands before it in an LZW packet; tests put
// their own word there.
Bytes lzwStream(const Bytes& data) {
  Bytes out(LZCompressBound(data.size()));
  // The buffer starts at the worst-case size and is cut to what was produced. A failed call
  // records a test failure and yields an empty stream.
  int32_t n = LZCompress(out.data(), out.size(), data.data(), data.size());
  EXPECT_GT(n, 0);
  out.resize(n > 0 ? n : 0);
  return out;
}

class PacketFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "packetfile-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the real
    // name is known only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string path(const std::string& name) const { return folder + "/" + name; }

  // Replaces a file of the same name, so loops can reuse one. The stream is closed on return,
  // before the caller opens the path.
  std::string put(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path(name);
  }

  // Bypasses PacketFile so that tests can check the layout itself. A missing file comes back as an
  // empty vector.
  Bytes get(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Writes `packets` (data, requested type) in index order into a fresh file.
  std::string writeFile(const std::string& name,
                        const std::vector<std::pair<Bytes, int32_t>>& packets,
                        bool checksum = false) {
    PacketFile file;
    EXPECT_EQ(file.create(path(name).c_str()), 0);
    EXPECT_EQ(file.reserve(static_cast<int32_t>(packets.size()), checksum), 0);
    for (size_t i = 0; i < packets.size(); ++i) {
      const Bytes& data = packets[i].first;
      int32_t written = file.writePacket(static_cast<int32_t>(i), data.data(),
                                         static_cast<int32_t>(data.size()), packets[i].second);
      // Empty data may report 0 bytes written; a packet with content may not.
      EXPECT_TRUE(written > 0 || data.empty()) << "packet " << i;
    }
    file.close();
    return path(name);
  }

  // Seeks first because getPacketSize describes the current packet. A refused seek gives an empty
  // vector, just as a packet of size 0 does, so a comparison with Bytes() accepts either.
  static Bytes readWhole(PacketFile& file, int32_t index) {
    if (file.seekPacket(index) != 0)
      return {};
    Bytes out(static_cast<size_t>(file.getPacketSize()));
    int32_t got = file.readPacket(index, out.data());
    EXPECT_EQ(got, file.getPacketSize()) << "packet " << index;
    return out;
  }

  std::string folder;
};

TEST_F(PacketFileTest, ReservedGapsReadEmptyAndStoredSizesAreExact) {
  Bytes first = pattern(37, 1);
  Bytes third = pattern(5, 2);
  PacketFile writer;
  ASSERT_EQ(writer.create(path("gaps.pak").c_str()), 0);
  ASSERT_EQ(writer.reserve(3, false), 0);
  EXPECT_EQ(writer.writePacket(0, first.data(), 37, packetRaw), 37);
  EXPECT_EQ(writer.writePacket(2, third.data(), 5, packetRaw), 5);
  writer.close();

  Bytes raw = get("gaps.pak");
  // Three words make a header of 8 + 3 * 4 = 20 bytes. Packet 0 fills 20 to 56 and packet 2 starts
  // at 57, with no padding although 57 is not a multiple of 4.
  ASSERT_EQ(raw.size(), 20u + 37 + 5);
  EXPECT_EQ(getLe32(raw, 0), packetFileMagic);
  EXPECT_EQ(getLe32(raw, 4), 20u);
  EXPECT_EQ(getLe32(raw, 8), word(0, 20));
  EXPECT_EQ(getLe32(raw, 12), word(7, 57)); // the empty packet points at the next one
  EXPECT_EQ(getLe32(raw, 16), word(0, 57));

  PacketFile reader;
  ASSERT_EQ(reader.open(path("gaps.pak").c_str()), 0);
  EXPECT_EQ(reader.getFileClass(), 2);
  EXPECT_EQ(reader.getNumPackets(), 3);
  // Opening alone selects no packet.
  EXPECT_EQ(reader.getCurrentPacket(), -1);
  EXPECT_EQ(readWhole(reader, 0), first);
  ASSERT_EQ(reader.seekPacket(1), 0);
  EXPECT_EQ(reader.getStorageType(), packetEmpty);
  EXPECT_EQ(reader.getPacketSize(), 0);
  uint8_t spare = 0xAB;
  EXPECT_EQ(reader.readPacket(1, &spare), 0);
  EXPECT_EQ(readWhole(reader, 2), third);

  int32_t type = -1;
  EXPECT_EQ(reader.readPacketOffset(2, &type), 57);
  EXPECT_EQ(type, packetRaw);
  // The table holds indexes 0 to 2, so 3 is the first one past it.
  EXPECT_EQ(reader.readPacketOffset(3, &type), -1);
  EXPECT_EQ(reader.readPacketOffset(-1, &type), -1);
}

// Asking for packetEmpty does not make an empty packet: it lets the writer choose between raw and
// LZW by size. An explicit packetLzw is kept even when it gains nothing.
TEST_F(PacketFileTest, StorageTypeFollowsWhatCompressionGains) {
  Bytes run(1000, 'x');
  Bytes three = {1, 2, 3};
  Bytes noise = pattern(1000, 7);
  struct Case {
    const char* what;
    Bytes data;
    int32_t asked;
    int32_t stored;
  };
  // An LZW packet also carries a 4-byte size word, so three bytes cannot shrink. Zero bytes that
  // were written are recorded as raw or LZW, unlike a packet that was reserved and left out.
  const Case cases[] = {
      {"run, LZW when smaller", run, packetEmpty, packetLzw},
      {"three bytes, LZW when smaller", three, packetEmpty, packetRaw},
      {"noise, LZW when smaller", noise, packetEmpty, packetRaw},
      {"three bytes, always LZW", three, packetLzw, packetLzw},
      {"run, raw", run, packetRaw, packetRaw},
      {"empty, LZW when smaller", {}, packetEmpty, packetRaw},
      {"empty, always LZW", {}, packetLzw, packetLzw},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = writeFile("kind.pak", {{c.data, c.asked}});
    PacketFile file;
    ASSERT_EQ(file.open(name.c_str()), 0);
    int32_t type = -1;
    // The type comes from the table before any seek, and is checked again below once readWhole has
    // made the packet current.
    file.readPacketOffset(0, &type);
    EXPECT_EQ(type, c.stored);
    EXPECT_EQ(readWhole(file, 0), c.data);
    EXPECT_EQ(file.getStorageType(), c.stored);
  }

  // The run really shrank: its stored form is the size word plus the stream.
  writeFile("run.pak", {{run, packetEmpty}});
  EXPECT_EQ(get("run.pak").size(), 12 + 4 + lzwStream(run).size());
}

TEST_F(PacketFileTest, OtherTypesAreRecordedAsGivenAndWrittenRaw) {
  Bytes data = pattern(16, 3);
  std::string name = writeFile("typed.pak", {{data, 5}, {data, 1}});
  PacketFile file;
  ASSERT_EQ(file.open(name.c_str()), 0);
  EXPECT_EQ(file.seekPacket(0), packetFileBadType);
  // The refused type makes the read return 0, so it can do without a buffer.
  EXPECT_EQ(file.readPacket(0, nullptr), 0);

  // Type 1 is refused by seekPacket, but read as stored once it is current.
  EXPECT_EQ(file.seekPacket(1), packetFileBadType);
  // The failed seek still made packet 1 current, so its size is known; -1 then asks readPacket for
  // the current packet.
  ASSERT_EQ(file.getPacketSize(), 16);
  Bytes out(16);
  EXPECT_EQ(file.readPacket(-1, out.data()), 16);
  EXPECT_EQ(out, data);

  PacketFile writer;
  ASSERT_EQ(writer.create(path("bad-type.pak").c_str()), 0);
  ASSERT_EQ(writer.reserve(2), 0);
  // Types must fit three bits, 0 to 7, so both 8 and -1 are turned down.
  EXPECT_EQ(writer.writePacket(0, data.data(), 16, 8), 0);
  EXPECT_EQ(writer.writePacket(0, data.data(), 16, -1), 0);
}

TEST_F(PacketFileTest, ReadingTheCurrentPacketAgain) {
  Bytes a = pattern(300, 11);
  Bytes b(2000, 'q');
  std::string name = writeFile("again.pak", {{a, packetRaw}, {b, packetLzw}});
  PacketFile file;
  ASSERT_EQ(file.open(name.c_str()), 0);
  // One packet is raw and one is LZW, since a second read must start over in both forms instead of
  // continuing where the first one ended.
  for (int32_t index : {0, 1}) {
    const Bytes& want = index == 0 ? a : b;
    Bytes first(want.size()), second(want.size());
    ASSERT_EQ(file.seekPacket(index), 0);
    EXPECT_EQ(file.readPacket(index, first.data()), static_cast<int32_t>(want.size()));
    EXPECT_EQ(file.readPacket(-1, second.data()), static_cast<int32_t>(want.size()));
    EXPECT_EQ(first, want);
    EXPECT_EQ(second, want);
  }
  // readPacket moves to a packet that is not current by itself.
  Bytes out(a.size());
  EXPECT_EQ(file.readPacket(0, out.data()), 300);
  EXPECT_EQ(file.getCurrentPacket(), 0);
  EXPECT_EQ(out, a);
}

TEST_F(PacketFileTest, ShortFilesOpenWithoutPackets) {
  // The smallest header with a table word takes 12 bytes, and these sizes all fall short of it.
  // Such a file opens without packets even though its 0xEE filler is no valid magic.
  for (size_t size : {0u, 4u, 8u, 11u}) {
    SCOPED_TRACE(size);
    std::string name = put("short.pak", Bytes(size, 0xEE));
    PacketFile file;
    ASSERT_EQ(file.open(name.c_str()), 0);
    EXPECT_EQ(file.getNumPackets(), 0);
    EXPECT_EQ(file.seekPacket(0), packetFileBadHeader);
    uint8_t spare = 0;
    EXPECT_EQ(file.readPacket(-1, &spare), 0);
  }
}

TEST_F(PacketFileTest, ChecksumGuardsEveryByteAfterTheMagic) {
  std::string name =
      writeFile("sum.pak", {{pattern(50, 4), packetRaw}, {Bytes(500, 9), packetEmpty}}, true);
  Bytes good = get("sum.pak");
  uint32_t sum = 0;
  // The first four bytes hold the sum itself and are left out; header words and data after them
  // count alike.
  for (size_t i = 4; i < good.size(); ++i)
    sum += good[i];
  ASSERT_EQ(getLe32(good, 0), sum);
  {
    PacketFile file;
    ASSERT_EQ(file.open(name.c_str()), 0);
    EXPECT_EQ(readWhole(file, 1), Bytes(500, 9));
  }
  // These hit the stored sum, the data offset, the first table word, packet 0 (bytes 16 to 65) and
  // the end of packet 1. Flipping 0x40 moves a byte by exactly 64, which a plain sum cannot miss.
  for (size_t at : {size_t(0), size_t(4), size_t(9), size_t(20), good.size() - 1}) {
    SCOPED_TRACE(at);
    Bytes changed = good;
    changed[at] ^= 0x40;
    put("sum.pak", changed);
    PacketFile file;
    EXPECT_EQ(file.open(name.c_str()), packetFileBadHeader);
    EXPECT_FALSE(file.isOpen());
  }
  // The magic in place of the checksum is still a plain, valid file.
  Bytes plain = good;
  putLe32(plain, 0, packetFileMagic);
  put("sum.pak", plain);
  PacketFile file;
  EXPECT_EQ(file.open(name.c_str()), 0);
}

TEST_F(PacketFileTest, CorruptHeadersAreRefusedWithTheirCode) {
  Bytes data = pattern(40, 5);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes wrongMagic = image({word(0, 12)}, data);
  // Exactly 48 bytes follow, and their sum cannot exceed 48 * 255 = 12240, so this value cannot
  // match as a checksum by accident.
  putLe32(wrongMagic, 0, 0x12345678);
  // With 40 data bytes, two words give a 56-byte file: 57 lies past its end and 12 inside its
  // 16-byte header. The last case shows that words of empty packets must keep the rising order
  // too.
  const Case cases[] = {
      {"neither magic nor checksum", wrongMagic},
      {"first offset below 8", image({}, data, 4)},
      {"first offset zero", image({}, data, 0)},
      {"first offset not a multiple of 4", image({word(0, 12)}, data, 14)},
      {"table beyond the end", image({word(0, 12)}, data, 4000)},
      {"offsets fall", image({word(0, 30), word(0, 20)}, data)},
      {"offset past the end", image({word(0, 16), word(0, 57)}, data)},
      {"offset inside the table", image({word(0, 12), word(0, 16)}, data)},
      {"empty packet before an earlier offset", image({word(0, 40), word(7, 16)}, data)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = put("bad.pak", c.bytes);
    PacketFile file;
    EXPECT_EQ(file.open(name.c_str()), packetFileBadHeader);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getNumPackets(), 0);
  }
}

// The tables here are well formed, so open accepts them; size words, types and indexes are judged
// when a packet is sought.
TEST_F(PacketFileTest, BadPacketsAreRefusedWhenSought) {
  Bytes stream = lzwStream(pattern(64, 6));
  Bytes huge;
  putLe32(huge, 0, 0x7FFFFFFF);
  huge.insert(huge.end(), stream.begin(), stream.end());
  Bytes capped;
  // Callers size their buffers from this word, so a value just one over the limit has to be
  // refused at the seek already.
  putLe32(capped, 0, packetSizeLimit + 1);
  capped.insert(capped.end(), stream.begin(), stream.end());
  struct Case {
    const char* what;
    Bytes bytes;
    int32_t index;
    int32_t code;
  };
  // Two data bytes cannot hold the 4-byte size word. The negative index is -2 because readPacket
  // takes -1 for the current packet.
  const Case cases[] = {
      {"LZW size word huge", image({word(2, 12)}, huge), 0, packetFileBadHeader},
      {"LZW size word over the cap", image({word(2, 12)}, capped), 0, packetFileBadHeader},
      {"LZW packet without room for its size word", image({word(2, 12)}, {1, 2}), 0,
       packetFileBadHeader},
      {"type 3", image({word(3, 12)}, stream), 0, packetFileBadType},
      {"type 4", image({word(4, 12)}, stream), 0, packetFileBadType},
      {"type 6", image({word(6, 12)}, stream), 0, packetFileBadType},
      {"negative index", image({word(0, 12)}, stream), -2, packetFileBadHeader},
      {"index beyond the table", image({word(0, 12)}, stream), 1, packetFileBadHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = put("bad.pak", c.bytes);
    PacketFile file;
    ASSERT_EQ(file.open(name.c_str()), 0);
    EXPECT_EQ(file.seekPacket(c.index), c.code);
    std::vector<uint8_t> out(16);
    EXPECT_EQ(file.readPacket(c.index, out.data()), 0);
  }
}

TEST_F(PacketFileTest, LzwPacketsMustUnpackToTheirRecordedSize) {
  Bytes data = pattern(100, 8);
  Bytes stream = lzwStream(data);
  // The stream unpacks to 100 bytes, so these sizes miss on both sides, by one and by a lot.
  for (uint32_t recorded : {50u, 99u, 101u, 200u}) {
    SCOPED_TRACE(recorded);
    Bytes payload;
    putLe32(payload, 0, recorded);
    payload.insert(payload.end(), stream.begin(), stream.end());
    std::string name = put("size.pak", image({word(2, 12)}, payload));
    PacketFile file;
    ASSERT_EQ(file.open(name.c_str()), 0);
    // The seek takes the size word as it stands; the mismatch comes out when the data is unpacked.
    ASSERT_EQ(file.seekPacket(0), 0);
    ASSERT_EQ(file.getPacketSize(), static_cast<int32_t>(recorded));
    // The buffer has just the recorded size, so with 50 and 99 the stream holds more than fits.
    Bytes out(recorded);
    EXPECT_EQ(file.readPacket(-1, out.data()), 0);
  }
  // A stream that is not LZW at all reads as nothing, too.
  Bytes garbage;
  putLe32(garbage, 0, 10);
  Bytes noise = pattern(30, 9);
  garbage.insert(garbage.end(), noise.begin(), noise.end());
  std::string name = put("size.pak", image({word(2, 12)}, garbage));
  PacketFile file;
  ASSERT_EQ(file.open(name.c_str()), 0);
  Bytes out(10);
  EXPECT_EQ(file.readPacket(0, out.data()), 0);
}

TEST_F(PacketFileTest, WritesOutOfAscendingOrderAreRefused) {
  Bytes a = pattern(10, 12), b = pattern(20, 13), c = pattern(30, 14);
  PacketFile writer;
  ASSERT_EQ(writer.create(path("order.pak").c_str()), 0);
  ASSERT_EQ(writer.reserve(4), 0);
  // Skipping ahead is allowed and leaves 0 and 1 empty. From here on, index 2 and those below it
  // are closed.
  EXPECT_EQ(writer.writePacket(2, b.data(), 20, packetRaw), 20);
  int32_t lengthAfterTwo = writer.getLength();
  EXPECT_EQ(writer.writePacket(1, a.data(), 10, packetRaw), 0);
  EXPECT_EQ(writer.writePacket(2, a.data(), 10, packetEmpty), 0);
  EXPECT_EQ(writer.writePacket(4, a.data(), 10, packetRaw), 0);
  EXPECT_EQ(writer.writePacket(-1, a.data(), 10, packetRaw), 0);
  // Refused data left in the file would be counted into packet 2, which reaches up to the next
  // offset.
  EXPECT_EQ(writer.getLength(), lengthAfterTwo);
  EXPECT_GT(writer.writePacket(3, c.data(), 30, packetLzw), 0);
  writer.close();

  PacketFile reader;
  ASSERT_EQ(reader.open(path("order.pak").c_str()), 0);
  EXPECT_EQ(readWhole(reader, 0), Bytes());
  EXPECT_EQ(readWhole(reader, 1), Bytes());
  EXPECT_EQ(readWhole(reader, 2), b);
  EXPECT_EQ(readWhole(reader, 3), c);
}

TEST_F(PacketFileTest, ReadOnlyFilesAreNotWritten) {
  std::string name = writeFile("ro.pak", {{pattern(10, 15), packetRaw}, {Bytes(), packetRaw}});
  Bytes before = get("ro.pak");
  {
    // The destructor closes the file at the end of this block, so the comparison after it also
    // covers what closing might write.
    PacketFile file;
    ASSERT_EQ(file.open(name.c_str()), 0);
    Bytes data = pattern(8, 16);
    EXPECT_EQ(file.writePacket(1, data.data(), 8, packetRaw), 0);
    EXPECT_NE(file.reserve(3), 0);
  }
  EXPECT_EQ(get("ro.pak"), before);
}

TEST_F(PacketFileTest, PacketsAppendedToAnOpenedFileKeepItsChecksum) {
  Bytes a = pattern(25, 17), b(800, 'z');
  PacketFile writer;
  ASSERT_EQ(writer.create(path("grow.pak").c_str()), 0);
  ASSERT_EQ(writer.reserve(3, true), 0);
  ASSERT_EQ(writer.writePacket(0, a.data(), 25, packetRaw), 25);
  writer.close();
  {
    PacketFile file;
    // Nothing here asks for a checksum; the file has to keep up the one it was created with.
    ASSERT_EQ(file.open(path("grow.pak").c_str(), fileModeReadWrite), 0);
    EXPECT_EQ(file.writePacket(0, a.data(), 25, packetRaw), 0); // would orphan packet 0's bytes
    EXPECT_GT(file.writePacket(2, b.data(), 800, packetEmpty), 0);
  }
  PacketFile reader;
  // A sum left over from before the append would make this open fail.
  ASSERT_EQ(reader.open(path("grow.pak").c_str()), 0);
  EXPECT_EQ(readWhole(reader, 0), a);
  EXPECT_EQ(readWhole(reader, 1), Bytes());
  EXPECT_EQ(readWhole(reader, 2), b);
}

TEST_F(PacketFileTest, ClosingAWrittenFilePointsEmptyPacketsAtTheNextData) {
  // Empty packets that still point at the start of the data, as an unfinished writer leaves them.
  Bytes data = pattern(24, 22);
  // A 20-byte header and 24 data bytes make 44. Packet 1 starts at 28, which is 8 bytes into the
  // data.
  std::string name = put("loose.pak", image({word(7, 20), word(0, 28), word(7, 28)}, data));
  {
    PacketFile file;
    // No packet is written: opening for writing and closing again is enough to put the table in
    // order.
    ASSERT_EQ(file.open(name.c_str(), fileModeReadWrite), 0);
  }
  Bytes closed = get("loose.pak");
  // Packet 0 moves from 20 to 28, where the next data starts. Packet 2 has no data after it and
  // moves to 44, the end of the file.
  EXPECT_EQ(getLe32(closed, 8), word(7, 28));
  EXPECT_EQ(getLe32(closed, 12), word(0, 28));
  EXPECT_EQ(getLe32(closed, 16), word(7, 44));
  {
    PacketFile file;
    ASSERT_EQ(file.open(name.c_str()), 0);
    EXPECT_EQ(readWhole(file, 1), Bytes(data.begin() + 8, data.end()));
  }
  // A file opened for reading only is left as it is.
  put("loose.pak", image({word(7, 20), word(0, 28), word(7, 28)}, data));
  Bytes before = get("loose.pak");
  {
    PacketFile file;
    ASSERT_EQ(file.open(name.c_str()), 0);
  }
  EXPECT_EQ(get("loose.pak"), before);
}

TEST_F(PacketFileTest, PacketsOpenAsChildFiles) {
  Bytes x = pattern(70, 20), y(3000, 'y');
  std::string innerName = writeFile("inner.pak", {{x, packetRaw}, {y, packetEmpty}});
  Bytes inner = get("inner.pak");
  Bytes text = {'a', 'b', '\r', '\n', 'c', 'd', '\r'};
  std::string outerName =
      writeFile("outer.pak", {{inner, packetRaw}, {inner, packetLzw}, {text, packetLzw}});

  PacketFile outer;
  ASSERT_EQ(outer.open(outerName.c_str()), 0);
  for (int32_t index : {0, 1}) {
    SCOPED_TRACE(index);
    // A child opens on the parent's current packet, so the seek comes first, and the size passed
    // on is the unpacked one.
    ASSERT_EQ(outer.seekPacket(index), 0);
    ASSERT_EQ(outer.getPacketSize(), static_cast<int32_t>(inner.size()));
    PacketFile child;
    ASSERT_EQ(child.open(&outer, outer.getPacketSize(), -1), 0);
    EXPECT_EQ(child.getNumPackets(), 2);
    EXPECT_EQ(readWhole(child, 0), x);
    EXPECT_EQ(readWhole(child, 1), y);
    child.close();
  }

  // A raw packet can also be read through the parent rather than from memory.
  ASSERT_EQ(outer.seekPacket(0), 0);
  {
    PacketFile child;
    ASSERT_EQ(child.open(&outer, outer.getPacketSize(), 4), 0);
    EXPECT_EQ(readWhole(child, 1), y);
  }

  // A plain file over a compressed packet sees the unpacked bytes.
  ASSERT_EQ(outer.seekPacket(2), 0);
  File lines;
  ASSERT_EQ(lines.open(&outer, outer.getPacketSize(), -1), 0);
  char line[16];
  // The pair \r\n ends one line, not two, and a lone \r ends one as well. The result is 3 both
  // times although 4 and then 3 bytes are used up: it is the text length plus one.
  EXPECT_EQ(lines.readLine(line, 10), 3);
  EXPECT_STREQ(line, "ab");
  EXPECT_EQ(lines.readLine(line, 10), 3);
  EXPECT_STREQ(line, "cd");

  // Closing the parent closes the nested children with it.
  ASSERT_EQ(outer.seekPacket(1), 0);
  PacketFile last;
  ASSERT_EQ(last.open(&outer, outer.getPacketSize(), -1), 0);
  outer.close();
  EXPECT_FALSE(last.isOpen());
  EXPECT_EQ(last.getNumPackets(), 0);
}

TEST_F(PacketFileTest, AtomicCreationReplacesTheOldFileOnlyAtClose) {
  Bytes old = {'o', 'l', 'd'};
  put("save.pak", old);
  Bytes state = pattern(400, 21);
  {
    PacketFile file;
    ASSERT_EQ(file.createAtomic(path("save.pak").c_str()), 0);
    ASSERT_EQ(file.reserve(1, true), 0);
    ASSERT_GT(file.writePacket(0, state.data(), 400, packetEmpty), 0);
    // The packet is already written at this point, yet the final name still shows the three old
    // bytes.
    EXPECT_EQ(get("save.pak"), old);
    file.close();
  }
  PacketFile reader;
  ASSERT_EQ(reader.open(path("save.pak").c_str()), 0);
  EXPECT_EQ(readWhole(reader, 0), state);
}

TEST_F(PacketFileTest, AbandonedAtomicWriteKeepsTheOldFileAndLeavesNothingElse) {
  Bytes old = {'o', 'l', 'd'};
  put("save.pak", old);
  {
    PacketFile file;
    ASSERT_EQ(file.createAtomic(path("save.pak").c_str()), 0);
    ASSERT_EQ(file.reserve(3, true), 0);
    Bytes state = pattern(400, 5);
    // Packets 1 and 2 stay unwritten, as when a save breaks off halfway.
    ASSERT_GT(file.writePacket(0, state.data(), 400, packetEmpty), 0);
    file.abandon();
    EXPECT_FALSE(file.isOpen());
  } // the destructor must not complete a table now
  EXPECT_EQ(get("save.pak"), old);
  // The folder may hold save.pak alone; a temporary file left behind would make the count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(PacketChecksum, SumsUnsignedBytesWrapping) {
  uint8_t high[] = {0x80, 0xFF};
  // 128 + 255 = 383 = 0x17F, while signed bytes would add -128 and -1. Starting from 0xFFFFFFFF
  // the sum passes 2^32 and ends one lower.
  EXPECT_EQ(packetChecksum(high, 2), 0x17Fu);
  EXPECT_EQ(packetChecksum(high, 2, 0xFFFFFFFFu), 0x17Eu);
}

} // namespace
