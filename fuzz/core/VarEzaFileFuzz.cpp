// Opens arbitrary bytes as a settings file, from disk and as a child held in memory, and runs
// every block and key read on a fixed set of names. Then writes a file from values taken out
// of the input and checks that it reads back unchanged. Reaching Fatal is a finding.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Failure.h"
#include "core/File.h"
#include "core/VarEzaFile.h"

namespace {

// Each input goes through two passes that share only the process's two file paths. The first
// writes the bytes to disk and parses them directly, then again as a child of an open File,
// comparing the block counts. The second uses the same bytes as a recipe for a key and its values,
// writes them under one block, closes the file and reopens it to compare. A broken expectation
// aborts, and so does a failure report, through the sink installed before the first pass.
int abortingSink(uint32_t, const char*) { std::abort(); }

void check(bool condition) {
  if (!condition)
    std::abort();
}

// The process id keeps parallel fuzzing processes on separate files, and the static string is
// built once for all inputs.
const std::string& inputPath() {
  static const std::string path = "/tmp/ironvale-ovt-fuzz-" + std::to_string(getpid()) + ".ovt";
  return path;
}

const std::string& outputPath() {
  static const std::string path = "/tmp/ironvale-ovt-fuzz-" + std::to_string(getpid()) + "-w.ovt";
  return path;
}

bool putFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out)
    return false;
  bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  // fclose is evaluated first, so the file is closed even after a short write, and a failed flush
  // also counts as failure.
  return std::fclose(out) == 0 && whole;
}

void readEverything(VarEzaFile& file) {
  static const char* const blocks[] = {"B", "A", "systemHeap", "Unit", ""};
  static const char* const keys[] = {"A", "Speed", "K", ""};
  static const int32_t capacities[] = {0, 3, 300};
  static const int32_t stringSizes[] = {0, 1, 10, 300};
  // Each buffer holds 300 elements, the largest capacity and string size passed below, so a larger
  // entry in either list needs larger buffers.
  std::vector<float> floats(300);
  std::vector<int32_t> longs(300);
  std::vector<int8_t> chars(300);
  std::vector<uint8_t> bytes(300);
  std::vector<char> text(300);
  for (const char* block : blocks) {
    // The result is ignored on purpose of coverage: the key reads also run after a seek that found
    // no block.
    file.seekBlock(block);
    for (const char* key : keys) {
      float f;
      int32_t l, b;
      uint32_t ul;
      int16_t s;
      int8_t c;
      uint8_t uc;
      file.readIdFloat(key, f);
      file.readIdLong(key, l);
      file.readIdULong(key, ul);
      file.readIdShort(key, s);
      file.readIdChar(key, c);
      file.readIdUChar(key, uc);
      file.readIdBoolean(key, b);
      for (int32_t size : stringSizes) {
        int32_t result = file.readIdString(key, text.data(), size);
        // A successful read must leave a terminator inside the given size: size 10 allows at most
        // 9 characters, and success with size 0 always aborts.
        check(result != 0 || std::strlen(text.data()) < static_cast<size_t>(size));
      }
      for (int32_t capacity : capacities) {
        file.readIdFloatArray(key, floats.data(), capacity);
        file.readIdLongArray(key, longs.data(), capacity);
        file.readIdCharArray(key, chars.data(), capacity);
        file.readIdUCharArray(key, bytes.data(), capacity);
      }
    }
  }
}

void readInput(const uint8_t* data, size_t size) {
  if (!putFile(inputPath(), data, size))
    return;
  // Stays -1 if the open from disk fails, so a child that opens anyway and reports zero or more
  // blocks fails the comparison.
  int32_t blocksOnDisk = -1;
  {
    VarEzaFile file;
    if (file.open(inputPath().c_str()) == 0) {
      blocksOnDisk = file.getNumBlocks();
      readEverything(file);
    }
    file.close();
  }
  File outer;
  if (outer.open(inputPath().c_str()) != 0)
    return;
  VarEzaFile child;
  if (child.open(&outer, static_cast<int32_t>(size), -1) == 0) {
    check(child.getNumBlocks() == blocksOnDisk);
    readEverything(child);
  }
  // The child was opened on outer, so it is closed before outer.
  child.close();
  outer.close();
}

// Little reader of the input for the round trip.
struct Source {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  // Past the end it yields zeros, so even an empty input gives a complete set of values.
  uint8_t byte() { return at < size ? data[at++] : 0; }
  // Lowest byte first: 01 02 00 00 becomes 0x201, or 513.
  uint32_t word() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value |= static_cast<uint32_t>(byte()) << (8 * i);
    return value;
  }
};

