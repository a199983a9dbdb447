/*
 * Checks VarEzaFile and ovtWriteFloat by result codes, decoded values and exact bytes. A reading
 * test puts a small text into its own folder, opens it, enters a block with seekBlock and then
 * asks for keys by type and name; the block entered is the state those reads share. Writing tests
 * go through create or createAtomic, writeBlock, the writeId calls and close, then compare the
 * bytes or read them back. Both directions meet at the limit of 254 characters a line, so reader
 * and writer have to change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/File.h"
#include "core/OvtValue.h"
#include "core/VarEzaFile.h"

namespace {

class VarEzaFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable, zero-terminated
    // buffer; dir then takes the final name from it.
    std::string pattern = ::testing::TempDir() + "ovtXXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(mkdtemp(buffer.data()), nullptr);
    dir = buffer.data();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string path(const std::string& name) const { return dir + "/" + name; }

  // Binary mode keeps the line ends as given. The stream is flushed and closed when put returns,
  // so the caller can open the returned path at once. A second put under the same name replaces
  // the earlier text.
  std::string put(const std::string& bytes, const std::string& name = "test.ovt") const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
    return path(name);
  }

  std::string slurp(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Opens "VAReza" + lines as a reader and enters block "B" when the text has one.
  void openText(VarEzaFile& file, const std::string& lines) {
    // A fatal assertion leaves just this helper; the calling test goes on with a file that may not
    // be open.
    ASSERT_EQ(file.open(put("VAReza\r\n" + lines).c_str()), 0);
    if (lines.find("[B]") != std::string::npos) {
      ASSERT_EQ(file.seekBlock("B"), 0);
    }
  }

  std::string dir;
};

// ----------------------------------------------------------------------------------------
// Scalars

struct LongCase {
  const char* line;
  int32_t result;
  // The output after the call. It is 0 for ovtNoKey as well, since a failed numeric read still
  // clears the output.
  int32_t value;
};

// Case is ignored in tag and key, and blanks or tabs may surround the "=", but Speed does not
// match SpeedMax. A decimal out of range is clamped, whereas hexadecimal is cut to 32 bits:
// 0x7fffffffff leaves 0xFFFFFFFF, which is -1. An "x" without the 0 also marks hexadecimal, so
// x88CA6C00 is 2294967296, or -2000000000 as a signed 32-bit value.
TEST_F(VarEzaFileTest, LongKeyMatchingAndValueSpellings) {
  const LongCase cases[] = {
      {"l Speed=10", 0, 10},
      {"L SPEED = 10", 0, 10},
      {"l speed=0xA", 0, 10},
      {"l Speed\t=\t-7", 0, -7},
      {"l SpeedMax=5", ovtNoKey, 0},
      {"l  Speed=5", ovtNoKey, 0},  // the tag is followed by exactly one blank
      {"ul Speed=5", ovtNoKey, 0},  // another tag
      {"lSpeed=5", ovtNoKey, 0},    // no blank after the tag
      {"l Speed 5", ovtNoKey, 0},   // no "="
      {"l Speed=abc", 0, 0},        // no number reads as 0
      {"l Speed=  42xyz", 0, 42},   // decimal stops at the first non-digit
      {"l Speed=12 ; 0x1f", 0, 31}, // "0x" anywhere makes the value hexadecimal
      {"l Speed=0xFFFFFFFF", 0, -1},
      {"l Speed=0x7fffffffff", 0, -1}, // hexadecimal keeps the low 32 bits
      {"l Speed=x88CA6C00", 0, -2000000000},
      {"l Speed=-2147483648", 0, std::numeric_limits<int32_t>::min()},
      {"l Speed=99999999999", 0, std::numeric_limits<int32_t>::max()},
      {"l Speed=-99999999999", 0, std::numeric_limits<int32_t>::min()},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.line);
    VarEzaFile file;
    openText(file, std::string("[B]\r\n") + c.line + "\r\n\r\n");
    int32_t value = 12345;
    EXPECT_EQ(file.readIdLong("Speed", value), c.result);
    EXPECT_EQ(value, c.value);
  }
}

// A lookup does not continue from the previous hit: Second is read, then First further down, then
// Second again after two failed searches. Only stands in the block before and Later in the block
// after, so both ends of the search range are checked.
TEST_F(VarEzaFileTest, KeysAreReadInAnyOrderFromTheCurrentBlockOnly) {
  VarEzaFile file;
  openText(file, "[A]\r\nl Only=1\r\n[B]\r\nl Second=2\r\nl First=1\r\nl First=9\r\n"
                 "[C]\r\nl Later=3\r\n");
  int32_t value = -1;
  EXPECT_EQ(file.readIdLong("Second", value), 0);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(file.readIdLong("First", value), 0);
  EXPECT_EQ(value, 1); // the first matching line wins
  EXPECT_EQ(file.readIdLong("Only", value), ovtNoKey);
  EXPECT_EQ(file.readIdLong("Later", value), ovtNoKey);
  EXPECT_EQ(file.readIdLong("Second", value), 0);
  EXPECT_EQ(value, 2);
}

// The result is not reduced to 0 or 1: "5" comes back as 5, so a caller comparing with 1 would
// miss it. A text such as "no" reads as 0 and still counts as success.
TEST_F(VarEzaFileTest, BooleanValues) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"true", 1},  {"TRUE", 1}, {" T", 1}, {"1", 1},
               {"FALSE", 0}, {"0", 0},    {"no", 0}, {"5", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    VarEzaFile file;
    openText(file, std::string("[B]\r\nb Flag=") + c.text + "\r\n\r\n");
    int32_t value = -1;
    EXPECT_EQ(file.readIdBoolean("Flag", value), 0);
    EXPECT_EQ(value, c.value);
  }
}

// Values too wide for the target are cut to its low bits, not clamped: 70000 becomes 4464 in 16
// bits; in 8 bits 200 becomes -56, 300 becomes 44 and -1 becomes 255.
TEST_F(VarEzaFileTest, NarrowIntegersKeepTheirLowBits) {
  VarEzaFile file;
  openText(file, "[B]\r\ns Wide=70000\r\nc Small=200\r\nuc Byte=300\r\nuc Neg=-1\r\n"
                 "ul Big=0xFFFFFFFF\r\n\r\n");
  int16_t wide = 0;
  int8_t small = 0;
  uint8_t byte = 0, neg = 0;
  uint32_t big = 0;
  EXPECT_EQ(file.readIdShort("Wide", wide), 0);
  EXPECT_EQ(wide, static_cast<int16_t>(70000 & 0xFFFF));
  EXPECT_EQ(file.readIdChar("Small", small), 0);
  EXPECT_EQ(small, -56);
  EXPECT_EQ(file.readIdUChar("Byte", byte), 0);
  EXPECT_EQ(byte, 44);
  EXPECT_EQ(file.readIdUChar("Neg", neg), 0);
  EXPECT_EQ(neg, 255);
  EXPECT_EQ(file.readIdULong("Big", big), 0);
  EXPECT_EQ(big, 0xFFFFFFFFu);

  int16_t missingShort = 7;
  EXPECT_EQ(file.readIdShort("Missing", missingShort), ovtNoKey);
  EXPECT_EQ(missingShort, 0);
}

// The number at the start of the text counts, and a text without one still reports success with 0.
// The comma in "7,5" ends the number, so a decimal comma is not honoured. Overflow gives infinity
// with the sign kept, and underflow gives 0.
TEST_F(VarEzaFileTest, FloatValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* text;
    float value;
  } cases[] = {{"1.5", 1.5f},   {" -2.25e2", -225.0f}, {"+3", 3.0f},     {"abc", 0.0f},
               {"7,5", 7.0f},   {"1e40", inf},         {"-1e400", -inf}, {"1e-50", 0.0f},
               {"0x10", 16.0f}, {".25", 0.25f},        {"+-1", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    VarEzaFile file;
    openText(file, std::string("[B]\r\nf Scale=") + c.text + "\r\n\r\n");
    float value = -1.0f;
    EXPECT_EQ(file.readIdFloat("Scale", value), 0);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(VarEzaFileTest, StringsAreBoundedByTheBuffer) {
  VarEzaFile file;
  openText(file, "[B]\r\nst Nine=\"123456789\"\r\nst Open=\"abc\r\nst Bare=abc\r\n"
                 "st Spaced = \"a b\" tail\r\n\r\n");
  char buffer[10] = "unchanged";
  // The capacity includes the terminating zero, so the nine characters of Nine need 10 bytes, and
  // 9 is reported as too long.
  EXPECT_EQ(file.readIdString("Nine", buffer, 9), ovtTooLong);
  EXPECT_EQ(file.readIdString("Nine", buffer, 10), 0);
  EXPECT_STREQ(buffer, "123456789");
  EXPECT_EQ(file.readIdString("Spaced", buffer, 10), 0);
  EXPECT_STREQ(buffer, "a b");
  EXPECT_EQ(file.readIdString("Open", buffer, 10), 0); // an unclosed string runs to the line end
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(file.readIdString("Bare", buffer, 10), 0); // no quotes: empty
  EXPECT_STREQ(buffer, "");

  // Unlike the numeric reads, a missing string key leaves the output alone, so a caller can preset
  // a default.
  std::strcpy(buffer, "kept");
  EXPECT_EQ(file.readIdString("Missing", buffer, 10), ovtNoKey);
  EXPECT_STREQ(buffer, "kept");
  EXPECT_EQ(file.readIdString("Nine", buffer, 0), ovtTooLong);
  EXPECT_EQ(file.readIdString("Nine", nullptr, 10), ovtTooLong);
}

// ----------------------------------------------------------------------------------------
// Arrays

struct ArrayCase {
  const char* name;
  const char* lines; // the block's lines after "[B]"
  int32_t capacity;
  int32_t result;
  std::vector<int32_t> values; // what the first values of the output hold afterwards
};

TEST_F(VarEzaFileTest, LongArrays) {
  // The count in brackets, not the line end, decides how many values are read; they may continue
  // over further lines, and a "/" drops the rest of its line. Names match differently from
  // scalars: A finds Abc and an l request finds ul, yet case matters. A value may have nine
  // characters, so 1234567890 fails while x88CA6C00 fits. Values stored before an error stay, such
  // as the 1 in "value too long".
  const ArrayCase cases[] = {
      {"one line", "l[3] A=1,2,3,\r\n", 3, 0, {1, 2, 3}},
      {"continued", "l[4] A=1, 2\r\n3\t4\r\n", 4, 0, {1, 2, 3, 4}},
      {"slash ends the line", "l[3] A=1 2 / 7\r\n3\r\n", 3, 0, {1, 2, 3}},
      {"blank lines between", "l[2] A=1,\r\n\r\n2,\r\n", 2, 0, {1, 2}},
      {"hex count and values", "l[0x2] A=0x10,x88CA6C00\r\n", 2, 0, {16, -2000000000}},
      {"count zero", "l[0] A=\r\n", 0, 0, {}},
      {"ul line found by l", "ul[2] A=5,6\r\n", 2, 0, {5, 6}},
      {"longer name matches", "l[1] Abc=9\r\n", 1, 0, {9}},
      {"name compared with case", "l[1] a=9\r\n", 1, ovtNoKey, {-1}},
      {"missing", "l A=1\r\n", 1, ovtNoKey, {-1}},
      {"count text too long", "l[0000000001] A=1\r\n", 4, ovtCountTooLong, {-1}},
      {"count over capacity", "l[3] A=1,2,3\r\n", 2, ovtCountOverCapacity, {-1, -1}},
      {"negative count", "l[-1] A=1\r\n", 2, ovtCountOverCapacity, {-1}},
      {"no equals", "l[1] A 1\r\n", 1, ovtBadLine, {-1}},
      {"value too long", "l[2] A=1,1234567890\r\n", 2, ovtTooLong, {1, -1}},
      {"nine characters fit", "l[1] A=123456789\r\n", 1, 0, {123456789}},
      {"block ends early", "l[4] A=1,2\r\n3\r\n[Next]\r\n4\r\n", 4, ovtShortArray, {1, 2, 3, -1}},
      {"file ends early", "l[3] A=1,\r\n2", 3, ovtShortArray, {1, 2, -1}},
  };
  for (const ArrayCase& c : cases) {
    SCOPED_TRACE(c.name);
    VarEzaFile file;
    openText(file, std::string("[B]\r\n") + c.lines + "\r\n");
    std::vector<int32_t> values(8, -1);
    EXPECT_EQ(file.readIdLongArray("A", values.data(), c.capacity), c.result);
    values.resize(c.values.size());
    EXPECT_EQ(values, c.values);
  }
}

TEST_F(VarEzaFileTest, FloatAndByteArrays) {
  VarEzaFile file;
  openText(file, "[B]\r\nf[3] F=1.5, -2, 1e3\r\nc[3] C=-1,200,0x7f\r\nuc[2] U=255, 256\r\n\r\n");
  float floats[3] = {};
  EXPECT_EQ(file.readIdFloatArray("F", floats, 3), 0);
  EXPECT_EQ(floats[0], 1.5f);
  EXPECT_EQ(floats[1], -2.0f);
  EXPECT_EQ(floats[2], 1000.0f);
  int8_t chars[3] = {};
  EXPECT_EQ(file.readIdCharArray("C", chars, 3), 0);
  EXPECT_EQ(chars[0], -1);
  EXPECT_EQ(chars[1], -56);
  EXPECT_EQ(chars[2], 127);
  uint8_t bytes[2] = {};
  EXPECT_EQ(file.readIdUCharArray("U", bytes, 2), 0);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 0);
}

// ----------------------------------------------------------------------------------------
// Blocks and the file's structure

TEST_F(VarEzaFileTest, BlockIndex) {
  VarEzaFile file;
  // Sixty characters exceed ovtBlockNameLimit, so the index keeps a cut name. Seeking the cut name
  // succeeds while the full one fails, because the requested name is not cut before comparing.
  const std::string longName(60, 'N');
  openText(file,
           "; comment\r\n[Unit]\r\nl A=1\r\n[" + longName + "]\r\nl A=2\r\n[]\r\nl A=3\r\n[Last]");
  EXPECT_EQ(file.getNumBlocks(), 3); // a header on the very last line is no block
  EXPECT_EQ(file.seekBlock("Last"), ovtNoBlock);
  EXPECT_EQ(file.seekBlock("Unit"), 0);
  EXPECT_EQ(file.seekBlock("unit"), ovtNoBlock);
  int32_t value = 0;
  EXPECT_EQ(file.readIdLong("A", value), 0); // a failed seek keeps the current block
  EXPECT_EQ(value, 1);
  EXPECT_EQ(file.seekBlock(longName.substr(0, ovtBlockNameLimit).c_str()), 0);
  EXPECT_EQ(file.readIdLong("A", value), 0);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(file.seekBlock(longName.c_str()), ovtNoBlock);
  EXPECT_EQ(file.seekBlock(""), 0);
  EXPECT_EQ(file.readIdLong("A", value), 0);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(file.seekBlock(nullptr), ovtNoBlock);
}

// A refused file must leave the object closed, whichever check failed. Ten blanks push VAReza to
// characters 11 to 16 of the first line, which is too late. A correct mark is not enough either:
// one header without its closing bracket fails the whole open.
TEST_F(VarEzaFileTest, OpenFailures) {
  const struct {
    const char* name;
    std::string bytes;
    int32_t result;
  } cases[] = {
      {"empty file", "", ovtNotOvt},
      {"no mark", "Settings\r\n[A]\r\n\r\n", ovtNotOvt},
      {"mark beyond 11 characters", "          VAReza\r\n", ovtNotOvt},
      {"mark on the second line", "\r\nVAReza\r\n", ovtNotOvt},
      {"mark in lower case", "vareza\r\n", ovtNotOvt},
      {"header without bracket", "VAReza\r\n[A\r\nl X=1\r\n", ovtBadLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VarEzaFile file;
    EXPECT_EQ(file.open(put(c.bytes).c_str()), c.result);
    EXPECT_FALSE(file.isOpen());
  }
  VarEzaFile file;
  EXPECT_EQ(file.open(path("absent.ovt").c_str()), fileNotFound);
  EXPECT_FALSE(file.isOpen());
}

TEST_F(VarEzaFileTest, AcceptsCrCrLfAndLfLineEnds) {
  const char* ends[] = {"\r", "\r\n", "\n"};
  for (const char* end : ends) {
    SCOPED_TRACE(testing::PrintToString(std::string(end)));
    std::string text = std::string("VAReza") + end;
    for (const char* line :
         {"[B]", "l A=5", "st S=\"x y\"", "l[3] R=1,", "2,3", "[C]", "l A=6", ""})
      text += std::string(line) + end;
    VarEzaFile file;
    ASSERT_EQ(file.open(put(text).c_str()), 0);
    EXPECT_EQ(file.getNumBlocks(), 2);
    ASSERT_EQ(file.seekBlock("B"), 0);
    int32_t value = 0;
    EXPECT_EQ(file.readIdLong("A", value), 0);
    EXPECT_EQ(value, 5);
    char buffer[8];
    EXPECT_EQ(file.readIdString("S", buffer, 8), 0);
    EXPECT_STREQ(buffer, "x y");
    int32_t values[3] = {};
    EXPECT_EQ(file.readIdLongArray("R", values, 3), 0);
    EXPECT_EQ(values[2], 3);
    ASSERT_EQ(file.seekBlock("C"), 0);
    EXPECT_EQ(file.readIdLong("A", value), 0);
    EXPECT_EQ(value, 6);
  }
}

TEST_F(VarEzaFileTest, OnlyTheFirst254CharactersOfALineAreExamined) {
  VarEzaFile file;
  // The opening `st S="` takes 6 of the 254 characters, leaving 248 for the text: 240 blanks and
  // the letters a to h. The line for Far fills 5 + 249 = 254 characters before "l Near=2" begins,
  // so its "=" lies past the limit.
  const std::string pad(240, ' ');
  // The second line holds no "=" within 254 characters, and its tail is no line of its own.
  openText(file, "[B]\r\nst S=\"" + pad + "abcdefghijklmnopqrstuvwxyz\"\r\n" + "l Far" +
                     std::string(249, ' ') + "l Near=2\r\nl Tail=3\r\n\r\n");
  char buffer[300];
  EXPECT_EQ(file.readIdString("S", buffer, sizeof buffer), 0);
  EXPECT_EQ(std::strlen(buffer), 254u - 6u);
  int32_t value = 0;
  EXPECT_EQ(file.readIdLong("Far", value), ovtNoKey);
  EXPECT_EQ(file.readIdLong("Near", value), ovtNoKey);
  // Tail shows that the rest of an overlong line is skipped up to its line end, after which
  // reading goes on normally.
  EXPECT_EQ(file.readIdLong("Tail", value), 0);
  EXPECT_EQ(value, 3);
}

TEST_F(VarEzaFileTest, ReadsASettingsFileInsideAnotherFile) {
  const std::string inner = "VAReza\r\n[B]\r\nl A=7\r\n\r\n";
  // "prefix--" has 8 bytes, which is where the seek below puts outer; the child's text starts at
  // that position, so the seek must come before child.open. The length passed to open keeps the
  // suffix out.
  const std::string name = put("prefix--" + inner + "suffix-not-part-of-it");
  File outer;
  ASSERT_EQ(outer.open(name.c_str()), 0);
  ASSERT_EQ(outer.seek(8, 0), 0);
  VarEzaFile child;
  ASSERT_EQ(child.open(&outer, static_cast<int32_t>(inner.size()), 0), 0);
  EXPECT_TRUE(child.isInMemory());
  EXPECT_EQ(child.getNumBlocks(), 1);
  ASSERT_EQ(child.seekBlock("B"), 0);
  int32_t value = 0;
  EXPECT_EQ(child.readIdLong("A", value), 0);
  EXPECT_EQ(value, 7);
  child.close();
  outer.close();
}

TEST_F(VarEzaFileTest, ReadsWithoutABlockOrFileFindNothing) {
  // An unopened object answers with the same codes as a search without a hit, so callers need no
  // separate case for it.
  VarEzaFile file;
  int32_t value = 3;
  EXPECT_EQ(file.readIdLong("A", value), ovtNoKey);
  EXPECT_EQ(value, 0);
  int32_t values[2];
  EXPECT_EQ(file.readIdLongArray("A", values, 2), ovtNoKey);
  EXPECT_EQ(file.seekBlock("B"), ovtNoBlock);
  EXPECT_EQ(file.writeIdLong("A", 1), 0); // not created for writing

  openText(file, "[A]\r\nl A=1\r\n\r\n");
  EXPECT_EQ(file.readIdLong("A", value), ovtNoKey); // no block entered yet
  EXPECT_EQ(file.writeIdLong("A", 1), 0);           // a reader writes nothing
}

// ----------------------------------------------------------------------------------------
// Writing

// The float text must be what "%f" prints in the C locale, whatever the program's locale.
TEST(OvtValueTest, FloatTextMatchesPrintf) {
  // The set covers both signs of zero, values near half a unit of the sixth decimal, where
  // rounding matters, and the longest text: the largest float has 39 digits before the point, so
  // 46 characters with the point and six decimals, plus the terminating zero.
  const float values[] = {0.0f,
                          -0.0f,
                          1.5f,
                          -2.0000005f,
                          5e-7f,
                          4.9999999e-7f,
                          123456.789f,
                          1e10f,
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (float value : values) {
    char expected[ovtNumberTextSize];
    std::snprintf(expected, sizeof expected, "%f", static_cast<double>(value));
    char text[ovtNumberTextSize];
    EXPECT_EQ(ovtWriteFloat(text, value), std::strlen(expected));
    EXPECT_STREQ(text, expected);
  }
}

TEST_F(VarEzaFileTest, WritesTheFormatExactly) {
  const std::string name = path("out.ovt");
  {
    VarEzaFile file;
    ASSERT_EQ(file.create(name.c_str()), 0);
    // Writers return the bytes written, line ends included. The header is CRLF, [Unit] and CRLF,
    // so 2 + 6 + 2 = 10; `l Speed=-5` is 10 characters plus 2.
    EXPECT_EQ(file.writeBlock("Unit"), 10);
    EXPECT_EQ(file.writeIdLong("Speed", -5), 12);
    EXPECT_EQ(file.writeIdULong("Low", 7), 10);
    EXPECT_EQ(file.writeIdULong("High", 0x80000000u), 20);
    EXPECT_EQ(file.writeIdFloat("Scale", 1.5f), 18);
    EXPECT_EQ(file.writeIdBoolean("On", true), 11);
    EXPECT_EQ(file.writeIdBoolean("Off", false), 13);
    EXPECT_EQ(file.writeIdChar("C", -3), 8);
    EXPECT_EQ(file.writeIdUChar("U", 200), 10);
    EXPECT_EQ(file.writeIdString("Name", "a b"), 15);
    const int32_t longs[] = {1, -2, 3};
    // The separator depends on the element type: l values get a bare comma, uc values a comma and
    // a blank between them. Here `l[3] L=` has 7 characters, `1,-2,3,` another 7 and the line end
    // 2, giving 16.
    EXPECT_EQ(file.writeIdLongArray("L", longs, 3), 16);
    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_EQ(file.writeIdUCharArray("B", bytes, 3), 18);
    EXPECT_EQ(file.writeIdLongArray("E", longs, 0), 9);
    file.close();
  }
  EXPECT_EQ(slurp(name), "VAReza \r\n"
                         "\r\n[Unit]\r\n"
                         "l Speed=-5\r\n"
                         "ul Low=7\r\n"
                         "ul High=0x80000000\r\n"
                         "f Scale=1.500000\r\n"
                         "b On=TRUE\r\n"
                         "b Off=FALSE\r\n"
                         "c C=-3\r\n"
                         "uc U=200\r\n"
                         "st Name=\"a b\"\r\n"
                         "l[3] L=1,-2,3,\r\n"
                         "uc[3] B=1, 2, 3,\r\n"
                         "l[0] E=\r\n"
                         "OVTend \r\n");
}

TEST_F(VarEzaFileTest, WhatIsWrittenReadsBackUnchanged) {
  std::vector<int32_t> longs(100);
  // Values near both limits, a fixed -2000000000 and smaller ones alternate. The wide ones have 10
  // or 11 characters in decimal, more than the nine an array value may have, so they survive only
  // if the writer picks a shorter spelling.
  for (int32_t i = 0; i < 100; ++i)
    longs[i] = (i % 4 == 0)   ? std::numeric_limits<int32_t>::min() + i
               : (i % 4 == 1) ? std::numeric_limits<int32_t>::max() - i
               : (i % 4 == 2) ? -2000000000
                              : i * 12345;
  // 300 elements cover each byte value and, at two or more characters apiece, force the array over
  // several lines.
  std::vector<uint8_t> bytes(300);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(255 - i % 256);
  const float floats[] = {0.0f, -1.25f, 3.1415926f, 123456.789f, 1e-7f, -3.4e38f};
  const uint32_t ulongs[] = {0u, 7u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
  // `st S=""` takes 7 characters, so 247 q's make a line of exactly 254, the longest that reads
  // back whole.
  const std::string longString(254 - std::strlen("st S=\"\""), 'q');

  const std::string name = path("round.ovt");
  {
    VarEzaFile file;
    ASSERT_EQ(file.create(name.c_str()), 0);
    ASSERT_GT(file.writeBlock("Round"), 0);
    ASSERT_GT(file.writeIdLongArray("Longs", longs.data(), 100), 0);
    ASSERT_GT(file.writeIdUCharArray("Bytes", bytes.data(), 300), 0);
    for (size_t i = 0; i < std::size(floats); ++i)
      ASSERT_GT(file.writeIdFloat(("F" + std::to_string(i)).c_str(), floats[i]), 0);
    for (size_t i = 0; i < std::size(ulongs); ++i)
      ASSERT_GT(file.writeIdULong(("U" + std::to_string(i)).c_str(), ulongs[i]), 0);
    ASSERT_GT(file.writeIdLong("LMin", std::numeric_limits<int32_t>::min()), 0);
    ASSERT_GT(file.writeIdChar("C", -128), 0);
    ASSERT_GT(file.writeIdUChar("UC", 255), 0);
    ASSERT_GT(file.writeIdBoolean("B", true), 0);
    ASSERT_GT(file.writeIdString("S", longString.c_str()), 0);
    ASSERT_GT(file.writeIdString("Empty", ""), 0);
    file.close();
  }

  // Every line fits what the reader examines.
  const std::string text = slurp(name);
  // The step of 2 skips the CRLF. The assertion on end also stops the loop when a line end is
  // missing, since npos + 2 would wrap to 1 and start over.
  for (size_t start = 0, end; start < text.size(); start = end + 2) {
    end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 254u);
  }

  VarEzaFile file;
  ASSERT_EQ(file.open(name.c_str()), 0);
  ASSERT_EQ(file.seekBlock("Round"), 0);
  std::vector<int32_t> longsRead(100);
  EXPECT_EQ(file.readIdLongArray("Longs", longsRead.data(), 100), 0);
  EXPECT_EQ(longsRead, longs);
  std::vector<uint8_t> bytesRead(300);
  EXPECT_EQ(file.readIdUCharArray("Bytes", bytesRead.data(), 300), 0);
  EXPECT_EQ(bytesRead, bytes);
  // The tolerance is absolute for small values, because 1e-7 is written as 0.000000 and reads back
  // as 0, and relative for large ones, where 5e-7 would amount to demanding equality.
  for (size_t i = 0; i < std::size(floats); ++i) {
    float value = 0;
    EXPECT_EQ(file.readIdFloat(("F" + std::to_string(i)).c_str(), value), 0);
    // Six decimals: exact for values with few digits, within 0.5e-6 otherwise.
    EXPECT_NEAR(value, floats[i], std::max(5e-7, std::fabs(floats[i]) * 1e-7)) << i;
  }
  for (size_t i = 0; i < std::size(ulongs); ++i) {
    uint32_t value = 1;
    EXPECT_EQ(file.readIdULong(("U" + std::to_string(i)).c_str(), value), 0);
    EXPECT_EQ(value, ulongs[i]);
  }
  int32_t lmin = 0, boolean = 0;
  int8_t c = 0;
  uint8_t uc = 0;
  EXPECT_EQ(file.readIdLong("LMin", lmin), 0);
  EXPECT_EQ(lmin, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(file.readIdChar("C", c), 0);
  EXPECT_EQ(c, -128);
  EXPECT_EQ(file.readIdUChar("UC", uc), 0);
  EXPECT_EQ(uc, 255);
  EXPECT_EQ(file.readIdBoolean("B", boolean), 0);
  EXPECT_EQ(boolean, 1);
  std::vector<char> buffer(300);
  EXPECT_EQ(file.readIdString("S", buffer.data(), 300), 0);
  EXPECT_EQ(std::string(buffer.data()), longString);
  EXPECT_EQ(file.readIdString("Empty", buffer.data(), 1), 0);
  EXPECT_STREQ(buffer.data(), "");
}

// A refused write returns 0 and must leave no partial line, which the final comparison of the
// whole file checks. The texts would change meaning on reading: a quote ends the string early, a
// line break starts a new line such as l Injected=1, a "]" ends the block name, and an overlong
// line is cut.
TEST_F(VarEzaFileTest, WriterRefusesWhatWouldNotReadBack) {
  const std::string name = path("refuse.ovt");
  const std::string longKey(260, 'k');
  const int32_t values[] = {1, 2};
  {
    VarEzaFile file;
    ASSERT_EQ(file.create(name.c_str()), 0);
    // The write calls run while this array is initialised, in the order of its entries; the loop
    // below just inspects their results.
    const struct {
      const char* what;
      int32_t written;
    } refused[] = {
        {"quote in string", file.writeIdString("S", "a\"\r\nl Injected=1")},
        {"CR in string", file.writeIdString("S", "a\rb")},
        {"LF in string", file.writeIdString("S", "a\nb")},
        {"null string", file.writeIdString("S", nullptr)},
        {"string line too long", file.writeIdString("S", std::string(250, 'x').c_str())},
        {"key with line break", file.writeIdLong("K\r\nl Injected", 1)},
        {"key too long", file.writeIdLong(longKey.c_str(), 1)},
        {"array key too long", file.writeIdLongArray(longKey.c_str(), values, 2)},
        {"empty array key too long", file.writeIdLongArray(longKey.c_str(), values, 0)},
        {"negative count", file.writeIdLongArray("A", values, -1)},
        {"null values", file.writeIdUCharArray("A", nullptr, 2)},
        {"block name too long", file.writeBlock(std::string(52, 'b').c_str())},
        {"block name with bracket", file.writeBlock("a]b")},
        {"block name with line break", file.writeBlock("a\nb")},
    };
    for (const auto& r : refused)
      EXPECT_EQ(r.written, 0) << r.what;
    // The longest accepted block name has 51 characters, one less than the refused case. It also
    // shows that the writer still works after refusals.
    EXPECT_GT(file.writeBlock(std::string(51, 'b').c_str()), 0);
    file.close();
  }
  EXPECT_EQ(slurp(name), "VAReza \r\n\r\n[" + std::string(51, 'b') + "]\r\nOVTend \r\n");
}

TEST_F(VarEzaFileTest, AtomicWriteReplacesTheFileOnlyAtClose) {
  const std::string name = put("VAReza\r\n[Old]\r\nl A=1\r\n\r\n", "prefs.cfg");
  {
    VarEzaFile file;
    ASSERT_EQ(file.createAtomic(name.c_str()), 0);
    ASSERT_GT(file.writeBlock("New"), 0);
    ASSERT_GT(file.writeIdLong("A", 2), 0);
    // Read before close: the new text stays apart from the target until then, so a reader in
    // between sees the complete old file.
    EXPECT_EQ(slurp(name), "VAReza\r\n[Old]\r\nl A=1\r\n\r\n");
    file.close();
  }
  EXPECT_EQ(slurp(name), "VAReza \r\n\r\n[New]\r\nl A=2\r\nOVTend \r\n");
}

TEST_F(VarEzaFileTest, AbandonedAtomicWriteKeepsTheOldText) {
  const std::string name = put("VAReza\r\n[Old]\r\nl A=1\r\n\r\n", "prefs.cfg");
  {
    VarEzaFile file;
    ASSERT_EQ(file.createAtomic(name.c_str()), 0);
    ASSERT_GT(file.writeBlock("New"), 0);
    file.abandon();
  } // no end line is written to anything
  EXPECT_EQ(slurp(name), "VAReza\r\n[Old]\r\nl A=1\r\n\r\n");
  // A single entry means that the abandoned write left no temporary file beside prefs.cfg.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            1);
}

} // namespace
