#pragma once
// Reader and writer of the Ovt text settings format:
//
//   VAReza
//   [BlockName]
//   l Speed=10
//   f Scale=1.500000
//   st Name="text"
//   l[4] Table=1,2,
//   3,4,
//   OVTend
//
// A reader opens a file, picks a block with seekBlock and reads keys by type and name in any
// order (tags and key names without regard to case; block names exactly). A writer creates a
// file and appends blocks and lines; close() writes the end line.
//
// The reader holds the whole content in memory and walks it by lines ended with CR, CR-LF or
// LF. Of each line at most ovtLineLimit characters are examined; the rest of a longer line
// is skipped (it never becomes a line of its own). Everything a writer writes reads back
// unchanged: lines that would not fit the reader's limits are refused (0 bytes written)
// rather than written cut.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/File.h"

// seekBlock: no block of that name.
inline constexpr int32_t ovtNoBlock = static_cast<int32_t>(0xFADA0000u);
// A string longer than its buffer allows, or an array value longer than ovtValueLimit.
inline constexpr int32_t ovtTooLong = static_cast<int32_t>(0xFADA0003u);
// The first line does not contain "VAReza".
inline constexpr int32_t ovtNotOvt = static_cast<int32_t>(0xFADA0004u);
// No memory for the block index or the content.
inline constexpr int32_t ovtNoMemory = static_cast<int32_t>(0xFADA0005u);
// The two walks of the file counted different numbers of blocks. The content is held in
// memory, so the walks always agree; the codes are kept for callers that test for them.
inline constexpr int32_t ovtMoreBlocks = static_cast<int32_t>(0xFADA0007u);
inline constexpr int32_t ovtFewerBlocks = static_cast<int32_t>(0xFADA0008u);
// The key is not in the current block (or there is no current block).
inline constexpr int32_t ovtNoKey = static_cast<int32_t>(0xFADA0009u);
// A block header without "]", or an array line without "=".
inline constexpr int32_t ovtBadLine = static_cast<int32_t>(0xFADA000Au);
// The block ended before the array's count of values was found.
inline constexpr int32_t ovtShortArray = static_cast<int32_t>(0xFADA000Bu);
// The array's count exceeds the caller's capacity, or is negative.
inline constexpr int32_t ovtCountOverCapacity = static_cast<int32_t>(0xFADA000Du);
// The array's count text is longer than ovtCountLimit characters, or has no "]".
inline constexpr int32_t ovtCountTooLong = static_cast<int32_t>(0xFADA000Eu);

inline constexpr int32_t ovtLineLimit = 254;
inline constexpr int32_t ovtBlockNameLimit = 51;
inline constexpr int32_t ovtCountLimit = 9;
inline constexpr int32_t ovtValueLimit = 9;

// One entry of the block index.
struct OvtBlock {
  char name[ovtBlockNameLimit + 1]; // cut to ovtBlockNameLimit characters
  uint32_t start;                   // first line after the header
  uint32_t end;                     // the next header line, or the end of the content
};

class VarEzaFile : public File {
public:
  VarEzaFile() = default;
  ~VarEzaFile();
  VarEzaFile(const VarEzaFile&) = delete;
  VarEzaFile& operator=(const VarEzaFile&) = delete;

  // Opens a settings file of `length` bytes stored in `parent` at its current position,
  // always held in memory (`children` is not used).
  int32_t open(File* parent, int32_t length, int32_t children = -1) override;
  // Opens a file for reading; mode 2 creates one for writing instead.
  int32_t open(const char* name, FileMode mode = FileMode(1), int32_t children = 50) override;
  int32_t create(const char* name) override;
  // Creates through a temporary file that replaces `name` only when close() has written the
  // end line, so a save or preference file is never left half written.
  int32_t createAtomic(const char* name);
  void abandon() override;
  void close() override;
  int32_t getFileClass() override { return 1; }

  int32_t getNumBlocks() const { return numBlocks; }

  // Reading. Each returns 0 or one of the ovt codes above.
  int32_t seekBlock(const char* name);

  int32_t readIdFloat(const char* name, float& value);
  int32_t readIdLong(const char* name, int32_t& value);
  int32_t readIdULong(const char* name, uint32_t& value);
  int32_t readIdShort(const char* name, int16_t& value);
  int32_t readIdChar(const char* name, int8_t& value);
  int32_t readIdUChar(const char* name, uint8_t& value);
  int32_t readIdBoolean(const char* name, int32_t& value);
  int32_t readIdString(const char* name, char* buffer, int32_t size);

  int32_t readIdFloatArray(const char* name, float* values, int32_t capacity);
  int32_t readIdLongArray(const char* name, int32_t* values, int32_t capacity);
  int32_t readIdCharArray(const char* name, int8_t* values, int32_t capacity);
  int32_t readIdUCharArray(const char* name, uint8_t* values, int32_t capacity);

  // Writing. Each returns the number of bytes written; 0 when the line was refused (the file
  // is not being written, a name or value would not read back, a line would be too long).
  int32_t writeBlock(const char* name);
  int32_t writeIdFloat(const char* name, float value);
  int32_t writeIdBoolean(const char* name, bool value);
  int32_t writeIdLong(const char* name, int32_t value);
  int32_t writeIdULong(const char* name, uint32_t value);
  int32_t writeIdChar(const char* name, int8_t value);
  int32_t writeIdUChar(const char* name, uint8_t value);
  // Refuses a value holding '"', CR or LF: it would end the string early or start new lines.
  int32_t writeIdString(const char* name, const char* value);
  // Values that run past one line continue on the next (the reader follows them there).
  int32_t writeIdLongArray(const char* name, const int32_t* values, int32_t count);
  int32_t writeIdUCharArray(const char* name, const uint8_t* values, int32_t count);

private:
  struct Line {
    std::string_view text; // the examined characters
    uint32_t next;         // start of the following line
  };

  int32_t readHeader();
  int32_t loadContent();
  int32_t buildIndex(uint32_t from);
  std::string_view data() const;
  int32_t writeHeader();
  void clearIndex();
  Line lineAt(uint32_t at) const;
  bool findScalar(std::string_view tag, const char* name, std::string_view& value) const;
  template <typename T>
  int32_t readIntegerKey(std::string_view tag, const char* name, T& value) const;
  template <typename T, typename Convert>
  int32_t readArray(std::string_view tag, const char* name, T* values, int32_t capacity,
                    Convert convert) const;
  int32_t writeText(std::string_view text);
  int32_t writeScalar(std::string_view tag, const char* name, std::string_view value);

  int32_t numBlocks = 0;
  OvtBlock* blocks = nullptr;
  OvtBlock* currentBlock = nullptr;
  uint32_t currentBlockStart = 0;
  uint32_t currentBlockSize = 0;

  std::vector<char> content;
  bool writing = false;
};
