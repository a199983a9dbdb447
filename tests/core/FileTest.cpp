/*
 * Checks the File class on real files in a temporary folder: lines, seeks, typed reads and writes,
 * child files that cover a range of a parent, and replacing a file safely at close. Many calls
 * report trouble both by their result and through the static File::lastError, which later
 * successes do not clear, so tests reset it before they check it. Two smaller helpers, for joining
 * path parts and for clearing memory, are tested at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <vector>

#include "core/File.h"
#include "core/FullPathFileName.h"
#include "core/MemClear.h"

namespace {

class FileTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "file-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // lastError is shared by all File objects, so a value left by an earlier test has to be
    // cleared here.
    File::lastError = 0;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The stream is a temporary that closes at the end of its statement, so the content is on disk
  // when the path is returned.
  std::string put(const std::string& name, const std::string& content) {
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string contentOf(const std::string& name) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // 256 bytes whose values are their offsets.
  std::string ramp() {
    // A byte read from this content tells where it came from, which the child file tests rely on.
    std::string bytes(256, '\0');
    for (int i = 0; i < 256; ++i) {
      bytes[i] = static_cast<char>(i);
    }
    return bytes;
  }

  std::string dir;
};

// One readLine call: the text it must leave in the buffer, the value it returns, which is the text
// length plus 1, and the position afterwards.
struct LineStep {
  const char* text;
  int32_t result;
  int32_t position;
};

// A file content with the successive reads that should consume it, each read starting where the
// one before stopped.
struct LineCase {
  const char* name;
  std::string content;
  int32_t maximum;
  std::vector<LineStep> steps;
  bool endsAtEof;
};

TEST_F(FileTest, ReadLineSplitsAtCarriageReturns) {
  // For "ab\r\ncd\r" the first read returns 2 + 1 = 3 and moves to 4, past both line end bytes. A
  // line ended by the end of the file counts as if a carriage return followed: "ab\r\nxy" has 6
  // bytes, yet the position becomes 7. With maximum 4, "abc\r" uses up the limit and the line feed
  // behind it is still skipped, giving 5. A line cut by the maximum consumes only its text.
  const LineCase cases[] = {
      {"crlf then cr", std::string("ab\r\ncd\r", 7), 254, {{"ab", 3, 4}, {"cd", 3, 7}}, true},
      {"last line without cr", "ab\r\nxy", 254, {{"ab", 3, 4}, {"xy", 3, 7}}, true},
      {"line feed alone is text", "a\nb\rc", 254, {{"a\nb", 4, 4}, {"c", 2, 6}}, true},
      {"two line ends", "\r\n\r\nz\r", 254, {{"", 1, 2}, {"", 1, 4}, {"z", 2, 6}}, true},
      {"only one line feed skipped", "a\r\n\nb\r", 254, {{"a", 2, 3}, {"\nb", 3, 6}}, true},
      {"cr as the last examined byte", "abc\r\nd", 4, {{"abc", 4, 5}, {"d", 2, 7}}, true},
      {"long line continues", "abcdef\r", 3, {{"abc", 4, 3}, {"def", 4, 6}, {"", 1, 7}}, true},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    File file;
    ASSERT_EQ(file.open(put("lines", c.content).c_str()), 0);
    for (const LineStep& step : c.steps) {
      // One byte more than the maximum leaves room for the terminator, and the '#' filling makes a
      // forgotten terminator visible.
      std::vector<char> buffer(static_cast<size_t>(c.maximum) + 1, '#');
      EXPECT_EQ(file.readLine(buffer.data(), c.maximum), step.result);
      EXPECT_STREQ(buffer.data(), step.text);
      EXPECT_EQ(file.getLogicalPosition(), step.position);
    }
    EXPECT_EQ(file.eof(), c.endsAtEof);
  }
}

TEST_F(FileTest, ReadLineExKeepsTheLineFeed) {
  File file;
  ASSERT_EQ(file.open(put("src.qel", "ab\r\n\ncd").c_str()), 0);
  char buffer[16];
  // Here the line ends at the line feed and both end bytes stay in the text: 4 characters plus 1
  // make 5, while the position moves by only 4.
  EXPECT_EQ(file.readLineEx(buffer, 15), 5);
  EXPECT_STREQ(buffer, "ab\r\n");
  EXPECT_EQ(file.getLogicalPosition(), 4);
  EXPECT_EQ(file.readLineEx(buffer, 15), 2);
  EXPECT_STREQ(buffer, "\n");
  EXPECT_EQ(file.readLineEx(buffer, 15), 3);
  EXPECT_STREQ(buffer, "cd");
  EXPECT_TRUE(file.eof());
  // A line longer than the maximum is split, not cut.
  ASSERT_EQ(file.open(put("long.qel", "abcdef\n").c_str()), 0);
  // The maximum counts text without the terminator: "abcd" returns 5, and the rest, "ef\n", comes
  // with the next call.
  EXPECT_EQ(file.readLineEx(buffer, 4), 5);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(file.readLineEx(buffer, 4), 4);
  EXPECT_STREQ(buffer, "ef\n");
}

TEST_F(FileTest, SeekChecksAgainstTheLength) {
  File file;
  ASSERT_EQ(file.open(put("ten", "0123456789").c_str()), 0);
  struct Case {
    int32_t start;
    int32_t offset;
    int32_t from;
    int32_t result;
    int32_t position;
  };
  // Origins are 0 for the start, 1 for the current position and 2 for the end; 3 is refused. From
  // 3, an offset of 7 reaches 10, the length, which is allowed, while 8 gives 11 and is refused
  // with the position still at 3.
  const Case cases[] = {
      {3, 0, 0, 0, 0},
      {3, 10, 0, 0, 10},
      {3, 11, 0, fileSeekOutside, 3},
      {3, -1, 0, fileSeekOutside, 3},
      {3, 4, 1, 0, 7},
      {3, 7, 1, 0, 10},
      {3, 8, 1, fileSeekOutside, 3},
      {3, -3, 1, 0, 0},
      {3, -4, 1, fileSeekOutside, 3},
      {3, 0, 2, 0, 10},
      {3, 1, 2, fileSeekOutside, 3},
      {3, -10, 2, 0, 0},
      {3, -11, 2, fileSeekOutside, 3},
      {3, 0, 3, fileSeekOutside, 3},
  };
  for (const Case& c : cases) {
    // Starting each case from a known position keeps the cases independent of one another.
    ASSERT_EQ(file.seek(c.start, 0), 0);
    EXPECT_EQ(file.seek(c.offset, c.from), c.result) << c.offset << " from " << c.from;
    EXPECT_EQ(file.getLogicalPosition(), c.position) << c.offset << " from " << c.from;
  }
  ASSERT_EQ(file.seek(4, 0), 0);
  // Reading a byte shows that the real read position agrees with the reported one after all the
  // refused seeks.
  EXPECT_EQ(file.readByte(), '4');
}

TEST_F(FileTest, TypedReadsAreLittleEndianAndZeroFillPastTheEnd) {
  File file;
  ASSERT_EQ(file.open(put("typed", std::string("\x01\x02\x03\x04\x05\x06\x07\x88\x99", 9)).c_str()),
            0);
  EXPECT_EQ(file.readByte(), 0x01);
  EXPECT_EQ(file.readWord(), 0x0302);
  // Bytes 04 05 06 07 are put together with the lowest first. Two bytes, 88 and 99, then remain
  // for the next long, whose upper half is filled with zeros.
  EXPECT_EQ(file.readLong(), 0x07060504);
  EXPECT_EQ(File::lastError, 0u);
  EXPECT_EQ(file.readLong(), 0x00009988); // two bytes exist, two are missing
  EXPECT_EQ(File::lastError, static_cast<uint32_t>(fileReadPastEnd));
  EXPECT_EQ(file.getLogicalPosition(), 9);
  File::lastError = 0;
  EXPECT_EQ(file.readWord(), 0);
  EXPECT_EQ(File::lastError, static_cast<uint32_t>(fileReadPastEnd));
  char buffer[4];
  // A block read at the end simply returns 0 bytes, where the typed reads above give a zero value
  // and set lastError.
  EXPECT_EQ(file.read(buffer, 4), 0);
}

TEST_F(FileTest, WritesRoundTripByteForByte) {
  std::string name = dir + "/out.bin";
  File file;
  ASSERT_EQ(file.create(name.c_str()), 0);
  EXPECT_EQ(file.writeByte(0xAB), 0);
  EXPECT_EQ(file.writeWord(0x1234), 0);
  EXPECT_EQ(file.writeShort(-2), 0);
  // -0x12345678 is 0xEDCBA988 in two's complement, so the file receives 88 A9 CB ED.
  EXPECT_EQ(file.writeLong(-0x12345678), 0);
  EXPECT_EQ(file.writeFloat(1.5f), 0);
  EXPECT_EQ(file.writeString("hi"), 2);
  // The result counts only the text, though a carriage return and line feed are written too. The
  // total is 1 + 2 + 2 + 4 + 4 + 2 + 4 = 19.
  EXPECT_EQ(file.writeLine("yo"), 2);
  EXPECT_EQ(file.writeString(""), 0);
  EXPECT_EQ(file.getLength(), 19);
  EXPECT_TRUE(file.eof());
  // Seek back and overwrite: the length stays, the position is the write position.
  ASSERT_EQ(file.seek(1, 0), 0);
  // Replaces the 0x1234 written at offset 1, so the expected bytes there are 78 56.
  EXPECT_EQ(file.writeWord(0x5678), 0);
  EXPECT_EQ(file.getLogicalPosition(), 3);
  EXPECT_EQ(file.getLength(), 19);
  // Closing before the content is compared makes sure that everything written has reached the
  // disk.
  file.close();
  const unsigned char expected[] = {0xAB, 0x78, 0x56, 0xFE, 0xFF, 0x88, 0xA9, 0xCB, 0xED, 0x00,
                                    0x00, 0xC0, 0x3F, 'h',  'i',  'y',  'o',  '\r', '\n'};
  std::string content = contentOf("out.bin");
  ASSERT_EQ(content.size(), sizeof(expected));
  EXPECT_EQ(std::memcmp(content.data(), expected, sizeof(expected)), 0);

  // Opened again for reading the values come back.
  ASSERT_EQ(file.open(name.c_str()), 0);
  EXPECT_EQ(file.readByte(), 0xAB);
  EXPECT_EQ(file.readWord(), 0x5678);
  // readWord does not extend the sign: the bytes FE FF come back as 0xFFFE and only the cast turns
  // them into -2.
  EXPECT_EQ(static_cast<int16_t>(file.readWord()), -2);
  EXPECT_EQ(file.readLong(), -0x12345678);
  int32_t bits = file.readLong();
  float value;
  // The float is stored as its plain 4 bytes, so copying the bits restores it without any numeric
  // conversion.
  std::memcpy(&value, &bits, 4);
  EXPECT_EQ(value, 1.5f);
}

TEST_F(FileTest, RefusedOperationsReportTheirCode) {
  File closed;
  char buffer[8];
  struct Case {
    const char* name;
    int32_t result;
  };
  // Each result is shifted so that the expected value becomes 0: number writes return fileNotOpen,
  // string writes return -1, and block reads and writes return 0 bytes. The calls run while this
  // array is being filled, before the loop starts.
  const Case closedCases[] = {
      {"read", closed.read(buffer, 4)},
      {"readLine", closed.readLine(buffer, 4)},
      {"writeByte", closed.writeByte(1) - fileNotOpen},
      {"writeLong", closed.writeLong(1) - fileNotOpen},
      {"writeFloat", closed.writeFloat(1) - fileNotOpen},
      {"writeString", closed.writeString("a") + 1},
      {"writeLine", closed.writeLine("a") + 1},
      {"write", closed.write("a", 1)},
  };
  for (const Case& c : closedCases) {
    EXPECT_EQ(c.result, 0) << c.name;
  }
  EXPECT_EQ(File::lastError, static_cast<uint32_t>(fileNotOpen));
  File::lastError = 0;
  EXPECT_EQ(closed.readByte(), 0);
  EXPECT_EQ(File::lastError, static_cast<uint32_t>(fileNotOpen));
  EXPECT_FALSE(closed.isOpen());
  closed.close(); // closing a closed file is harmless

  // A file opened for reading refuses writes with the system's error and writes nothing.
  File reading;
  ASSERT_EQ(reading.open(put("ro", "abc").c_str()), 0);
  File::lastError = 0;
  // The refusal comes from the system here, so the result is fileShortWrite; a child file refuses
  // by itself with fileWrongAccess.
  EXPECT_EQ(reading.writeByte(1), fileShortWrite);
  EXPECT_NE(File::lastError, 0u);
  EXPECT_EQ(contentOf("ro"), "abc");
}

TEST_F(FileTest, OpenFailuresLeaveTheFileClosed) {
  File file;
  EXPECT_EQ(file.open((dir + "/missing").c_str()), fileNotFound);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.getFilename(), nullptr);
  // Creating in a folder that does not exist returns the system's error number.
  File::lastError = 0;
  // 2 is the system's number for no such file or directory, returned directly as well as left in
  // lastError.
  EXPECT_EQ(file.create((dir + "/no/such/folder.bin").c_str()), 2);
  EXPECT_EQ(File::lastError, 2u);
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(File::fileExists((dir + "/missing").c_str()));
  put("Present.TXT", "x");
  EXPECT_TRUE(File::fileExists((dir + "\\present.txt").c_str()));
  // Spelled paths reach the file in any letter case.
  ASSERT_EQ(file.open((dir + "\\PRESENT.txt").c_str()), 0);
  // The name is kept as the caller spelled it, not as the disk spells it.
  EXPECT_STREQ(file.getFilename(), (dir + "\\PRESENT.txt").c_str());
  EXPECT_EQ(file.getLength(), 1);
}

TEST_F(FileTest, ChildReadsItsRangeOfTheParent) {
  File parent;
  ASSERT_EQ(parent.open(put("ramp", ramp()).c_str()), 0);
  // A child begins at the parent's current position, so this seek decides that its byte 0 is
  // parent byte 40.
  ASSERT_EQ(parent.seek(40, 0), 0);
  File child;
  // The arguments are parent, length and a mode-like number: with 0 or more the child reads
  // through the parent, with -1 it holds its own copy in memory.
  ASSERT_EQ(child.open(&parent, 100, 4), 0);
  EXPECT_TRUE(child.isChild());
  EXPECT_FALSE(child.isInMemory());
  EXPECT_EQ(child.getLength(), 100);
  EXPECT_EQ(child.getFilename(), parent.getFilename());
  ASSERT_EQ(child.seek(10, 0), 0);
  EXPECT_EQ(child.readByte(), 50); // parent byte 50
  // Moving the parent does not disturb the child.
  ASSERT_EQ(parent.seek(200, 0), 0);
  // Child byte 11 is parent byte 51. The child has to place its own read each time, as the parent
  // now stands at 200.
  EXPECT_EQ(child.readByte(), 51);
  ASSERT_EQ(child.seek(0, 0), 0);
  unsigned char bytes[120];
  // The parent has bytes beyond 139, so only the child's length of 100 can stop this read.
  EXPECT_EQ(child.read(bytes, 120), 100); // stops at the child's end
  EXPECT_EQ(bytes[0], 40);
  EXPECT_EQ(bytes[99], 139);
  EXPECT_TRUE(child.eof());
  EXPECT_EQ(child.seek(1, 1), fileSeekOutside);

  // A grandchild inside the child, and writes refused on both.
  ASSERT_EQ(child.seek(5, 0), 0);
  File grandchild;
  ASSERT_EQ(grandchild.open(&child, 10, 0), 0);
  EXPECT_EQ(grandchild.readByte(), 45);
  File::lastError = 0;
  EXPECT_EQ(child.writeByte(1), fileWrongAccess);
  EXPECT_EQ(File::lastError, static_cast<uint32_t>(fileWrongAccess));
  // Refused string writes return -1 and refused block writes return 0, so the two results cannot
  // be tested alike.
  EXPECT_EQ(grandchild.writeString("x"), -1);
  EXPECT_EQ(child.write("x", 1), 0);
  EXPECT_EQ(contentOf("ramp"), ramp());
}

TEST_F(FileTest, ChildHeldInMemoryCopiesItsRange) {
  File parent;
  ASSERT_EQ(parent.open(put("ramp", ramp()).c_str()), 0);
  // From 250 only bytes 250 to 255 remain, so 6 can be copied and 7 cannot. The refused open must
  // leave the parent at 250, since the next open expects its first byte there.
  ASSERT_EQ(parent.seek(250, 0), 0);
  File child;
  // More than the parent holds cannot be had whole.
  EXPECT_EQ(child.open(&parent, 7, -1), fileContentUnavailable);
  EXPECT_FALSE(child.isOpen());
  ASSERT_EQ(child.open(&parent, 6, -1), 0);
  EXPECT_TRUE(child.isInMemory());
  EXPECT_EQ(child.getLength(), 6);
  unsigned char bytes[8];
  EXPECT_EQ(child.read(bytes, 8), 6);
  EXPECT_EQ(bytes[0], 250);
  EXPECT_EQ(bytes[5], 255);
  // Its own children read from the copy.
  ASSERT_EQ(child.seek(2, 0), 0);
  File inner;
  // Position 2 of the copy holds 252 and 253, that is FC FD, which reads as the word 0xFDFC.
  ASSERT_EQ(inner.open(&child, 2, -1), 0);
  EXPECT_EQ(inner.readWord(), 0xFDFC);
}

TEST_F(FileTest, ChildOpenRefusals) {
  File parent;
  File child;
  EXPECT_EQ(child.open(nullptr, 10, 0), fileBadParent);
  EXPECT_EQ(child.open(&parent, 10, 0), fileBadParent); // parent not open
  ASSERT_EQ(parent.create((dir + "/w").c_str()), 0);
  // A parent must be open for reading only; one made with create and one opened for reading and
  // writing are both refused.
  EXPECT_EQ(child.open(&parent, 10, 0), fileWrongAccess);
  ASSERT_EQ(parent.open(put("ramp", ramp()).c_str(), fileModeReadWrite), 0);
  EXPECT_EQ(child.open(&parent, 10, 0), fileWrongAccess);
  // The last argument, 1, is the number of children this parent can have open at once.
  ASSERT_EQ(parent.open(put("ramp", ramp()).c_str(), fileModeRead, 1), 0);
  // A refused open must not use up the only slot, because the next open needs it.
  EXPECT_EQ(child.open(&parent, -1, 0), fileSeekOutside);
  ASSERT_EQ(child.open(&parent, 10, 0), 0);
  File second;
  EXPECT_EQ(second.open(&parent, 10, 0), fileNoChildSlot);
  child.close(); // frees the slot
  EXPECT_EQ(second.open(&parent, 10, 0), 0);
  EXPECT_FALSE(child.isOpen());
}

TEST_F(FileTest, ClosingAParentDetachesItsChildren) {
  // Allocated on the heap so that it can be destroyed while its children still exist.
  auto* parent = new File;
  ASSERT_EQ(parent->open(put("ramp", ramp()).c_str()), 0);
  File child;
  File held;
  // The child has slots of its own, so that the grandchild can hang below it.
  ASSERT_EQ(child.open(parent, 100, 2), 0);
  File grandchild;
  ASSERT_EQ(grandchild.open(&child, 10, 0), 0);
  ASSERT_EQ(held.open(parent, 10, -1), 0);
  delete parent; // closes everything below it
  for (File* file : {&child, &held, &grandchild}) {
    // The child held in memory is closed as well, although it has its own copy of the data.
    EXPECT_FALSE(file->isOpen());
    EXPECT_EQ(file->getParent(), nullptr);
    // A child hands out the parent's own name pointer, which would dangle once the parent is
    // deleted, so it must become null.
    EXPECT_EQ(file->getFilename(), nullptr);
  }
  char buffer[4];
  File::lastError = 0;
  EXPECT_EQ(child.read(buffer, 4), 0);
  EXPECT_EQ(File::lastError, static_cast<uint32_t>(fileNotOpen));
}

// A packet container stand-in: hands its "current packet" out through the hook.
class UnpackingFile : public File {
public:
  int32_t getFileClass() override { return 2; }
  std::string packet;
  // Counts how often the hook ran, so the test can tell an open that unpacks from one that reads
  // through.
  int32_t calls = 0;

protected:
  int32_t unpackCurrentPacket(uint8_t* buffer, int32_t size) override {
    ++calls;
    // Never more than the caller's buffer holds; a short packet returns a smaller count, which the
    // opening child treats as failure.
    int32_t take = std::min<int32_t>(size, static_cast<int32_t>(packet.size()));
    std::memcpy(buffer, packet.data(), static_cast<size_t>(take));
    return take;
  }
};

TEST_F(FileTest, ChildOfAPacketContainerReceivesTheUnpackedPacket) {
  UnpackingFile parent;
  ASSERT_EQ(parent.open(put("packed", "raw bytes on disk").c_str()), 0);
  parent.packet = "unpacked!";
  File child;
  // A child held in memory takes its 9 bytes from the hook instead of the 17 raw bytes on disk.
  ASSERT_EQ(child.open(&parent, 9, -1), 0);
  char text[10] = {};
  EXPECT_EQ(child.read(text, 9), 9);
  EXPECT_STREQ(text, "unpacked!");
  // A packet that does not yield the asked length fails the open.
  File shortChild;
  EXPECT_EQ(shortChild.open(&parent, 12, -1), fileContentUnavailable);
  EXPECT_FALSE(shortChild.isOpen());
  // A child reading through the container does not unpack.
  File through;
  ASSERT_EQ(through.open(&parent, 3, 0), 0);
  // Two calls came from the two opens with -1, the failed one included; the open with 0 added
  // none.
  EXPECT_EQ(parent.calls, 2);
  EXPECT_EQ(through.read(text, 3), 3);
  EXPECT_EQ(std::string(text, 3), "raw");
}

TEST_F(FileTest, CreateAtomicReplacesTheTargetOnlyAtClose) {
  std::string target = put("Prefs.cfg", "old content");
  File file;
  // The path differs in separator and letter case from the file on disk, and the existing file
  // must still be the one that is replaced.
  ASSERT_EQ(file.createAtomic((dir + "\\PREFS.CFG").c_str()), 0);
  EXPECT_STREQ(file.getFilename(), (dir + "\\PREFS.CFG").c_str());
  EXPECT_EQ(file.writeString("new"), 3);
  EXPECT_EQ(file.getLength(), 3);
  // Until close the old file stands; a program ending here would keep it.
  EXPECT_EQ(contentOf("Prefs.cfg"), "old content");
  // Close is the step that puts the new content in place of the old, so skipping it would leave
  // the earlier file standing.
  file.close();
  EXPECT_EQ(contentOf("Prefs.cfg"), "new");
  // Nothing but the target is left in the folder.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // The target keeps its spelling from disk, not the one passed to createAtomic, and no working
    // file may remain beside it.
    EXPECT_EQ(entry.path().filename(), "Prefs.cfg");
    ++entries;
  }
  EXPECT_EQ(entries, 1);

  // A target that does not exist yet is made at close.
  ASSERT_EQ(file.createAtomic((dir + "/fresh.sav").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/fresh.sav"));
  EXPECT_EQ(file.writeLong(7), 0);
  file.close();
  EXPECT_EQ(contentOf("fresh.sav"), std::string("\x07\0\0\0", 4));

  // In a folder that does not exist it fails at once.
  EXPECT_NE(file.createAtomic((dir + "/none/x.sav").c_str()), 0);
  EXPECT_FALSE(file.isOpen());
}

TEST_F(FileTest, WriteHookSeesEveryDiskWriteInOrder) {
  // The list is static so that the lambda can reach it without a capture, and it must be cleared
  // because it outlives a single run of the test.
  static std::vector<int64_t> seen;
  seen.clear();
  setFileWriteHook([](int64_t writes) { seen.push_back(writes); });
  File file;
  ASSERT_EQ(file.createAtomic((dir + "/hook.sav").c_str()), 0);
  EXPECT_EQ(file.writeLong(1), 0);
  EXPECT_EQ(file.writeString("ab"), 2);
  file.writeLine("x"); // text and line end: two writes
  // One write for the long, one for the string and two for the line make 4.
  ASSERT_EQ(seen.size(), 4u);
  // A running count: each call one more than the last.
  for (size_t i = 1; i < seen.size(); ++i) {
    // Only the step between calls is checked, since writes made before this test may already have
    // raised the count.
    EXPECT_EQ(seen[i], seen[i - 1] + 1);
  }
  file.close();
  // Refused writes reach no disk and are not counted.
  EXPECT_EQ(file.writeLong(2), fileNotOpen);
  EXPECT_EQ(seen.size(), 4u);
  // The hook is global, so it has to be removed or later tests would keep adding to this list.
  setFileWriteHook(nullptr);
  ASSERT_EQ(file.create((dir + "/off.sav").c_str()), 0);
  EXPECT_EQ(file.writeLong(3), 0);
  file.close();
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(FileTest, AbandonDropsOnlyWhatTheWriterMade) {
  // After abandon the folder holds exactly `left` (name and content).
  struct Case {
    const char* what;
    bool oldTarget;
    int how; // 0 createAtomic, 1 create, 2 open an existing file for writing
    std::vector<std::pair<std::string, std::string>> left;
  };
  // createAtomic leaves the old save alone, so abandon keeps it. create has already emptied the
  // old file, so abandon removes the incomplete one and nothing is left. A file that was merely
  // opened is not the writer's own: it stays, with "NEW" over the 3 bytes of "old".
  const Case cases[] = {
      {"atomic over a save", true, 0, {{"game.sav", "old"}}},
      {"atomic, no save yet", false, 0, {}},
      {"create() over a save", true, 1, {}},
      {"create(), new file", false, 1, {}},
      {"existing file opened for writing", true, 2, {{"game.sav", "NEW"}}},
  };
  for (const Case& c : cases) {
    // Each case starts in an empty folder, because the comparison below covers every entry found
    // there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    if (c.oldTarget) {
      put("game.sav", "old");
    }
    const std::string name = dir + "/game.sav";
    File file;
    int32_t opened = c.how == 0   ? file.createAtomic(name.c_str())
                     : c.how == 1 ? file.create(name.c_str())
                                  : file.open(name.c_str(), fileModeWrite);
    ASSERT_EQ(opened, 0) << c.what;
    EXPECT_EQ(file.writeString("NEW"), 3) << c.what;
    file.abandon();
    EXPECT_FALSE(file.isOpen()) << c.what;
    file.abandon(); // harmless when closed
    // Closing after abandon must not bring the dropped content back or put it in place of the
    // target.
    file.close();
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::string entryName = entry.path().filename().string();
      found.emplace_back(entryName, contentOf(entryName));
    }
    EXPECT_EQ(found, c.left) << c.what;
  }
}

TEST_F(FileTest, FullPathFileNameJoinsItsParts) {
  struct Case {
    const char* folder;
    const char* name;
    const char* extension;
    const char* expected;
  };
  // The parts are joined as they are, so the folder must bring its own trailing backslash. Null
  // and empty parts both add nothing.
  const Case cases[] = {
      {"data\\art\\", "tile", ".tga", "data\\art\\tile.tga"},
      {"data\\", "system.cfg", nullptr, "data\\system.cfg"},
      {nullptr, "name", "", "name"},
      {"", "", "", ""},
  };
  // One object serves all cases, so each init has to replace the path of the one before.
  FullPathFileName path;
  EXPECT_EQ(path.path, nullptr);
  for (const Case& c : cases) {
    EXPECT_EQ(path.init(c.folder, c.name, c.extension), 0);
    EXPECT_STREQ(path.path, c.expected);
  }
  path.destroy();
  EXPECT_EQ(path.path, nullptr);
}

TEST(MemClearTest, ClearsExactlyTheRange) {
  // Starts and lengths around the 8-byte boundaries, with guard bytes on both sides.
  const std::pair<size_t, size_t> cases[] = {{0, 0},  {0, 1},  {1, 7},   {3, 8},
                                             {7, 17}, {8, 64}, {5, 333}, {0, 400}};
  for (auto [start, length] : cases) {
    // The filling is nonzero, so both a missed byte and a stray zero show up. The longest range
    // ends at 10 + 400 = 410, which leaves 10 guard bytes behind it as well as 10 in front, and a
    // length of 0 must change nothing.
    std::vector<unsigned char> block(420, 0xEE);
    memclear(block.data() + 10 + start, length);
    for (size_t i = 0; i < block.size(); ++i) {
      bool inside = i >= 10 + start && i < 10 + start + length;
      ASSERT_EQ(block[i], inside ? 0 : 0xEE) << start << "+" << length << " at " << i;
    }
  }
}

} // namespace