void writeAndReadBack(const uint8_t* data, size_t size) {
  Source in{data, size};
  // Key names from a plain alphabet: the format cannot tell apart names built of its own
  // punctuation, which no caller uses.
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
  std::string key;
  // The key has 0 to 63 characters, so it can be empty. The modulus leaves out the alphabet's
  // terminator: byte 64 modulo 63 gives 1, the letter 'b'.
  for (size_t n = in.byte() % 64; key.size() < n;)
    key += alphabet[in.byte() % (sizeof alphabet - 1)];
  const int32_t scalar = static_cast<int32_t>(in.word());
  const uint32_t unsignedScalar = in.word();
  float real;
  uint32_t realBits = in.word();
  // Copying raw bits lets NaN, infinities and denormals reach the writer.
  std::memcpy(&real, &realBits, sizeof real);
  std::vector<int32_t> longs(in.byte());
  for (int32_t& value : longs)
    value = static_cast<int32_t>(in.word());
  std::vector<uint8_t> bytes(in.byte());
  for (uint8_t& value : bytes)
    value = in.byte();
  std::string string;
  // Unlike the arrays, the string stops where the input ends instead of being padded. Zero bytes
  // become spaces because c_str() would otherwise cut the written text short of the string
  // compared later.
  for (size_t n = in.byte(); string.size() < n && in.at < in.size;) {
    char c = static_cast<char>(in.byte());
    string += c == '\0' ? ' ' : c;
  }

  bool block = false, longArray = false, byteArray = false, longLine = false, ulLine = false,
       floatLine = false, stringLine = false;
  {
    VarEzaFile file;
    if (file.create(outputPath().c_str()) != 0)
      return;
    block = file.writeBlock(key.c_str()) > 0;
    if (!block)
      check(file.writeBlock("B") > 0);
    // Arrays first: a scalar line may hold a key's array pattern, and the first match wins.
    longArray =
        file.writeIdLongArray(key.c_str(), longs.data(), static_cast<int32_t>(longs.size())) > 0;
    byteArray =
        file.writeIdUCharArray(key.c_str(), bytes.data(), static_cast<int32_t>(bytes.size())) > 0;
    longLine = file.writeIdLong(key.c_str(), scalar) > 0;
    ulLine = file.writeIdULong(key.c_str(), unsignedScalar) > 0;
    floatLine = file.writeIdFloat(key.c_str(), real) > 0;
    stringLine = file.writeIdString(key.c_str(), string.c_str()) > 0;
    file.close();
  }
  // What the writer may refuse: only overlong lines and strings holding '"', CR or LF.
  check(block || key.size() > static_cast<size_t>(ovtBlockNameLimit));
  // The scalar lines must always be accepted, while the array flags only decide whether those
  // arrays are read back.
  check(longLine && ulLine && floatLine);
  check(stringLine || string.find_first_of("\"\r\n") != std::string::npos ||
        key.size() + string.size() + 6 > static_cast<size_t>(ovtLineLimit));

  VarEzaFile file;
  check(file.open(outputPath().c_str()) == 0);
  check(file.seekBlock(block ? key.c_str() : "B") == 0);
  if (longArray) {
    // The spare element gives an empty array a valid pointer to pass.
    std::vector<int32_t> back(longs.size() + 1);
    check(file.readIdLongArray(key.c_str(), back.data(), static_cast<int32_t>(longs.size())) == 0);
    check(std::equal(longs.begin(), longs.end(), back.begin()));
  }
  if (byteArray) {
    std::vector<uint8_t> back(bytes.size() + 1);
    check(file.readIdUCharArray(key.c_str(), back.data(), static_cast<int32_t>(bytes.size())) == 0);
    check(std::equal(bytes.begin(), bytes.end(), back.begin()));
  }
  int32_t longBack = 0;
  check(file.readIdLong(key.c_str(), longBack) == 0 && longBack == scalar);
  uint32_t ulBack = 0;
  check(file.readIdULong(key.c_str(), ulBack) == 0 && ulBack == unsignedScalar);
  float realBack = 0;
  check(file.readIdFloat(key.c_str(), realBack) == 0);
  // NaN never equals itself and infinity minus infinity is NaN, so neither can use the tolerance.
  // For finite values it is absolute plus relative: 1000 may come back off by about 0.00012.
  if (std::isnan(real))
    check(std::isnan(realBack));
  else if (std::isinf(real))
    check(realBack == real);
  else
    check(std::fabs(double(realBack) - double(real)) <= 5e-7 + std::fabs(double(real)) * 1.2e-7);
  if (stringLine) {
    std::vector<char> back(string.size() + 1);
    check(file.readIdString(key.c_str(), back.data(), static_cast<int32_t>(back.size())) == 0);
    check(string == back.data());
  }
  file.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (setFailureSink(abortingSink), true);
  (void)installed;
  readInput(data, size);
  writeAndReadBack(data, size);
  std::remove(inputPath().c_str());
  std::remove(outputPath().c_str());
  return 0;
}
