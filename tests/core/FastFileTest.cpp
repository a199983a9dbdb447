/*
 * Checks archives that pack many named members into one file. Tests build archives with
 * FastFileWriter in a temporary folder, then read them either directly through a FastFile or by
 * name through File, which searches the global table filled by FastFileInit. That table is shared
 * state, so the fixture creates it before each test and releases it afterwards. Damaged archives
 * and packed data are made by hand with addEntry, which lets a test choose offsets and sizes that
 * do not fit the content.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include "core/FastFile.h"
#include "core/FastFileWriter.h"
#include "core/File.h"
#include "core/Lzw.h"

namespace {

// Callers use data() of the returned temporary, which is valid only until the end of the statement
// that makes the call.
std::vector<uint8_t> bytesOf(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Compressible content big enough to be stored packed.
std::vector<uint8_t> pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    // The 13-character text repeats, and each run of 997 bytes shifts it by 0, 1 or 2. Byte 997
    // has index 997 % 13 = 9, the letter 'i', plus 1, which gives 'j'. The content thus compresses
    // well without being the same from block to block.
    bytes[i] = static_cast<uint8_t>("terrain tile "[i % 13] + (i / 997) % 3);
  }
  return bytes;
}

class FastFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs the string's writable buffer,
    // and the name is only final after the call.
    std::string name = ::testing::TempDir() + "fastfile-XXXXXX";
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir = name;
    // Four slots are enough for the tests here; the one on the table limit releases this table and
    // makes a smaller one.
    ASSERT_TRUE(FastFileTableInit(4));
  }
  void TearDown() override {
    FastFileFini();
    std::filesystem::remove_all(dir);
  }

  std::string write(const std::string& file, const FastFileWriter& writer) {
    std::string path = dir + "/" + file;
    EXPECT_EQ(writer.write(path.c_str()), 0);
    return path;
  }
  std::string writeBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::string path = dir + "/" + file;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // The content of a File opened by name, or the open's result in `result`.
  std::string readWhole(const std::string& name, int32_t* result = nullptr) {
    // Also asserts that the content is held in memory, so this helper suits archive members only;
    // a file on disk has to be opened by hand.
    File file;
    int32_t opened = file.open(name.c_str());
    if (result != nullptr) {
      *result = opened;
    }
    if (opened != 0) {
      return "<not opened>";
    }
    std::string content(static_cast<size_t>(file.getLength()), '\0');
    EXPECT_EQ(file.read(content.data(), file.getLength()), file.getLength());
    EXPECT_TRUE(file.isInMemory());
    return content;
  }

  std::string dir;
};

TEST_F(FastFileTest, MembersOpenThroughFileInMemory) {
  std::vector<uint8_t> big = pattern(20000);
  FastFileWriter writer;
  ASSERT_TRUE(writer.addRaw("ffdata\\Art\\Tile.TGA", bytesOf("raw member").data(), 10));
  ASSERT_TRUE(writer.addCompressed("ffdata\\objects\\types.pak", big.data(), big.size()));
  // A member of length 0 has no data to point at, and must still open and read as an empty string.
  ASSERT_TRUE(writer.addRaw("ffdata\\empty.txt", nullptr, 0));
  ASSERT_EQ(FastFileInit(write("one.ff", writer).c_str()), 1);
  EXPECT_EQ(fastFiles[0]->memberCount(), 3);
  ASSERT_LT(fastFiles[0]->entry(1)->storedSize, 20000); // really stored packed

  // Found by its path in any letter case.
  EXPECT_EQ(readWhole("FFDATA\\ART\\tile.tga"), "raw member");
  std::string unpacked = readWhole("FfData\\Objects\\Types.PAK");
  EXPECT_EQ(unpacked, std::string(big.begin(), big.end()));
  EXPECT_EQ(readWhole("ffdata\\empty.txt"), "");

  File file;
  ASSERT_EQ(file.open("ffdata\\art\\tile.tga"), 0);
  EXPECT_STREQ(file.getFilename(), "ffdata\\art\\tile.tga");
  // Origin 2 is the end: 10 - 3 = 7, the start of "ber" in "raw member". Only three bytes are
  // left, so the read below returns 3.
  ASSERT_EQ(file.seek(-3, 2), 0);
  char tail[4] = {};
  EXPECT_EQ(file.read(tail, 8), 3);
  EXPECT_STREQ(tail, "ber");
  // Held in memory: writes are refused, lookups leave no member open in the archive.
  File::lastError = 0;
  EXPECT_EQ(file.writeByte(1), fileWrongAccess);
  // The -1 means that member 0 is not open: File took its content and closed the member again.
  EXPECT_EQ(fastFiles[0]->sizeFast(0), -1);
  // Members are not files on disk.
  EXPECT_FALSE(File::fileExists("ffdata\\art\\tile.tga"));
}

TEST_F(FastFileTest, LookupOrderDiskThenLowerSlot) {
  std::string onDisk = dir + "/Shared.txt";
  FastFileWriter first;
  FastFileWriter second;
  // Both archives hold this name in different letter case, so the slot order alone decides which
  // content is returned.
  ASSERT_TRUE(first.addRaw("common\\A.txt", bytesOf("first").data(), 5));
  ASSERT_TRUE(second.addRaw("COMMON\\a.TXT", bytesOf("second").data(), 6));
  ASSERT_TRUE(second.addRaw("only\\second.txt", bytesOf("2").data(), 1));
  // This member is named after a disk path where no file exists yet, so the same name can be
  // looked up before and after the file appears.
  ASSERT_TRUE(second.addRaw(onDisk.c_str(), bytesOf("archive").data(), 7));
  ASSERT_EQ(FastFileInit(write("first.ff", first).c_str()), 1);
  ASSERT_EQ(FastFileInit(write("second.ff", second).c_str()), 1);

  EXPECT_EQ(FastFileFind("common\\a.txt"), fastFiles[0]);
  EXPECT_EQ(readWhole("common\\a.txt"), "first");
  EXPECT_EQ(readWhole("ONLY\\second.txt"), "2");
  EXPECT_EQ(readWhole(onDisk), "archive");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // open below. Its 4 bytes against the member's 7 show which source was used.
  std::ofstream(onDisk) << "disk";
  File file;
  ASSERT_EQ(file.open(onDisk.c_str()), 0);
  EXPECT_FALSE(file.isInMemory());
  EXPECT_EQ(file.getLength(), 4);

  int32_t result = 0;
  readWhole("common\\missing.txt", &result);
  EXPECT_EQ(result, fileNotFound);
  EXPECT_EQ(FastFileFind("common\\missing.txt"), nullptr);
}

TEST_F(FastFileTest, TableLimitAndFailedArchivesKeepTheirSlots) {
  // The fixture's table has to be released first so that a table with two slots can take its
  // place.
  FastFileFini();
  ASSERT_TRUE(FastFileTableInit(2));
  FastFileWriter writer;
  ASSERT_TRUE(writer.addRaw("x", bytesOf("x").data(), 1));
  std::string archive = write("a.ff", writer);
  ffLastError = 0;
  // An archive that fails to open still uses up slot 0, with no members in it. The error is the
  // system's number 2, no such file.
  EXPECT_EQ(FastFileInit((dir + "/missing.ff").c_str()), 0);
  EXPECT_EQ(ffLastError, 2);
  EXPECT_EQ(numFastFiles, 1);
  EXPECT_EQ(fastFiles[0]->memberCount(), 0);
  EXPECT_EQ(FastFileInit(archive.c_str()), 1);
  // Slot 0 went to the failed archive and slot 1 to the good one, so the table is full. Here the
  // error is -1, which tells a full table from a system error.
  EXPECT_EQ(FastFileInit(archive.c_str()), 0); // the third is refused
  EXPECT_EQ(ffLastError, -1);
  EXPECT_EQ(numFastFiles, 2);
  // The search has to pass over the empty slot 0 to reach the member.
  EXPECT_EQ(FastFileFind("X"), fastFiles[1]);

  FastFileFini();
  EXPECT_EQ(fastFiles, nullptr);
  EXPECT_EQ(FastFileFind("x"), nullptr);
  EXPECT_EQ(FastFileInit(archive.c_str()), 0); // no table at all
  EXPECT_EQ(ffLastError, -1);
}

TEST_F(FastFileTest, MemberPositionsSeekAndRead) {
  FastFileWriter writer;
  // Placed first so that "m" starts neither at index 0 nor at the start of the data; an offset
  // that forgets the member's base would read "pppp".
  ASSERT_TRUE(writer.addRaw("pad", bytesOf("pppp").data(), 4));
  ASSERT_TRUE(writer.addRaw("m", bytesOf("0123456789").data(), 10));
  FastFile archive;
  ASSERT_EQ(archive.open(write("m.ff", writer).c_str()), 0);
  EXPECT_EQ(archive.openFast("missing"), -1);
  int32_t index = archive.openFast("M");
  ASSERT_EQ(index, 1);
  EXPECT_EQ(archive.sizeFast(index), 10);

  struct Case {
    int32_t offset;
    int32_t from;
    int32_t result;
  };
  // The position carries over from one case to the next: 4, then 4 + 2 = 6, then 10 - 1 = 9 and 10
  // - 0 = 10, the end itself being allowed. After the refused seeks the last case sets 3, where
  // the reads below begin.
  const Case cases[] = {{4, 0, 4},
                        {2, 1, 6},
                        {-1, 2, 9},
                        {0, 2, 10},
                        {11, 0, fastFileSeekOutside},
                        {1, 2, fastFileSeekOutside},
                        {-11, 2, fastFileSeekOutside},
                        {-1, 0, fastFileSeekOutside},
                        {3, 0, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(archive.seekFast(index, c.offset, c.from), c.result) << c.offset << "/" << c.from;
  }
  char buffer[16] = {};
  // Reading 4 bytes from position 3 leaves 7, so the next request for 16 gets only the remaining
  // "789" and the one after that gets 0.
  EXPECT_EQ(archive.readFast(index, buffer, 4), 4);
  EXPECT_STREQ(buffer, "3456");
  EXPECT_EQ(archive.readFast(index, buffer, 16), 3); // stops at the member's end
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(archive.readFast(index, buffer, 16), 0);

  archive.closeFast(index);
  // Tries the index just closed, the two values just outside the range 0 to 1, and one far beyond
  // it.
  for (int32_t bad : {index, -1, 2, 1000}) {
    EXPECT_EQ(archive.sizeFast(bad), -1);
    EXPECT_EQ(archive.readFast(bad, buffer, 1), fastFileNotOpen);
    EXPECT_EQ(archive.seekFast(bad, 0, 0), fastFileNotOpen);
    archive.closeFast(bad);
  }
  archive.close();
  EXPECT_EQ(archive.memberCount(), 0);
  EXPECT_EQ(archive.openFast("m"), -1);
}

TEST_F(FastFileTest, CorruptArchivesAreRefusedWhole) {
  // The name field is 250 bytes, so 249 characters and a terminator fill it exactly.
  std::string name249(249, 'n');
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Builds an intact first member and a second one with the given numbers, so that a single bad
  // entry can be shown to make the good one unreachable too.
  auto withEntry = [](const char* name, int32_t offset, int32_t stored, int32_t real) {
    FastFileWriter writer;
    writer.addRaw("good", bytesOf("fine").data(), 4);
    writer.addEntry(name, offset, stored, real, bytesOf("data"));
    return writer.bytes();
  };
  // Overwrites the member count, the first 4 bytes of the archive. With a count of 2 the table
  // would need 4 + 2 * 262 = 528 bytes, but this archive has only 4 + 262 + 4 = 270.
  auto withCount = [](int32_t count) {
    FastFileWriter writer;
    writer.addRaw("good", bytesOf("fine").data(), 4);
    std::vector<uint8_t> bytes = writer.bytes();
    std::memcpy(bytes.data(), &count, 4);
    return bytes;
  };
  // Both members hold 4 bytes after the two entries.
  const int32_t end = 4 + 2 * 262 + 8;
  std::vector<uint8_t> unterminated = withEntry("x", 4 + 2 * 262, 4, 4);
  // Skips the count, the first entry and the second entry's numbers, then fills its whole name
  // field, leaving no terminator.
  std::memset(unterminated.data() + 4 + 262 + 12, 'n', 250);
  // At offset end - 4 = 532 a size of 5 reaches 537, one byte too far. In the overflow case the
  // sum wraps to 0xFFFFFFE0, which is -32 as a signed number and would pass a plain comparison
  // with the file size.
  const Case cases[] = {
      {"empty file", {}},
      {"short count", {1, 0}},
      {"count beyond the file", withCount(2)},
      {"huge count", withCount(0x7FFFFFFF)},
      {"negative count", withCount(-1)},
      {"name without terminator", unterminated},
      {"data past the end", withEntry("x", end - 4, 5, 5)},
      {"offset past the end", withEntry("x", 100000, 0, 0)},
      {"negative offset", withEntry("x", -4, 4, 4)},
      {"negative stored size", withEntry("x", 4 + 2 * 262, -1, 4)},
      {"negative real size", withEntry("x", 4 + 2 * 262, 4, -4)},
      {"offset plus size overflows", withEntry("x", 0x7FFFFFF0, 0x7FFFFFF0, 0x10)},
      {"real size over the cap", withEntry("x", 4 + 2 * 262, 4, fastFileMaximumSize + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FastFile archive;
    EXPECT_EQ(archive.open(writeBytes("bad.ff", c.bytes).c_str()), fastFileCorrupt);
    EXPECT_EQ(archive.memberCount(), 0);
    EXPECT_EQ(archive.openFast("good"), -1);
  }
  // The longest name that still ends inside its field is fine.
  FastFile archive;
  EXPECT_EQ(archive.open(writeBytes("ok.ff", withEntry(name249.c_str(), end - 4, 4, 4)).c_str()),
            0);
  // ... and its data may end exactly at the end of the archive.
  int32_t last = archive.openFast(name249.c_str());
  EXPECT_EQ(last, 1);
  char data[8] = {};
  EXPECT_EQ(archive.readFast(last, data, 8), 4);
  EXPECT_STREQ(data, "data");
  // An empty archive is valid.
  EXPECT_EQ(archive.open(writeBytes("none.ff", withCount(0)).c_str()), 0);
  EXPECT_EQ(archive.memberCount(), 0);
}

TEST_F(FastFileTest, PackedMemberMustUnpackToItsRealSize) {
  std::vector<uint8_t> content = pattern(5000);
  // The buffer is sized for the worst case first and trimmed below to the bytes really produced,
  // since the entries need the exact stored size.
  std::vector<uint8_t> packed(LZCompressBound(content.size()));
  int32_t packedSize = LZCompress(packed.data(), packed.size(), content.data(), content.size());
  ASSERT_GT(packedSize, 0);
  packed.resize(static_cast<size_t>(packedSize));
  std::vector<uint8_t> garbage(100, 0xFF);

  FastFileWriter writer;
  // Data begins after the count and four entries, at 4 + 1048 = 1052. The same stream is stored
  // three times, each with a different claimed real size, and 100 bytes of garbage follow.
  int32_t base = 4 + 4 * 262;
  writer.addEntry("exact", base, packedSize, 5000, packed);
  writer.addEntry("claims more", base + packedSize, packedSize, 5001, packed);
  writer.addEntry("claims less", base + 2 * packedSize, packedSize, 4999, packed);
  writer.addEntry("not a stream", base + 3 * packedSize, 100, 50, garbage);
  ASSERT_EQ(FastFileInit(write("packed.ff", writer).c_str()), 1);

  EXPECT_EQ(readWhole("exact"), std::string(content.begin(), content.end()));
  for (const char* name : {"claims more", "claims less", "not a stream"}) {
    int32_t result = 0;
    readWhole(name, &result);
    EXPECT_EQ(result, fileContentUnavailable) << name;
    // Straight through the archive it reads as nothing.
    int32_t index = fastFiles[0]->openFast(name);
    std::vector<uint8_t> buffer(6000);
    EXPECT_EQ(fastFiles[0]->readFast(index, buffer.data(), 6000), 0) << name;
    fastFiles[0]->closeFast(index);
  }
  // A buffer smaller than the real size is never written past.
  int32_t index = fastFiles[0]->openFast("exact");
  std::vector<uint8_t> small(4999);
  EXPECT_EQ(fastFiles[0]->readFast(index, small.data(), 4999), 0);
}

} // namespace
